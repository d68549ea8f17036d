// Printing from the File menu: Ctrl+P opens the system's print dialog and
// prints to a PDF file exactly the pages that the command line's print
// switch prints; the pages, order and copies chosen in the dialog are the
// ones on paper, with their own numbers; the preview shows every page and
// prints from its own button; a print system's queue is told the copies and
// sides and its refusal is shown. Pages are read back with poppler's tools
// where they are installed.
#include "dialog_user.h"
#include "editor_session.h"
#include "printed_pages.h"

#include "command_texts.h"
#include "print_commands.h"
#include "print_queue.h"
#include "script_printout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

using namespace narumo;
using namespace narumo::testing;

namespace {

// Several pages on A4 in the default font, three at the least: "@bar 001 あ"
// to "@bar 120 あ".
QByteArray longScript()
{
    // Each of the 120 lines is "@bar ", the number zero-padded to three digits (7 gives "007"), a
    // space, the two CP932 bytes of あ and CRLF.
    QByteArray script;
    for (int i = 1; i <= 120; ++i)
        script += QString("@bar %1 ").arg(i, 3, 10, QChar(u'0')).toLatin1() + "\x82\xa0\r\n";
    return script;
}

std::unique_ptr<QPrinter> a4Printer()
{
    // The switch run and the editor both print through this factory, so their pages are laid out
    // at the same resolution and on the same paper.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setPageSize(QPageSize(QPageSize::A4));
    return printer;
}

// The user picks "Print to File (PDF)", the last of the printers, and
// types the file's name.
void choosePdfFile(QPrintDialog &dialog, const QString &path)
{
    auto *printers = dialog.findChild<QComboBox *>("printers");
    printers->setCurrentIndex(printers->count() - 1);
    dialog_test::retype(dialog.findChild<QLineEdit *>("filename"), path);
}

// Selecting all first makes the typed digits replace the old value: typing 3 over 1 gives 3, not
// 13. The Tab then leaves the box, so the value is taken before the next field is filled.
void retypeNumber(QSpinBox *box, int value)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QString::number(value));
    QTest::keyClick(box, Qt::Key_Tab);
}

// The dialog's choices beyond the printer, behind its Options button.
void showOptions(QPrintDialog &dialog)
{
    dialog_test::click(dialog_test::buttonCaptioned(&dialog, "&Options >>"));
}

void clickPrint(QPrintDialog &dialog)
{
    // The dialog's Ok button is its Print button; pressing it accepts the dialog with the choices
    // set so far.
    dialog_test::click(dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok));
}

// A print engine that only keeps what it is set to: a printer on it is set
// up as a print dialog leaves one.
class SettingsOnlyEngine : public QPrintEngine {
public:
    // property returns an empty QVariant for any key never set, so the printer built on this
    // engine reports only what a row stores.
    QHash<int, QVariant> values;

    void setProperty(PrintEnginePropertyKey key, const QVariant &value) override { values[key] = value; }
    QVariant property(PrintEnginePropertyKey key) const override { return values.value(key); }
    // Nothing can be drawn through this engine: newPage and abort report failure, and every metric
    // is 0. It serves only for reading settings.
    bool newPage() override { return false; }
    bool abort() override { return false; }
    int metric(QPaintDevice::PaintDeviceMetric) const override { return 0; }
    QPrinter::PrinterState printerState() const override { return QPrinter::Idle; }
};

// QPrinter::setEngines is protected, which is why this subclass exists to put a printer on the
// settings-only engine.
class PrinterOnEngine : public QPrinter {
public:
    explicit PrinterOnEngine(QPrintEngine *engine) { setEngines(engine, nullptr); }
};

} // namespace

class PrintMenuTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // init rebuilds the session for every test function, so one test's edits or printer factory
    // never carry into the next.
    std::unique_ptr<EditorSession> m_session;

    CMainFrame *frame() const { return m_session->frame(); }
    PrintCommands *printing() const { return frame()->Printing(); }
    // m_dir lives as long as the test object, so PDFs written by one test function are still there
    // for later ones.
    QString pdf(const QString &name) const { return m_dir.filePath(name + ".pdf"); }

    // QSKIP ends the calling test function at once and marks it skipped, so every check after the
    // call needs both tools.
    void requirePoppler()
    {
        if (QStandardPaths::findExecutable("pdftotext").isEmpty()
            || QStandardPaths::findExecutable("pdfinfo").isEmpty())
            QSKIP("poppler's pdftotext and pdfinfo are not installed");
    }

    // The script as the command line's print switch prints it, to a PDF
    // file on A4.
    QString printedBySwitch()
    {
        // The switch's PDF is made on the first call and reused by every later test, since its
        // file stays in m_dir.
        const QString path = pdf("switch");
        if (QFileInfo::exists(path))
            return path;
        QTemporaryDir dir;
        const QString script = writeFile(dir, "song.wrd", longScript());
        CNarumoApp app(dir.filePath("Narumo"));
        // The switch run prints through a factory that writes a PDF on A4 to the path shared with
        // the tests.
        app.SetPrinterFactory([path] {
            auto printer = a4Printer();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(path);
            return printer;
        });
        // A true result from InitInstance or a nonzero exit code gives an empty path. The first
        // test checks for that before comparing pages.
        if (app.InitInstance({"/p", script}) || app.ExitCode() != 0)
            return {};
        return path;
    }

    void pressCtrlP()
    {
        // The window must be active before the Ctrl+P shortcut can reach the frame's print action.
        QVERIFY(QTest::qWaitForWindowActive(frame()));
        QTest::keyClick(frame()->GetActiveView(), Qt::Key_P, Qt::ControlModifier);
    }

