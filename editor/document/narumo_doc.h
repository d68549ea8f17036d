// The script document: its path, its title and whether it was modified.
// The text itself lives in the view, which reads and writes it as raw
// bytes. The document remembers which file it read or last wrote, so that
// a change another program makes to it is noticed, and never overwritten
// without asking.
#pragma once

#include "file_stamp.h"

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
    // The window closes with the script in it.
    void OnCloseDocument();

    // Save (to the document's path, or to one asked for when it has none)
    // and Save As (always asks).
    bool DoFileSave();
    bool DoSaveAs();

    // Asks "%1 への変更を保存しますか?" when modified; Yes saves first.
    // False when the user cancels or the save fails.
    bool SaveModified();

    // Looks at the file on disk. A change since it was read or saved is
    // told once: without unsaved changes the user may reload it, with them
    // reload it or keep the text (the next save then asks before it
    // overwrites). A file that vanished is reported and the document
    // counts as modified, so that it is saved anew.
    void CheckFileOnDisk();
    // The file as it was when read or last saved; nothing for a new script.
    const narumo::FileStamp &FileStampOnDisk() const { return m_fileStamp; }

    // Takes over a script whose text was kept after a crash: it becomes the
    // document's text, bound to its path, modified; the stamp is the file
    // as the crashed editor had read it.
    void RestoreText(const QString &path, const QByteArray &bytes, const narumo::FileStamp &stamp);

signals:
    void titleChanged(const QString &title);
    // The script in the view is about to be left: another is read in, New
    // empties the view, or the window closes.
    void aboutToCloseScript();
    // The file at this absolute path was read into the view.
    void scriptOpened(const QString &path);
    // The path of a file opened or saved through the File menu.
    void recentFileUsed(const QString &path);
    // A save wrote the file in place and broke off: the file may be half
    // written and the document's text is the only whole copy.
    void saveBrokeOff();
    // A save is about to write the file in place: until it is forced to
    // the disk, a crash may leave the file torn.
    void inPlaceWriteStarting();

private:
    bool DoSave(const QString &path);
    // True when the file at the path may be written: it is the one that was
    // read or saved, or the user agreed to overwrite another program's
    // change.
    bool ConfirmOverwrite(const QString &path);
    void Reload();
    // The file on disk still holds what was read or last saved (see
    // fileIsAsRecorded); the stamp then follows its status.
    bool IsStillTheFileRead(const narumo::FileStamp &onDisk);

    CNarumoView *m_view;
    QString m_pathName;
    narumo::FileStamp m_fileStamp;
    // The last state of the file on disk that the user was told about.
    narumo::FileStamp m_toldStamp;
    bool m_checkingDisk = false;
};
