#include "library_file_check.h"

#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <cstring>
#include <elf.h>
#include <link.h>
#endif

namespace narumo {

#ifdef Q_OS_LINUX

namespace {

// ElfW() names the structures of this machine's class (32 or 64 bits).
using FileHeader = ElfW(Ehdr);
using ProgramHeader = ElfW(Phdr);

#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr unsigned char kOwnByteOrder = ELFDATA2LSB;
#else
constexpr unsigned char kOwnByteOrder = ELFDATA2MSB;
#endif
constexpr unsigned char kOwnClass = sizeof(void *) == 8 ? ELFCLASS64 : ELFCLASS32;

// The architecture this program was built for, as an ELF machine number.
constexpr int ownMachine()
{
#if defined(__x86_64__)
    return EM_X86_64;
#elif defined(__i386__)
    return EM_386;
#elif defined(__aarch64__)
    return EM_AARCH64;
#elif defined(__arm__)
    return EM_ARM;
#elif defined(__riscv)
    return EM_RISCV;
#elif defined(__powerpc64__)
    return EM_PPC64;
#elif defined(__s390x__)
    return EM_S390;
#else
    return -1; // unknown: the machine field is not checked
#endif
}

bool liesWithin(quint64 offset, quint64 length, quint64 size)
{
    return offset <= size && length <= size - offset;
}

} // namespace

bool isLoadableLibraryImage(QByteArrayView head, quint64 fileSize)
{
    const auto headSize = quint64(head.size());
    FileHeader header;
    if (headSize < sizeof header || headSize > fileSize)
        return false;
    std::memcpy(&header, head.data(), sizeof header);
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != kOwnClass
        || header.e_ident[EI_DATA] != kOwnByteOrder || header.e_type != ET_DYN)
        return false;
    if (ownMachine() >= 0 && header.e_machine != ownMachine())
        return false;
    if (header.e_phentsize != sizeof(ProgramHeader) || header.e_phnum == 0
        || !liesWithin(header.e_phoff, quint64(header.e_phnum) * sizeof(ProgramHeader), headSize))
        return false;
    for (int i = 0; i < header.e_phnum; ++i) {
        ProgramHeader segment;
        std::memcpy(&segment, head.data() + header.e_phoff + i * sizeof segment, sizeof segment);
        const bool mapped = segment.p_type == PT_LOAD || segment.p_type == PT_DYNAMIC;
        if (mapped && !liesWithin(segment.p_offset, segment.p_filesz, fileSize))
            return false;
    }
    return true;
}

bool isLoadableLibraryFile(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Read, not mapped: a file cut short while it is looked at must not
    // bring the program down here either.
    const QByteArray head = file.read(kLibraryHeadBytes);
    return file.error() == QFileDevice::NoError
        && isLoadableLibraryImage(head, quint64(file.size()));
}

#else

// Elsewhere the system loader checks its own files before it maps them.
bool isLoadableLibraryImage(QByteArrayView, quint64) { return true; }
bool isLoadableLibraryFile(const QString &) { return true; }

#endif

} // namespace narumo
