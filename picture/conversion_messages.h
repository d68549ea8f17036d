// What converting a picture into a MAG file says, in the program's words.
#pragma once

#include <QString>

namespace picture::messages {

inline const QString kReductionOutOfMemory = QStringLiteral("減色に使うﾒﾓﾘが足りません。");
// %1 libimagequant's error number.
inline const QString kReductionFailed = QStringLiteral("減色できませんでした (libimagequant のｴﾗｰ %1)。");
inline const QString kReductionBadSize = QStringLiteral("%1 × %2 ﾄﾞｯﾄの画像は減色できません。");

// %1 × %2 the picture's size, %3 × %4 the size it was shrunk to.
inline const QString kShrunk =
    QStringLiteral("%1 × %2 ﾄﾞｯﾄの画像を、縦横の比を保って %3 × %4 ﾄﾞｯﾄに縮小しました (画面は 640 × 400)。");
// %1 the coordinate, %2 its highest value, %3 the picture's width or height.
inline const QString kXOffScreen =
    QStringLiteral("x = %1 では画像が画面の右端を越えます。幅 %3 ﾄﾞｯﾄの画像の x は 0～%2 です。");
inline const QString kYOffScreen =
    QStringLiteral("y = %1 では画像が画面の下端を越えます。高さ %3 ﾄﾞｯﾄの画像の y は 0～%2 です。");

} // namespace picture::messages
