#include "dialog.h"

#include <QEventLoop>

namespace frame {

CDialog::CDialog(QWidget *parent) : QDialog(parent)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

int CDialog::DoModal()
{
    m_ended = false;
    m_result = IDCANCEL;
    OnInitDialog();
    if (!m_ended) {
        // QDialog::exec() would block every other window of the process;
        // the host's windows must keep working while a command dialog is open.
        setWindowModality(Qt::NonModal);
        QEventLoop loop;
        connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
        show();
        raise();
        activateWindow();
        loop.exec(QEventLoop::DialogExec);
    }
    hide();
    return m_result;
}

bool CDialog::UpdateData(bool saveAndValidate)
{
    DataExchange dx(saveAndValidate);
    DoDataExchange(dx);
    return true;
}

void CDialog::EndDialog(int result)
{
    m_result = result;
    m_ended = true;
    done(result == IDOK ? QDialog::Accepted : QDialog::Rejected);
}

void CDialog::DoDataExchange(DataExchange &) {}

bool CDialog::OnInitDialog()
{
    UpdateData(false);
    return true;
}

void CDialog::OnOK()
{
    UpdateData(true);
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

} // namespace frame
