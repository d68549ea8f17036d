// Puts the caret and the view back where they were when a script was last
// closed, and notes where they are whenever a script is closed: replaced by
// another, emptied by New or Close, or closed with the window. Kept in the
// settings file (ScriptPositions), so that it holds across runs.
#pragma once

#include "script_positions.h"

#include <QObject>

class CNarumoDoc;
class QPlainTextEdit;

namespace narumo {

class Profile;

class ScriptPositionKeeper : public QObject {
    Q_OBJECT
public:
    ScriptPositionKeeper(Profile &profile, CNarumoDoc *document, QPlainTextEdit *view, QObject *parent = nullptr);

private:
    void Remember();
    void Restore(const QString &path);

    ScriptPositions m_positions;
    CNarumoDoc *m_document;
    QPlainTextEdit *m_view;
};

} // namespace narumo
