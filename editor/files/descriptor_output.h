// Standard output (or any descriptor) as a device that remembers why a
// write failed: a full disk or /dev/full behind `>` must end a command in
// a failure, and the cause is told in the user's words, which needs the
// system's error number that QFile does not hand back.
#pragma once

#include <QIODevice>
#include <QString>
#include <optional>

class QTextStream;

namespace narumo {

class DescriptorOutput : public QIODevice {
public:
    // Opened for writing; the descriptor stays open when the device goes.
    explicit DescriptorOutput(int fd);

    // The error of the first write that failed, or 0.
    int systemError() const { return m_systemError; }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override;

private:
    int m_fd;
    int m_systemError = 0;
};

// Flushes the stream and says why what was written to it did not all
// arrive (in Japanese), or nothing when it did.
std::optional<QString> streamWriteFailure(QTextStream &stream);

} // namespace narumo
