// The screen preview pane in the editor: it follows the caret and the
// typing, shows the page chosen, reads off the pixel under the mouse, lists
// the images it does not draw, and is remembered open and at its size.
#include "editor_session.h"

#include "mag_writer.h"
#include "main_frame.h"
#include "narumo_app.h"
#include "narumo_doc.h"
#include "narumo_view.h"
#include "playback_commands.h"
#include "player_choices.h"
#include "screen_picture.h"
#include "screen_picture_view.h"
#include "screen_preview_pane.h"
#include "script_screen.h"
#include "smf_bytes.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QSaveFile>
#include <QToolButton>
#include <QToolTip>
#include <QTest>
#include <QTextBlock>

using namespace narumo;
using namespace narumo::testing;

namespace {

// Colour 15 is the default palette's grey (7, 7, 7); @pal makes it white.
// Line 1 sets character display, in which the lyric marks are not shown.
const QByteArray kScript("@wmode(0,1) \r\n"                                    // 1
                         "@gline(  0,200,639,200,15,0, 0);\r\n"                // 2
                         "@pal(000,00f,f00,f0f,0f0,0ff,ff0,fff,"
                         "000,007,700,707,070,077,770,fff);\r\n"               // 3
                         "@gscreen(1,0) \r\n"                                  // 4
                         "@gline( 10, 10, 20, 20, 4,2, 4);\r\n"                // 5
                         "@mag(SONG.MAG,0,0,1,0) \r\n"                         // 6
                         "@locate(1,1) \r\n"                                   // 7
                         "|\x82\xb3|_\x82\xad\r\n");                           // 8: |さ|_く

QRgb rgb(int red, int green, int blue)
{
    return qRgb(red * 17, green * 17, blue * 17);
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(bytes);
        file.commit();
    }
}

// 16 x 16 pixels of one colour, in a palette where 1 is red and 2 green,
// written as another program writes it: a new file renamed into place.
void writeMag(const QString &path, int x0, int y0, int colour)
{
    picture::MagImage image;
    image.x0 = x0;
    image.y0 = y0;
    image.width = 16;
    image.height = 16;
    image.pixels.assign(16 * 16, std::uint8_t(colour));
    image.palette[1] = {15, 0, 0};
    image.palette[2] = {0, 15, 0};
    writeBytes(path, picture::writeMag(image).bytes);
}

} // namespace

class ScreenPreviewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<EditorSession> m_session;

    CMainFrame *frame() const { return m_session->frame(); }
    CNarumoView *view() const { return m_session->view(); }
    ScreenPreviewPane *pane() const { return frame()->ScreenPreview(); }
    QRgb shown(int x, int y) const { return pane()->pictureView()->picture().pixel(x, y); }

    void start() { QVERIFY(m_session->start()); }

    void openPane()
    {
        pane()->toggleViewAction()->trigger();
        QVERIFY(pane()->isVisible());
        pane()->refresh();
    }

    void caretTo(int line)
    {
        view()->setTextCursor(QTextCursor(view()->document()->findBlockByNumber(line)));
        pane()->refresh();
    }

