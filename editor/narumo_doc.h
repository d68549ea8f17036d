// The script document: its path, its title and whether it was modified.
// The text itself lives in the view, which reads and writes it as raw
// bytes.
#pragma once

#include <QObject>
#include <QString>

class CNarumoView;

class CNarumoDoc : public QObject {
    Q_OBJECT
public:
    explicit CNarumoDoc(CNarumoView *view, QObject *parent = nullptr);

    CNarumoView *GetView() const { return m_view; }
    QString GetPathName() const { return m_pathName; }
    // The file name, or "無題" for a document without one.
    QString GetTitle() const;
    bool IsModified() const;
    void SetModifiedFlag(bool modified = true);

    enum class AddToRecentFiles { Yes, No };
    void SetPathName(const QString &path, AddToRecentFiles add = AddToRecentFiles::Yes);

    // An empty, untitled, unmodified document.
    bool OnNewDocument();
    // Reads the file into the view. On failure the message is shown and
    // the document stays exactly as it was: text, path, title and flag.
    bool OnOpenDocument(const QString &path);
    // Writes the text to the path; on failure shows why and changes nothing.
    bool OnSaveDocument(const QString &path);

    // Save (to the document's path, or to one asked for when it has none)
    // and Save As (always asks).
    bool DoFileSave();
    bool DoSaveAs();

    // Asks "%1 への変更を保存しますか?" when modified; Yes saves first.
    // False when the user cancels or the save fails.
    bool SaveModified();

signals:
    void titleChanged(const QString &title);
    // The path of a file opened or saved through the File menu.
    void recentFileUsed(const QString &path);

private:
    bool DoSave(const QString &path);

    CNarumoView *m_view;
    QString m_pathName;
};
