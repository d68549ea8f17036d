// Records every message box instead of showing it, for the length of a
// scope, and answers each question with the next of the answers given.
#pragma once

#include "message_box.h"

#include <QList>
#include <QStringList>

class MessageAnswers {
public:
    explicit MessageAnswers(QList<int> answers = {})
        : m_answers(std::move(answers)),
          m_previous(frame::setMessageBoxHandler([this](const frame::MessageBoxRequest &request) {
              m_requests.append(request);
              if (request.buttons == frame::MessageButtons::Ok || m_answers.isEmpty())
                  return request.buttons == frame::MessageButtons::Ok ? frame::IDOK : frame::IDNO;
              return m_answers.takeFirst();
          }))
    {
    }
    ~MessageAnswers() { frame::setMessageBoxHandler(std::move(m_previous)); }
    MessageAnswers(const MessageAnswers &) = delete;
    MessageAnswers &operator=(const MessageAnswers &) = delete;

    const QList<frame::MessageBoxRequest> &requests() const { return m_requests; }
    QStringList texts() const
    {
        QStringList texts;
        for (const frame::MessageBoxRequest &request : m_requests)
            texts.append(request.text);
        return texts;
    }
    void clear() { m_requests.clear(); }

private:
    QList<int> m_answers;
    frame::MessageBoxHandler m_previous;
    QList<frame::MessageBoxRequest> m_requests;
};
