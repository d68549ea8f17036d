// The print switch: the script on paper in the settings' font with the
// view's tab stops, long lines wrapped with nothing lost, and an exit code
// that tells a print run that printed from one that did not. Pages go to a
// PDF file and are read back with poppler's tools where they are installed.
#include "editor_test_support.h"
#include "printed_pages.h"

#include "command_texts.h"
#include "cp932.h"
#include "font_settings.h"
#include "narumo_app.h"
#include "print_queue.h"
#include "script_printout.h"
#include "profile.h"

#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

using namespace narumo;
using namespace narumo::testing;

// Each test gets a fresh temporary folder and message recorder from init(). printRun and queueRun
// build a CNarumoApp in that folder, give it a printer factory so no real printer is used, and
// start it with the given arguments.
class PrintTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Records the message boxes the app asks to show during a test. The tests compare its `shown`
    // list to the exact messages expected, so a stray box fails them.
    std::unique_ptr<MessageRecorder> m_messages;

    // The fixed name that printRun's printer writes to. QFileInfo gives size 0 while the file does
    // not exist, so "nothing printed" reads as a zero size.
    QString pdfPath() const { return m_dir->filePath("out.pdf"); }

    // Runs the program's start-up with the print switch on an A4 PDF
    // printer; returns the exit code it would end with.
    int printRun(const QStringList &arguments, const FontSettings &font = {})
    {
        // The font settings are written into this folder's Narumo.ini before the app is built. A
        // default FontSettings is written when the caller gives none.
        Profile profile(m_dir->filePath("Narumo.ini"));
        font.write(profile);
        CNarumoApp app(m_dir->filePath("Narumo"));
        const QString pdf = pdfPath();
        // The path is captured by value, so the factory still holds it after printRun's locals are
        // gone.
        app.SetPrinterFactory([pdf] {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            // A4 is set explicitly, so page breaks and word positions do not depend on the
            // machine's default paper. queueIsGivenThePagesThePrinterWouldPrint relies on that
            // when it compares two runs.
            printer->setPageSize(QPageSize(QPageSize::A4));
            return printer;
        });
        if (app.InitInstance(arguments))
            return -1; // the window stayed open: no print run
        return app.ExitCode();
    }

    // The same, but the printer is a print system's queue served by the
    // program given in place of `lp`.
    int queueRun(const QStringList &arguments, const QString &lpProgram,
                 std::chrono::milliseconds timeout = PrintQueue::kDefaultTimeout)
    {
        // Unlike printRun, nothing is written to the profile before the app is built.
        CNarumoApp app(m_dir->filePath("Narumo"));
        // Only the paper is set; the PDF that reaches the fake lp is made by the queue from this
        // printer.
        app.SetPrinterFactory([] {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setPageSize(QPageSize(QPageSize::A4));
            return printer;
        });
        // The chosen printer is ignored: every run gets the queue "office" served by lpProgram
        // with the given timeout.
        app.SetPrintQueueFinder([lpProgram, timeout](const QPrinter &) {
            return PrintQueue("office", lpProgram, timeout);
        });
        if (app.InitInstance(arguments))
            return -1;
        return app.ExitCode();
    }

    // Used by the tests that read pages back. Both tools must be found on the search path, or the
    // test is marked as skipped.
    void requirePoppler()
    {
        if (QStandardPaths::findExecutable("pdftotext").isEmpty()
            || QStandardPaths::findExecutable("pdffonts").isEmpty())
            QSKIP("poppler's pdftotext and pdffonts are not installed");
    }

