/*
 * Returns the fixed list of lines, in Japanese, that names the behaviour the preview follows where
 * players differ; each entry is one tool-tip line, shown in this order.
 */
#include "player_choices.h"

namespace preview {

QStringList playerChoices()
{
    // The picture entries agree with the rules coded elsewhere: @mag uses the picture's own
    // position without x and y, mode 2 only sets the palette as kMagPaletteOnlyMode does, @pload
    // without a file does nothing, and @startup shows the song's MAG, else its PHO, as
    // preparePictures looks them up. A change of behaviour there needs the matching line changed
    // here.
    return {
        QStringLiteral("最初のパレット: 0～7 は明るい色、8～15 は暗い色（ビット 0 が青、1 が赤、2 が緑）"),
        QStringLiteral("@pal の 3 桁は赤・緑・青の順"),
        QStringLiteral("塗りつぶした四角と円（モード 2）: 塗り色で塗り、描く色で縁を描く"),
        QStringLiteral("@ginit: 両ページを消し、ページを 0 と 0 に、全プレーンを書き込み可に、"
                       "グラフィック画面を表示し、パレットを最初のものに戻す（パレットメモリと文字はそのまま）"),
        QStringLiteral("@tcls: 右端の桁も含める。色 0～15 は 0～7 の色と 8～15 の反転、それ以外は @color と同じ"),
        QStringLiteral("@scroll: 範囲を 1 行か 1 桁ずらし、空いた所を埋める"),
        QStringLiteral("ラインスタイル: すべて実線"),
        QStringLiteral("@ton(2): 倍角の文字（左の 40 桁）"),
        QStringLiteral("@gline のモード 3 以上は線、@gmove のモード 1 以外は複写"),
        QStringLiteral("80 桁を越えた文字は次の行の 1 桁目から。@locate の画面外の値は画面の端"),
        QStringLiteral("@color の 16～23、30～37、40～47 以外の値は白"),
        QStringLiteral("ESC [ J: カーソルから画面の終わりまで消す"),
        QStringLiteral("@fade: その行を実行し終えた時点（再生中はその時点）で進んでいる段階の色を示す（各色 4 ビットを 1/12 ずつ、"
                       "切り捨て）。実際のプレーヤーはフェードの長さの約 8 割まで元の色、その後は行き先の色を示す"),
        QStringLiteral("文字単位の表示の \\: 続く文字をどの文字でも 1 つ表示し、その文字をもう一度読む"
                       "（2 バイト文字の前では 1 バイト目だけを表示し、その文字を改めて全体で読む）"),
        QStringLiteral("^vsget などの拡張コマンドは描かない"),
        QStringLiteral("画像は Linux の X11 版プレーヤーのとおり: @mag は x, y がなければ画像自身の位置、"
                       "8 ドット単位の左の余白も描き右の余白は描かない、縮小率は無視、モードは奇数がパレットをそのまま、"
                       "2 がパレットだけ、ほかの偶数が描いてパレットも変える。色は各バイトの上位 4 ビット。"
                       "256 色や 200 ライン用の MAG も 16 色として 1 行ずつ描く"),
        QStringLiteral("@pload: 4 つのプレーンが色番号のビット 1, 4, 2, 8 になり、アクティブな画面を置き換える。"
                       "ファイルがなければ何もしない"),
        QStringLiteral("@startup のたびに曲の名前の拡張子を mag（MAG）にした画像、なければ pho（PHO）を表示する"),
        QStringLiteral("@pload の画像の 100 行目から下には、その前に展開した画像のビットも重なる"
                       "（プレーヤーの展開用の領域が上 100 行しか消されないため）。"
                       "モード 2 の @mag は展開しないものとする"),
    };
}

} // namespace preview
