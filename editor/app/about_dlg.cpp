/*
 * Builds the About box: the program icon and two centred credit lines in the top row, the
 * documentation address in a read-only edit across both columns, and a default OK button below.
 * DocumentationAddress() looks for the README beside the installed program first, then in the
 * source tree, and gives a file URL for the first one found. The box fixes its size at the larger
 * of its layout's hint and the caption's width. Each time it is shown it focuses the address and
 * selects all of it, so it can be copied at once.
 */
#include "about_dlg.h"

#include "toolbar_icons.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("Narumoのﾊﾞｰｼﾞｮﾝ情報");
const QString kCreditTitle = QStringLiteral("Narumo Version 1.0");
const QString kCreditSubject = QStringLiteral("WRD ｽｸﾘﾌﾟﾄ ｴﾃﾞｨﾀ");
constexpr int kIconSize = 32;
// Room beside the caption for the window's icon and its buttons.
constexpr int kCaptionDecorations = 140;
// A long address scrolls in its edit rather than widening the box.
constexpr int kWidestAddress = 480;

} // namespace

QString CAboutDlg::DocumentationAddress()
{
    const QDir program(QCoreApplication::applicationDirPath());
    // The installed copy comes first. Its path is the program's directory joined with the relative
    // folder that the macro expands to as a string literal.
    for (const QString &readme : {program.filePath(QStringLiteral(NARUMO_DOC_DIR_FROM_PROGRAM "/README.md")),
                                  QStringLiteral(NARUMO_SOURCE_README)}) {
        // isFile() is false for a directory and for a missing path, so only a real file is turned
        // into an address.
        if (QFileInfo(readme).isFile())
            return QUrl::fromLocalFile(QDir::cleanPath(readme)).toString();
    }
    // With neither file there, the edit stays empty.
    return {};
}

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
    m_address->setText(DocumentationAddress());
    // Keeps the start of a long address in sight instead of its end.
    m_address->setCursorPosition(0);
    // Adds four spaces of room to the text's width but never goes past kWidestAddress; an address
    // 600 pixels wide gets a 480-pixel edit and scrolls.
    m_address->setMinimumWidth(std::min(kWidestAddress, m_address->fontMetrics().horizontalAdvance(
                                                            m_address->text() + QStringLiteral("    "))));

    auto *ok = new QPushButton(QStringLiteral("OK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *grid = new QGridLayout(this);
    grid->addWidget(icon, 0, 0, Qt::AlignTop);
    grid->addLayout(credits, 0, 1);
    grid->addWidget(m_address, 1, 0, 1, 2);
    grid->addWidget(ok, 2, 0, 1, 2, Qt::AlignHCenter);
    // Wide enough that the window system shows the whole caption.
    const int captionWidth = fontMetrics().horizontalAdvance(kCaption) + kCaptionDecorations;
    // expandedTo() keeps the larger of each dimension, so the 0 height leaves the hint's height as
    // it is.
    setFixedSize(sizeHint().expandedTo(QSize(captionWidth, 0)));
}

void CAboutDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_address->setFocus();
    m_address->selectAll();
}
