// The program as a user starts it: on one script in a scratch folder, with
// its settings file beside it and its message boxes recorded. It is taken
// down unmodified, so that no save question waits, and may be started
// again on the same settings file.
#pragma once

#include "editor_test_support.h"

#include "main_frame.h"
#include "narumo_app.h"
#include "narumo_doc.h"
#include "narumo_view.h"
#include "playback_controller.h"
#include "script_problems.h"

#include <QTest>

#include <memory>

namespace narumo::testing {

class EditorSession {
public:
    explicit EditorSession(const QByteArray &script) : m_path(writeFile(m_dir, "song.wrd", script)) {}
    ~EditorSession() { stop(); }

    // Starts the program as main() does, up to its event loop: what is
    // done then is done before any event is handled (what another thread
    // reads has not come in). False when it did not start.
    [[nodiscard]] bool launch()
    {
        m_app = std::make_unique<CNarumoApp>(m_dir.filePath("Narumo"));
        return m_app->InitInstance({m_path});
    }

    // False when the program did not start or its window did not show.
    [[nodiscard]] bool start()
    {
        if (!launch() || !QTest::qWaitForWindowExposed(frame()))
            return false;
        view()->setFocus();
        // The script is read on another thread as it opens; the tests look
        // at the editor once its reading is in and the view has shown it.
        if (!QTest::qWaitFor([this] { return !view()->Problems()->isLoading(); }))
            return false;
        // So is the song beside it.
        if (!QTest::qWaitFor([this] { return !frame()->Playback()->isReadingSong(); }))
            return false;
        QCoreApplication::processEvents();
        return true;
    }

    void stop()
    {
        if (m_app && frame())
            frame()->GetActiveDocument()->SetModifiedFlag(false);
        m_app.reset();
    }

    CMainFrame *frame() const { return m_app->GetMainFrame(); }
    CNarumoView *view() const { return frame()->GetActiveView(); }
    const QString &scriptPath() const { return m_path; }
    QString settingsPath() const { return m_dir.filePath("Narumo.ini"); }
    QByteArray settings() const { return readFile(settingsPath()); }
    Profile &profile() { return m_app->GetProfile(); }
    MessageRecorder &messages() { return m_messages; }

private:
    QTemporaryDir m_dir;
    MessageRecorder m_messages;
    QString m_path;
    std::unique_ptr<CNarumoApp> m_app;
};

} // namespace narumo::testing
