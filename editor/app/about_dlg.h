// The About box: the program's icon, two credit lines and the address of
// the program's documentation in a read-only edit, selected when the box
// opens so it can be copied.
#pragma once

#include <QDialog>

class QLineEdit;

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget *parent = nullptr);

    // The installed README beside the program, or the source tree's when
    // the program runs from its build; empty when neither is there.
    static QString DocumentationAddress();

    QLineEdit *AddressEdit() const { return m_address; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *m_address;
};
