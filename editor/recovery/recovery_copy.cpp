#include "recovery_copy.h"

#include "script_file.h"

#include <QCryptographicHash>
#include <QtEndian>

#include <cstring>

// The file, all numbers little-endian:
//   "NARUMORC"                       8 bytes
//   format version                   u32 (kFormatVersion)
//   stamp: exists (0 or 1)           u8
//          device, inode             u64, u64
//          size, modifiedNs          i64, i64
//   writtenNs                        i64
//   path length in UTF-16 units      u32
//   script length in bytes           u32
//   (version 2 on) stamp: changedNs  i64
//                  digest length     u8 (0 when not known)
//                  digest            that many bytes
//   the path's UTF-16 units          2 bytes each
//   the script's bytes
//   SHA-256 of all that comes before 32 bytes
// Version 1 copies, without the change time and digest, are still read.
// The path is kept as UTF-16 units so that any name the editor held, even
// one that is not valid Unicode, comes back as it was.

namespace narumo {
namespace {

constexpr char kMagic[8] = {'N', 'A', 'R', 'U', 'M', 'O', 'R', 'C'};
constexpr quint32 kFormatVersion = 2;
constexpr quint32 kFirstFormatVersion = 1;
constexpr qsizetype kHeaderBytes = 8 + 4 + 1 + 8 * 4 + 8 + 4 + 4;
// A digest longer than any this program makes is a damaged length.
constexpr qsizetype kDigestByteLimit = 64;
constexpr qsizetype kStampExtraBytes = 8 + 1 + kDigestByteLimit;
constexpr auto kSeal = QCryptographicHash::Sha256;
constexpr qsizetype kSealBytes = 32;

template <typename T> void append(QByteArray &out, T value)
{
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof(T));
}

// Reads the fields in order; every read checks that the bytes are there.
class FieldReader {
public:
    explicit FieldReader(QByteArrayView contents) : m_contents(contents) {}

    template <typename T> std::optional<T> number()
    {
        const std::optional<QByteArrayView> field = bytes(sizeof(T));
        if (!field)
            return std::nullopt;
        return qFromLittleEndian<T>(field->data());
    }

    // Once a field is missing, so is every field after it: the reads then
    // go in order, and the last one found means all were.
    std::optional<QByteArrayView> bytes(qsizetype count)
    {
        if (m_failed || count < 0 || count > m_contents.size() - m_position) {
            m_failed = true;
            return std::nullopt;
        }
        const QByteArrayView field = m_contents.sliced(m_position, count);
        m_position += count;
        return field;
    }

    qsizetype position() const { return m_position; }

private:
    QByteArrayView m_contents;
    qsizetype m_position = 0;
    bool m_failed = false;
};

} // namespace

qsizetype recoveryCopyFileSizeLimit()
{
    return kHeaderBytes + kStampExtraBytes + 2 * kRecoveryPathUnitLimit + kScriptByteLimit + kSealBytes;
}

std::optional<QByteArray> encodeRecoveryCopy(const RecoveryCopy &copy)
{
    if (copy.scriptPath.size() > kRecoveryPathUnitLimit || copy.bytes.size() > kScriptByteLimit
        || copy.stamp.digest.size() > kDigestByteLimit)
        return std::nullopt;
    QByteArray out;
    out.reserve(kHeaderBytes + kStampExtraBytes + 2 * copy.scriptPath.size() + copy.bytes.size() + kSealBytes);
    out.append(kMagic, sizeof kMagic);
    append<quint32>(out, kFormatVersion);
    append<quint8>(out, copy.stamp.exists ? 1 : 0);
    append<quint64>(out, copy.stamp.device);
    append<quint64>(out, copy.stamp.inode);
    append<qint64>(out, copy.stamp.size);
    append<qint64>(out, copy.stamp.modifiedNs);
    append<qint64>(out, copy.writtenNs);
    append<quint32>(out, quint32(copy.scriptPath.size()));
    append<quint32>(out, quint32(copy.bytes.size()));
    append<qint64>(out, copy.stamp.changedNs);
    append<quint8>(out, quint8(copy.stamp.digest.size()));
    out.append(copy.stamp.digest);
    for (const QChar unit : copy.scriptPath)
        append<quint16>(out, unit.unicode());
    out.append(copy.bytes);
    out.append(QCryptographicHash::hash(out, kSeal));
    return out;
}

std::optional<RecoveryCopy> decodeRecoveryCopy(QByteArrayView contents)
{
    if (contents.size() < kHeaderBytes + kSealBytes || contents.size() > recoveryCopyFileSizeLimit())
        return std::nullopt;
    const QByteArrayView sealed = contents.first(contents.size() - kSealBytes);
    if (QCryptographicHash::hash(sealed, kSeal) != contents.last(kSealBytes))
        return std::nullopt;

    FieldReader reader(sealed);
    const std::optional<QByteArrayView> magic = reader.bytes(sizeof kMagic);
    if (!magic || std::memcmp(magic->data(), kMagic, sizeof kMagic) != 0)
        return std::nullopt;
    const std::optional<quint32> version = reader.number<quint32>();
    if (!version || *version < kFirstFormatVersion || *version > kFormatVersion)
        return std::nullopt;
    const std::optional<quint8> exists = reader.number<quint8>();
    const std::optional<quint64> device = reader.number<quint64>();
    const std::optional<quint64> inode = reader.number<quint64>();
    const std::optional<qint64> size = reader.number<qint64>();
    const std::optional<qint64> modifiedNs = reader.number<qint64>();
    const std::optional<qint64> writtenNs = reader.number<qint64>();
    const std::optional<quint32> pathUnits = reader.number<quint32>();
    const std::optional<quint32> scriptBytes = reader.number<quint32>();
    // The reads go in order, so when the last one found its bytes, so did
    // every one before it.
    if (!scriptBytes || *exists > 1 || *pathUnits > kRecoveryPathUnitLimit
        || *scriptBytes > kScriptByteLimit)
        return std::nullopt;
    std::optional<qint64> changedNs = 0;
    std::optional<QByteArrayView> digest = QByteArrayView();
    if (*version >= 2) {
        changedNs = reader.number<qint64>();
        const std::optional<quint8> digestBytes = reader.number<quint8>();
        if (!digestBytes || *digestBytes > kDigestByteLimit)
            return std::nullopt;
        digest = reader.bytes(*digestBytes);
    }
    const std::optional<QByteArrayView> path = reader.bytes(2 * qsizetype(*pathUnits));
    const std::optional<QByteArrayView> bytes = reader.bytes(*scriptBytes);
    if (!changedNs || !digest || !path || !bytes || reader.position() != sealed.size())
        return std::nullopt;

    RecoveryCopy copy;
    copy.stamp = {*exists == 1, *device, *inode, *size, *modifiedNs, *changedNs, digest->toByteArray()};
    copy.writtenNs = *writtenNs;
    copy.scriptPath.resize(*pathUnits);
    for (qsizetype unit = 0; unit < copy.scriptPath.size(); ++unit)
        copy.scriptPath[unit] = QChar(qFromLittleEndian<quint16>(path->data() + 2 * unit));
    copy.bytes = bytes->toByteArray();
    return copy;
}

} // namespace narumo
