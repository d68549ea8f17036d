// What the editor's tests share: recorded message boxes with given answers,
// file prompts that answer with given paths, and files in a temporary
// folder.
#pragma once

#include "file_prompt.h"
#include "message_box.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>

namespace narumo::testing {

// Records every message box and answers from a list (IDOK when empty).
class MessageRecorder {
public:
    MessageRecorder()
    {
        m_previous = frame::setMessageBoxHandler([this](const frame::MessageBoxRequest &request) {
            shown.append(request);
            const int answer = answers.isEmpty() ? frame::IDOK : answers.takeFirst();
            return answer == kEnter ? enterAnswer(request) : answer;
        });
    }
    // An answer that presses Enter: the box's default.
    static constexpr int kEnter = -1;
    static int enterAnswer(const frame::MessageBoxRequest &request)
    {
        if (request.defaultAnswer != 0)
            return request.defaultAnswer;
        return request.buttons == frame::MessageButtons::Ok ? frame::IDOK : frame::IDYES;
    }
    ~MessageRecorder() { frame::setMessageBoxHandler(m_previous); }

    QList<frame::MessageBoxRequest> shown;
    QList<int> answers;

private:
    frame::MessageBoxHandler m_previous;
};

// Answers Open and Save As with the paths given, in turn.
class FilePromptAnswers {
public:
    FilePromptAnswers()
    {
        m_previous = setFilePromptHandler([this](FilePromptKind kind, const QString &suggestedPath) {
            asked.append(kind);
            suggested.append(suggestedPath);
            return paths.isEmpty() ? QString() : paths.takeFirst();
        });
    }
    ~FilePromptAnswers() { setFilePromptHandler(m_previous); }

    QList<QString> paths;
    QList<FilePromptKind> asked;
    QList<QString> suggested; // the start folder or suggested path of each

private:
    FilePromptHandler m_previous;
};

inline QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Bytes no code page 932 decoder may tidy up: invalid single bytes, a
// second spelling of a duplicated character (0x87 0x90 ≒, 0xFA 0x5B ∵ and
// 0xED 0x40 纊 each have a twin elsewhere in the code page), LF-only lines, a lone CR, CR CR LF, a NUL, a tab
// and a lead byte at the very end.
inline QByteArray trickyScript()
{
    return QByteArray("@wmode(47)\r\n"
                      "\x82\xa0\x82\xa2\n"         // あい, LF only
                      "\x80\xa0\xfd\xfe\xff\r"    // invalid bytes, lone CR
                      "\x87\x90\xfa\x5b\xed\x40\r\r\n" // duplicate codes, CR CR LF
                      "tab\there\0nul\n"
                      "\x95\x5c\\path\r\n"
                      "end\x81",
                      58);
}

} // namespace narumo::testing
