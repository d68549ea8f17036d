// The script's pictures as the editor keeps them: after any edit (lines
// typed, inserted, removed, pasted, undone) the uses are those of the
// whole script read afresh, and the files are found on another thread.
#include "cp932.h"
#include "mag_writer.h"
#include "script_pictures.h"
#include "script_problems.h"
#include "script_reading.h"

#include <QFile>
#include <QPlainTextDocumentLayout>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace narumo;

namespace {

const char kScript[] = "@gcls(0)\n"
                       "@mag(a.mag)\n"
                       "@path(pics)\n"
                       "text @mag(x.mag)\n"
                       "@pload(p.pho) @mag(a.mag,10,10)\n"
                       "@startup\n"
                       "@pload(p.pho)";

// The uses of the document's text read as a whole.
QList<preview::PictureUse> freshUses(const QTextDocument &document)
{
    // Each block is encoded to CP932 and the lines are joined with CRLF, so the reader gets the
    // whole script as one byte stream, as if read afresh from disk. That reading is the reference
    // that the tracked uses must equal.
    QList<QByteArray> lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        lines.append(cp932::encode(block.text()));
    script::ScriptReading reading;
    reading.readScript(lines.join("\r\n"));
    // Both lambdas capture the locals by reference. They are used only inside this return
    // expression, while lines and reading are still alive; the first gives the encoded text of a
    // line by its number.
    return preview::pictureUses(preview::pictureLinesOf(reading, [&lines](int line) { return lines[line]; }),
                                [&reading](int line) { return reading.isRead(line); });
}

// For example, at(document, 2, 6) on "@path(pics)" stops after the six characters "@path(", just
// before "pics".
QTextCursor at(QTextDocument &document, int line, int column = 0)
{
    QTextCursor cursor(document.findBlockByNumber(line));
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, column);
    return cursor;
}

} // namespace

class ScriptPicturesTest : public QObject {
    Q_OBJECT

private slots:
    // Each row's number picks one case of the switch in usesFollowEveryEdit, so each kind of edit
    // runs as its own row.
    void usesFollowEveryEdit_data()
    {
        QTest::addColumn<int>("edit");
        QTest::newRow("line typed above") << 0;
        QTest::newRow("lines pasted above") << 1;
        QTest::newRow("picture line removed") << 2;
        QTest::newRow("folder renamed") << 3;
        QTest::newRow("lines joined") << 4;
        QTest::newRow("script ended early") << 5;
        QTest::newRow("name typed") << 6;
        QTest::newRow("all replaced") << 7;
    }

    // The tracked uses are checked against a fresh read of the whole script three times: before
    // the edit, after it, and after it is undone.
    void usesFollowEveryEdit()
    {
        QFETCH(int, edit);
        QTextDocument document;
        document.setDocumentLayout(new QPlainTextDocumentLayout(&document));
        document.setPlainText(QString::fromLatin1(kScript));
        // The pictures are built after the text is set, so the check that follows shows they take
        // in text that is already there, and not only later changes.
        ScriptProblems problems(&document);
        ScriptPictures pictures(&problems, &document);
        QCOMPARE(pictures.uses(), freshUses(document));
        QCOMPARE(pictures.uses().size(), 4);

        switch (edit) {
        case 0:
            // A new first line pushes every later line, and so every picture use, down by one.
            at(document, 0).insertText("@gcls(1)\n");
            break;
        case 1:
            // Three lines go in above "@path(pics)", bringing a new picture use and a second @path
            // before the first one.
            at(document, 2).insertText("@mag(b.mag)\n@path(more)\nA\n");
            break;
        case 2: {
            QTextCursor line = at(document, 1);
            line.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
            line.removeSelectedText();
            break;
        }
        case 3: {
            // This lands just before "pics". The four characters are selected and replaced, which
            // leaves "@path(art)".
            QTextCursor folder = at(document, 2, 6);
            folder.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, 4);
            folder.insertText("art");
            break;
        }
        case 4: {
            QTextCursor end = at(document, 3);
            end.movePosition(QTextCursor::EndOfBlock);
            end.deleteChar();
            break;
        }
        case 5:
            at(document, 3).insertText(QString(QChar(0x1A)));
            break;
        case 6:
            // Column 5 falls after "@mag(", so the line becomes "@mag(newa.mag)".
            at(document, 1, 5).insertText("new");
            break;
        case 7:
            // QTextDocument::setPlainText resets the undo history. The undo that follows therefore
            // leaves this text in place, and the last check reads the same text again.
            document.setPlainText("@pload(only.pho)");
            break;
        }
        QCOMPARE(pictures.uses(), freshUses(document));
        document.undo();
        QCOMPARE(pictures.uses(), freshUses(document));
    }

    // The files are found on another thread; a picture put in place later
    // is found too.
    void filesAreFoundAndFollowed()
    {
        QTemporaryDir dir;
        QTextDocument document;
        document.setDocumentLayout(new QPlainTextDocumentLayout(&document));
        document.setPlainText("@mag(a.mag)");
        ScriptProblems problems(&document);
        ScriptPictures pictures(&problems, &document);
        QSignalSpy changed(&pictures, &ScriptPictures::shelfChanged);
        // The script path is placed in the temporary folder, so a.mag is looked for there. At this
        // point the file has not been written yet.
        pictures.setFiles(dir.filePath("song.wrd"), {});
        QTRY_VERIFY(!pictures.isLooking());
        QVERIFY(!pictures.shelf()->mag("a.mag")->found());

        // The smallest picture, 8 × 1 pixels of colour 1, is written only after the first lookup
        // has finished. It can therefore be found only if the folder is still being watched.
        picture::MagImage image;
        image.width = 8;
        image.height = 1;
        image.pixels.assign(8, 1);
        QFile file(dir.filePath("a.mag"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(picture::writeMag(image).bytes);
        file.close();
        // QTRY_VERIFY keeps the event loop running while it polls, which lets the lookup on the
        // other thread report back.
        QTRY_VERIFY(pictures.shelf()->mag("a.mag")->drawable());
        QCOMPARE(changed.last().first().toInt(), 0);
    }
};

QTEST_MAIN(ScriptPicturesTest)
#include "script_pictures_test.moc"
