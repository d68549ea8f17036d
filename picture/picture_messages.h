// What the picture readers and the writer say, in the program's words.
// Rows and columns are the screen's, as the file places the picture.
#pragma once

#include <QString>

namespace picture::messages {

// What a player makes of the damage, after the damage itself.
inline const QString kNotDrawn = QStringLiteral("プレーヤーはこの画像を描きません。");
inline const QString kPlayerExits = QStringLiteral("プレーヤーは曲の読み込み中に終了し、何も再生されません。");
inline const QString kUndetermined = QStringLiteral("プレーヤーが何を描くかは決まりません。");
inline const QString kOutsideMemory =
    QStringLiteral("プレーヤーは画像の外のメモリを読むため、何が描かれるかは決まりません。");

// Takes no argument.
inline const QString kNoHeader = QStringLiteral("MAG ファイルではありません (ヘッダーの始まりの 0x00 がありません)。");
inline const QString kNotMag = QStringLiteral("MAG ファイルではありません (先頭が「MAKI02」と空白 2 つではありません)。");
// %1 names the older format found.
inline const QString kMaki01 =
    QStringLiteral("古い形式 (%1) の MAG ファイルです。プレーヤーが読むのは MAKI02 形式だけです。");
// %1 is the header's start and %2 the file's size. The message itself says nothing is drawn.
inline const QString kHeaderCut =
    QStringLiteral("ファイルが MAG のヘッダーの途中で終わっています (ヘッダーは %1 バイト目から 32 バイト、ファイルは %2 バイト)。"
                   "画像は描かれません。");
// %1 is the palette's start and %2 the file's size; 48 bytes are 16 colours of 3 bytes each.
inline const QString kPaletteCut =
    QStringLiteral("ファイルが MAG のパレットの途中で終わっています (パレットは %1 バイト目から 48 バイト、ファイルは %2 バイト)。");
// %1 is where the zero lies and %2 where the real header starts.
inline const QString kZeroInComment =
    QStringLiteral("コメントの中 (%1 バイト目) に 0x00 があります。プレーヤーはそこからをヘッダーとして読むため "
                   "(本来のヘッダーは %2 バイト目から)、でたらめな大きさになります。画像は描かれず、"
                   "プレーヤーが曲の読み込み中に終了することがあります。");
// %1 the part, %2 where it starts, %3 its size in the header, %4 the file's size.
inline const QString kPartCut =
    QStringLiteral("MAG の%1が途中で切れています (ヘッダーでは %2 バイト目から %3 バイト、ファイルは %4 バイト)。");
// %1 is flag B's offset and %2 flag A's offset.
inline const QString kFlagsOutOfOrder =
    QStringLiteral("MAG のフラグ B の位置 (%1) がフラグ A の位置 (%2) より前にあり、フラグ A の大きさが負になります。");
// These three names fill %1 of kPartCut and kPartRunsOut.
inline const QString kFlagA = QStringLiteral("フラグ A");
inline const QString kFlagB = QStringLiteral("フラグ B");
inline const QString kPixelData = QStringLiteral("画素データ");
// %1 is the right edge and %2 the left edge.
inline const QString kColumnsReversed =
    QStringLiteral("MAG の画像の右端 (x = %1) が左端 (x = %2) より左にあります。");
// %1 is the bottom row and %2 the top row.
inline const QString kRowsReversed =
    QStringLiteral("MAG の画像の下端 (y = %1) が上端 (y = %2) より上にあります。");
// %1 is the strip width in pixels. The writer refuses the same width with kWriteTooWide.
inline const QString kTooWide =
    QStringLiteral("MAG の画像の幅が 8 ドット単位で %1 ドットあり、640 を超えています。"
                   "プレーヤーは描くときに異常終了します。");
// %1 is the rows, %2 the bits they need and %3 the bits present.
inline const QString kFlagARunsOut =
    QStringLiteral("MAG のフラグ A が足りません (%1 行に %2 ビット要りますが、%3 ビットしかありません)。");
// %1 the part, %2 its size, %3 the row where it ran out.
inline const QString kPartRunsOut =
    QStringLiteral("MAG の%1が足りません (%2 バイトを y = %3 の行で使い切ります)。");
// %1 is the row, %2 the column and %3 how many pixels to the left.
inline const QString kCopyLeftOfStrip =
    QStringLiteral("MAG の y = %1、x = %2 からの 4 ドットが、画像の左端より左の %3 ドット左から写されています。");
// %1 is the row, %2 the column and %3 how many rows up.
inline const QString kCopyAboveFirstRow =
    QStringLiteral("MAG の y = %1、x = %2 からの 4 ドットが、画像の最初の行より上の %3 行上から写されています。");

inline const QString k256Colours =
    QStringLiteral("256 色の MAG 画像です。プレーヤーは 16 色の画像として読むため、崩れて表示されます。");
inline const QString k200Lines =
    QStringLiteral("200 ライン用の MAG 画像です。プレーヤーは縦に伸ばさず、1 行を 1 行として描きます。");

// From here down to kBadTextByte, the messages are the ones checkImage in the MAG writer returns.
inline const QString kEmpty = QStringLiteral("画像の幅か高さが 0 です。");
// %1 is pixels.size() and %2 is width times height.
inline const QString kPixelCount = QStringLiteral("画素の数 (%1) が幅 × 高さ (%2) と合いません。");
inline const QString kIndexOver15 = QStringLiteral("色番号 %1 は 0～15 の外です。MAG に書けるのは 16 色です。");
inline const QString kLevelOver15 = QStringLiteral("パレットの値 %1 は 0～15 の外です。");
// %1 and %2 are x0 and y0; %3 and %4 are the width and height.
inline const QString kOutsideCoordinates =
    QStringLiteral("画像の位置 (%1, %2) と大きさ %3 × %4 は MAG に書ける座標 (0～65535) を超えます。");
inline const QString kWriteTooWide =
    QStringLiteral("画像の幅が 8 ドット単位で %1 ドットになり、640 を超えます。プレーヤーが描くときに異常終了するため、"
                   "MAG にできません。");
inline const QString kUserNameTooLong = QStringLiteral("ユーザー名が %1 バイトあり、20 バイトを超えます。");
inline const QString kBadTextByte =
    QStringLiteral("ユーザー名とコメントには 0x00 と 0x1A を書けません (プレーヤーが 0x00 をヘッダーの始まりと読むため)。");

// %1 is the file's size. %2 is its whole 80-byte rows, which phoSizeNote caps at 1,600.
inline const QString kPhoShort =
    QStringLiteral("PHO ファイルが %1 バイトで、128,000 バイトに足りません。プレーヤーは 4 プレーン 1,600 行のうち"
                   "読めた %2 行だけを描き、残りのビットは 0 になります。");
// %1 is the file's size.
inline const QString kPhoLong =
    QStringLiteral("PHO ファイルが %1 バイトで、128,000 バイトを超えた分は読まれません。");

} // namespace picture::messages
