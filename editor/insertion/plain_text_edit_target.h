// ScriptEditTarget over a QPlainTextEdit whose blocks are the script's lines.
#pragma once

#include "script_edit_target.h"

class QPlainTextEdit;

namespace narumo {

class PlainTextEditTarget : public ScriptEditTarget {
public:
    explicit PlainTextEditTarget(QPlainTextEdit &edit, QString documentPath = {});

    void setDocumentPath(const QString &path) { m_documentPath = path; }

    bool hasSelection() const override;
    int selectionStartLine() const override;
    QString lineText(int line) const override;
    std::optional<int> lineStart(int line) const override;
    int caretPosition() const override;
    void placeCaret(int position) override;
    // A block break stands for each line end of the text.
    void replaceSelection(const QString &text) override;
    QString documentPath() const override { return m_documentPath; }
    QWidget *messageOwner() const override;

private:
    QPlainTextEdit &m_edit;
    QString m_documentPath;
};

} // namespace narumo
