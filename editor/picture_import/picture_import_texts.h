// What the picture converter shows: its menu command, its dialog, its
// questions and failures.
#pragma once

#include "command_texts.h"

#include <QString>

namespace narumo {

namespace texts {
inline constexpr CommandText kFileConvertToMag{
    u"画像を MAG に変換(&M)...",
    u"PNG、JPEG、BMP、GIF の画像を 16 色の MAG ﾌｧｲﾙに変換し、表示する @mag 命令を挿入\n画像を MAG に変換"};
} // namespace texts

namespace messages {

inline const QString kConvertTitle = QStringLiteral("画像を MAG に変換");
inline const QString kPictureLabel = QStringLiteral("画像ﾌｧｲﾙ(&I):");
inline const QString kOutputLabel = QStringLiteral("保存先(&S):");
inline const QString kChoosePicture = QStringLiteral("参照(&B)...");
inline const QString kChooseOutput = QStringLiteral("参照(&R)...");
inline const QString kXLabel = QStringLiteral("X(&X):");
inline const QString kYLabel = QStringLiteral("Y(&Y):");
inline const QString kDither = QStringLiteral("ﾃﾞｨｻﾞﾘﾝｸﾞ(&D)");
inline const QString kDitherTip =
    QStringLiteral("16 色の間の色を、2 色の点を混ぜて表す (写真などのなめらかな色の変化に)");
inline const QString kPreviewCaption =
    QStringLiteral("ﾌﾟﾚｰﾔｰが表示する画面 (画像のﾊﾟﾚｯﾄで表示され、画像の外は色 0)");
inline const QString kPictureFilter = QStringLiteral("画像ﾌｧｲﾙ (*.png *.jpg *.jpeg *.bmp *.gif)");
inline const QString kMagFilter = QStringLiteral("MAGﾌｧｲﾙ (*.mag)");
inline const QString kMagSuffix = QStringLiteral("mag");

inline const QString kChoosePictureFirst = QStringLiteral("変換する画像ﾌｧｲﾙを選んでください。");
inline const QString kConverting = QStringLiteral("16 色に減色しています...");
// %1 × %2 the size stored, %3 the colours used.
inline const QString kConverted = QStringLiteral("%1 × %2 ﾄﾞｯﾄ、%3 色。");
// %1 the columns of padding the player draws left of the picture.
inline const QString kLeftPadding =
    QStringLiteral("x が 8 の倍数でないため、ﾌﾟﾚｰﾔｰは画像の左の %1 ﾄﾞｯﾄも色 0 で描きます。");
inline const QString kNoOutput = QStringLiteral("保存先の MAG ﾌｧｲﾙを指定してください。");

// %1 the path, %2 the cause.
inline const QString kPictureUnreadable = QStringLiteral("%1 を画像として読み込めませんでした。%2");
inline const QString kPictureNotFound = QStringLiteral("ﾌｧｲﾙが見つかりません。");
inline const QString kPictureOpenFailed = QStringLiteral("ﾌｧｲﾙを開けませんでした。");
inline const QString kPictureFormatUnknown =
    QStringLiteral("PNG、JPEG、BMP、GIF など、読める形式の画像ではありません。");
inline const QString kPictureDamaged = QStringLiteral("画像のﾃﾞｰﾀが壊れているか、大きすぎます。");
inline const QString kMagNotWritten = QStringLiteral("%1 に書き込めませんでした。%2");
inline const QString kMagExists = QStringLiteral("%1 は既にあります。上書きしますか?");

// After the MAG file is written: %1 its path, %2 the line offered.
inline const QString kOfferLine =
    QStringLiteral("%1 を書き込みました。\nｶｰｿﾙ位置に次の命令を挿入しますか?\n\n%2");
inline const QString kOfferNameOnly =
    QStringLiteral("%1 を書き込みました。\nｽｸﾘﾌﾟﾄのﾌｫﾙﾀﾞ (またはその下) にないため、命令にはﾌｧｲﾙ名だけを書きます。"
                   "ﾌﾟﾚｰﾔｰは画像を、曲のﾌｫﾙﾀﾞ、@path で指定したﾌｫﾙﾀﾞ、ﾌﾟﾚｰﾔｰの現在のﾌｫﾙﾀﾞの順に探すので、"
                   "そのどれかに置いてください。\nｶｰｿﾙ位置に次の命令を挿入しますか?\n\n%2");
// %1 the path, %2 why the name cannot be written into the command.
inline const QString kNameNotWritable = QStringLiteral("%1 を書き込みました。\n%2@mag 命令は挿入しません。");
// %1 the character.
inline const QString kNameBreaksCommand =
    QStringLiteral("ﾌｧｲﾙ名の「%1」で命令の引数が終わってしまうため、ﾌｧｲﾙ名を命令に書けません。");
inline const QString kNameNotInCodePage =
    QStringLiteral("ﾌｧｲﾙ名にｽｸﾘﾌﾟﾄの文字ｺｰﾄﾞ (ｼﾌﾄ JIS) で書けない文字があるため、ﾌｧｲﾙ名を命令に書けません。");

} // namespace messages
} // namespace narumo
