// Saving keeps the file what it is: its owner, group, mode and hard links,
// wherever it lies (a folder the user cannot write, a sticky folder), and a
// failure names its cause. Cases that need another user run the save in a
// child process that has become that user; they need root to set up.
#include "child_process.h"
#include "editor_test_support.h"

#include "file_error_text.h"
#include "script_file.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <string_view>
#include <grp.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace narumo;
using namespace narumo::testing;

namespace {

// The other user's ids are given to each file laid out by root and then taken on in a child, so
// that the save runs as a user who is not the file's maker.
constexpr uid_t kOtherUser = 65534; // nobody
constexpr gid_t kOtherUsersGroup = 65534;
// Whether the other user is a member of this group is chosen per case through the groups list
// handed to becomeOtherUser; an empty list leaves the user in no supplementary group at all.
constexpr gid_t kBand = 29; // a group the other user may or may not be in

// The new script is longer than the old one and holds bytes past ASCII, so a save that kept old
// bytes past the new end or cut the new bytes short fails the comparison with readFile.
const QByteArray kOldScript("@wait(1,0) \r\nold\r\n");
const QByteArray kNewScript("@wait(2,0) \r\n\x82\xb3\x82\xad\x82\xe7 new and longer\r\n");

bool isRoot() { return ::geteuid() == 0; }

struct stat statusOf(const QString &path)
{
    struct stat status {};
    ::stat(QFile::encodeName(path).constData(), &status);
    return status;
}

// Both steps use ASSERT, which returns only from this helper; a caller keeps running after a
// failed setup, but the test is already marked as failed.
void setOwner(const QString &path, uid_t user, gid_t group, mode_t mode)
{
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), user, group), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

// Becomes the other user, a member of the given groups only.
bool becomeOtherUser(const std::vector<gid_t> &groups)
{
    // The order is needed: the groups and the group id can be changed only while still root, and
    // after setuid to the other user both calls would be refused.
    return ::setgroups(groups.size(), groups.data()) == 0 && ::setgid(kOtherUsersGroup) == 0
        && ::setuid(kOtherUser) == 0;
}

// Hands back "saved", the save's own error text, or a setup failure, so the parent can compare one
// string; the test process itself stays root.
QString saveAs(const std::vector<gid_t> &groups, const QString &path, const QByteArray &bytes)
{
    return inChild([&] {
        if (!becomeOtherUser(groups))
            return QStringLiteral("could not become the other user");
        const ScriptWriteResult result = writeScriptFile(path, bytes);
        return result.ok() ? QStringLiteral("saved") : result.error;
    });
}

TEST(SaveKeepsTheFile, SecondHardLinkStaysTheSameFile)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "song.wrd", kOldScript);
    const QString link = dir.filePath("also-song.wrd");
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()), 0);
    const ino_t inode = statusOf(path).st_ino;

    // With a second hard link the save must write the same inode, so the other name sees the new
    // bytes; the returned stamp must match the file as it now is and carry the digest of what was
    // written.
    const ScriptWriteResult result = writeScriptFile(path, kNewScript);
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_EQ(readFile(link), kNewScript);
    EXPECT_EQ(statusOf(path).st_ino, inode);
    EXPECT_TRUE(result.stamp.sameStateAs(FileStamp::of(path)));
    EXPECT_EQ(result.stamp.digest, contentDigest(kNewScript));
}

// What another program may do to a file that keeps its size and times: the
// change time moves, and the bytes decide.
TEST(FileStampTellsAChange, WhenOnlyTheChangeTimeMovedTheBytesDecide)
{
    // Each case says what is done to the file after it was read, and whether fileIsAsRecorded must
    // still take it for unchanged.
    const struct {
        const char *done;
        QByteArray rewrittenWith; // empty: only the mode changes
        bool recordedWithDigest;
        bool asRecorded;
    } cases[] = {
        {"nothing", {}, true, true},
        {"the mode changed", {}, true, true},
        {"rewritten with other bytes, times put back", QByteArray(kOldScript).replace("old", "OLD"), true, false},
        {"rewritten with the same bytes, times put back", kOldScript, true, true},
        {"the mode changed, no digest known", {}, false, false},
    };
    for (const auto &c : cases) {
        QTemporaryDir dir;
        const QString path = writeFile(dir, "song.wrd", kOldScript);
        ScriptReadResult read = readScriptFile(path);
        ASSERT_TRUE(read.ok);
        // Clearing the digest gives a stamp recorded without one; then a moved change time alone
        // counts as a change, as the last case expects.
        if (!c.recordedWithDigest)
            read.stamp.digest.clear();
        const QByteArray name = QFile::encodeName(path);
        const struct stat before = statusOf(path);
        // The change time has a clock tick of its own; let it move.
        ::usleep(20'000);
        // The file is opened without truncation and the rewrite has the same length ("old" against
        // "OLD"), so the size stays; putting back the access and modification times leaves only
        // the change time moved.
        if (!c.rewrittenWith.isEmpty()) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            file.write(c.rewrittenWith);
            file.close();
            // The first entry is the access time and the second the modification time; the change
            // time cannot be set this way, so it stays moved.
            const struct timespec times[2] = {before.st_atim, before.st_mtim};
            ASSERT_EQ(::utimensat(AT_FDCWD, name.constData(), times, 0), 0);
        } else if (std::string_view(c.done) != "nothing") {
            ASSERT_EQ(::chmod(name.constData(), 0640), 0);
        }
        EXPECT_EQ(fileIsAsRecorded(read.stamp, FileStamp::of(path), path), c.asRecorded) << c.done;
    }
}

