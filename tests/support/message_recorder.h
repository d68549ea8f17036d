// Records every message box instead of showing it, for the length of a
// scope. A message with only OK is answered OK; a question takes the next
// of the answers given, and No once they have run out.
#pragma once

#include "message_box.h"

#include <QList>
#include <QStringList>

class MessageRecorder {
public:
    explicit MessageRecorder(QList<int> answers = {})
        : m_answers(std::move(answers)),
          m_previous(frame::setMessageBoxHandler([this](const frame::MessageBoxRequest &request) {
              m_requests.append(request);
              if (request.buttons == frame::MessageButtons::Ok)
                  return frame::IDOK;
              return m_answers.isEmpty() ? frame::IDNO : m_answers.takeFirst();
          }))
    {
    }
    ~MessageRecorder() { frame::setMessageBoxHandler(std::move(m_previous)); }
    MessageRecorder(const MessageRecorder &) = delete;
    MessageRecorder &operator=(const MessageRecorder &) = delete;

    const QList<frame::MessageBoxRequest> &requests() const { return m_requests; }
    QStringList texts() const
    {
        QStringList texts;
        for (const frame::MessageBoxRequest &request : m_requests)
            texts.append(request.text);
        return texts;
    }
    QStringList captions() const
    {
        QStringList captions;
        for (const frame::MessageBoxRequest &request : m_requests)
            captions.append(request.caption);
        return captions;
    }
    void clear() { m_requests.clear(); }

private:
    QList<int> m_answers;
    frame::MessageBoxHandler m_previous;
    QList<frame::MessageBoxRequest> m_requests;
};