private slots:
    void init()
    {
        // Every test starts the editor on the long script and prints through the same A4 factory
        // as the switch.
        m_session = std::make_unique<EditorSession>(longScript());
        QVERIFY(m_session->start());
        printing()->SetPrinterFactory(&a4Printer);
    }
    void cleanup() { m_session.reset(); }

    void printDialogPrintsThePagesOfThePrintSwitch()
    {
        requirePoppler();
        const QString bySwitch = printedBySwitch();
        QVERIFY(!bySwitch.isEmpty());
        QCOMPARE(printing()->PrintAction()->text(), QString("印刷(&P)...\tCtrl+P"));

        dialog_test::WhenShown<QPrintDialog> user([&](QPrintDialog &dialog) {
            choosePdfFile(dialog, pdf("menu"));
            clickPrint(dialog);
        });
        pressCtrlP();
        // acted() shows that the dialog really appeared and the simulated user clicked through it.
        // The checks after this line are about that printing.
        QVERIFY(user.acted());
        QVERIFY(m_session->messages().shown.isEmpty());

        const QStringList pages = pagesOf(pdf("menu"));
        QVERIFY(pages.size() >= 3);
        // Besides the same text page by page, the word positions must match. Every 29th word is
        // sampled (0, 29, 58 …) so that all pages are covered without comparing every word.
        QCOMPARE(pages, pagesOf(bySwitch));
        const QList<PrintedWord> words = wordsOf(pdf("menu"));
        const QList<PrintedWord> switchWords = wordsOf(bySwitch);
        QCOMPARE(words.size(), switchWords.size());
        for (qsizetype i = 0; i < words.size(); i += 29) {
            QCOMPARE(words[i].left, switchWords[i].left);
            QCOMPARE(words[i].top, switchWords[i].top);
        }
        // pdfinfo's "Page size:" line is captured up to its end and compared as text, so both
        // files must be on the same paper.
        const auto pageSize = [](const QString &file) {
            static const QRegularExpression size("Page size: *([^\n]*)");
            return size.match(popplerOutput("pdfinfo", {file})).captured(1);
        };
        QCOMPARE(pageSize(pdf("menu")), pageSize(bySwitch));
    }

    // What is chosen in the dialog; the pages keep their numbers.
    void pagesOrderAndCopiesChosenInTheDialogAreThoseOnPaper_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("lastFirst");
        QTest::addColumn<int>("copies");
        QTest::addColumn<bool>("collate");
        QTest::addColumn<QStringList>("numbers");
        // "numbers" lists the page numbers read off the paper in order. For example, pages 2 to 3,
        // last first, in two collated copies come out as 3, 2, 3, 2.
        QTest::newRow("pages 2 to 3") << 2 << 3 << false << 1 << true << QStringList{"2", "3"};
        QTest::newRow("last page first") << 1 << 3 << true << 1 << true << QStringList{"3", "2", "1"};
        QTest::newRow("two copies collated") << 1 << 2 << false << 2 << true << QStringList{"1", "2", "1", "2"};
        QTest::newRow("two copies uncollated") << 1 << 2 << false << 2 << false << QStringList{"1", "1", "2", "2"};
        QTest::newRow("reversed, in copies") << 2 << 3 << true << 2 << true << QStringList{"3", "2", "3", "2"};
    }
    void pagesOrderAndCopiesChosenInTheDialogAreThoseOnPaper()
    {
        requirePoppler();
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, lastFirst);
        QFETCH(int, copies);
        QFETCH(bool, collate);
        // The file is named after the row's tag, so each row writes its own PDF.
        const QString printed = pdf(QTest::currentDataTag());
        dialog_test::WhenShown<QPrintDialog> user([&](QPrintDialog &dialog) {
            choosePdfFile(dialog, printed);
            showOptions(dialog);
            // The range button must be chosen first, or the from and to boxes would be ignored.
            dialog_test::click(dialog.findChild<QRadioButton *>("printRange"));
            retypeNumber(dialog.findChild<QSpinBox *>("from"), from);
            retypeNumber(dialog.findChild<QSpinBox *>("to"), to);
            retypeNumber(dialog.findChild<QSpinBox *>("copies"), copies);
            auto *collateBox = dialog.findChild<QCheckBox *>("collate");
            // Each check box is clicked only when its state differs, so it ends as the row asks
            // whatever the dialog's default is.
            if (collateBox->isChecked() != collate)
                dialog_test::click(collateBox);
            auto *reverse = dialog.findChild<QCheckBox *>("reverse");
            if (reverse->isChecked() != lastFirst)
                dialog_test::click(reverse);
            clickPrint(dialog);
        });
        printing()->PrintAction()->trigger();
        QVERIFY(user.acted());
        QVERIFY(m_session->messages().shown.isEmpty());
        QTEST(pageNumbersOf(printed), "numbers");
    }

    void pagesThatAreNotThereAreSaidSoAndNothingIsPrinted()
    {
        requirePoppler();
        const qsizetype pages = pageNumbersOf(printedBySwitch()).size();
        dialog_test::WhenShown<QPrintDialog> user([&](QPrintDialog &dialog) {
            choosePdfFile(dialog, pdf("none"));
            showOptions(dialog);
            dialog_test::click(dialog.findChild<QRadioButton *>("printRange"));
            // Both ends lie past the last page: with four pages, for example, the range is 5 to 9.
            retypeNumber(dialog.findChild<QSpinBox *>("from"), int(pages) + 1);
            retypeNumber(dialog.findChild<QSpinBox *>("to"), int(pages) + 5);
            clickPrint(dialog);
        });
        printing()->PrintAction()->trigger();
        QVERIFY(user.acted());
        // A single message gives the script's page count, and the PDF is never created.
        QCOMPARE(m_session->messages().shown.size(), 1);
        QCOMPARE(m_session->messages().shown[0].text,
                 QString("選択したﾍﾟｰｼﾞはありません。ｽｸﾘﾌﾟﾄは %1 ﾍﾟｰｼﾞです。").arg(pages));
        QVERIFY(!QFileInfo::exists(pdf("none")));
    }

    void cancelledDialogPrintsNothing()
    {
        dialog_test::WhenShown<QPrintDialog> user([&](QPrintDialog &dialog) {
            choosePdfFile(dialog, pdf("cancelled"));
            // The file name is typed before Escape, so the missing file shows that cancelling
            // discards everything chosen.
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        pressCtrlP();
        QVERIFY(user.acted());
        QVERIFY(!QFileInfo::exists(pdf("cancelled")));
        QVERIFY(m_session->messages().shown.isEmpty());
    }

    // A printer left with a page range: the preview still shows every
    // page, and its print button prints the range chosen.
    void previewShowsEveryPageAndPrintsFromItsButton()
    {
        requirePoppler();
        // This factory leaves pages 2 to 3 set. The preview must still show every page, while its
        // print button keeps the range.
        printing()->SetPrinterFactory([] {
            auto printer = a4Printer();
            printer->setPrintRange(QPrinter::PageRange);
            printer->setFromTo(2, 3);
            return printer;
        });
        QCOMPARE(printing()->PreviewAction()->text(), QString("印刷ﾌﾟﾚﾋﾞｭｰ(&V)"));
        const qsizetype pageCount = pageNumbersOf(printedBySwitch()).size();
        bool printed = false;
        dialog_test::WhenShown<QPrintPreviewDialog> user([&](QPrintPreviewDialog &preview) {
            auto *pages = preview.findChild<QPrintPreviewWidget *>();
            // The preview may lay out its pages after it is shown, so the count is polled. It must
            // equal the switch's count, not the two pages of the range.
            QTRY_COMPARE(pages->pageCount(), pageCount);
            QAction *print = nullptr;
            // The preview's own Print action is found by its text. If several actions carry that
            // text, the last one found is used.
            for (QAction *action : preview.findChildren<QAction *>())
                if (action->text() == "Print")
                    print = action;
            QVERIFY(print);
            dialog_test::WhenShown<QPrintDialog> printUser([&](QPrintDialog &dialog) {
                choosePdfFile(dialog, pdf("preview"));
                clickPrint(dialog);
            });
            print->trigger();
            // Whether the inner dialog was handled is recorded here and checked after the outer
            // preview closes.
            printed = printUser.acted();
        });
        printing()->PreviewAction()->trigger();
        QVERIFY(user.acted());
        QVERIFY(printed);
        QCOMPARE(pageNumbersOf(pdf("preview")), QStringList({"2", "3"}));
        QVERIFY(m_session->messages().shown.isEmpty());
    }

    // A queue makes the copies itself: each page is drawn once, the queue
    // is told how many; what it refuses is shown with its reason.
    void aQueueIsToldTheCopiesAndItsRefusalIsShown_data()
    {
        QTest::addColumn<QByteArray>("ending");
        QTest::addColumn<QStringList>("shown");
        // "ending" is the shell tail of the fake lp. The refused row writes a reason to standard
        // error and exits with 1, and the message shows that text after a newline.
        QTest::newRow("accepted") << QByteArray("exit 0") << QStringList();
        QTest::newRow("refused") << QByteArray("echo 'lp: Forbidden' >&2; exit 1")
                                 << QStringList{"印刷できませんでした。\nlp: Forbidden"};
    }
    void aQueueIsToldTheCopiesAndItsRefusalIsShown()
    {
        requirePoppler();
        QFETCH(QByteArray, ending);
        // The fake lp leaves its arguments, one per line, in the file "arguments", and the job in
        // "job.pdf", both in m_dir; they are read back below.
        const QString lp = writeFakeLp(m_dir, m_dir.path(), ending);
        // Whatever printer the dialog leaves, the job goes to queue "office" through the fake lp
        // rather than to the PDF file typed in.
        printing()->SetPrintQueueFinder([lp](const QPrinter &) { return PrintQueue("office", lp); });
        dialog_test::WhenShown<QPrintDialog> user([&](QPrintDialog &dialog) {
            choosePdfFile(dialog, pdf("unused"));
            showOptions(dialog);
            retypeNumber(dialog.findChild<QSpinBox *>("copies"), 2);
            clickPrint(dialog);
        });
        pressCtrlP();
        QVERIFY(user.acted());

        const QStringList arguments = QString::fromUtf8(readFile(m_dir.filePath("arguments"))).split(u'\n', Qt::SkipEmptyParts);
        // The first four arguments name the queue ("-d office") and the job's title, the script's
        // file name ("-t song.wrd").
        QCOMPARE(arguments.mid(0, 4), QStringList({"-d", "office", "-t", "song.wrd"}));
        QVERIFY2(arguments.join(' ').contains("-n 2 -o collate=true -o sides=one-sided -o media=A4 --"),
                 qPrintable(arguments.join(' ')));
        // The job's page numbers match the switch's single run, so the two copies are left to the
        // queue through "-n 2" and the pages are not drawn twice.
        QCOMPARE(pageNumbersOf(m_dir.filePath("job.pdf")), pageNumbersOf(printedBySwitch()));
        QVERIFY(!QFileInfo::exists(pdf("unused")));
        QStringList shown;
        for (const frame::MessageBoxRequest &request : m_session->messages().shown)
            shown << request.text;
        QTEST(shown, "shown");
    }

    void jobOptionsCarryWhatThePrinterWasSetTo_data()
    {
        QTest::addColumn<int>("copies");
        QTest::addColumn<bool>("collate");
        QTest::addColumn<int>("duplex");
        QTest::addColumn<QPageLayout>("page");
        QTest::addColumn<QStringList>("printSystem");
        QTest::addColumn<QStringList>("options");
        // Zero margins: only the size and orientation of each layout affect the options.
        const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
        const QPageLayout letterAcross(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF());
        // One copy adds no "-n" or collate option. Only the sides and media options remain.
        QTest::newRow("one copy, one side")
            << 1 << true << int(QPrinter::DuplexNone) << a4 << QStringList()
            << QStringList{"-o", "sides=one-sided", "-o", "media=A4"};
        QTest::newRow("copies collated, long edge")
            << 3 << true << int(QPrinter::DuplexLongSide) << a4 << QStringList()
            << QStringList{"-n", "3", "-o", "collate=true", "-o", "sides=two-sided-long-edge", "-o", "media=A4"};
        QTest::newRow("copies uncollated, short edge")
            << 2 << false << int(QPrinter::DuplexShortSide) << letterAcross << QStringList()
            << QStringList{"-n", "2", "-o", "collate=false", "-o", "sides=two-sided-short-edge", "-o", "media=Letter"};
        // With DuplexAuto, a landscape page is sent as short-edge and a portrait page as
        // long-edge, as the row below shows.
        QTest::newRow("either side, turned across")
            << 1 << true << int(QPrinter::DuplexAuto) << letterAcross << QStringList()
            << QStringList{"-o", "sides=two-sided-short-edge", "-o", "media=Letter"};
        QTest::newRow("either side, upright")
            << 1 << true << int(QPrinter::DuplexAuto) << a4 << QStringList()
            << QStringList{"-o", "sides=two-sided-long-edge", "-o", "media=A4"};
        // The page range is the pages drawn already.
        QTest::newRow("the print system's own")
            << 1 << true << int(QPrinter::DuplexNone) << a4
            << QStringList{"number-up", "2", "page-ranges", "2-3", "job-priority", "80"}
            << QStringList{"-o", "sides=one-sided", "-o", "media=A4", "-o", "number-up=2", "-o", "job-priority=80"};
    }
    void jobOptionsCarryWhatThePrinterWasSetTo()
    {
        QFETCH(int, copies);
        QFETCH(bool, collate);
        QFETCH(int, duplex);
        QFETCH(QPageLayout, page);
        QFETCH(QStringList, printSystem);
        SettingsOnlyEngine engine;
        engine.values[QPrintEngine::PPK_CopyCount] = copies;
        engine.values[QPrintEngine::PPK_CollateCopies] = collate;
        engine.values[QPrintEngine::PPK_Duplex] = duplex;
        engine.values[QPrintEngine::PPK_QPageLayout] = QVariant::fromValue(page);
        // The row's printSystem pairs are stored under key 0xfe00, which is read back through the
        // engine's property.
        engine.values[0xfe00] = printSystem;
        const PrinterOnEngine printer(&engine);
        // jobOptions reads the copies, collation, duplex mode and layout through the printer,
        // which here means this engine's stored values.
        QTEST(PrintQueue::jobOptions(printer), "options");
    }

    void pageChoiceDrawsTheChosenPages_data()
    {
        QTest::addColumn<QString>("pages");
        QTest::addColumn<bool>("lastFirst");
        QTest::addColumn<int>("copies");
        QTest::addColumn<bool>("collate");
        QTest::addColumn<QList<int>>("drawn");
        // "drawn" is the order in which pages are drawn for a four-page script. For example, "3-9"
        // keeps only 3 and 4, and three uncollated copies of 2 to 3 give 2, 2, 2, 3, 3, 3.
        QTest::newRow("every page") << "" << false << 1 << true << QList<int>{1, 2, 3, 4};
        QTest::newRow("ranges and single pages") << "1,3-4" << false << 1 << true << QList<int>{1, 3, 4};
        QTest::newRow("past the end") << "3-9" << false << 1 << true << QList<int>{3, 4};
        QTest::newRow("none there") << "5-9" << false << 2 << true << QList<int>{};
        QTest::newRow("reversed copies") << "2-3" << true << 2 << true << QList<int>{3, 2, 3, 2};
        QTest::newRow("uncollated") << "2-3" << false << 3 << false << QList<int>{2, 2, 2, 3, 3, 3};
        // Zero copies draws the pages once, the same as one copy.
        QTest::newRow("no copies asked") << "" << false << 0 << false << QList<int>{1, 2, 3, 4};
    }
    void pageChoiceDrawsTheChosenPages()
    {
        QFETCH(QString, pages);
        PageChoice choice;
        // An empty string gives empty page ranges, which pagesToDraw treats as every page.
        choice.pages = QPageRanges::fromString(pages);
        QFETCH(bool, lastFirst);
        choice.lastPageFirst = lastFirst;
        QFETCH(int, copies);
        choice.copies = copies;
        QFETCH(bool, collate);
        choice.collateCopies = collate;
        // The argument 4 is the number of pages in the script. Any range beyond it is cut off, and
        // a range wholly past it leaves nothing to draw.
        QTEST(choice.pagesToDraw(4), "drawn");
    }
};

QTEST_MAIN(PrintMenuTest)
#include "print_menu_test.moc"