private slots:
    void init() { m_session = std::make_unique<EditorSession>(kScript); }
    void cleanup() { m_session.reset(); }

    void thePictureFollowsTheCaret()
    {
        start();
        QVERIFY(pane()->isHidden());
        openPane();
        QCOMPARE(pane()->shownLine(), 0);
        QCOMPARE(shown(320, 200), rgb(0, 0, 0));

        caretTo(1);
        QCOMPARE(shown(320, 200), rgb(7, 7, 7));
        QCOMPARE(shown(320, 201), rgb(0, 0, 0));
        caretTo(2);
        QCOMPARE(shown(320, 200), rgb(15, 15, 15));
        // Line 5 draws on the back page while the front one is shown.
        caretTo(4);
        QCOMPARE(shown(15, 15), rgb(0, 0, 0));
        pane()->pageChoice()->setCurrentIndex(2);
        QCOMPARE(shown(15, 15), rgb(0, 15, 0));
        QCOMPARE(shown(320, 200), rgb(0, 0, 0));
        pane()->pageChoice()->setCurrentIndex(0);
        QCOMPARE(shown(15, 15), rgb(0, 0, 0));

        // Back up the script: the line is undone on the screen too.
        caretTo(0);
        QCOMPARE(shown(320, 200), rgb(0, 0, 0));
    }

    void typingIsDrawnAtOnce()
    {
        start();
        openPane();
        view()->moveCursor(QTextCursor::End);
        // The script has left the back page active; draw on the front.
        QTest::keyClick(view(), Qt::Key_Return);
        QTest::keyClicks(view(), "@gscreen(0,0) ");
        QTest::keyClick(view(), Qt::Key_Return);
        QTest::keyClicks(view(), "@gline(0,300,639,300,1,0,0);");
        QTRY_COMPARE(shown(320, 300), rgb(0, 0, 15));
        // An edit above the caret reaches the picture below it.
        QTextCursor gline(view()->document()->findBlockByNumber(1));
        gline.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        gline.insertText("@gline(  0,100,639,100,15,0, 0);");
        QTRY_COMPARE(shown(320, 100), rgb(15, 15, 15));
        QCOMPARE(shown(320, 200), rgb(0, 0, 0));
    }

    // The long list of player choices is on its own button, not over the
    // picture, where the mouse rests to read coordinates.
    void thePlayerChoicesAreOnTheirOwnButton()
    {
        start();
        openPane();
        QCOMPARE(pane()->pictureView()->toolTip(), QString());
        QToolButton *button = pane()->choicesButton();
        QVERIFY(button->isVisible());
        for (const QString &choice : preview::playerChoices())
            QVERIFY(button->toolTip().contains(choice));
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), button->toolTip());
        QToolTip::hideText();
    }

    void theStatusLineReadsThePixelUnderTheMouse()
    {
        start();
        openPane();
        // Floating and large enough for the whole picture at 1:1.
        pane()->setFloating(true);
        pane()->resize(760, 560);
        pane()->sizeChoice()->setCurrentIndex(1);
        QVERIFY(QTest::qWaitForWindowExposed(pane()));
        caretTo(2);
        QCOMPARE(pane()->pointerStatus()->text(), QString());
        ScreenPictureView *picture = pane()->pictureView();
        QWidget *window = picture->window();
        QTest::mouseMove(window->windowHandle(), picture->mapTo(window, QPoint(320, 200)));
        QTRY_COMPARE(pane()->pointerStatus()->text(), QString("X=320 Y=200 色=15 (fff)"));
        // Fitted to a smaller pane, the mouse still names screen pixels;
        // the room beside the picture names none.
        ScreenPictureView fitted;
        fitted.setFitted(true);
        fitted.resize(400, 200);
        QCOMPARE(fitted.screenPixelAt(QPoint(200, 100)), QPoint(320, 200));
        QCOMPARE(fitted.screenPixelAt(QPoint(359, 199)), QPoint(638, 398));
        QCOMPARE(fitted.screenPixelAt(QPoint(30, 100)), std::nullopt);
    }

    void textAndImagesAreShownAsThePlayerLeavesThem()
    {
        start();
        openPane();
        caretTo(4);
        QVERIFY(pane()->notDrawnList()->isHidden());
        caretTo(7);
        QVERIFY(pane()->notDrawnList()->isVisible());
        QVERIFY(pane()->notDrawnList()->text().contains(QString("@mag SONG.MAG（6 行目）")));
        // The lyric's text stands at the top left without its marks.
        const preview::TextScreen &text = pane()->shownScreen().text;
        QCOMPARE(text.cell(0, 0).code, quint16(0x82b3));
        QCOMPARE(text.cell(2, 0).code, quint16(0x82ad));
        // Drawn white over the black screen.
        bool lit = false;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                lit = lit || shown(x, y) == qRgb(255, 255, 255);
        QVERIFY(lit);
    }

    // A reversed character is a block of its colour with the character cut
    // out: the graphics beneath show through its strokes.
    void aReversedCharacterLetsTheGraphicsThrough()
    {
        // The screen filled with colour 2 (red in the first palette), then
        // a reversed green "W" at the top left.
        const preview::Screen screen =
            preview::screenAfterLine("@gline(0,0,639,399,2,2,2)\r\n@color(42)\r\nW");
        TextCellImages cells;
        const QImage picture = screenPicture(screen, 0, cells);
        const QRgb graphic = picture.pixel(600, 300);
        const QRgb green = qRgb(0, 255, 0);
        int through = 0, block = 0;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 8; ++x) {
                through += picture.pixel(x, y) == graphic;
                block += picture.pixel(x, y) == green;
            }
        }
        QVERIFY2(through > 4, qPrintable(QString::number(through)));
        QVERIFY2(block > 40, qPrintable(QString::number(block)));
    }

    // At rest the picture stands at the moment the caret's line has run:
    // a slow fade still under way then shows the step reached, and moves
    // with the timing.
    void aFadeUnderWayShowsTheStepTheCaretsLineReaches()
    {
        // White to black over two bars from tick 0, a step every 1/6 bar.
        // The @wait goes back to the first bar: players of the old rule
        // take no step at its line, so A comes at 0, with the fade's first
        // step; in the strict setting the line takes a bar, and A comes at
        // the seventh step.
        m_session = std::make_unique<EditorSession>(
            "@pal(#1,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000);\r\n"
            "@gline(0,0,639,399,7,2,7);\r\n"
            "@fade(0,1,191)\r\n"
            "@wait(1,0)\r\n"
            "A\r\n"
            "@wait(3,0)\r\n"
            "B");
        start();
        openPane();
        caretTo(1);
        QCOMPARE(shown(320, 200), rgb(15, 15, 15));
        caretTo(2);
        QCOMPARE(shown(320, 200), rgb(14, 14, 14));
        caretTo(4);
        QCOMPARE(shown(320, 200), rgb(14, 14, 14));
        caretTo(6);
        QCOMPARE(shown(320, 200), rgb(0, 0, 0));

        caretTo(4);
        frame()->PlaybackActions()->strictAction()->trigger();
        QTRY_COMPARE(shown(320, 200), rgb(7, 7, 7));
        QCOMPARE(pane()->shownScreen().palette[7].red, 7);
    }

    // A byte that is no character on its own (the first byte that "\"
    // shows before a double-byte character a character at a time) keeps
    // its cell blank; the character after it is drawn whole.
    void aFirstByteAloneDrawsNothing()
    {
        const preview::Screen screen = preview::screenAfterLine("@wmode(23,1);\r\n\\\x82\xa0");
        QCOMPARE(screen.text.cell(0, 0).code, quint16(0x82));
        TextCellImages cells;
        const QImage picture = screenPicture(screen, 0, cells);
        int alone = 0, after = 0;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 8; ++x)
                alone += picture.pixel(x, y) != qRgb(0, 0, 0);
            for (int x = 8; x < 24; ++x)
                after += picture.pixel(x, y) != qRgb(0, 0, 0);
        }
        QCOMPARE(alone, 0);
        QVERIFY2(after > 20, qPrintable(QString::number(after)));
    }

    // A picture beside the script is drawn as a player draws it, and drawn
    // anew as soon as another program changes or removes it; the song's
    // own picture is there from the start.
    void picturesFollowTheirFilesOnTheDisk()
    {
        m_session = std::make_unique<EditorSession>("@gline(0,399,639,399,1,0,0);\r\n"
                                                    "@mag(pic.mag,0,0,1,0) \r\n");
        const QDir folder = QFileInfo(m_session->scriptPath()).dir();
        using namespace smf_bytes;
        writeMag(folder.filePath("song.mag"), 600, 380, 2);
        writeBytes(folder.filePath("song.mid"), header(0, 1, 480) + timedTrack({{0, endOfTrack()}}));
        writeMag(folder.filePath("pic.mag"), 0, 0, 1);
        start();
        openPane();
        caretTo(0);
        QTRY_COMPARE(shown(610, 390), rgb(0, 15, 0));
        QCOMPARE(shown(8, 8), rgb(0, 0, 0));
        caretTo(1);
        QTRY_COMPARE(shown(8, 8), rgb(15, 0, 0));

        writeMag(folder.filePath("pic.mag"), 0, 0, 2);
        QTRY_COMPARE(shown(8, 8), rgb(0, 15, 0));
        QVERIFY(pane()->notDrawnList()->isHidden());

        QVERIFY(QFile::remove(folder.filePath("pic.mag")));
        QTRY_COMPARE(shown(8, 8), rgb(0, 0, 0));
        QVERIFY(pane()->notDrawnList()->text().contains(QString("@mag pic.mag（2 行目）")));
        const QList<script::Problem> notes = view()->Problems()->problemsOn(1);
        QCOMPARE(notes.size(), 1);
        QCOMPARE(notes.first().kind, script::ProblemKind::PictureNotFound);
        // The song's own picture stays.
        QCOMPARE(shown(610, 390), rgb(0, 15, 0));
    }

    void openAndSizeAreRemembered()
    {
        start();
        openPane();
        pane()->sizeChoice()->setCurrentIndex(1);
        const QByteArray settings = m_session->settings();
        QVERIFY(settings.contains("preview=1"));
        QVERIFY(settings.contains("previewFitted=0"));

        m_session->stop();
        start();
        QVERIFY(pane()->isVisible());
        QCOMPARE(pane()->sizeChoice()->currentIndex(), 1);
        QVERIFY(!pane()->pictureView()->isFitted());
        pane()->toggleViewAction()->trigger();
        QVERIFY(m_session->settings().contains("preview=0"));
    }
};

QTEST_MAIN(ScreenPreviewTest)
#include "screen_preview_test.moc"
