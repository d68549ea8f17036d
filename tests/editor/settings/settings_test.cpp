// The settings file: where it lies, the profile format it is kept in, the
// FONT keys and the recent-file list across a restart; two programs sharing
// it; values and paths that must not break its lines; files in another
// encoding, and files that may not be written.
#include "editor_session.h"
#include "editor_test_support.h"

#include "cp932.h"
#include "font_settings.h"
#include "profile.h"
#include "recent_file_list.h"
#include "recent_file_menu.h"
#include "settings_file_lock.h"
#include "settings_location.h"

#include <QFontInfo>
#include <QStringConverter>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace narumo;
using namespace narumo::testing;

namespace {

// Exit status the child gives when it is root and cannot become the ordinary user; the parent
// turns it into a skip. It lies outside the 0 to 5 the bodies return and the 100 and up used for a
// signal, so it is never mistaken for either.
constexpr int kCannotDropPrivileges = 77;

// Runs `body` in a child process, as the user "nobody" when the test runs
// as root (to whom no file is read-only). The child's exit status is what
// the body returned.
int inChildAsOrdinaryUser(const std::function<int()> &body)
{
    // The child runs the body and leaves through _exit, so it never returns into the test runner
    // and runs no atexit handlers or destructors of what it shares with the parent; the parent
    // only waits for it.
    const pid_t child = fork();
    if (child == 0) {
        if (::geteuid() == 0) {
            // The group is given the same number as the user.
            constexpr uid_t kNobody = 65534;
            const gid_t group = kNobody;
            // The order matters: groups and the group id can only be changed while the process is
            // still root, so setuid comes last. Any failure would leave the child as root, to whom
            // no file is read-only, so it ends with the skip status instead.
            if (::setgroups(1, &group) != 0 || ::setgid(group) != 0 || ::setuid(kNobody) != 0)
                _exit(kCannotDropPrivileges);
        }
        // Only the low eight bits of the body's result reach the parent, which is enough for the
        // small codes the bodies return.
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal reports 100 plus the signal number, for example 111 for signal
    // 11, so a crash never reads as success or as the skip status.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// Gives only the bytes of the text in the chosen encoding; callers put any byte order mark in
// front themselves.
QByteArray encoded(QStringConverter::Encoding encoding, const QString &text)
{
    QStringEncoder encoder(encoding, QStringConverter::Flag::Stateless);
    return encoder.encode(text);
}

// Latin-1 maps each byte to one character, so searching for ASCII text works on any file, whatever
// its encoding.
QString linesOf(const QString &path) { return QString::fromLatin1(readFile(path)); }

// The settings lock as another program holds it: on a descriptor of its
// own, which flock() tells apart from this program's.
class LockOfAnotherProgram {
public:
    // The lock file is created if missing, so the lock can be taken before the profile has ever
    // written. flock() locks belong to the open file description, so this fresh open() conflicts
    // even with a lock the Profile takes in this same process; LOCK_NB makes a lock that is
    // already held end the test at once instead of hanging it.
    explicit LockOfAnotherProgram(const QString &settingsPath)
        : m_fd(::open(QFile::encodeName(SettingsFileLock::lockFilePath(settingsPath)).constData(),
                      O_RDWR | O_CREAT | O_CLOEXEC, 0666))
    {
        if (m_fd < 0 || ::flock(m_fd, LOCK_EX | LOCK_NB) != 0)
            qFatal("cannot take the settings lock");
    }
    ~LockOfAnotherProgram() { release(); }
    // Closing the descriptor gives the lock up. Setting it to -1 makes a second call, and the
    // destructor after an explicit release, do nothing.
    void release()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    // Negative once the lock has been released.
    int m_fd;
};

} // namespace

// Each private slot is one test, run in turn by QTEST_MAIN. The temporary folder is shared by
// every test for the life of the object, which is why each test writes a file of its own name.
class SettingsTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    // Only what follows the last dot of the file name is replaced; a dot in a folder name is not
    // an extension, and a name without a dot gains one.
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

    // The temporary folder is writable, so the file lies beside the program and the config folder
    // given is not looked at. A program in a folder that does not exist gets its file in a Narumo
    // folder under the config folder, still named after the program: Editor gives
    // Narumo/Editor.ini.
    void unwritableProgramFolderFallsBackToTheConfigFolder()
    {
        const QString program = m_dir.filePath("Narumo");
        QCOMPARE(settingsFilePath(program, "/unused"), m_dir.filePath("Narumo.ini"));
        QCOMPARE(settingsFilePath("/no/such/folder/Editor", m_dir.path()),
                 m_dir.filePath("Narumo/Editor.ini"));
    }

    // Traced: [font] is found for FONT and SIZE for size; the line is rewritten in the writer's
    // spelling, size=120; facename is added after the section's last key, ahead of its blank line,
    // in code page 932; a new section goes at the end of the file; removing x leaves [Last] empty
    // but present. The comment, the other section's size and the spacing of extra = keep are
    // untouched.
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
        // Keys belong to their section: extra lies only in [font], so [Other] gives the default.
        QCOMPARE(profile.readString("Other", "extra", "none"), QString("none"));
    }

