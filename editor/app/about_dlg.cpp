#include "about_dlg.h"

#include "toolbar_icons.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("Narumoのﾊﾞｰｼﾞｮﾝ情報");
const QString kCreditTitle = QStringLiteral("Narumo Version 1.0");
const QString kCreditSubject = QStringLiteral("WRD ｽｸﾘﾌﾟﾄ ｴﾃﾞｨﾀ");
constexpr int kIconSize = 32;

} // namespace

const QString CAboutDlg::kWebAddress = QStringLiteral("https://narumo.example.org/");

CAboutDlg::CAboutDlg(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(kCaption);
    auto *icon = new QLabel;
    icon->setPixmap(narumo::icons::program().pixmap(kIconSize, kIconSize));

    auto *credits = new QVBoxLayout;
    credits->addWidget(new QLabel(kCreditTitle), 0, Qt::AlignHCenter);
    credits->addWidget(new QLabel(kCreditSubject), 0, Qt::AlignHCenter);

    m_address = new QLineEdit;
    m_address->setReadOnly(true);
    m_address->setAlignment(Qt::AlignCenter);
    m_address->setObjectName(QStringLiteral("webAddress"));
    m_address->setMinimumWidth(m_address->fontMetrics().horizontalAdvance(kWebAddress + QStringLiteral("    ")));

    auto *ok = new QPushButton(QStringLiteral("OK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *grid = new QGridLayout(this);
    grid->addWidget(icon, 0, 0, Qt::AlignTop);
    grid->addLayout(credits, 0, 1);
    grid->addWidget(m_address, 1, 0, 1, 2);
    grid->addWidget(ok, 2, 0, 1, 2, Qt::AlignHCenter);
    setFixedSize(sizeHint());
}

void CAboutDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_address->setText(kWebAddress);
    m_address->setFocus();
    m_address->selectAll();
}
