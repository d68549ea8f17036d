/*
 * Copies one open file's extended attributes onto another in three passes: list both files' names,
 * remove from the target each name the source lacks, then set each source value that differs.
 * namesOf and valueOf follow one pattern: ask the size with a null buffer, read into a buffer of
 * that size, and start over when ERANGE says it grew in between. A file system answering ENOTSUP
 * to the listing counts as a file with no attributes.
 */
#include "file_attributes.h"

#include <QByteArray>
#include <QList>

#include <cerrno>
#include <sys/xattr.h>

namespace narumo {
namespace {

const QByteArray kAccessAcl("system.posix_acl_access");

struct Names {
    int error = 0;
    QList<QByteArray> names;
};

// Another process may add an attribute between asking for the size and
// reading, hence the retries on ERANGE.
Names namesOf(int fd)
{
    for (;;) {
        const ssize_t size = ::flistxattr(fd, nullptr, 0);
        if (size < 0)
            return {errno == ENOTSUP ? 0 : errno, {}};
        QByteArray list(size, '\0');
        // With a size of 0 there is nothing to read, so the second call is skipped.
        const ssize_t listed = size == 0 ? 0 : ::flistxattr(fd, list.data(), size_t(list.size()));
        if (listed < 0 && errno == ERANGE)
            continue;
        if (listed < 0)
            return {errno, {}};
        // A list that shrank since the size was asked is cut to what was really listed.
        list.truncate(listed);
        Names result;
        // The list ends in a NUL, so the bytes a NUL b NUL split into a, b and an empty piece,
        // which is dropped.
        for (const QByteArray &name : list.split('\0'))
            if (!name.isEmpty())
                result.names.append(name);
        return result;
    }
}

// Zero with the value, ENODATA where the file has no such attribute, or
// the error.
int valueOf(int fd, const QByteArray &name, QByteArray *value)
{
    for (;;) {
        const ssize_t size = ::fgetxattr(fd, name.constData(), nullptr, 0);
        if (size < 0)
            return errno;
        value->resize(size);
        const ssize_t read = size == 0 ? 0 : ::fgetxattr(fd, name.constData(), value->data(), size_t(size));
        if (read < 0 && errno == ERANGE)
            continue;
        if (read < 0)
            return errno;
        value->truncate(read);
        return 0;
    }
}

} // namespace

int copyExtendedAttributes(int from, int to)
{
    Names wanted = namesOf(from);
    if (wanted.error)
        return wanted.error;
    const Names present = namesOf(to);
    if (present.error)
        return present.error;
    for (const QByteArray &name : present.names) {
        // ENODATA means the name vanished since it was listed, which leaves the result wanted.
        if (!wanted.names.contains(name) && ::fremovexattr(to, name.constData()) != 0 && errno != ENODATA)
            return errno;
    }
    // removeAll then append leaves exactly one ACL name, at the end, and only when the source has
    // it.
    if (wanted.names.removeAll(kAccessAcl) > 0)
        wanted.names.append(kAccessAcl);
    for (const QByteArray &name : std::as_const(wanted.names)) {
        QByteArray value;
        if (const int error = valueOf(from, name, &value)) {
            if (error == ENODATA) // removed since it was listed
                continue;
            return error;
        }
        QByteArray current;
        // A failed read of the target just means the value is set.
        if (valueOf(to, name, &current) == 0 && current == value)
            continue;
        if (::fsetxattr(to, name.constData(), value.constData(), size_t(value.size()), 0) != 0)
            return errno;
    }
    return 0;
}

} // namespace narumo
