// What playback tells the user, for the status bar and message boxes.
#pragma once

#include <QString>

namespace narumo::messages {

// Why playback is silent.
inline const QString kNoSoundDevice = QStringLiteral("音の出る装置がないため、音なしで再生しています。");
inline const QString kNoSoundFont = QStringLiteral("ｻｳﾝﾄﾞﾌｫﾝﾄが見つからないため、音なしで再生しています。");
inline const QString kSoundFontUnreadable = QStringLiteral("ｻｳﾝﾄﾞﾌｫﾝﾄ %1 を読み込めなかったため、音なしで再生しています。");
inline const QString kNoSong = QStringLiteral("曲がないため、ﾃﾝﾎﾟ %1 で音なしで再生しています。");
// Not silent: the song starts once the sound font is in.
inline const QString kLoadingSoundFont = QStringLiteral("ｻｳﾝﾄﾞﾌｫﾝﾄを読み込んでいます...");
// Nor this: playback starts once the song is read.
inline const QString kLoadingSong = QStringLiteral("曲を読み込んでいます...");
// The song is read, but the synthesizer does not play all of it.
inline const QString kTooManyTracks =
    QStringLiteral("曲のﾄﾗｯｸが %1 個あり、ｼﾝｾｻｲｻﾞｰが演奏できる %2 個を超えるため、音なしで再生しています。");
inline const QString kSynthEndedEarly =
    QStringLiteral("ｼﾝｾｻｲｻﾞｰが曲の途中で演奏をやめたため、ここから先は音なしで再生しています。");
inline const QString kNoSynthModule = QStringLiteral("%1 が読み込めないため、音なしで再生しています。");

// Which sound font is used, and why a chosen one is not.
inline const QString kSoundFontChosen = QStringLiteral("ｻｳﾝﾄﾞﾌｫﾝﾄ: %1 (設定で選んだもの)");
inline const QString kSoundFontSystemDefault = QStringLiteral("ｻｳﾝﾄﾞﾌｫﾝﾄ: %1 (ｼｽﾃﾑの標準)");
inline const QString kSoundFontSmall = QStringLiteral("ｻｳﾝﾄﾞﾌｫﾝﾄ: %1 (小さな標準の音色)");
inline const QString kSoundFontNone = QStringLiteral("ｻｳﾝﾄﾞﾌｫﾝﾄが見つかりません。");
inline const QString kChosenSoundFontMissing = QStringLiteral("設定のｻｳﾝﾄﾞﾌｫﾝﾄ %1 が見つからないか、ｻｳﾝﾄﾞﾌｫﾝﾄではありません。");
// After the two lines above, in the status bar beside a button that opens
// the dialog.
inline const QString kChooseAnotherSoundFont = QStringLiteral("ほかのｻｳﾝﾄﾞﾌｫﾝﾄは 再生 > ｻｳﾝﾄﾞﾌｫﾝﾄを選択... で選べます。");

} // namespace narumo::messages
