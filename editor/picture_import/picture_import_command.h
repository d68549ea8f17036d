// ﾌｧｲﾙ > 画像を MAG に変換...: the converter's dialog, then the offer to
// put the @mag line that shows the file written at the caret. While the
// dialog is open the document is held as during an Input command, so that
// the line lands in the script it was made for.
#pragma once

#include <QObject>
#include <QPoint>

class CNarumoDoc;
class CNarumoView;
class QAction;
class QWidget;

namespace narumo {

class PictureImportCommand : public QObject {
    Q_OBJECT
public:
    PictureImportCommand(QWidget *window, CNarumoView *view, CNarumoDoc *document);

    QAction *action() const { return m_action; }

private:
    void run();
    void offerLine(const QString &magPath, QPoint place);

    QWidget *m_window;
    CNarumoView *m_view;
    CNarumoDoc *m_document;
    QAction *m_action;
};

} // namespace narumo
