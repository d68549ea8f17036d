// How an entry point hands its result back into the caller's buffer. Each
// function is one rule; every entry point names the rule it follows.
//
// A text of L bytes is written only when L < size, so that its terminating
// zero fits; nothing is ever written past size bytes.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

namespace frame {

// The value an entry point returns when it could not do its job at all,
// for example when the host runs a Qt application that cannot show widgets.
inline constexpr int kEntryPointFailure = -1;

// What a dialog produced: the composed text after OK, nothing after Cancel,
// or the failure to run the dialog at all.
class DialogResult {
public:
    DialogResult(std::nullopt_t) {}
    DialogResult(QByteArray text) : m_text(std::move(text)) {}
    static DialogResult failedToRun()
    {
        DialogResult result(std::nullopt);
        result.m_failed = true;
        return result;
    }

    bool failed() const { return m_failed; }
    // True after OK.
    bool has_value() const { return m_text.has_value(); }
    explicit operator bool() const { return has_value(); }
    const QByteArray &operator*() const { return *m_text; }
    const QByteArray *operator->() const { return &*m_text; }

private:
    std::optional<QByteArray> m_text;
    bool m_failed = false;
};

// After OK the text when 0 < L < size, otherwise the empty text; after
// Cancel the empty text. Returns L after OK, 0 after Cancel.
// The graphic dialogs and the lyric dialog follow it.
int handBackOrEmpty(char *buf, int size, const DialogResult &result);

// After OK the text when L < size, otherwise the buffer is left as it was;
// after Cancel the buffer is left as it was. The display-mode dialog.
int handBackOrKeep(char *buf, int size, const DialogResult &result);

// After OK the text when L < size, otherwise the buffer is left as it was;
// after Cancel the empty text. The display-wait and offset dialogs.
int handBackOrKeepEmptyOnCancel(char *buf, int size, const DialogResult &result);

// Each of the three rules above returns kEntryPointFailure and writes
// nothing when the dialog failed to run.

// A fixed text with no dialog: written when L < size, otherwise the buffer
// is left as it was. Returns L either way.
int handBackFixed(char *buf, int size, QByteArrayView text);

} // namespace frame
