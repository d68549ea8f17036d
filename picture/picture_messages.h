// What the picture readers and the writer say, in the program's words.
// Rows and columns are the screen's, as the file places the picture.
#pragma once

#include <QString>

namespace picture::messages {

// What a player makes of the damage, after the damage itself.
inline const QString kNotDrawn = QStringLiteral("ﾌﾟﾚｰﾔｰはこの画像を描きません。");
inline const QString kPlayerExits = QStringLiteral("ﾌﾟﾚｰﾔｰは曲の読み込み中に終了し、何も再生されません。");
inline const QString kUndetermined = QStringLiteral("ﾌﾟﾚｰﾔｰが何を描くかは決まりません。");
inline const QString kOutsideMemory =
    QStringLiteral("ﾌﾟﾚｰﾔｰは画像の外のﾒﾓﾘを読むため、何が描かれるかは決まりません。");

inline const QString kNoHeader = QStringLiteral("MAG ﾌｧｲﾙではありません (ﾍｯﾀﾞｰの始まりの 0x00 がありません)。");
inline const QString kNotMag = QStringLiteral("MAG ﾌｧｲﾙではありません (先頭が「MAKI02」と空白 2 つではありません)。");
inline const QString kMaki01 =
    QStringLiteral("古い形式 (%1) の MAG ﾌｧｲﾙです。ﾌﾟﾚｰﾔｰが読むのは MAKI02 形式だけです。");
inline const QString kHeaderCut =
    QStringLiteral("ﾌｧｲﾙが MAG のﾍｯﾀﾞｰの途中で終わっています (ﾍｯﾀﾞｰは %1 ﾊﾞｲﾄ目から 32 ﾊﾞｲﾄ、ﾌｧｲﾙは %2 ﾊﾞｲﾄ)。"
                   "画像は描かれません。");
inline const QString kPaletteCut =
    QStringLiteral("ﾌｧｲﾙが MAG のﾊﾟﾚｯﾄの途中で終わっています (ﾊﾟﾚｯﾄは %1 ﾊﾞｲﾄ目から 48 ﾊﾞｲﾄ、ﾌｧｲﾙは %2 ﾊﾞｲﾄ)。");
inline const QString kZeroInComment =
    QStringLiteral("ｺﾒﾝﾄの中 (%1 ﾊﾞｲﾄ目) に 0x00 があります。ﾌﾟﾚｰﾔｰはそこからをﾍｯﾀﾞｰとして読むため "
                   "(本来のﾍｯﾀﾞｰは %2 ﾊﾞｲﾄ目から)、でたらめな大きさになります。画像は描かれず、"
                   "ﾌﾟﾚｰﾔｰが曲の読み込み中に終了することがあります。");
// %1 the part, %2 where it starts, %3 its size in the header, %4 the file's size.
inline const QString kPartCut =
    QStringLiteral("MAG の%1が途中で切れています (ﾍｯﾀﾞｰでは %2 ﾊﾞｲﾄ目から %3 ﾊﾞｲﾄ、ﾌｧｲﾙは %4 ﾊﾞｲﾄ)。");
inline const QString kFlagsOutOfOrder =
    QStringLiteral("MAG のﾌﾗｸﾞ B の位置 (%1) がﾌﾗｸﾞ A の位置 (%2) より前にあり、ﾌﾗｸﾞ A の大きさが負になります。");
inline const QString kFlagA = QStringLiteral("ﾌﾗｸﾞ A");
inline const QString kFlagB = QStringLiteral("ﾌﾗｸﾞ B");
inline const QString kPixelData = QStringLiteral("画素ﾃﾞｰﾀ");
inline const QString kColumnsReversed =
    QStringLiteral("MAG の画像の右端 (x = %1) が左端 (x = %2) より左にあります。");
inline const QString kRowsReversed =
    QStringLiteral("MAG の画像の下端 (y = %1) が上端 (y = %2) より上にあります。");
inline const QString kTooWide =
    QStringLiteral("MAG の画像の幅が 8 ﾄﾞｯﾄ単位で %1 ﾄﾞｯﾄあり、640 を超えています。"
                   "ﾌﾟﾚｰﾔｰは描くときに異常終了します。");
inline const QString kFlagARunsOut =
    QStringLiteral("MAG のﾌﾗｸﾞ A が足りません (%1 行に %2 ﾋﾞｯﾄ要りますが、%3 ﾋﾞｯﾄしかありません)。");
// %1 the part, %2 its size, %3 the row where it ran out.
inline const QString kPartRunsOut =
    QStringLiteral("MAG の%1が足りません (%2 ﾊﾞｲﾄを y = %3 の行で使い切ります)。");
inline const QString kCopyLeftOfStrip =
    QStringLiteral("MAG の y = %1、x = %2 からの 4 ﾄﾞｯﾄが、画像の左端より左の %3 ﾄﾞｯﾄ左から写されています。");
inline const QString kCopyAboveFirstRow =
    QStringLiteral("MAG の y = %1、x = %2 からの 4 ﾄﾞｯﾄが、画像の最初の行より上の %3 行上から写されています。");

inline const QString k256Colours =
    QStringLiteral("256 色の MAG 画像です。ﾌﾟﾚｰﾔｰは 16 色の画像として読むため、崩れて表示されます。");
inline const QString k200Lines =
    QStringLiteral("200 ﾗｲﾝ用の MAG 画像です。ﾌﾟﾚｰﾔｰは縦に伸ばさず、1 行を 1 行として描きます。");

inline const QString kEmpty = QStringLiteral("画像の幅か高さが 0 です。");
inline const QString kPixelCount = QStringLiteral("画素の数 (%1) が幅 × 高さ (%2) と合いません。");
inline const QString kIndexOver15 = QStringLiteral("色番号 %1 は 0～15 の外です。MAG に書けるのは 16 色です。");
inline const QString kLevelOver15 = QStringLiteral("ﾊﾟﾚｯﾄの値 %1 は 0～15 の外です。");
inline const QString kOutsideCoordinates =
    QStringLiteral("画像の位置 (%1, %2) と大きさ %3 × %4 は MAG に書ける座標 (0～65535) を超えます。");
inline const QString kWriteTooWide =
    QStringLiteral("画像の幅が 8 ﾄﾞｯﾄ単位で %1 ﾄﾞｯﾄになり、640 を超えます。ﾌﾟﾚｰﾔｰが描くときに異常終了するため、"
                   "MAG にできません。");
inline const QString kUserNameTooLong = QStringLiteral("ﾕｰｻﾞｰ名が %1 ﾊﾞｲﾄあり、20 ﾊﾞｲﾄを超えます。");
inline const QString kBadTextByte =
    QStringLiteral("ﾕｰｻﾞｰ名とｺﾒﾝﾄには 0x00 と 0x1A を書けません (ﾌﾟﾚｰﾔｰが 0x00 をﾍｯﾀﾞｰの始まりと読むため)。");

inline const QString kPhoShort =
    QStringLiteral("PHO ﾌｧｲﾙが %1 ﾊﾞｲﾄで、128,000 ﾊﾞｲﾄに足りません。ﾌﾟﾚｰﾔｰは 4 ﾌﾟﾚｰﾝ 1,600 行のうち"
                   "読めた %2 行だけを描き、残りのﾋﾞｯﾄは 0 になります。");
inline const QString kPhoLong =
    QStringLiteral("PHO ﾌｧｲﾙが %1 ﾊﾞｲﾄで、128,000 ﾊﾞｲﾄを超えた分は読まれません。");

} // namespace picture::messages
