#include "descriptor_output.h"

#include "file_error_text.h"
#include "file_writing_internal.h"

#include <QTextStream>

#include <cerrno>

namespace narumo {

DescriptorOutput::DescriptorOutput(int fd) : m_fd(fd)
{
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 DescriptorOutput::writeData(const char *data, qint64 size)
{
    // Once a write failed, what follows would arrive with a gap before it.
    if (m_systemError)
        return -1;
    if (const int error = file_writing::writeAll(m_fd, QByteArrayView(data, size), false)) {
        m_systemError = error;
        // The descriptor's own file, which tells a full disk from one out
        // of inodes.
        setErrorString(describeFileError(error, QStringLiteral("/proc/self/fd/%1").arg(m_fd)));
        return -1;
    }
    return size;
}

std::optional<QString> streamWriteFailure(QTextStream &stream)
{
    stream.flush();
    const auto *output = dynamic_cast<const DescriptorOutput *>(stream.device());
    if (output && output->systemError())
        return output->errorString();
    if (stream.status() != QTextStream::Ok)
        return describeFileError(EIO, QString());
    return std::nullopt;
}

} // namespace narumo
