// The base of every command dialog: a parentless dialog run modally in a
// loop of its own, so that the host's other windows stay usable while it is
// open, with member/control exchange and the OK/Cancel protocol. A dialog
// given a parent (one that a command dialog opens) is modal to it alone.
#pragma once

#include "data_exchange.h"
#include "message_box.h"

#include <QDialog>

namespace frame {

class CDialog : public QDialog {
    Q_OBJECT
public:
    explicit CDialog(QWidget *parent = nullptr);

    // Starts the dialog (OnInitDialog), shows it and waits until it has
    // ended. Returns IDOK or IDCANCEL. Enter presses the default button;
    // Esc, the close box and the cancel button end it with IDCANCEL.
    int DoModal();

    // Controls into members (true) or members into controls (false).
    bool UpdateData(bool saveAndValidate = true);

    // Ends the dialog with IDOK or IDCANCEL.
    void EndDialog(int result);

    // The button boxes of the layouts end up here.
    void accept() override { OnOK(); }
    void reject() override { OnCancel(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

    virtual void DoDataExchange(DataExchange &dx);
    // The base copies the members into the controls; overrides call it first.
    virtual bool OnInitDialog();
    // The base copies the controls into the members and ends with IDOK.
    virtual void OnOK();
    virtual void OnCancel();

private:
    // What a desktop dialog does as it opens: lists that show every item
    // whole, a frame of fixed size, placed over the window the user worked
    // in, the text of the first focused edit selected so that typing
    // replaces it.
    void fixSizeAtLayout();
    void fitListsToTheirItems();
    void centreOverActiveWindow(QWidget *activeWindow);
    void watchFirstFocus();
    void startListsWithoutCurrentItem();

    int m_result = IDCANCEL;
    bool m_ended = false;
    bool m_firstFocusPending = false;
};

} // namespace frame
