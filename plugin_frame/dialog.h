// The base of every command dialog: a parentless dialog run modally in a
// loop of its own, so that the host's other windows stay usable while it is
// open, with member/control exchange and the OK/Cancel protocol.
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
    virtual void DoDataExchange(DataExchange &dx);
    // The base copies the members into the controls; overrides call it first.
    virtual bool OnInitDialog();
    // The base copies the controls into the members and ends with IDOK.
    virtual void OnOK();
    virtual void OnCancel();

private:
    int m_result = IDCANCEL;
    bool m_ended = false;
};

} // namespace frame