private slots:
    void init()
    {
        // Runs before every test and every data row. A new folder means an out.pdf from one row
        // cannot make a later row look printed.
        m_dir = std::make_unique<QTemporaryDir>();
        m_messages = std::make_unique<MessageRecorder>();
    }
    void cleanup()
    {
        // The recorder is dropped before the folder it was made alongside.
        m_messages.reset();
        m_dir.reset();
    }

    // Exit codes by case: 0 printed, 1 named file missing, 2 no file name, 3 no printer. The
    // second row shows that "-P" after the name also starts a print run.
    void exitCodeTellsHowThePrintRunWent_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("withPrinter");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("printed");
        // The expected text for a missing file, with the directory prefix already stripped (see
        // the loop below).
        const QString gone = "%1 が見つかりません。";
        const QString noPrinter = QString::fromUtf16(texts::kNoPrinter);
        QTest::newRow("printed") << QStringList{"/p", "script.wrd"} << true << 0 << QString() << true;
        QTest::newRow("switch after the name") << QStringList{"script.wrd", "-P"} << true << 0 << QString() << true;
        QTest::newRow("missing file") << QStringList{"/p", "gone.wrd"} << true << 1 << gone.arg("gone.wrd") << false;
        QTest::newRow("no file name") << QStringList{"/p"} << true << 2 << QString() << false;
        // In this row the factory returns no printer at all, so the app must report kNoPrinter and
        // end with 3.
        QTest::newRow("no printer") << QStringList{"/p", "script.wrd"} << false << 3 << noPrinter << false;
    }

    void exitCodeTellsHowThePrintRunWent()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, withPrinter);
        // The script exists in every row. For "missing file", only the name gone.wrd decides the
        // outcome.
        writeFile(*m_dir, "script.wrd", "@wmode(47)\r\n");
        // Relative .wrd names become paths into the temporary folder. Switches such as "/p" and
        // "-P" are left as they are.
        for (QString &argument : arguments)
            if (argument.endsWith(".wrd"))
                argument = m_dir->filePath(argument);

        int exitCode = -1;
        if (withPrinter) {
            exitCode = printRun(arguments);
        } else {
            // Built by hand because the factory here returns an empty pointer. InitInstance must
            // still end the run rather than keep a window open.
            CNarumoApp app(m_dir->filePath("Narumo"));
            app.SetPrinterFactory([] { return std::unique_ptr<QPrinter>(); });
            QVERIFY(!app.InitInstance(arguments));
            exitCode = app.ExitCode();
        }
        QTEST(exitCode, "exitCode");
        QFETCH(QString, message);
        QStringList shown;
        // The folder path and its slash are cut out of each message. For example, "<dir>/gone.wrd
        // が見つかりません。" becomes gone.arg("gone.wrd").
        for (const frame::MessageBoxRequest &request : m_messages->shown)
            shown << QString(request.text).replace(m_dir->path() + "/", QString());
        QCOMPARE(shown, message.isEmpty() ? QStringList() : QStringList{message});
        // Rows where no PDF was written give size 0, hence false.
        QTEST(QFileInfo(pdfPath()).size() > 0, "printed");
    }

    // The printer exists but its output file cannot be opened. That must end as kExitNotPrinted
    // with exactly one kPrintFailed box.
    void printerThatCannotStartIsReported()
    {
        const QString path = writeFile(*m_dir, "script.wrd", "@wmode(47)\r\n");
        CNarumoApp app(m_dir->filePath("Narumo"));
        // "no such folder" is never created, so the PDF file cannot be opened.
        const QString unwritable = m_dir->filePath("no such folder/out.pdf");
        app.SetPrinterFactory([unwritable] {
            auto printer = std::make_unique<QPrinter>();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(unwritable);
            return printer;
        });
        QVERIFY(!app.InitInstance({"/p", path}));
        QCOMPARE(app.ExitCode(), int(CNarumoApp::kExitNotPrinted));
        QCOMPARE(m_messages->shown.size(), 1);
        QCOMPARE(m_messages->shown[0].text, QString::fromUtf16(texts::kPrintFailed));
    }

    void printsInTheSettingsFontWithTheViewsTabStops()
    {
        requirePoppler();
        FontSettings font;
        font.faceName = "DejaVu Sans Mono";
        // Expected columns with stops every 8. A goes to 8. 1234567 ends at 7, so B goes to 8.
        // 12345678 ends at 8, so C goes to 16. 12345678D has no tab. あああ fills six columns, so E
        // goes to 8.
        const QByteArray script = "\tA\r\n"
                                  "1234567\tB\r\n"
                                  "12345678\tC\r\n"
                                  "12345678D\r\n"
                                  "\x82\xa0\x82\xa0\x82\xa0\tE\r\n"; // three full-width: six columns
        writeFile(*m_dir, "tabs.wrd", script);
        QCOMPARE(printRun({"/p", m_dir->filePath("tabs.wrd")}, font), 0);

        // pdffonts lists the fonts embedded in the PDF, where the face name appears without
        // spaces.
        QVERIFY(popplerOutput("pdffonts", {pdfPath()}).contains("DejaVuSansMono"));
        // A tab stop every eight half-width columns, as on screen: the
        // column of each word from where it lies on the page.
        const QList<PrintedWord> words = wordsOf(pdfPath());
        // The trailing "1" is the page number at the foot.
        const QStringList texts{"A", "1234567", "B", "12345678", "C", "12345678D", "あああ", "E", "1"};
        QCOMPARE(wordTexts(words), texts);
        // "1234567" starts at column 0, so its left edge is the text's left margin.
        const qreal left = words[1].left;
        // One column's width: "12345678D" is nine half-width characters at column 0.
        const qreal column = words[5].width / 9;
        QList<int> columns;
        // Only the first eight words are measured; the page number's position is not a text
        // column.
        for (const PrintedWord &word : words.mid(0, 8))
            columns << qRound((word.left - left) / column);
        QCOMPARE(columns, QList<int>({8, 0, 8, 0, 16, 0, 0, 8}));
    }

    // Four long lines: 200 digits, 200 full-width characters, and a mix that starts with one
    // half-width "x". The fourth uses a byte pair whose decoded text carries the U+FE00/U+FE01
    // markers stripped before comparing.
    void longLinesWrapWithNothingLost_data()
    {
        QTest::addColumn<QByteArray>("line");
        QByteArray digits;
        for (int i = 0; i < 20; ++i)
            digits += "0123456789";
        QByteArray kana;
        for (int i = 0; i < 40; ++i)
            kana += "\x82\xa0\x82\xa2\x82\xa4\x82\xa6\x82\xa8"; // あいうえお
        QTest::newRow("200 half-width") << digits;
        QTest::newRow("200 full-width") << kana;
        // The bytes are 1 + 100 + 99 + 100: fifty full-width, ninety-nine digits, fifty
        // full-width. This puts full-width characters at odd byte offsets.
        QTest::newRow("mixed, odd start") << "x" + kana.left(100) + digits.left(99) + kana.left(100);
        QTest::newRow("second spellings") << "x" + QByteArray("\x87\x90").repeated(100);
    }

    void longLinesWrapWithNothingLost()
    {
        requirePoppler();
        QFETCH(QByteArray, line);
        // Short first and last lines frame the long one, so the wrapped parts are exactly the rows
        // between them.
        writeFile(*m_dir, "long.wrd", "@wmode(47)\r\n" + line + "\r\nend\r\n");
        QCOMPARE(printRun({"/p", m_dir->filePath("long.wrd")}), 0);

        // bodyRowsOf drops the trailing blank rows and the page number; only the first page is
        // read.
        const QStringList rows = bodyRowsOf(pagesOf(pdfPath()).value(0));
        // More than three rows means the long line became at least two printed rows.
        QVERIFY2(rows.size() > 3, qPrintable(rows.join('\n')));
        QCOMPARE(rows.first(), QString("@wmode(47)"));
        QCOMPARE(rows.last(), QString("end"));
        const QStringList wrapped = rows.mid(1, rows.size() - 2);
        for (const QString &row : wrapped)
            QVERIFY2(!row.startsWith(u' '), qPrintable(row)); // each part from the left margin
        // Spelling markers have no glyph, on screen or on paper.
        const QString shown = cp932::decode(line).remove(QRegularExpression("[\\x{FE00}\\x{FE01}]"));
        // The parts joined must equal the whole decoded line. A character lost or doubled at a
        // break fails here.
        QCOMPARE(wrapped.join(QString()), shown);
    }

    void scriptOfManyLinesRunsOverPagesInOrder()
    {
        requirePoppler();
        QByteArray script;
        QStringList expected;
        for (int i = 1; i <= 120; ++i) {
            const QString line = QString("@bar %1 \x82\xa0").arg(i, 3, 10, QChar(u'0'));
            expected << QString("@bar %1 あ").arg(i, 3, 10, QChar(u'0'));
            // For example, i = 7 gives "@bar 007 " followed by the two CP932 bytes for "あ" and CR
            // LF. The expected text above is the same line decoded.
            script += QString("@bar %1 ").arg(i, 3, 10, QChar(u'0')).toLatin1() + "\x82\xa0\r\n";
        }
        writeFile(*m_dir, "long.wrd", script);
        QCOMPARE(printRun({"/p", m_dir->filePath("long.wrd")}), 0);

        const QStringList pages = pagesOf(pdfPath());
        QVERIFY(pages.size() > 1);
        QStringList printed;
        for (int page = 0; page < pages.size(); ++page) {
            QStringList rows = pages[page].split(u'\n');
            rows.removeAll(QString());
            // The last non-empty row of each page must be its 1-based number, so pages are
            // numbered in order.
            QCOMPARE(rows.last().trimmed(), QString::number(page + 1));
            printed += bodyRowsOf(pages[page]);
        }
        // All page bodies in sequence must equal the 120 lines, so none is dropped or repeated at
        // a page break.
        QCOMPARE(printed, expected);
    }

    // The queue's answer decides: a job it takes is printed, one it refuses
    // or never answers for is not, and the print file is gone either way.
    void printSystemsAnswerIsRead_data()
    {
        QTest::addColumn<QByteArray>("ending");
        QTest::addColumn<int>("timeoutMs");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("reason");
        const int wait = PrintQueue::kDefaultTimeout.count();
        QTest::newRow("accepted") << QByteArray("echo 'request id is office-7 (1 file(s))'; exit 0")
                                  << wait << true << QString();
        QTest::newRow("refused") << QByteArray("echo 'lp: Destination \"office\" is not accepting jobs.' >&2; exit 1")
                                 << wait << false << QString("lp: Destination \"office\" is not accepting jobs.");
        QTest::newRow("refused without a word") << QByteArray("exit 2") << wait << false << QString("終了ｺｰﾄﾞ 2");
        // The fake lp kills its own shell, so it ends by a signal rather than with an exit code.
        QTest::newRow("crashed") << QByteArray("kill -KILL $$") << wait << false << QString("異常終了");
        // The sleep replaces the shell and outlasts the 300 ms timeout. The arguments and job.pdf
        // were already recorded before this step.
        QTest::newRow("no answer") << QByteArray("exec sleep 30") << 300 << false << QString("応答しませんでした");
    }

    void printSystemsAnswerIsRead()
    {
        QFETCH(QByteArray, ending);
        QFETCH(int, timeoutMs);
        // The fake lp records into the same folder it lives in, so "arguments" and "job.pdf" land
        // there.
        const QString lp = writeFakeLp(*m_dir, m_dir->path(), ending);
        QPrinter chosen(QPrinter::HighResolution);
        chosen.setDocName("song 1.wrd");
        const PrintQueue queue("office", lp, std::chrono::milliseconds(timeoutMs));
        const ScriptPrintout printout(FontSettings(), 8);
        // The queue hands a printer to the callback, which draws the one-line script on it. The
        // result then goes to lp.
        const PrintQueue::Answer answer = queue.print(chosen, [&](QPrinter &printer) {
            return printout.print({"@wmode(47)"}, printer);
        });
        QTEST(answer.accepted, "accepted");
        QFETCH(QString, reason);
        // A row's reason only has to appear within the queue's reason, which may carry more words.
        QVERIFY2(reason.isEmpty() ? answer.reason.isEmpty() : answer.reason.contains(reason), qPrintable(answer.reason));

        // The queue, the document's name as the job's title, the printer's
        // job options, then the file, which is gone now with its folder.
        const QStringList arguments = QString::fromUtf8(readFile(m_dir->filePath("arguments"))).split(u'\n', Qt::SkipEmptyParts);
        // Expected argument layout: -d office -t title, then the options, "--", then the file.
        // That is 6 + options.size() arguments in all.
        const QStringList options = PrintQueue::jobOptions(chosen);
        QCOMPARE(arguments.mid(0, 4), QStringList({"-d", "office", "-t", "song 1.wrd"}));
        QCOMPARE(arguments.mid(4, options.size()), options);
        QCOMPARE(arguments.size(), 6 + options.size());
        QCOMPARE(arguments[4 + options.size()], QString("--"));
        const QString file = arguments.last();
        // The print file and its folder are removed whichever way lp answered, including a
        // timeout.
        QVERIFY(!QFileInfo::exists(file));
        QVERIFY(!QFileInfo::exists(QFileInfo(file).path()));
        // job.pdf is the fake lp's copy of the file, made before it did anything else.
        QVERIFY(readFile(m_dir->filePath("job.pdf")).startsWith("%PDF-"));
    }

    void refusedJobIsAFailedPrint_data()
    {
        QTest::addColumn<QByteArray>("ending");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("accepted") << QByteArray("exit 0") << 0;
        // A refused job ends the run with 4, and the message shows lp's stderr after kPrintFailed.
        QTest::newRow("refused") << QByteArray("echo 'lp: Forbidden' >&2; exit 1") << 4;
    }

    void refusedJobIsAFailedPrint()
    {
        QFETCH(QByteArray, ending);
        const QString script = writeFile(*m_dir, "script.wrd", "@wmode(47)\r\n");
        const int exitCode = queueRun({"/p", script}, writeFakeLp(*m_dir, m_dir->path(), ending));
        QTEST(exitCode, "exitCode");
        QStringList shown;
        for (const frame::MessageBoxRequest &request : m_messages->shown)
            shown << request.text;
        // The print system's reason is in the message.
        QCOMPARE(shown, exitCode == 0 ? QStringList()
                                      : QStringList{QString::fromUtf16(texts::kPrintFailed) + "\nlp: Forbidden"});
        // The fake lp saw the script's name among its arguments, which it receives as the job's
        // title.
        QVERIFY(readFile(m_dir->filePath("arguments")).contains("script.wrd"));
    }

    // lp cannot be started at all. This also counts as a failed print (4), and the message names
    // the missing program.
    void printSystemThatCannotBeRunIsAFailedPrint()
    {
        const QString script = writeFile(*m_dir, "script.wrd", "@wmode(47)\r\n");
        QCOMPARE(queueRun({"/p", script}, m_dir->filePath("no such lp")), 4);
        QCOMPARE(m_messages->shown.size(), 1);
        QVERIFY(m_messages->shown[0].text.startsWith(QString::fromUtf16(texts::kPrintFailed) + "\n"));
        QVERIFY(m_messages->shown[0].text.contains("no such lp"));
    }

    // What the queue is given is what the printer would have printed: the
    // same paper, pages and rows.
    void queueIsGivenThePagesThePrinterWouldPrint()
    {
        requirePoppler();
        QByteArray script;
        for (int i = 1; i <= 120; ++i)
            script += QString("@bar %1 ").arg(i, 3, 10, QChar(u'0')).toLatin1() + "\x82\xa0\tx\r\n";
        script += QByteArray("0123456789").repeated(20) + "\r\n";
        const QString path = writeFile(*m_dir, "long.wrd", script);
        // out.pdf comes from the direct printer first. The queue run's file is then kept as
        // job.pdf by the fake lp.
        QCOMPARE(printRun({"/p", path}), 0);
        const QString lp = writeFakeLp(*m_dir, m_dir->path(), "exit 0");
        QCOMPARE(queueRun({"/p", path}, lp), 0);

        const QString direct = pdfPath();
        const QString queued = m_dir->filePath("job.pdf");
        const QStringList queuedPages = pagesOf(queued);
        QVERIFY(queuedPages.size() > 1);
        // Same page count and the same laid-out text on every page.
        QCOMPARE(queuedPages, pagesOf(direct));
        const auto pageSize = [](const QString &pdf) {
            // pdfinfo prints a line such as "Page size: … (A4)"; the text after the label is
            // compared.
            static const QRegularExpression size("Page size: *([^\n]*)");
            return size.match(popplerOutput("pdfinfo", {pdf})).captured(1);
        };
        QVERIFY2(pageSize(queued).contains("(A4)"), qPrintable(pageSize(queued)));
        QCOMPARE(pageSize(queued), pageSize(direct));
        QCOMPARE(wordsOf(queued).size(), wordsOf(direct).size());
        // Positions are sampled every 37th word rather than all of them. Both files must place
        // each sampled word at the same left and top.
        for (qsizetype i = 0; i < wordsOf(queued).size(); i += 37) {
            QCOMPARE(wordsOf(queued)[i].left, wordsOf(direct)[i].left);
            QCOMPARE(wordsOf(queued)[i].top, wordsOf(direct)[i].top);
        }
    }
};

QTEST_MAIN(PrintTest)
#include "print_test.moc"
