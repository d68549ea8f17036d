// The recovery copies: what a crash leaves behind comes back exact, a
// running editor's copy is never taken by another, and the background
// writer never lets an older state or a removed copy win over a newer one.
#include "latest_job_worker.h"
#include "recovery_copy.h"
#include "recovery_store.h"
#include "script_file.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <future>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace narumo;

namespace {

// NULs, bytes no Shift-JIS text holds, a lead byte cut off at the end, and
// every kind of line end.
const QByteArray kTrickyBytes("@wait(1,0)\r\n\x00\x00\x82\xb3\x81\x00\xff\x80\xa0\xfd\r\x0a\n\r\x82", 26);

// Fills `size` bytes from a generator with a fixed seed, so every run writes the same content and
// a failure can be repeated; bounded(256) yields values 0 to 255, so NUL and high bytes appear all
// through the result.
QByteArray everyByteValue(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(932);
    for (char &byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

// Every field is set and none is zero, and one is negative, so a field that is dropped, narrowed
// or loses its sign on the way through a copy makes the comparison of stamps fail.
const FileStamp kStamp{true, 0xfedcba9876543210ULL, 0x123456789abcdef0ULL, 1'048'575, -1'234'567'890,
                       1'700'000'000'123'456'789, contentDigest("the script as read")};

// Hidden and system entries are listed too, so a stray temporary or lock file is counted. Sorting
// by name lets callers compare the result with a list they sorted themselves.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// Takes everything from the first dot on, so "1-ab.copy.tmp" gives ".copy.tmp" and not ".tmp".
QString suffixOf(const QString &path) { return path.mid(path.indexOf(u'.')); }

// The mask keeps the setuid, setgid and sticky bits as well as the permissions, so 0700 matches
// only a folder without them. The zeroed struct makes a failed stat read as mode 0.
mode_t permissionsOf(const QString &path)
{
    struct stat status {};
    ::stat(QFile::encodeName(path).constData(), &status);
    return status.st_mode & 07777;
}

// The contents of every orphan, newest first.
QList<QByteArray> orphanBytes(RecoveryStore &store)
{
    QList<QByteArray> bytes;
    for (const OrphanCopy &orphan : store.orphans())
        bytes.append(orphan.copy.bytes);
    return bytes;
}

// A child process that runs an editor session in the folder, writes a copy
// of `bytes` and stays until it is killed.
class ChildSession {
public:
    // The pipe carries one byte from the child once its save has returned, so the constructor
    // returns only after the copy is written and the child's session is live. If pipe or fork
    // fails, m_pid stays at or below zero and saved() is false.
    ChildSession(const QString &folder, const QByteArray &bytes, const QString &scriptPath)
    {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            // The store lives as long as the child, because the loop below never ends; only a
            // signal takes it down, and then its destructor never runs.
            RecoveryStore store(folder);
            const char saved = store.saveNow(bytes, scriptPath, kStamp) ? '1' : '0';
            (void)::write(ready[1], &saved, 1);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char saved = '0';
        // A read of 0 bytes, from a child that died before writing, counts as not saved.
        m_saved = ::read(ready[0], &saved, 1) == 1 && saved == '1';
        ::close(ready[0]);
    }
    ~ChildSession() { killHard(); }

    bool saved() const { return m_saved; }
    // As a crash would: no destructor, no clean-up, only the kernel's.
    void killHard()
    {
        // Also keeps the destructor from killing twice, since m_pid is -1 after the first call.
        // Reaping with waitpid means the child is fully gone before the caller lists orphans.
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    bool m_saved = false;
};

// --- What a copy holds comes back exact -------------------------------------

struct CopyCase {
    const char *name;
    QByteArray bytes;
    QString scriptPath;
    FileStamp stamp;
};

// Prints only the case name, so gtest never dumps a kScriptByteLimit-sized script into a failure
// message.
void PrintTo(const CopyCase &c, std::ostream *out) { *out << c.name; }

class CopyComesBack : public ::testing::TestWithParam<CopyCase> {};

TEST_P(CopyComesBack, ByteForByteWithItsPathAndStamp)
{
    const CopyCase &given = GetParam();
    QTemporaryDir dir;
    {
        // The inner scope ends this store without remove(), as an editor that crashed after
        // saving, so the next store must find its copy as the only orphan.
        RecoveryStore crashed(dir.path());
        ASSERT_TRUE(crashed.saveNow(given.bytes, given.scriptPath, given.stamp)) << crashed.lastFailure().toStdString();
    }
    RecoveryStore next(dir.path());
    const QList<OrphanCopy> orphans = next.orphans();
    ASSERT_EQ(orphans.size(), 1);
    const RecoveryCopy &copy = orphans[0].copy;
    // Sizes are compared apart from contents so that a length mismatch shows both numbers instead
    // of two unprintable arrays.
    EXPECT_EQ(copy.bytes.size(), given.bytes.size());
    EXPECT_TRUE(copy.bytes == given.bytes);
    EXPECT_TRUE(copy.scriptPath == given.scriptPath) << copy.scriptPath.toStdString();
    EXPECT_EQ(copy.stamp, given.stamp);
    // writtenNs is set by the store when it writes, so zero would mean it was never filled in or
    // was lost in decoding.
    EXPECT_GT(copy.writtenNs, 0);
    EXPECT_TRUE(QFile::exists(orphans[0].copyFilePath));
}

// The last argument names each instance after its case, so case names must stay letters and digits
// only.
INSTANTIATE_TEST_SUITE_P(
    Scripts, CopyComesBack,
    ::testing::Values(
        CopyCase{"TrickyBytesUnderAPathWithLineEndsAndHangul", kTrickyBytes,
                 QStringLiteral("/home/u/歌\r\n한글 노래.wrd"), kStamp},
        CopyCase{"TheLargestScript", everyByteValue(kScriptByteLimit), QStringLiteral("/tmp/曲.wrd"), kStamp},
        CopyCase{"AnEmptyUntitledScript", QByteArray(), QString(), FileStamp{}},
        // A lone surrogate is no valid Unicode, but a path the editor holds.
        CopyCase{"APathThatIsNotValidUnicode", QByteArray("a"), QString(QChar(0xd800)) + QStringLiteral("x") + QChar(0) + QStringLiteral("y"), kStamp}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(RecoveryStore, WritesIntoAFolderOfTheOwnerAndKeepsTheCopyPrivate)
{
    QTemporaryDir dir;
    // Neither this folder nor its parent exists yet; the store is expected to create both with
    // mode 0700 and its copy with 0600.
    const QString folder = dir.filePath(QStringLiteral("state/Narumo"));
    RecoveryStore store(folder);
    ASSERT_TRUE(store.isAvailable()) << store.lastFailure().toStdString();
    ASSERT_TRUE(store.saveNow(kTrickyBytes, QString(), FileStamp{}));
    EXPECT_EQ(permissionsOf(folder), 0700u);
    EXPECT_EQ(permissionsOf(dir.filePath(QStringLiteral("state"))), 0700u);
    EXPECT_EQ(permissionsOf(store.copyFilePath()), 0600u);
    EXPECT_EQ(filesIn(folder).size(), 2) << "the copy and the session lock, no temporary file";
}

TEST(RecoveryStore, DefaultFolderFollowsTheStateHomeWhenItIsAnAbsolutePath)
{
    const QByteArray savedStateHome = qgetenv("XDG_STATE_HOME");
    const QByteArray savedHome = qgetenv("HOME");
    // HOME is fixed so the fallback is predictable. The cases show a trailing slash being dropped,
    // and an empty or relative XDG_STATE_HOME falling back to HOME/.local/state.
    qputenv("HOME", "/home/someone");
    const struct {
        const char *stateHome;
        const char *folder;
    } cases[] = {
        {"/var/state", "/var/state/Narumo"},
        {"/var/state/", "/var/state/Narumo"},
        {"", "/home/someone/.local/state/Narumo"},
        {"relative/state", "/home/someone/.local/state/Narumo"},
    };
    for (const auto &c : cases) {
        qputenv("XDG_STATE_HOME", c.stateHome);
        EXPECT_EQ(RecoveryStore::defaultFolder().toStdString(), c.folder) << c.stateHome;
    }
    qunsetenv("XDG_STATE_HOME");
    EXPECT_EQ(RecoveryStore::defaultFolder().toStdString(), "/home/someone/.local/state/Narumo");
    // Puts the environment back, so later tests in the same process see the values they started
    // with.
    qputenv("HOME", savedHome);
    if (savedStateHome.isNull())
        qunsetenv("XDG_STATE_HOME");
    else
        qputenv("XDG_STATE_HOME", savedStateHome);
}

// --- Running editors never take each other's copy ---------------------------

TEST(RecoveryStore, ARunningSessionsCopyIsNoOrphanUntilTheSessionEnds)
{
    QTemporaryDir dir;
    // `next` is built before `running` saves, so the check after the scope also shows that
    // orphans() looks at the folder when it is called, not when the store was built.
    RecoveryStore next(dir.path());
    {
        RecoveryStore running(dir.path());
        ASSERT_TRUE(running.saveNow("typed", QString(), FileStamp{}));
        // While `running` is alive its copy is a live session's and must not be listed.
        EXPECT_TRUE(next.orphans().isEmpty());
    }
    // Ended without remove(): the copy stays for the next start.
    EXPECT_EQ(orphanBytes(next), QList<QByteArray>{"typed"});
}

TEST(RecoveryStore, AnOrphanIsOfferedByOneStartingEditorAtATime)
{
    QTemporaryDir dir;
    // The temporary store saves and is destroyed at the end of this statement, leaving its copy
    // behind as an ended session would.
    RecoveryStore(dir.path()).saveNow("left", QString(), FileStamp{});
    {
        RecoveryStore first(dir.path());
        ASSERT_EQ(orphanBytes(first), QList<QByteArray>{"left"});
        EXPECT_EQ(orphanBytes(first), QList<QByteArray>{"left"}) << "listing again keeps it";
        // While `first` holds the orphan it listed, a second store started beside it sees nothing,
        // so two editors never offer the same text.
        RecoveryStore second(dir.path());
        EXPECT_TRUE(second.orphans().isEmpty());
    }
    // The first left it undecided: it stays for the next start.
    RecoveryStore third(dir.path());
    EXPECT_EQ(orphanBytes(third), QList<QByteArray>{"left"});
}

TEST(RecoveryStore, OrphansComeNewestFirst)
{
    QTemporaryDir dir;
    // Each temporary store saves once and ends before the next starts, so the three copies are
    // written in this order.
    for (const char *bytes : {"oldest", "middle", "newest"})
        ASSERT_TRUE(RecoveryStore(dir.path()).saveNow(bytes, QString(), FileStamp{}));
    RecoveryStore store(dir.path());
    EXPECT_EQ(orphanBytes(store), (QList<QByteArray>{"newest", "middle", "oldest"}));
}

TEST(RecoveryStore, AnEditorKilledHardLeavesAnOrphanToAdoptOrDiscard)
{
    QTemporaryDir dir;
    const QString hangulPath = QStringLiteral("/home/u/노래\r\n.wrd");
    // Each child saves and then blocks, so both copies belong to live sessions until killHard.
    ChildSession adopted(dir.path(), kTrickyBytes, hangulPath);
    ChildSession discarded(dir.path(), "discard me", QString());
    ASSERT_TRUE(adopted.saved() && discarded.saved());

    {
        RecoveryStore store(dir.path());
        EXPECT_TRUE(store.orphans().isEmpty()) << "both children still run";
        adopted.killHard();
        discarded.killHard();

        // Only this listing, after both kills, finds them. Their order is not what is checked
        // here, so the two are told apart by their bytes.
        const QList<OrphanCopy> orphans = store.orphans();
        ASSERT_EQ(orphans.size(), 2);
        const OrphanCopy &toAdopt = orphans[0].copy.bytes == kTrickyBytes ? orphans[0] : orphans[1];
        const OrphanCopy &toDiscard = orphans[0].copy.bytes == kTrickyBytes ? orphans[1] : orphans[0];
        EXPECT_TRUE(toAdopt.copy.scriptPath == hangulPath);
        EXPECT_EQ(toAdopt.copy.stamp, kStamp);
        EXPECT_EQ(toDiscard.copy.bytes, "discard me");

        // adopt and discard act on orphans this store listed; the second discard fails because the
        // first already took the copy out of this store's orphans.
        EXPECT_TRUE(store.adopt(toAdopt)) << store.lastFailure().toStdString();
        EXPECT_TRUE(store.discard(toDiscard)) << store.lastFailure().toStdString();
        EXPECT_FALSE(store.discard(toDiscard)) << "no longer an orphan of this store";
        EXPECT_TRUE(store.orphans().isEmpty());
        // The lock is named after the copy's base name with ".lock"; sorting matches the name
        // order that filesIn returns.
        QStringList expected{QFileInfo(store.copyFilePath()).fileName(),
                             QFileInfo(store.copyFilePath()).completeBaseName() + QStringLiteral(".lock")};
        expected.sort();
        EXPECT_EQ(filesIn(dir.path()), expected) << "only this session's copy and lock are left";
    }
    // The adopted text is now the copy of the session that adopted it.
    RecoveryStore next(dir.path());
    const QList<OrphanCopy> orphans = next.orphans();
    ASSERT_EQ(orphans.size(), 1);
    EXPECT_TRUE(orphans[0].copy.bytes == kTrickyBytes);
    EXPECT_TRUE(orphans[0].copy.scriptPath == hangulPath);
}

TEST(RecoveryStore, CleansUpWhatDeadSessionsLeftWithoutText)
{
    QTemporaryDir dir;
    RecoveryStore running(dir.path());
    ASSERT_TRUE(running.isAvailable());
    // completeBaseName drops only the last suffix, so "x.copy" gives "x", the id that the running
    // session's temporary file below also carries.
    const QString runningId = QFileInfo(running.copyFilePath()).completeBaseName();
    // Nine bytes, far shorter than any encoded copy with its 32-byte seal, written into every
    // planted file.
    const QByteArray damagedTemporary = "NARUMORC\x01";
    const QStringList leftovers{
        QStringLiteral("1-0123456789abcdef.copy.tmp"), // a writer that died mid-write
        QStringLiteral("2-0123456789abcdef.lock"),     // a session that died without a copy
    };
    const QStringList kept{
        runningId + QStringLiteral(".copy.tmp"), // a running session's write
        QStringLiteral("notes.copy.tmp"),         // not a session's file at all
        QStringLiteral("3-0123456789abcdef.copy"),
    };
    for (const QString &name : leftovers + kept) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(damagedTemporary);
    }

    // Building a store is all it takes: it is expected to delete the temporary and lock files of
    // dead sessions, and keep a running session's temporary file, a file whose name is of another
    // form, and any .copy even if damaged.
    RecoveryStore starting(dir.path());
    const QStringList files = filesIn(dir.path());
    for (const QString &name : leftovers)
        EXPECT_FALSE(files.contains(name)) << name.toStdString();
    for (const QString &name : kept)
        EXPECT_TRUE(files.contains(name)) << name.toStdString();
}

// --- A damaged copy is never taken for one ----------------------------------

QByteArray resealed(QByteArray contents)
{
    // The last 32 bytes are the SHA-256 seal over everything before them. Recomputing it after an
    // edit means the edited field, not the seal, is what must make decoding refuse the copy.
    contents.chop(32);
    return contents + QCryptographicHash::hash(contents, QCryptographicHash::Sha256);
}

template <typename T> QByteArray withNumberAt(QByteArray contents, qsizetype offset, T value)
{
    // Writes `value` little-endian at `offset`, then reseals; T fixes how many bytes change, for
    // example one for quint8.
    qToLittleEndian(value, contents.data() + offset);
    return resealed(contents);
}

TEST(RecoveryCopyFile, ADamagedOrForeignCopyIsRefused)
{
    const RecoveryCopy copy{QStringLiteral("/歌.wrd"), kTrickyBytes, kStamp, 1'700'000'000'000'000'000};
    const QByteArray valid = *encodeRecoveryCopy(copy);
    // The valid encoding must decode back to an equal copy, so every refusal below is caused by
    // its damage alone.
    ASSERT_EQ(decodeRecoveryCopy(valid), copy);

    // Flips the lowest bit of one byte and leaves the seal as it is, so the seal check alone
    // should catch it.
    auto flipped = [&](qsizetype offset) {
        QByteArray contents = valid;
        contents[offset] = char(contents[offset] ^ 0x01);
        return contents;
    };
    // As the cases use it: an 8-byte magic, a 4-byte version at 8, a 1-byte stamp flag at 12, then
    // five 8-byte numbers, so the path length sits at 8 + 4 + 1 + 40 = 53 and the script length at
    // 57. The change time follows at 61 and the digest length byte at 61 + 8 = 69.
    const qsizetype pathLengthOffset = 8 + 4 + 1 + 8 * 5;
    const struct {
        const char *damage;
        QByteArray contents;
    } cases[] = {
        {"empty", QByteArray()},
        {"cut inside the header", valid.first(20)},
        {"cut inside the script", valid.first(valid.size() - 40)},
        {"the last byte missing", valid.chopped(1)},
        {"a byte more", valid + '\0'},
        {"a bit flipped in the magic", flipped(0)},
        {"a bit flipped in the stamp", flipped(20)},
        {"a bit flipped in the script", flipped(valid.size() - 40)},
        {"a bit flipped in the seal", flipped(valid.size() - 1)},
        {"a later format version", withNumberAt<quint32>(valid, 8, 3)},
        {"no format version", withNumberAt<quint32>(valid, 8, 0)},
        {"a digest longer than any", withNumberAt<quint8>(valid, pathLengthOffset + 8 + 8, 65)},
        {"a digest longer than the file", withNumberAt<quint8>(valid, pathLengthOffset + 8 + 8, 64)},
        {"a stamp that is neither there nor missing", withNumberAt<quint8>(valid, 12, 2)},
        {"a path longer than the file", withNumberAt<quint32>(valid, pathLengthOffset, 0xffffffffu)},
        {"a script longer than the file", withNumberAt<quint32>(valid, pathLengthOffset + 4, 0x000fffffu)},
        {"a script shorter than the file", withNumberAt<quint32>(valid, pathLengthOffset + 4, 3)},
        // The path cannot be there, but the script's length covers all
        // that follows the header (found by fuzzing).
        {"a path beyond the file, the script all the rest",
         withNumberAt<quint32>(withNumberAt<quint32>(valid, pathLengthOffset, 0x7fff), pathLengthOffset + 4,
                               quint32(valid.size() - 32 - (pathLengthOffset + 8)))},
    };
    // Each damaged input must decode to no value at all, never to some other copy.
    for (const auto &c : cases)
        EXPECT_FALSE(decodeRecoveryCopy(c.contents).has_value()) << c.damage;
}

TEST(RecoveryCopyFile, ACopyOfTheFirstFormatIsStillRead)
{
    // The first format had no change time and no digest in its stamp.
    FileStamp firstFormatStamp = kStamp;
    // The first format had no room for these, so a copy read from it must come back with them zero
    // and empty.
    firstFormatStamp.changedNs = 0;
    firstFormatStamp.digest.clear();
    const RecoveryCopy copy{QStringLiteral("/歌.wrd"), kTrickyBytes, firstFormatStamp, 1'700'000'000'000'000'000};
    QByteArray contents = *encodeRecoveryCopy(copy);
    // 61 = 53 + 4 + 4, where the change time and digest length byte start in the current format.
    // Removing those 8 + 1 bytes and setting version 1 gives the old layout, which withNumberAt
    // then reseals.
    const qsizetype stampExtraOffset = 8 + 4 + 1 + 8 * 5 + 4 + 4;
    contents.remove(stampExtraOffset, 8 + 1);
    contents = withNumberAt<quint32>(contents, 8, 1);
    EXPECT_EQ(decodeRecoveryCopy(contents), copy);
}

TEST(RecoveryCopyFile, AScriptOverTheLimitIsNotWrittenAsACopy)
{
    // One byte over kScriptByteLimit is refused both by the encoder and by saveNow, which must
    // also leave a reason in lastFailure.
    EXPECT_FALSE(encodeRecoveryCopy({QString(), QByteArray(kScriptByteLimit + 1, 'a'), {}, 0}).has_value());
    QTemporaryDir dir;
    RecoveryStore store(dir.path());
    EXPECT_FALSE(store.saveNow(QByteArray(kScriptByteLimit + 1, 'a'), QString(), FileStamp{}));
    EXPECT_FALSE(store.lastFailure().isEmpty());
}

TEST(RecoveryStore, ADamagedCopyIsNotOfferedAndStaysInPlace)
{
    QTemporaryDir dir;
    for (const char *bytes : {"intact", "to damage"})
        ASSERT_TRUE(RecoveryStore(dir.path()).saveNow(bytes, QString(), FileStamp{}));
    QString damagedPath;
    {
        RecoveryStore lister(dir.path());
        for (const OrphanCopy &orphan : lister.orphans()) {
            if (orphan.copy.bytes == "to damage")
                damagedPath = orphan.copyFilePath;
        }
    }
    // Cutting 5 bytes off the end breaks the seal. Such a copy must be neither offered nor
    // deleted.
    QFile damaged(damagedPath);
    ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
    ASSERT_TRUE(damaged.resize(damaged.size() - 5));
    damaged.close();

    RecoveryStore store(dir.path());
    EXPECT_EQ(orphanBytes(store), QList<QByteArray>{"intact"});
    EXPECT_TRUE(QFile::exists(damagedPath));
}

// --- A failed write leaves the previous copy --------------------------------

TEST(RecoveryStore, AWriteTheDiskRefusesLeavesThePreviousCopyAndSaysSo)
{
    QTemporaryDir dir;
    // The fork keeps the file-size limit, and the store that is never taken down, inside this
    // child; the test process itself keeps writing without a limit.
    const pid_t child = ::fork();
    if (child == 0) {
        // With SIGXFSZ ignored, a write past the limit returns an error instead of killing the
        // child.
        std::signal(SIGXFSZ, SIG_IGN);
        RecoveryStore store(dir.path());
        if (!store.saveNow("previous", QString(), FileStamp{}))
            ::_exit(1);
        // A write past 4 KiB fails with EFBIG, as on a full disk.
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // 64 KiB is far past the 4096-byte limit, so both the direct and the background write must
        // fail.
        const QByteArray tooLarge(64 * 1024, 'x');
        if (store.saveNow(tooLarge, QString(), FileStamp{}) || store.lastFailure().isEmpty())
            ::_exit(2);
        store.saveLater(tooLarge, QString(), FileStamp{});
        // Waiting first makes backgroundFailure reflect the failed saveLater when it is checked.
        store.waitForBackgroundWrite();
        if (!store.backgroundFailure())
            ::_exit(3);
        ::_exit(0); // like a crash: the store is never taken down
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    // WIFEXITED is false if the child ended by a signal, for instance SIGXFSZ had it not been
    // ignored.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "1: first save failed, 2/3: the failed write was reported as done";

    // A failed write must also remove its temporary file, or the next start would find it.
    for (const QString &name : filesIn(dir.path()))
        EXPECT_NE(suffixOf(name), ".copy.tmp") << "a temporary file was left";
    RecoveryStore next(dir.path());
    EXPECT_EQ(orphanBytes(next), QList<QByteArray>{"previous"});
}

// --- The newest state wins --------------------------------------------------

enum class Step { SaveLater, SaveNow, Remove };

struct OrderCase {
    const char *name;
    std::vector<std::pair<Step, QByteArray>> steps;
    QList<QByteArray> left; // the copy left when the session ends
};

void PrintTo(const OrderCase &c, std::ostream *out) { *out << c.name; }

class StateOrder : public ::testing::TestWithParam<OrderCase> {};

// Whatever the writer thread is doing when each step comes, the session
// ends with the latest state, or with none after a removal.
TEST_P(StateOrder, TheLastStepDecidesWhatIsLeft)
{
    QTemporaryDir dir;
    // Ten rounds in the same folder let the writer thread be at different points when each step
    // arrives; every round must leave exactly the expected copies.
    for (int round = 0; round < 10; ++round) {
        {
            RecoveryStore store(dir.path());
            for (const auto &[step, bytes] : GetParam().steps) {
                if (step == Step::SaveLater)
                    store.saveLater(bytes, QString(), FileStamp{});
                else if (step == Step::SaveNow)
                    ASSERT_TRUE(store.saveNow(bytes, QString(), FileStamp{}));
                else
                    ASSERT_TRUE(store.remove());
            }
        }
        RecoveryStore next(dir.path());
        const QList<OrphanCopy> orphans = next.orphans();
        QList<QByteArray> left;
        for (const OrphanCopy &orphan : orphans) {
            // Only the first 16 bytes are kept, so kLarge shows in a failure as "large state xxxx"
            // and not in full.
            left.append(orphan.copy.bytes.first(std::min<qsizetype>(orphan.copy.bytes.size(), 16)));
            // Discarding each orphan empties the folder, so the next round starts from nothing.
            next.discard(orphan);
        }
        ASSERT_EQ(left, GetParam().left) << "round " << round;
    }
}

// The 12 bytes of "large state " plus kScriptByteLimit - 12 fill exactly the limit, making the
// first background write as long as any can be, so the later steps tend to arrive while it runs.
const QByteArray kLarge = QByteArray("large state ") + QByteArray(kScriptByteLimit - 12, 'x');

INSTANTIATE_TEST_SUITE_P(
    Steps, StateOrder,
    ::testing::Values(
        OrderCase{"LaterStatesReplaceWaitingOnes",
                  {{Step::SaveLater, kLarge}, {Step::SaveLater, "second"}, {Step::SaveLater, "third"}},
                  {"third"}},
        OrderCase{"SaveNowOutranksAnOlderWaitingState",
                  {{Step::SaveLater, kLarge}, {Step::SaveLater, "older"}, {Step::SaveNow, "now"}},
                  {"now"}},
        OrderCase{"ARemovalIsNotUndoneByAWaitingWrite",
                  {{Step::SaveLater, kLarge}, {Step::SaveLater, "pending"}, {Step::Remove, {}}},
                  {}},
        OrderCase{"AStateAfterARemovalIsKept",
                  {{Step::SaveNow, "saved"}, {Step::Remove, {}}, {Step::SaveLater, "typed again"}},
                  {"typed again"}}),
    [](const auto &info) { return std::string(info.param.name); });

// The writer on its own, held inside a job so that what waits is known.
class HeldWorker : public ::testing::Test {
protected:
    // Posts a first job that stays running until release().
    void holdTheWriter()
    {
        // Job 1 records itself, says it has started and blocks on the gate; returning no value
        // reports success.
        worker->post([this] {
            record(1);
            m_started.set_value();
            m_gate.get_future().wait();
            return std::optional<QString>();
        });
        // Waiting until job 1 runs ensures that later posts queue behind it instead of replacing
        // it.
        m_started.get_future().wait();
    }
    // Each promise can be set only once, so holdTheWriter and release are meant for one use per
    // test.
    void release() { m_gate.set_value(); }
    // Builds a job that records its number and returns `outcome`: a failure text, or none for
    // success.
    LatestJobWorker::Job recording(int job, std::optional<QString> outcome = std::nullopt)
    {
        return [this, job, outcome] {
            record(job);
            return outcome;
        };
    }
    std::vector<int> runOrder()
    {
        // Jobs record on the worker thread while the test thread reads, so both go through
        // m_mutex.
        const std::lock_guard lock(m_mutex);
        return m_ran;
    }

private:
    void record(int job)
    {
        const std::lock_guard lock(m_mutex);
        m_ran.push_back(job);
    }

    // Set by job 1 once it runs; m_gate keeps it running until release(); m_ran keeps the order in
    // which jobs recorded themselves.
    std::promise<void> m_started;
    std::promise<void> m_gate;
    std::mutex m_mutex;
    std::vector<int> m_ran;

protected:
    // Last, so that its thread ends before what its jobs use goes.
    std::optional<LatestJobWorker> worker{std::in_place};
};

TEST_F(HeldWorker, ANewerJobReplacesOneThatHasNotStarted)
{
    holdTheWriter();
    // Job 2 waits while job 1 runs; posting job 3 replaces it, so only 1 and 3 may run.
    worker->post(recording(2));
    worker->post(recording(3));
    release();
    worker->waitUntilIdle();
    EXPECT_EQ(runOrder(), (std::vector<int>{1, 3}));
}

TEST_F(HeldWorker, RunNowDropsTheWaitingJobAndRunsAfterTheRunningOne)
{
    holdTheWriter();
    // The waiting job tells when it is dropped, by being destroyed.
    auto dropped = std::make_shared<std::promise<void>>();
    // The deleter runs when the last owner of dropSignal goes. After the reset below that owner is
    // the posted job, so `dropped` is set when the worker destroys the job.
    std::shared_ptr<void> dropSignal(nullptr, [dropped](void *) { dropped->set_value(); });
    worker->post([job = recording(2), dropSignal] { return job(); });
    dropSignal.reset();

    // The gate opens only after the waiting job is dropped, so runNow must drop it while job 1
    // still runs.
    std::thread releaser([this, future = dropped->get_future()] {
        // Released either way, so that a fault fails the test instead of
        // hanging it.
        future.wait_for(std::chrono::seconds(30));
        release();
    });
    // When this job runs it checks that only job 1 has run; any other order becomes the failure
    // text that runNow returns.
    const std::optional<QString> outcome = worker->runNow([this] {
        return runOrder() == std::vector<int>{1} ? std::nullopt
                                                 : std::optional<QString>(QStringLiteral("ran out of turn"));
    });
    releaser.join();
    EXPECT_FALSE(outcome.has_value()) << "it ran before the running job ended, or after the dropped one";
    worker->waitUntilIdle();
    // runNow's own job does not record, so any further entry can only come from the dropped job 2.
    EXPECT_EQ(runOrder(), (std::vector<int>{1})) << "the dropped job ran";
}

TEST_F(HeldWorker, KeepsTheFailureOfTheLatestJobUntilOneSucceeds)
{
    holdTheWriter();
    // Job 2's text becomes lastFailure once it has run; the success of job 3 is expected to clear
    // it.
    worker->post(recording(2, QStringLiteral("disk full")));
    release();
    worker->waitUntilIdle();
    EXPECT_EQ(worker->lastFailure(), std::optional<QString>(QStringLiteral("disk full")));
    worker->post(recording(3));
    worker->waitUntilIdle();
    EXPECT_EQ(worker->lastFailure(), std::nullopt);
}

TEST_F(HeldWorker, TheWaitingJobRunsBeforeTheWriterIsTakenDown)
{
    holdTheWriter();
    worker->post(recording(2));
    release();
    // Destroying the worker must run the waiting job 2 first, so the order is complete when reset
    // returns.
    worker.reset();
    EXPECT_EQ(runOrder(), (std::vector<int>{1, 2}));
}

} // namespace

// --- Only what the user alone could have written is trusted -----------------

namespace {

constexpr uid_t kOtherUser = 65534; // nobody

bool isRoot() { return ::geteuid() == 0; }

QByteArray name(const QString &path) { return QFile::encodeName(path); }

// A copy of a dead session, written as the store writes one.
QString plantCopy(const QString &folder, const QString &scriptPath, const QByteArray &bytes)
{
    // A fixed name like the other session copies in these tests, so a store started on the folder
    // takes it for a dead session's copy.
    const QString path = folder + QStringLiteral("/1-00000000000000aa.copy");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(*encodeRecoveryCopy({scriptPath, bytes, FileStamp{}, 1'700'000'000'000'000'000}));
    file.close();
    ::chmod(name(path).constData(), 0600);
    return path;
}

} // namespace

TEST(RecoveryStoreTrust, AFolderThatIsALinkSharedOrAnotherUsersIsNotUsed)
{
    const struct {
        const char *folder;
        bool needsRoot;
        std::function<void(const QString &folder, const QString &shared)> layOut;
    } cases[] = {
        {"a link to a folder everyone may write", false,
         [](const QString &folder, const QString &shared) {
             ::mkdir(name(shared).constData(), 0777);
             ::chmod(name(shared).constData(), 01777);
             ::symlink(name(shared).constData(), name(folder).constData());
         }},
        {"a folder that others may enter", false,
         [](const QString &folder, const QString &) {
             ::mkdir(name(folder).constData(), 0700);
             ::chmod(name(folder).constData(), 0755);
         }},
        {"another user's folder", true,
         [](const QString &folder, const QString &) {
             ::mkdir(name(folder).constData(), 0700);
             ::chown(name(folder).constData(), kOtherUser, kOtherUser);
         }},
    };
    for (const auto &c : cases) {
        // Laying out another user's folder needs chown, which only root may do.
        if (c.needsRoot && !isRoot())
            continue; // laying out another user's folder needs root
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("Narumo"));
        const QString shared = dir.filePath(QStringLiteral("shared"));
        c.layOut(folder, shared);
        // Through a link, the copy lands in the shared folder the link points to.
        plantCopy(QFileInfo(folder).isSymLink() ? shared : folder, QStringLiteral("/home/u/.profile"), "planted");

        // Each layout must make the store unusable: the folder named in its failure, nothing
        // offered and nothing written.
        RecoveryStore store(folder);
        EXPECT_FALSE(store.isAvailable()) << c.folder;
        EXPECT_TRUE(store.lastFailure().contains(folder)) << c.folder << ": " << store.lastFailure().toStdString();
        EXPECT_TRUE(store.orphans().isEmpty()) << c.folder;
        EXPECT_FALSE(store.saveNow("typed", QString(), FileStamp{})) << c.folder;
        // The one entry left is the planted copy.
        EXPECT_EQ(filesIn(QFileInfo(folder).isSymLink() ? shared : folder).size(), 1)
            << c.folder << ": nothing is written there";
    }
}

TEST(RecoveryStoreTrust, ACopyThatIsNotTheUsersOwnIsIgnoredAndNamed)
{
    const struct {
        const char *copy;
        bool needsRoot;
        std::function<void(const QString &path)> change;
    } cases[] = {
        {"writable by the group", false, [](const QString &path) { ::chmod(name(path).constData(), 0620); }},
        {"writable by everyone", false, [](const QString &path) { ::chmod(name(path).constData(), 0606); }},
        {"another user's", true, [](const QString &path) { ::chown(name(path).constData(), kOtherUser, kOtherUser); }},
    };
    for (const auto &c : cases) {
        if (c.needsRoot && !isRoot())
            continue; // making a file of another owner needs root
        QTemporaryDir dir;
        const QString planted = plantCopy(dir.path(), QStringLiteral("/home/u/.profile"), "planted");
        c.change(planted);
        // A genuine copy is saved beside the planted one, so the listing shows the planted copy
        // alone being left out.
        ASSERT_TRUE(RecoveryStore(dir.path()).saveNow("the user's own", QString(), FileStamp{}));

        RecoveryStore store(dir.path());
        EXPECT_EQ(orphanBytes(store), QList<QByteArray>{"the user's own"}) << c.copy;
        // The planted copy must be reported by path in ignoredCopies while staying in place, not
        // deleted.
        EXPECT_EQ(store.ignoredCopies(), QStringList{planted}) << c.copy;
        EXPECT_TRUE(QFile::exists(planted)) << c.copy << ": left as it is";
    }
}