// A save through a symbolic link must write the file it points at and leave the link a link, not
// turn it into a regular file.
TEST(SaveKeepsTheFile, LinkStaysALinkAndItsFileIsWritten)
{
    QTemporaryDir dir;
    const QString target = writeFile(dir, "real.wrd", kOldScript);
    const QString link = dir.filePath("song.wrd");
    ASSERT_TRUE(QFile::link(target, link));
    ASSERT_TRUE(writeScriptFile(link, kNewScript).ok());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readFile(target), kNewScript);
}

TEST(SaveKeepsTheFile, RootKeepsTheOwnerGroupAndMode)
{
    if (!isRoot())
        GTEST_SKIP() << "making a file of another owner needs root";
    QTemporaryDir dir;
    const QString path = writeFile(dir, "song.wrd", kOldScript);
    setOwner(path, kOtherUser, kBand, 0640);

    // Run as root, the save must still leave the file with its owner, group and mode as laid out,
    // not root's.
    ASSERT_TRUE(writeScriptFile(path, kNewScript).ok());
    const struct stat after = statusOf(path);
    EXPECT_EQ(after.st_uid, kOtherUser);
    EXPECT_EQ(after.st_gid, kBand);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(readFile(path), kNewScript);
}

// The other user saves a file in a folder laid out by root.
struct ForeignSave {
    const char *name;
    std::vector<gid_t> groups;   // the other user's groups
    uid_t folderOwner;
    mode_t folderMode;
    uid_t fileOwner;
    gid_t fileGroup;
    mode_t fileMode;
    // When false, message is a text the save's error must contain, beside the failure prefix and
    // the script's path.
    bool saved;
    QString message; // what the message holds when not saved
};

class SaveByAnotherUser : public ::testing::TestWithParam<ForeignSave> {};

TEST_P(SaveByAnotherUser, KeepsTheFileOrSaysWhy)
{
    if (!isRoot())
        GTEST_SKIP() << "laying out files of several users needs root";
    const ForeignSave &save = GetParam();
    QTemporaryDir base;
    // The base folder is opened to others so that the other user can pass through it to the band
    // folder.
    ASSERT_EQ(::chmod(QFile::encodeName(base.path()).constData(), 0755), 0);
    const QString folder = base.filePath("band");
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString script = QDir(folder).filePath("song.wrd");
    {
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kOldScript);
    }
    setOwner(script, save.fileOwner, save.fileGroup, save.fileMode);
    // The folder's group is root's when root owns it and the other user's group otherwise; for
    // StickyFolder that gives a root-owned folder of mode 01777.
    setOwner(folder, save.folderOwner, save.folderOwner == 0 ? 0 : kOtherUsersGroup, save.folderMode);

    const QString answer = saveAs(save.groups, script, kNewScript);
    const struct stat after = statusOf(script);
    // Owner, group and mode are checked in every case, so a failed save must leave them as they
    // were too.
    EXPECT_EQ(after.st_uid, save.fileOwner);
    EXPECT_EQ(after.st_gid, save.fileGroup);
    EXPECT_EQ(after.st_mode & 07777, save.fileMode);
    if (save.saved) {
        EXPECT_EQ(answer, "saved");
        EXPECT_EQ(readFile(script), kNewScript);
    } else {
        EXPECT_TRUE(answer.startsWith(messages::kSaveFailed)) << answer.toStdString();
        EXPECT_TRUE(answer.contains(save.message)) << answer.toStdString();
        EXPECT_TRUE(answer.contains(script)) << "the message names the file";
        EXPECT_EQ(readFile(script), kOldScript);
    }
    // Only the script remains in the folder, whether the save succeeded or not: no temporary file
    // may be left.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"song.wrd"});
}

// For FolderTheUserCannotWrite the folder is 0555, so no new file can be made beside the script
// and yet the save must succeed; NoPermissionAtAll gives the user no write access to file or
// folder and expects kNoPermission.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveByAnotherUser,
    ::testing::Values(
        ForeignSave{"MemberOfTheFilesGroup", {kBand}, kOtherUser, 0755, kOtherUser, kBand, 0640, true, {}},
        ForeignSave{"FileOfAGroupTheUserIsNotIn", {}, kOtherUser, 0755, kOtherUser, kBand, 0664, true, {}},
        ForeignSave{"GroupWritableFileOfAnotherOwner", {kBand}, kOtherUser, 0755, 0, kBand, 0664, true, {}},
        ForeignSave{"FolderTheUserCannotWrite", {}, kOtherUser, 0555, kOtherUser, kOtherUsersGroup, 0644, true, {}},
        ForeignSave{"StickyFolder", {}, 0, 01777, 0, 0, 0666, true, {}},
        ForeignSave{"NoPermissionAtAll", {}, 0, 0755, 0, 0, 0644, false, messages::kNoPermission}),
    [](const auto &info) { return std::string(info.param.name); });

