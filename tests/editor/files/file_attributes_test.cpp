// A save keeps the file's ACL and extended attributes byte for byte, adds
// none that the folder would hand a new file, and where it cannot copy one
// it writes the file in place, which keeps them all. A caller is told just
// before a save starts writing in place, and only then.
#include "child_process.h"
#include "file_replacement.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <grp.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace narumo;
using namespace narumo::testing;

namespace {

constexpr uid_t kOtherUser = 65534; // nobody
constexpr gid_t kOtherUsersGroup = 65534;

const QByteArray kOldScript("@wait(1,0) \r\nold\r\n");
const QByteArray kNewScript("@wait(2,0) \r\n\x82\xb3\x82\xad\x82\xe7 new and longer\r\n");
// Not text: a NUL, bytes past ASCII, a trailing blank.
const QByteArray kUserNote("\x00\x82\xb3\xff note ", 10);

bool isRoot() { return ::geteuid() == 0; }

QByteArray native(const QString &path) { return QFile::encodeName(path); }

QString writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct stat statusOf(const QString &path)
{
    struct stat status {};
    ::stat(native(path).constData(), &status);
    return status;
}

// Runs a tool and hands back what it printed, or nothing when it failed.
std::optional<QByteArray> run(const QStringList &command)
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    tool.start(command.first(), command.mid(1));
    if (!tool.waitForFinished() || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return std::nullopt;
    return tool.readAllStandardOutput();
}

QByteArray aclText(const QString &path)
{
    return run({"getfacl", "--omit-header", "--absolute-names", path}).value_or("getfacl failed");
}

void setAttribute(const QString &path, const char *name, const QByteArray &value)
{
    ASSERT_EQ(::setxattr(native(path).constData(), name, value.constData(), size_t(value.size()), 0), 0)
        << name << ": " << std::strerror(errno);
}

// Every attribute the file has, as this process sees them.
QMap<QByteArray, QByteArray> attributesOf(const QString &path)
{
    QMap<QByteArray, QByteArray> attributes;
    QByteArray names(64 * 1024, '\0');
    const ssize_t size = ::listxattr(native(path).constData(), names.data(), size_t(names.size()));
    names.truncate(size < 0 ? 0 : size);
    for (const QByteArray &name : names.split('\0')) {
        if (name.isEmpty())
            continue;
        QByteArray value(64 * 1024, '\0');
        const ssize_t length =
            ::getxattr(native(path).constData(), name.constData(), value.data(), size_t(value.size()));
        value.truncate(length < 0 ? 0 : length);
        attributes.insert(name, value);
    }
    return attributes;
}

QStringList leftoversIn(const QString &folder, const QString &script)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    names.removeAll(script);
    return names;
}

// A temporary folder whose file system keeps user attributes and ACLs, or
// the reason there is none. The system's temporary folder comes first, the
// build tree (on the work disk) after it.
struct ScratchFolder {
    std::unique_ptr<QTemporaryDir> dir;
    QString whyNot;
};

ScratchFolder scratchFolder()
{
    if (QStandardPaths::findExecutable("setfacl").isEmpty()
        || QStandardPaths::findExecutable("getfacl").isEmpty())
        return {nullptr, "setfacl and getfacl are not installed (Debian package acl)"};
    for (const QString &base : {QDir::tempPath(), QDir::currentPath()}) {
        auto dir = std::make_unique<QTemporaryDir>(QDir(base).filePath("narumo-attributes-XXXXXX"));
        if (!dir->isValid())
            continue;
        const QString probe = writeFile(dir->filePath("probe"), "probe");
        const bool keepsAttributes = ::setxattr(native(probe).constData(), "user.narumo.probe", "1", 1, 0) == 0;
        const bool keepsAcls = run({"setfacl", "-m", "u:nobody:r", probe}).has_value();
        QFile::remove(probe);
        if (keepsAttributes && keepsAcls)
            return {std::move(dir), {}};
    }
    return {nullptr, "neither the temporary folder nor the build tree keeps user attributes and ACLs"};
}

struct KeptAttributes {
    const char *name;
    mode_t mode; // its group bits are the ACL's mask
    QString acl;           // setfacl -m entries for the script, none when empty
    QString folderDefault; // setfacl -d -m entries for its folder, none when empty
};

class SaveKeepsTheAttributes : public ::testing::TestWithParam<KeptAttributes> {};

