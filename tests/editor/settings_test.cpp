// The settings file: where it lies, the profile format it is kept in, the
// FONT keys and the recent-file list across a restart.
#include "editor_test_support.h"

#include "cp932.h"
#include "font_settings.h"
#include "profile.h"
#include "recent_file_list.h"
#include "settings_location.h"

#include <QFontInfo>
#include <QTest>

using namespace narumo;
using namespace narumo::testing;

// Each private slot is one test; all share one temporary folder, so each writes a file of its own
// name.
class SettingsTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void settingsFileIsNamedAfterTheProgram_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("settings");
        QTest::newRow("no extension") << "/opt/narumo/Narumo" << "/opt/narumo/Narumo.ini";
        QTest::newRow("extension replaced") << "/opt/narumo/Editor.exe" << "/opt/narumo/Editor.ini";
        QTest::newRow("dot in a folder") << "/opt/my.tools/Narumo" << "/opt/my.tools/Narumo.ini";
        QTest::newRow("last dot counts") << "/opt/Narumo.v2.bin" << "/opt/Narumo.v2.ini";
    }
    void settingsFileIsNamedAfterTheProgram()
    {
        QFETCH(QString, program);
        QFETCH(QString, settings);
        QCOMPARE(settingsFileBesideProgram(program), settings);
    }

    // The temporary folder is writable, so the file goes beside the program; a program folder that
    // does not exist sends it to a Narumo folder under the config folder, still named after the
    // program.
    void unwritableProgramFolderFallsBackToTheConfigFolder()
    {
        const QString program = m_dir.filePath("Narumo");
        QCOMPARE(settingsFilePath(program, "/unused"), m_dir.filePath("Narumo.ini"));
        QCOMPARE(settingsFilePath("/no/such/folder/Editor", m_dir.path()),
                 m_dir.filePath("Narumo/Editor.ini"));
    }

    // Names match without regard to case; a rewritten line takes the writer's spelling, a new key
    // goes after the section's last key and ahead of its blank line, a new section goes at the
    // end, and removing the only key leaves its header.
    void writingAKeyKeepsEveryOtherLine()
    {
        const QByteArray before = "; notes\r\n[Other]\r\nsize=1\r\n\r\n[font]\r\nSIZE=90\r\nextra = keep\r\n\r\n[Last]\r\nx=1\r\n";
        Profile profile(writeFile(m_dir, "keep.ini", before));
        QCOMPARE(profile.readInt("FONT", "size", 0), 90); // names match in any case
        QVERIFY(profile.writeInt("FONT", "size", 120));
        QVERIFY(profile.writeString("FONT", "facename", QString::fromUtf8("ＭＳ ゴシック")));
        QVERIFY(profile.writeString("New Section", "File1", "/a b/c.wrd"));
        QVERIFY(profile.removeKey("Last", "x"));
        QCOMPARE(readFile(profile.filePath()),
                 QByteArray("; notes\r\n[Other]\r\nsize=1\r\n\r\n[font]\r\nsize=120\r\nextra = keep\r\n")
                     + "facename=" + cp932::encode(QString::fromUtf8("ＭＳ ゴシック"))
                     + "\r\n\r\n[Last]\r\n[New Section]\r\nFile1=/a b/c.wrd\r\n");
        QCOMPARE(profile.readString("font", "FACENAME"), QString::fromUtf8("ＭＳ ゴシック"));
        // Keys belong to their section, so extra under [font] is not found in [Other].
        QCOMPARE(profile.readString("Other", "extra", "none"), QString("none"));
    }

    // An LF file whose last line ends in a lone CR: a key written behind it
    // must still read back after a restart.
    void aFileOfLfLinesKeepsItsLineEndsAfterALoneCr()
    {
        // The first line ends in LF; the last ends in a lone CR.
        const QString path = writeFile(m_dir, "lf.ini", "[A]\nx=1\ny=2\r");
        QVERIFY(Profile(path).writeInt("B", "z", 3));
        const Profile restarted(path);
        QCOMPARE(restarted.readInt("B", "z", 0), 3);
        QCOMPARE(restarted.readInt("A", "x", 0), 1);
        // The expected bytes keep the lone CR, put the file's LF after it, and leave the new last
        // line without a line end.
        QCOMPARE(readFile(path), QByteArray("[A]\nx=1\ny=2\r\n[B]\nz=3"));
    }

    void fontDefaultsWithoutASettingsFile()
    {
        // A missing file gives every default, and reading does not create it.
        Profile profile(m_dir.filePath("missing.ini"));
        const FontSettings settings = FontSettings::read(profile);
        QCOMPARE(settings.size, 140);
        QCOMPARE(settings.weight, 400);
        QCOMPARE(settings.italic, 0);
        QCOMPARE(settings.faceName, QString("FixedSys"));
        const QFont font = settings.toFont(96);
        QCOMPARE(font.pixelSize(), 18); // 96 × 140 ÷ 720, truncated
        // FixedSys is not installed here: the fixed-pitch face takes its place.
        QCOMPARE(QFontInfo(font).family(), fixedPitchFallbackFamily());
        QVERIFY(!QFile::exists(profile.filePath()));
    }

    void fontKeysAreReadAndWrittenBack()
    {
        // Sixteen characters of two bytes each; fifteen, 30 bytes, fit in the 31-byte limit.
        const QByteArray longFace = cp932::encode(QString::fromUtf8("あいうえおかきくけこさしすせそた")); // 32 bytes
        Profile profile(writeFile(m_dir, "font.ini",
                                  "[FONT]\r\nsize=100\r\nweight=700\r\nitaric=1\r\nfacename=" + longFace + "\r\n"));
        FontSettings settings = FontSettings::read(profile);
        QCOMPARE(settings.size, 100);
        QCOMPARE(settings.weight, 700);
        QCOMPARE(settings.italic, 1);
        QCOMPARE(settings.faceName, QString::fromUtf8("あいうえおかきくけこさしすせそ")); // cut to 31 bytes, whole characters
        // 72 × 100 ÷ 720 gives exactly 10 pixels.
        const QFont font = settings.toFont(72);
        QCOMPARE(font.pixelSize(), 10);
        QCOMPARE(font.weight(), QFont::Bold);
        QVERIFY(font.italic());

        // 11 points is stored as 110, in tenths of a point, and every key is replaced in place.
        settings = FontSettings::fromFont(QFont("DejaVu Sans Mono", 11, QFont::Normal, false));
        QVERIFY(settings.write(profile));
        QCOMPARE(readFile(profile.filePath()),
                 QByteArray("[FONT]\r\nsize=110\r\nweight=400\r\nitaric=0\r\nfacename=DejaVu Sans Mono\r\n"));
    }

    void recentListKeepsFourNewestFirstAcrossARestart()
    {
        // Of six adds, the repeated 3 moves to the front and the oldest, 1, is dropped to keep
        // four; menu entries are numbered from 1.
        Profile profile(m_dir.filePath("recent.ini"));
        {
            RecentFileList list;
            for (const char *path : {"/s/1.wrd", "/s/2.wrd", "/s/3.wrd", "/s/4.wrd", "/s/5.wrd", "/s/3.wrd"})
                list.add(path);
            list.save(profile);
        }
        RecentFileList restarted;
        restarted.load(profile);
        QCOMPARE(restarted.paths(), QStringList({"/s/3.wrd", "/s/5.wrd", "/s/4.wrd", "/s/2.wrd"}));
        QCOMPARE(profile.readString("Recent File List", "File1"), QString("/s/3.wrd"));
        QCOMPARE(restarted.menuText(1), QString("&2 /s/5.wrd"));
    }

    void longPathsAreShortenedForTheMenu_data()
    {
        // The long file name row is cut to 30 characters with no folder left; the middle row drops
        // folders from the front behind /...
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("shown");
        QTest::newRow("short stays") << "/home/u/song.wrd" << "/home/u/song.wrd";
        QTest::newRow("folders give way") << "/home/user/music/scripts/2024/song.wrd" << "/.../scripts/2024/song.wrd";
        QTest::newRow("long file name") << "/home/user/a_very_long_script_file_name.wrd" << "a_very_long_script_file_name.w";
    }
    void longPathsAreShortenedForTheMenu()
    {
        QFETCH(QString, path);
        QFETCH(QString, shown);
        QCOMPARE(abbreviatePath(path, RecentFileList::kDisplayLength), shown);
    }
};

QTEST_MAIN(SettingsTest)
#include "settings_test.moc"