// A file system of its own, small in blocks or in inodes, in a child that
// has a mount table of its own.
QString onSmallFileSystem(const char *options, const std::function<QString(const QString &)> &body)
{
    // The mount point is made by the parent; the child mounts over it in a mount table of its own,
    // so the mount goes away with the child.
    QTemporaryDir mountPoint;
    return inChild([&] {
        // A new mount namespace needs privilege; failing that, a new user namespace together with
        // it is tried, and when neither is allowed the case is skipped.
        if (::unshare(CLONE_NEWNS) != 0 && ::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return QStringLiteral("skip");
        ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
        if (::mount("tmpfs", QFile::encodeName(mountPoint.path()).constData(), "tmpfs", 0, options) != 0)
            return QStringLiteral("skip");
        return body(mountPoint.path());
    });
}

struct FullFileSystem {
    const char *name;
    const char *options;
    bool useUpInodes;
    qsizetype newScriptBytes;
    QString message;
};

class SaveOntoAFullFileSystem : public ::testing::TestWithParam<FullFileSystem> {};

TEST_P(SaveOntoAFullFileSystem, NamesTheCauseAndKeepsTheFile)
{
    const FullFileSystem &full = GetParam();
    const QString answer = onSmallFileSystem(full.options, [&](const QString &root) {
        const QString path = QDir(root).filePath("song.wrd");
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(kOldScript) != kOldScript.size())
            return QStringLiteral("could not set up");
        file.close();
        // The condition does all the work: with useUpInodes, empty files are made until an open
        // fails, which leaves no inode for a new file.
        for (int i = 0; full.useUpInodes && QFile(QDir(root).filePath(QString::number(i))).open(QIODevice::WriteOnly); ++i) {
        }
        // NoSpace writes one byte under 1 MiB into a 64 KiB file system, more than it can hold;
        // NoInodes writes only 100 bytes, which fit in the blocks left.
        const ScriptWriteResult result = writeScriptFile(path, QByteArray(full.newScriptBytes, 'a'));
        if (result.ok())
            return QStringLiteral("saved");
        // A failed save must leave the old bytes; if it did not, that is reported instead of the
        // error text.
        if (readFile(path) != kOldScript)
            return QStringLiteral("the old file was changed");
        return result.error;
    });
    // The child answers "skip" when it could not get a mount table of its own or mount the tmpfs.
    if (answer == "skip")
        GTEST_SKIP() << "no file system of the test's own can be mounted here";
    EXPECT_TRUE(answer.startsWith(messages::kSaveFailed)) << answer.toStdString();
    EXPECT_TRUE(answer.contains(full.message)) << answer.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveOntoAFullFileSystem,
    ::testing::Values(FullFileSystem{"NoInodes", "size=4m,nr_inodes=8", true, 100, messages::kNoInodes},
                      FullFileSystem{"NoSpace", "size=64k,nr_inodes=1000", false, 1024 * 1024 - 1, messages::kNoSpace}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SaveLeavesNothingBehind, RemovesTheTemporaryFileOfASaveThatWasKilled)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "song.wrd", kOldScript);
    // Named like a save's temporary file and held by no lock, this one stands for a killed save's
    // leftover, which the next save must remove.
    const QString leftover = writeFile(dir, ".song.wrd.narumo-Ab12Cd", QByteArray(1024 * 1024, 'x'));
    // Another editor's save in progress holds its temporary file locked.
    const QString running = writeFile(dir, ".song.wrd.narumo-Zz99Yy", "partial");
    // This process holds the exclusive lock for the whole save, so the save must take the file for
    // one in progress and leave it.
    const int held = ::open(QFile::encodeName(running).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    // A user's own file of a similar name is no temporary file.
    const QString users = writeFile(dir, "song.wrd.backup", "mine");

    ASSERT_TRUE(writeScriptFile(path, kNewScript).ok());
    EXPECT_FALSE(QFileInfo::exists(leftover));
    EXPECT_TRUE(QFileInfo::exists(running));
    EXPECT_TRUE(QFileInfo::exists(users));
    ::close(held);
}

TEST(SaveLeavesNothingBehind, RefusesWhatIsNoFile)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("song.wrd");
    // A FIFO stands at the script's path; the save must refuse it with kNotRegularFile rather than
    // write into it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    const ScriptWriteResult result = writeScriptFile(fifo, kNewScript);
    EXPECT_TRUE(result.error.contains(messages::kNotRegularFile)) << result.error.toStdString();
    struct stat status {};
    // lstat looks at the path itself, so the check proves it is still the FIFO and was not
    // replaced by a regular file.
    ASSERT_EQ(::lstat(QFile::encodeName(fifo).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

} // namespace
