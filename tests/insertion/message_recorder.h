// Records every message box instead of showing it, for the length of a
// scope.
#pragma once

#include "message_box.h"

#include <QList>

// Copying is deleted because the installed handler captures this, so a copy would leave the
// handler pointing at the original object.
class MessageRecorder {
public:
    // Installs the recording handler and keeps the handler it displaced. Each request is appended
    // and answered with IDOK, so the code under test always takes its OK path.
    MessageRecorder()
        : m_previous(frame::setMessageBoxHandler([this](const frame::MessageBoxRequest &request) {
              m_requests.append(request);
              return frame::IDOK;
          }))
    {
    }
    // Restores the displaced handler, so message boxes behave as before once the scope ends.
    ~MessageRecorder() { frame::setMessageBoxHandler(std::move(m_previous)); }
    MessageRecorder(const MessageRecorder &) = delete;
    MessageRecorder &operator=(const MessageRecorder &) = delete;

    const QList<frame::MessageBoxRequest> &requests() const { return m_requests; }
    void clear() { m_requests.clear(); }
    QStringList texts() const
    {
        QStringList texts;
        for (const auto &request : m_requests)
            texts.append(request.text);
        return texts;
    }

private:
    frame::MessageBoxHandler m_previous;
    QList<frame::MessageBoxRequest> m_requests;
};
