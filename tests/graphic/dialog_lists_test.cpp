// The drop-down lists of Pixmor's dialogs as a user reads them: every item
// whole at the font of a Japanese desktop, and beside each number of the
// line and circle dialogs' colour lists a swatch of that colour in the
// palette a player starts with, as the screen preview shows it.
#include "dialog.h"
#include "draw_dialog_user.h"
#include "list_width_check.h"
#include "screen.h"

#include <QComboBox>
#include <QIcon>
#include <QImage>

extern "C" int GlineSet(char *buf, int size);
extern "C" int GcircleSet(char *buf, int size);
extern "C" int FadeSet(char *buf, int size);
extern "C" int PalSet(char *buf, int size);
extern "C" int PalrevSet(char *buf, int size);

using dialog_test::SetEntry;
using dialog_test::WhenShown;

namespace {

struct DialogWithLists {
    const char *caption;
    SetEntry set;
};

const DialogWithLists kDialogs[] = {
    {"直線/四角形描画", GlineSet}, {"円描画", GcircleSet},       {"フェード処理", FadeSet},
    {"パレット設定", PalSet},      {"パレット反転", PalrevSet},
};

// The drawing dialogs, whose mode list decides what the third list holds.
const DialogWithLists kDrawDialogs[] = {{"直線/四角形描画", GlineSet}, {"円描画", GcircleSet}};

// Opens the dialog with an empty argument, runs `act` in it and cancels it.
void openAndLook(SetEntry set, std::function<void(frame::CDialog &)> act)
{
    WhenShown<frame::CDialog> user([&](frame::CDialog &dialog) {
        act(dialog);
        dialog.reject();
    });
    char buffer[draw_test::kEditorBuffer] = "";
    set(buffer, draw_test::kEditorBuffer);
}

QStringList listsCutIn(const QWidget &dialog)
{
    QStringList cut;
    for (const QComboBox *list : dialog.findChildren<QComboBox *>())
        cut += list_test::itemsCutIn(list);
    return cut;
}

QComboBox *listNamed(QWidget &dialog, const char *name)
{
    return dialog.findChild<QComboBox *>(name);
}

// Picks the mode from the keyboard and lets the layout follow.
void chooseMode(QWidget &dialog, int mode)
{
    QComboBox *modes = listNamed(dialog, "modeList");
    draw_test::choose(modes, modes->itemText(mode));
    QApplication::processEvents();
}

bool fillsInMode(int mode, int modeCount) { return mode == modeCount - 1; }

// The colour in the middle of each item's swatch; 0 (transparent) for an
// item without one.
QList<QRgb> swatchColours(const QComboBox *list)
{
    QList<QRgb> colours;
    for (int item = 0; item < list->count(); ++item) {
        const QIcon icon = list->itemIcon(item);
        if (icon.isNull()) {
            colours << 0;
            continue;
        }
        const QImage swatch = icon.pixmap(list->iconSize()).toImage();
        colours << swatch.pixel(swatch.rect().center());
    }
    return colours;
}

QList<QRgb> previewStartColours()
{
    QList<QRgb> colours;
    for (const preview::PaletteColour &colour : preview::defaultPalette())
        colours << qRgb(colour.red * 17, colour.green * 17, colour.blue * 17);
    return colours;
}

} // namespace

class DialogListsTest : public QObject {
    Q_OBJECT
private slots:
    // In every mode of the drawing dialogs, for the third list changes.
    void everyItemShowsWhole_data()
    {
        QTest::addColumn<int>("dialog");
        QTest::addColumn<qreal>("points");
        for (const qreal points : {list_test::kDesktopPoints, list_test::kLargePoints})
            for (int dialog = 0; dialog < int(std::size(kDialogs)); ++dialog)
                QTest::addRow("%s, %g pt", kDialogs[dialog].caption, points) << dialog << points;
    }
    void everyItemShowsWhole()
    {
        QFETCH(int, dialog);
        QFETCH(qreal, points);
        const std::optional<QFont> font = list_test::japaneseDesktopFont(points);
        if (!font)
            QSKIP("the font Noto Sans CJK JP is not installed");
        const list_test::ApplicationFont desktop(*font);
        QStringList cut{"(never shown)"};
        openAndLook(kDialogs[dialog].set, [&](frame::CDialog &shown) {
            cut = listsCutIn(shown);
            if (QComboBox *modes = listNamed(shown, "modeList")) {
                for (int mode = 0; mode < modes->count(); ++mode) {
                    chooseMode(shown, mode);
                    cut += listsCutIn(shown);
                }
            }
        });
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join("; ")));
    }

    // The drawing colour always has its swatches; the third list has them
    // while it is a fill colour and not while it is a line style.
    void colourItemsShowThePlayersStartPalette_data()
    {
        QTest::addColumn<int>("dialog");
        for (int dialog = 0; dialog < int(std::size(kDrawDialogs)); ++dialog)
            QTest::addRow("%s", kDrawDialogs[dialog].caption) << dialog;
    }
    void colourItemsShowThePlayersStartPalette()
    {
        QFETCH(int, dialog);
        QList<QRgb> drawingColours;
        QList<QList<QRgb>> thirdListByMode;
        int modeCount = 0;
        openAndLook(kDrawDialogs[dialog].set, [&](frame::CDialog &shown) {
            drawingColours = swatchColours(listNamed(shown, "colourList"));
            modeCount = listNamed(shown, "modeList")->count();
            // From the last mode back, so that each mode is chosen anew.
            for (int mode = modeCount - 1; mode >= 0; --mode) {
                chooseMode(shown, mode);
                thirdListByMode.prepend(swatchColours(listNamed(shown, "styleList")));
            }
        });
        const QList<QRgb> expected = previewStartColours();
        QCOMPARE(drawingColours, expected);
        // A few entries spelt out: full intensity up to 7, half from 8.
        const std::pair<int, QRgb> known[] = {{0, qRgb(0, 0, 0)},     {1, qRgb(0, 0, 255)},
                                              {2, qRgb(255, 0, 0)},   {4, qRgb(0, 255, 0)},
                                              {7, qRgb(255, 255, 255)}, {9, qRgb(0, 0, 119)},
                                              {15, qRgb(119, 119, 119)}};
        for (const auto &[index, colour] : known)
            QCOMPARE(drawingColours.value(index), colour);
        QCOMPARE(thirdListByMode.size(), modeCount);
        for (int mode = 0; mode < modeCount; ++mode)
            QCOMPARE(thirdListByMode[mode],
                     fillsInMode(mode, modeCount) ? expected : QList<QRgb>(16, 0));
    }
};

QTEST_MAIN(DialogListsTest)
#include "dialog_lists_test.moc"
