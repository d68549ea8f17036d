// Running a piece of a test in a child process: the child may change who it
// is or what it sees (another user, a resource limit) without touching the
// test's own process.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace narumo::testing {

// Runs the body in a child process and hands back the text it returned.
inline QString inChild(const std::function<QString()> &body)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return QStringLiteral("no pipe");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        const QByteArray answer = body().toUtf8();
        (void)!::write(pipeEnds[1], answer.constData(), size_t(answer.size()));
        _exit(0);
    }
    ::close(pipeEnds[1]);
    QByteArray answer;
    char buffer[4096];
    for (ssize_t count; (count = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, count);
    ::close(pipeEnds[0]);
    ::waitpid(child, nullptr, 0);
    return QString::fromUtf8(answer);
}

} // namespace narumo::testing