    // An LF file whose last line ends in a lone CR: a key written behind it
    // must still read back after a restart.
    void aFileOfLfLinesKeepsItsLineEndsAfterALoneCr()
    {
        // The first line ends in LF, so LF is the file's line end; the lone CR ending the last
        // line is a line end too, and is written back as LF along with the new section.
        const QString path = writeFile(m_dir, "lf.ini", "[A]\nx=1\ny=2\r");
        QVERIFY(Profile(path).writeInt("B", "z", 3));
        const Profile restarted(path);
        QCOMPARE(restarted.readInt("B", "z", 0), 3);
        QCOMPARE(restarted.readInt("A", "x", 0), 1);
        QCOMPARE(readFile(path), QByteArray("[A]\nx=1\ny=2\n[B]\nz=3\n"));
    }

    // CR LF, LF and CR each end a line wherever they stand, so that no
    // value runs on into the next line; the file is written back with the
    // line end of its first line.
    void everyKindOfLineEndEndsALine_data()
    {
        // Each row reads SoundFont, Tempo 200 and size 90 before the write; the expected output
        // shows each file written back with the line end of its first line, CR LF, LF or CR.
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after"); // once Tempo is written
        QTest::newRow("an LF among CR LF")
            << QByteArray("[Playback]\r\nSoundFont=/s/a.sf2\nTempo=200\r\n[FONT]\r\nsize=90\r\n")
            << QByteArray("[Playback]\r\nSoundFont=/s/a.sf2\r\nTempo=150\r\n[FONT]\r\nsize=90\r\n");
        QTest::newRow("a CR among CR LF")
            << QByteArray("[Playback]\r\nSoundFont=/s/a.sf2\rTempo=200\r\n[FONT]\r\nsize=90\r\n")
            << QByteArray("[Playback]\r\nSoundFont=/s/a.sf2\r\nTempo=150\r\n[FONT]\r\nsize=90\r\n");
        QTest::newRow("a CR LF among LF")
            << QByteArray("[Playback]\nSoundFont=/s/a.sf2\r\nTempo=200\n[FONT]\nsize=90\n")
            << QByteArray("[Playback]\nSoundFont=/s/a.sf2\nTempo=150\n[FONT]\nsize=90\n");
        QTest::newRow("CR alone")
            << QByteArray("[Playback]\rSoundFont=/s/a.sf2\rTempo=200\r[FONT]\rsize=90\r")
            << QByteArray("[Playback]\rSoundFont=/s/a.sf2\rTempo=150\r[FONT]\rsize=90\r");
        // LF followed by CR is two line ends, not one, so an empty line stands between; in the
        // output both become CR LF. The last line of this row has no line end, and none is added.
        QTest::newRow("LF then CR: an empty line between")
            << QByteArray("[Playback]\r\nSoundFont=/s/a.sf2\n\rTempo=200\r\n[FONT]\r\nsize=90")
            << QByteArray("[Playback]\r\nSoundFont=/s/a.sf2\r\n\r\nTempo=150\r\n[FONT]\r\nsize=90");
        // CR followed by CR LF is likewise two line ends: a lone CR, then a CR LF.
        QTest::newRow("CR then CR LF: an empty line between")
            << QByteArray("[Playback]\r\nSoundFont=/s/a.sf2\r\r\nTempo=200\r\n[FONT]\r\nsize=90\r\n")
            << QByteArray("[Playback]\r\nSoundFont=/s/a.sf2\r\n\r\nTempo=150\r\n[FONT]\r\nsize=90\r\n");
    }
    void everyKindOfLineEndEndsALine()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        const QString path = writeFile(m_dir, "mixed.ini", before);
        Profile profile(path);
        QCOMPARE(profile.readString("Playback", "SoundFont"), QString("/s/a.sf2"));
        QCOMPARE(profile.readInt("Playback", "Tempo", 0), 200);
        QCOMPARE(profile.readInt("FONT", "size", 0), 90);
        // The write rereads the same file, so it must split the odd line ends just as the reads
        // above did before it rewrites them.
        QVERIFY(profile.writeInt("Playback", "Tempo", 150));
        QCOMPARE(readFile(path), after);
        // A new Profile knows only the file, so this shows the rewritten line ends still carry
        // both values.
        const Profile restarted(path);
        QCOMPARE(restarted.readString("Playback", "SoundFont"), QString("/s/a.sf2"));
        QCOMPARE(restarted.readInt("Playback", "Tempo", 0), 150);
    }

    void fontDefaultsWithoutASettingsFile()
    {
        // Nothing can be read from a missing file, so every key takes its default.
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
        // Reading, even of defaults, never creates the file.
        QVERIFY(!QFile::exists(profile.filePath()));
    }

    void fontKeysAreReadAndWrittenBack()
    {
        // In code page 932 each of these characters takes two bytes; fifteen whole characters, 30
        // bytes, fit under the limit the read applies.
        const QByteArray longFace = cp932::encode(QString::fromUtf8("あいうえおかきくけこさしすせそた")); // 32 bytes
        // The italic flag's key is itaric, both when read here and when written back below.
        Profile profile(writeFile(m_dir, "font.ini",
                                  "[FONT]\r\nsize=100\r\nweight=700\r\nitaric=1\r\nfacename=" + longFace + "\r\n"));
        FontSettings settings = FontSettings::read(profile);
        QCOMPARE(settings.size, 100);
        QCOMPARE(settings.weight, 700);
        QCOMPARE(settings.italic, 1);
        QCOMPARE(settings.faceName, QString::fromUtf8("あいうえおかきくけこさしすせそ")); // cut to 31 bytes, whole characters
        // At 72 dots per inch, 72 × 100 ÷ 720 gives exactly 10 pixels; weight 700 maps to
        // QFont::Bold.
        const QFont font = settings.toFont(72);
        QCOMPARE(font.pixelSize(), 10);
        QCOMPARE(font.weight(), QFont::Bold);
        QVERIFY(font.italic());

        // Sizes are kept in tenths of a point, so 11 points becomes 110. Writing replaces each of
        // the four keys in place, the long face name included.
        settings = FontSettings::fromFont(QFont("DejaVu Sans Mono", 11, QFont::Normal, false));
        QVERIFY(settings.write(profile));
        QCOMPARE(readFile(profile.filePath()),
                 QByteArray("[FONT]\r\nsize=110\r\nweight=400\r\nitaric=0\r\nfacename=DejaVu Sans Mono\r\n"));
    }

    // Six adds: 3 comes again last, so it moves to the front instead of appearing twice, and only
    // four entries are kept, dropping 1, the oldest. The list is saved in an inner block and
    // loaded by a fresh list through the same profile.
    void recentListKeepsFourNewestFirstAcrossARestart()
    {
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
        // Menu text numbers entries from 1, with an ampersand: the entry at index 1 is &2.
        QCOMPARE(restarted.menuText(1), QString("&2 /s/5.wrd"));
    }

    // --- two programs on one file -------------------------------------

    void twoProgramsKeepEachOthersKeysAndTheLastWriterWins()
    {
        // Two Profile objects on one path stand for two programs. Traced: the second's write keeps
        // size=100 from the first, the first's weight write keeps shown=1 from the second, and the
        // second's last write sets size to 120 while keeping weight=700.
        const QString path = writeFile(m_dir, "two.ini", "[FONT]\r\nsize=90\r\n");
        Profile first(path);
        Profile second(path);
        QVERIFY(first.writeInt("FONT", "size", 100));
        QVERIFY(second.writeInt("VIEW", "shown", 1));
        QVERIFY(first.writeInt("FONT", "weight", 700));
        // Each write brings this program's reads up to date with the file.
        QCOMPARE(first.readInt("VIEW", "shown", 0), 1);
        QVERIFY(second.writeInt("FONT", "size", 120));

        const Profile restarted(path);
        QCOMPARE(restarted.readInt("FONT", "size", 0), 120);
        QCOMPARE(restarted.readInt("FONT", "weight", 0), 700);
        QCOMPARE(restarted.readInt("VIEW", "shown", 0), 1);
    }

    // Writes racing each other: without the lock, a write made between
    // another program's reading and its rename is lost.
    void twoProgramsWritingAtOnceLoseNoKey()
    {
        // Each thread has its own Profile, as a separate program would; 40 keys each means 80
        // read-modify-write cycles interleave, and every key must be in the file at the end.
        const QString path = m_dir.filePath("race.ini");
        constexpr int kKeysEach = 40;
        auto writeKeys = [&](QString prefix) {
            Profile profile(path);
            for (int i = 0; i < kKeysEach; ++i)
                profile.writeInt("Race", prefix + QString::number(i), i);
        };
        std::thread first(writeKeys, QStringLiteral("a"));
        std::thread second(writeKeys, QStringLiteral("b"));
        first.join();
        second.join();

        const Profile restarted(path);
        for (const char *prefix : {"a", "b"})
            for (int i = 0; i < kKeysEach; ++i)
                QCOMPARE(restarted.readInt("Race", prefix + QString::number(i), -1), i);
    }

    void twoRecentListsKeepEachOthersEntries()
    {
        // Traced: the first saves a1 over old; the second's save merges a1 in behind b1; the
        // first's next save takes b1 into its own list, as checked below; the second then removes
        // a1, and that removal reaches the file while the other entries stay.
        const QString path = writeFile(m_dir, "recent-two.ini", "[Recent File List]\r\nFile1=/s/old.wrd\r\n");
        Profile firstProfile(path);
        Profile secondProfile(path);
        RecentFileList first;
        RecentFileList second;
        first.load(firstProfile);
        second.load(secondProfile);

        first.add("/s/a1.wrd");
        QVERIFY(first.save(firstProfile));
        second.add("/s/b1.wrd");
        QVERIFY(second.save(secondProfile));
        first.add("/s/a2.wrd");
        QVERIFY(first.save(firstProfile));
        QCOMPARE(first.paths(), QStringList({"/s/a2.wrd", "/s/b1.wrd", "/s/a1.wrd", "/s/old.wrd"}));
        second.remove("/s/a1.wrd");
        QVERIFY(second.save(secondProfile));

        RecentFileList restarted;
        restarted.load(Profile(path));
        QCOMPARE(restarted.paths(), QStringList({"/s/a2.wrd", "/s/b1.wrd", "/s/old.wrd"}));
    }

    // --- another program holding the lock --------------------------------

    void aWriteWhileTheLockIsHeldIsReadBackAtOnceAndMergedWhenItIsFree()
    {
        const QString path = writeFile(m_dir, "held.ini", "[Recent File List]\r\nFile1=/s/old.wrd\r\n");
        Profile profile(path);
        RecentFileList list;
        list.load(profile);
        // The other program's lock is taken only after the list is loaded, so the load is not held
        // up by it.
        LockOfAnotherProgram other(path);

        // Nothing has waited: no event has been handled since.
        list.add("/s/mine.wrd");
        QVERIFY(list.save(profile));
        QVERIFY(profile.writeInt("VIEW", "shown", 1));
        // The save and the write report success though the lock is held: the changes are kept in
        // memory, read back from there, and wait for the lock.
        QVERIFY(profile.isWaitingForLock());
        QCOMPARE(list.paths(), QStringList({"/s/mine.wrd", "/s/old.wrd"}));
        QCOMPARE(profile.readInt("VIEW", "shown", 0), 1);
        QVERIFY(!linesOf(path).contains("mine.wrd"));

        // What the other program writes under its lock is kept, its recent
        // file merged with this one's.
        writeFile(m_dir, "held.ini",
                  "[Recent File List]\r\nFile1=/s/theirs.wrd\r\nFile2=/s/old.wrd\r\n[FONT]\r\nsize=120\r\n");
        // Releasing the lock lets the waiting write go ahead; QTRY_VERIFY runs the event loop,
        // where the wait is resolved. The file the other program wrote is read first, so its FONT
        // size and recent file survive and this program's entry goes to the front.
        other.release();
        QTRY_VERIFY(!profile.isWaitingForLock());
        const Profile restarted(path);
        RecentFileList restartedList;
        restartedList.load(restarted);
        QCOMPARE(restartedList.paths(), QStringList({"/s/mine.wrd", "/s/theirs.wrd", "/s/old.wrd"}));
        QCOMPARE(restarted.readInt("FONT", "size", 0), 120);
        QCOMPARE(restarted.readInt("VIEW", "shown", 0), 1);
    }

    void aWriteWaitingForTheLockIsNeverLost()
    {
        // A program that ends while its changes wait writes them as it
        // ends, as soon as the lock is free.
        const QString ending = m_dir.filePath("ending.ini");
        {
            // The lock is held from the start, so the write below waits at once.
            LockOfAnotherProgram other(ending);
            auto profile = std::make_unique<Profile>(ending);
            QVERIFY(profile->writeInt("VIEW", "shown", 1));
            QVERIFY(profile->isWaitingForLock());
            std::thread releaser([&other] {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                other.release();
            });
            // Destroying the profile while its write waits must block until the releaser thread
            // frees the lock about 50 ms later, then write; that is why the thread is joined only
            // after the reset.
            profile.reset();
            releaser.join();
        }
        QCOMPARE(Profile(ending).readInt("VIEW", "shown", 0), 1);

        // A lock that is never given back (its program stopped) keeps the
        // change from the file only as long as a write would wait for it.
        const QString stuck = m_dir.filePath("stuck.ini");
        // This lock stays held to the end of the test.
        LockOfAnotherProgram stopped(stuck);
        Profile profile(stuck);
        QVERIFY(profile.writeInt("VIEW", "shown", 1));
        QVERIFY(profile.isWaitingForLock());
        // Four times the lock's wait gives the profile room to stop waiting and write; flock() is
        // only advisory, so the file is written while this lock is still held, as the read below
        // shows.
        QTRY_VERIFY_WITH_TIMEOUT(!profile.isWaitingForLock(), 4 * SettingsFileLock::kWaitMilliseconds);
        QCOMPARE(Profile(stuck).readInt("VIEW", "shown", 0), 1);
    }

    void theLockHeldByAnotherProgramDoesNotHoldUpTheStart()
    {
        EditorSession session("A\r\n");
        // The lock is taken before the launch, on the settings path the session will use.
        LockOfAnotherProgram other(session.settingsPath());
        // Opening the script put it in the recent-file list, which could
        // not be written: it is in the menu, not yet in the file.
        QVERIFY(session.launch());
        QVERIFY(session.frame()->isVisible());
        QCOMPARE(session.view()->toPlainText(), QString("A\n"));
        // The launch came back with the window up and the script shown while the write still
        // waits, so the start did not wait for the lock.
        QVERIFY(session.profile().isWaitingForLock());
        QCOMPARE(session.frame()->RecentFiles()->list().paths().value(0), session.scriptPath());
        QVERIFY(!session.settings().contains("song.wrd"));
        other.release();
        // Once the lock is free the event loop lets the waiting write through; the path is
        // compared in its file-system encoding.
        QTRY_VERIFY(session.settings().contains("File1=" + QFile::encodeName(session.scriptPath())));
    }

    // --- values that must not break the file's lines ----------------------

    void pathsComeBackExactlyThroughTheRecentList_data()
    {
        // storedPlainly says whether the path appears in the file as its own code page 932 bytes.
        // Paths that could break a line, hold characters outside the code page, or carry blanks or
        // quotes that a plain read would strip are stored in some other form.
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("storedPlainly");
        QTest::newRow("code page 932") << QString::fromUtf8("/s/うた 1.wrd") << true;
        QTest::newRow("line breaks") << QString("/s/song\r\n[FONT]\r\nsize=1500\r\n.wrd") << false;
        QTest::newRow("Hangul and an accent") << QString::fromUtf8("/s/café 노래.wrd") << false;
        QTest::newRow("blanks at the ends") << QString("/s/ song.wrd ") << false;
        QTest::newRow("in quotes") << QString("\"/s/song.wrd\"") << false;
        QTest::newRow("percent and hash") << QString("/s/100%#1.wrd") << true;
        // The code page writes the JIS wave dash as the Windows one.
        QTest::newRow("wave dash") << QString::fromUtf8("/s/〜.wrd") << false;
    }
    void pathsComeBackExactlyThroughTheRecentList()
    {
        QFETCH(QString, path);
        QFETCH(bool, storedPlainly);
        // The data tag names the file, so each row writes one of its own in the shared folder.
        const QString file = m_dir.filePath(QString("paths-%1.ini").arg(QTest::currentDataTag()));
        {
            Profile profile(file);
            RecentFileList list;
            list.add("/s/first.wrd");
            // Added second, the path becomes File1, the line checked below.
            list.add(path);
            QVERIFY(list.save(profile));
        }
        const Profile restarted(file);
        RecentFileList list;
        list.load(restarted);
        QCOMPARE(list.paths(), QStringList({path, "/s/first.wrd"}));
        QCOMPARE(readFile(file).contains("File1=" + cp932::encode(path) + "\r\n"), storedPlainly);
        // Splitting on LF and counting lines that start with a bracket shows no line break in the
        // path made a section of its own; the FONT size reading 0 confirms [FONT] never became
        // one.
        const QList<QByteArray> lines = readFile(file).split('\n');
        QCOMPARE(std::count_if(lines.begin(), lines.end(), [](const QByteArray &line) { return line.startsWith('['); }),
                 1); // no section but the list's own
        QCOMPARE(restarted.readInt("FONT", "size", 0), 0);
    }

    void oldPlainPathsStillRead()
    {
        // Plain code page 932 paths still read as paths; blanks around a value and a pair of
        // quotes around it are stripped.
        const QString path = writeFile(m_dir, "old-paths.ini",
                                       "[Recent File List]\r\nFile1=" + cp932::encode(QString::fromUtf8("/s/歌 1.wrd"))
                                           + "\r\nFile2= /s/padded.wrd \r\nFile3=\"/s/quoted.wrd\"\r\n");
        RecentFileList list;
        list.load(Profile(path));
        QCOMPARE(list.paths(), QStringList({QString::fromUtf8("/s/歌 1.wrd"), "/s/padded.wrd", "/s/quoted.wrd"}));
    }

    void aValueWithLineBreaksStaysOnItsLine()
    {
        Profile profile(m_dir.filePath("value.ini"));
        // writeString keeps a value on its line by turning each CR and each LF into a blank, so CR
        // LF becomes two blanks and no [VIEW] section appears.
        QVERIFY(profile.writeString("FONT", "facename", "Mono\r\n[VIEW]\r\nshown=1"));
        QCOMPARE(linesOf(profile.filePath()), QString("[FONT]\r\nfacename=Mono  [VIEW]  shown=1\r\n"));
        QCOMPARE(Profile(profile.filePath()).readInt("VIEW", "shown", 0), 0);
    }

    // --- files that are not plain code page 932 text ----------------------

    void aFileWithAByteOrderMarkIsWrittenBackInItsEncoding_data()
    {
        // The encoding goes through the table as an int and is cast back before use.
        QTest::addColumn<QByteArray>("mark");
        QTest::addColumn<int>("encoding");
        QTest::newRow("UTF-16 LE") << QByteArray("\xFF\xFE") << int(QStringConverter::Utf16LE);
        QTest::newRow("UTF-16 BE") << QByteArray("\xFE\xFF") << int(QStringConverter::Utf16BE);
        QTest::newRow("UTF-8") << QByteArray("\xEF\xBB\xBF") << int(QStringConverter::Utf8);
    }
    void aFileWithAByteOrderMarkIsWrittenBackInItsEncoding()
    {
        QFETCH(QByteArray, mark);
        QFETCH(int, encoding);
        const auto converter = QStringConverter::Encoding(encoding);
        const QString before = QString::fromUtf8("; 設定\r\n[FONT]\r\nsize=100\r\nfacename=Ｍono\r\n");
        // The encoding's number names the file, one per row.
        const QString path = writeFile(m_dir, QString("marked-%1.ini").arg(encoding), mark + encoded(converter, before));
        Profile profile(path);
        QCOMPARE(profile.readInt("FONT", "size", 0), 100);
        QCOMPARE(profile.readString("FONT", "facename"), QString::fromUtf8("Ｍono"));

        QVERIFY(profile.writeInt("FONT", "size", 120));
        QVERIFY(profile.writePath("Recent File List", "File1", QString::fromUtf8("/s/노래.wrd")));
        // The expected File1 value is what a fresh Profile reads raw, so the form writePath stores
        // the path in is left open; only readPath must give the path back.
        const QString after = QString::fromUtf8("; 設定\r\n[FONT]\r\nsize=120\r\nfacename=Ｍono\r\n[Recent File List]\r\nFile1=")
            + Profile(path).readString("Recent File List", "File1") + "\r\n";
        // The whole file, comment included, is written back in the encoding it was read in, behind
        // the same mark.
        QCOMPARE(readFile(path), mark + encoded(converter, after));
        QCOMPARE(Profile(path).readPath("Recent File List", "File1"), QString::fromUtf8("/s/노래.wrd"));
    }

    void aFileWithNulBytesIsReadButNeverWritten()
    {
        // Four NUL bytes stand between the two sections.
        const QByteArray before = "[FONT]\r\nsize=120\r\n" + QByteArray(4, '\0') + "[VIEW]\r\nshown=1\r\n";
        const QString path = writeFile(m_dir, "nul.ini", before);
        Profile profile(path);
        QStringList reports;
        // The handler collects every failure message the profile reports.
        profile.setWriteFailureHandler([&](const QString &message) { reports.append(message); });
        QCOMPARE(profile.readInt("FONT", "size", 0), 120);
        QCOMPARE(profile.readInt("VIEW", "shown", 0), 1);
        // Both writes fail, yet only one report is made.
        QVERIFY(!profile.writeInt("FONT", "size", 140));
        QVERIFY(!profile.writeInt("FONT", "weight", 700));
        QCOMPARE(reports.size(), 1);
        QVERIFY(reports[0].endsWith(messages::kSettingsNotText));
        // The failed write still changes what this profile reads, while the file keeps every byte.
        QCOMPARE(profile.readInt("FONT", "size", 0), 140);
        QCOMPARE(readFile(path), before);
    }

    // A read-only settings file beside the program is the user's settings:
    // it is used, and its not being written is said once.
    void aReadOnlyFileIsReadAndItsWriteFailureReportedOnce()
    {
        const QByteArray before("[FONT]\r\nsize=300\r\n");
        const QString program = m_dir.filePath("Narumo");
        const QString path = writeFile(m_dir, "Narumo.ini", before);
        // Read permission only, for owner, group and others.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        // Open to the user the test may become.
        QVERIFY(QFile::setPermissions(m_dir.path(), QFile::permissions(m_dir.path()) | QFile::ReadOther | QFile::ExeOther));

        // The checks run in the child, as the ordinary user, each returning its own code, so a
        // failure shows which check it was.
        const int outcome = inChildAsOrdinaryUser([&] {
            // Neither the file nor its folder is writable for that user, yet the existing file
            // beside the program is chosen over the config folder.
            if (settingsFilePath(program, m_dir.filePath("config")) != path)
                return 1;
            Profile profile(path);
            if (FontSettings::read(profile).size != 300)
                return 2;
            QStringList reports;
            profile.setWriteFailureHandler([&](const QString &message) { reports.append(message); });
            // Both writes must fail; the || stops at the first one that succeeds.
            if (profile.writeInt("FONT", "size", 120) || profile.writeInt("VIEW", "shown", 1))
                return 3;
            // One report for the two failures, its last line the read-only message.
            if (reports.size() != 1 || !reports[0].endsWith(u'\n' + messages::kSettingsReadOnly))
                return 4;
            // The refused value is still read back from memory.
            return profile.readInt("FONT", "size", 0) == 120 ? 0 : 5;
        });
        if (outcome == kCannotDropPrivileges)
            QSKIP("running as root, and the user nobody cannot be taken on, so no file is read-only");
        QCOMPARE(outcome, 0);
        // The parent checks that the file is unchanged byte for byte.
        QCOMPARE(readFile(path), before);
    }

    void longPathsAreShortenedForTheMenu_data()
    {
        // The third row's shown text is 30 characters, the file name cut from its end with no
        // folder left; in the second, folders are dropped from the front behind /... while whole
        // folders are kept from the end.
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
