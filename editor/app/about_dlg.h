// The About box: the program's icon, two credit lines and the web address
// in a read-only edit, selected when the box opens so it can be copied.
#pragma once

#include <QDialog>

class QLineEdit;

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget *parent = nullptr);

    static const QString kWebAddress;

    QLineEdit *AddressEdit() const { return m_address; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *m_address;
};
