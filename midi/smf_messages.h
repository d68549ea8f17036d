// What the MIDI reader says about a file it cannot use, or where a damaged
// one breaks off, in the program's words. Positions are counted in bytes
// from the file's start.
#pragma once

#include <QString>

namespace midi::messages {

inline const QString kNotMidi = QStringLiteral("MIDI ﾌｧｲﾙではありません (先頭が MThd ではありません)。");
inline const QString kHeaderCut = QStringLiteral("MIDI ﾌｧｲﾙのﾍｯﾀﾞｰが途中で切れています。");
inline const QString kUnsupportedFormat =
    QStringLiteral("形式 %1 の MIDI ﾌｧｲﾙには対応していません (読めるのは形式 0 と 1 です)。");
inline const QString kSmpteDivision =
    QStringLiteral("時間の単位が SMPTE (1 秒あたりのﾌﾚｰﾑ数) で書かれた MIDI ﾌｧｲﾙには対応していません。"
                   "4 分音符あたりのﾃｨｯｸ数で書かれたﾌｧｲﾙが必要です。");
inline const QString kZeroDivision = QStringLiteral("4 分音符あたりのﾃｨｯｸ数が 0 です。ﾌｧｲﾙが壊れています。");
inline const QString kChunkHeaderCut =
    QStringLiteral("ﾌｧｲﾙにはﾄﾗｯｸが %1 個あるはずですが、%2 個目の途中 (%3 ﾊﾞｲﾄ目) で終わっています。");
inline const QString kMissingTracks =
    QStringLiteral("ﾌｧｲﾙにはﾄﾗｯｸが %1 個あるはずですが、%2 個しかありません。ﾌｧｲﾙが途中で切れています。");
inline const QString kChunkPastEnd =
    QStringLiteral("ﾄﾗｯｸ %1 の長さ (%2 ﾊﾞｲﾄ) がﾌｧｲﾙの終わりを越えています。ﾌｧｲﾙはそのﾄﾗｯｸの %3 ﾊﾞｲﾄ目までしかありません。");
inline const QString kTrackCut =
    QStringLiteral("ﾄﾗｯｸ %1 が途中で切れています (%2 ﾊﾞｲﾄ目のｲﾍﾞﾝﾄがﾄﾗｯｸの終わりを越えています)。");
inline const QString kNoStatus =
    QStringLiteral("ﾄﾗｯｸ %1 が壊れています (%2 ﾊﾞｲﾄ目: ｽﾃｰﾀｽ ﾊﾞｲﾄのないﾃﾞｰﾀです)。");
inline const QString kBadStatus =
    QStringLiteral("ﾄﾗｯｸ %1 が壊れています (%2 ﾊﾞｲﾄ目: MIDI ﾌｧｲﾙには書けないｽﾃｰﾀｽ %3 です)。");
inline const QString kBadDataByte =
    QStringLiteral("ﾄﾗｯｸ %1 が壊れています (%2 ﾊﾞｲﾄ目: ﾃﾞｰﾀ ﾊﾞｲﾄのはずのところに %3 があります)。");
inline const QString kTooManyEvents =
    QStringLiteral("ｲﾍﾞﾝﾄが多すぎます (ﾄﾗｯｸ %1 の %2 ﾊﾞｲﾄ目で %3 個を超えました)。読み込めるのは %3 個までです。");
inline const QString kBadNumber =
    QStringLiteral("ﾄﾗｯｸ %1 が壊れています (%2 ﾊﾞｲﾄ目: 可変長の数値が 4 ﾊﾞｲﾄを超えています)。");
// After the damage of a track: where in the music it now ends (m:ss.s).
inline const QString kTrackEndsAt = QStringLiteral("ﾄﾗｯｸ %1 は %2 で終わります。");

} // namespace midi::messages