TEST_P(SaveKeepsTheAttributes, ByteForByteAndNoMore)
{
    const KeptAttributes &kept = GetParam();
    const ScratchFolder scratch = scratchFolder();
    if (!scratch.dir)
        GTEST_SKIP() << scratch.whyNot.toStdString();
    const QString folder = scratch.dir->path();
    if (!kept.folderDefault.isEmpty()) {
        ASSERT_TRUE(run({"setfacl", "-d", "-m", kept.folderDefault, folder}));
    }
    const QString path = writeFile(QDir(folder).filePath("song.wrd"), kOldScript);
    // A file made in a folder with a default ACL starts with an ACL of its
    // own; the script is to have only the one the case gives it.
    ASSERT_TRUE(run({"setfacl", "-b", path}));
    // The ACL comes first in the file's list, as it would have to be set
    // last; the owner may set the other attributes while the file is
    // writable to them.
    ASSERT_EQ(::chmod(native(path).constData(), 0600), 0);
    if (!kept.acl.isEmpty()) {
        ASSERT_TRUE(run({"setfacl", "-m", kept.acl, path}));
    }
    setAttribute(path, "user.narumo.note", kUserNote);
    if (isRoot()) {
        setAttribute(path, "trusted.narumo.note", "kept by root");
        setAttribute(path, "security.narumo.note", "kept by root");
    }
    ASSERT_EQ(::chmod(native(path).constData(), kept.mode), 0);
    const QMap<QByteArray, QByteArray> attributesBefore = attributesOf(path);
    const QByteArray aclBefore = aclText(path);
    const struct stat before = statusOf(path);

    const FileWriteOutcome outcome = writeFileContents(path, kNewScript);
    ASSERT_FALSE(outcome.failure) << outcome.failure->detail.toStdString();
    const struct stat after = statusOf(path);
    ASSERT_NE(after.st_ino, before.st_ino) << "the case means a save by rename";
    EXPECT_EQ(readFile(path), kNewScript);
    EXPECT_EQ(aclText(path).toStdString(), aclBefore.toStdString());
    EXPECT_EQ(attributesOf(path), attributesBefore);
    EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
    EXPECT_EQ(attributesOf(path).value("user.narumo.note"), kUserNote);
    EXPECT_EQ(leftoversIn(folder, "song.wrd"), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveKeepsTheAttributes,
    ::testing::Values(
        // The named user keeps write access, the group does not gain it.
        KeptAttributes{"NamedUserWithMask", 0664, "u:nobody:rw", {}},
        // The mask takes away what the group entries grant.
        KeptAttributes{"NamedGroupUnderANarrowMask", 0640, "g:daemon:rwx,m::r", {}},
        KeptAttributes{"NoAclInAFolderWithADefaultAcl", 0640, {}, "u:nobody:rwx"},
        KeptAttributes{"OwnAclInAFolderWithADefaultAcl", 0640, "u:daemon:r", "u:nobody:rwx,g::rwx"},
        // Its owner may set the other attributes only before the ACL.
        KeptAttributes{"ReadOnlyForItsOwner", 0444, "u:daemon:r", {}}),
    [](const auto &info) { return std::string(info.param.name); });

// A security attribute that root set and no other user may set: the owner's
// save cannot give it to a new file, so it writes the file in place.
TEST(SaveThatCannotCopyAnAttribute, GoesInPlaceAndKeepsThemAll)
{
    if (!isRoot())
        GTEST_SKIP() << "an attribute that the saving user cannot set needs root to lay out";
    const ScratchFolder scratch = scratchFolder();
    if (!scratch.dir)
        GTEST_SKIP() << scratch.whyNot.toStdString();
    ASSERT_EQ(::chmod(native(scratch.dir->path()).constData(), 0755), 0);
    const QString folder = scratch.dir->filePath("band");
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString path = writeFile(QDir(folder).filePath("song.wrd"), kOldScript);
    for (const QString &owned : {folder, path})
        ASSERT_EQ(::chown(native(owned).constData(), kOtherUser, kOtherUsersGroup), 0);
    ASSERT_TRUE(run({"setfacl", "-m", "u:daemon:rw", path}));
    setAttribute(path, "user.narumo.note", kUserNote);
    setAttribute(path, "security.narumo.note", "set by root");
    const QMap<QByteArray, QByteArray> attributesBefore = attributesOf(path);
    const ino_t inode = statusOf(path).st_ino;

    const QString answer = inChild([&] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kOtherUsersGroup) != 0 || ::setuid(kOtherUser) != 0)
            return QStringLiteral("could not become the other user");
        int calls = 0;
        QByteArray seenByTheHook;
        const FileWriteOutcome outcome = writeFileContents(path, kNewScript, [&] {
            ++calls;
            seenByTheHook = readFile(path);
        });
        if (outcome.failure)
            return outcome.failure->detail;
        if (calls != 1 || seenByTheHook != kOldScript)
            return QStringLiteral("the hook was called %1 times, the file not as it was").arg(calls);
        return QStringLiteral("saved");
    });
    EXPECT_EQ(answer, "saved");
    EXPECT_EQ(statusOf(path).st_ino, inode);
    EXPECT_EQ(readFile(path), kNewScript);
    EXPECT_EQ(attributesOf(path), attributesBefore);
    EXPECT_EQ(leftoversIn(folder, "song.wrd"), QStringList());
}

// When the caller is told that the file is about to be written in place.
struct InPlaceNotice {
    const char *name;
    bool fileExists;
    bool secondLink; // a second hard link makes the save write in place
    int calls;
};

class SaveTellsOfWritingInPlace : public ::testing::TestWithParam<InPlaceNotice> {};

TEST_P(SaveTellsOfWritingInPlace, JustBeforeTheFirstByteAndOnlyThen)
{
    const InPlaceNotice &notice = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath("song.wrd");
    if (notice.fileExists)
        writeFile(path, kOldScript);
    if (notice.secondLink) {
        ASSERT_EQ(::link(native(path).constData(), native(dir.filePath("also-song.wrd")).constData()), 0);
    }

    QList<QByteArray> seenByTheHook;
    const FileWriteOutcome outcome =
        writeFileContents(path, kNewScript, [&] { seenByTheHook.append(readFile(path)); });
    ASSERT_FALSE(outcome.failure) << outcome.failure->detail.toStdString();
    EXPECT_EQ(seenByTheHook.size(), notice.calls);
    for (const QByteArray &seen : seenByTheHook)
        EXPECT_EQ(seen, kOldScript) << "called after the writing began";
    EXPECT_EQ(readFile(path), kNewScript);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveTellsOfWritingInPlace,
    ::testing::Values(InPlaceNotice{"SecondHardLink", true, true, 1},
                      InPlaceNotice{"SaveByRename", true, false, 0},
                      InPlaceNotice{"NewFile", false, false, 0}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
