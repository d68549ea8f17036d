/*
 * Builds the replace dialog and passes each button press on as a signal (findNext, replaceNext,
 * replaceAll). The search code then reads the fields through the getters. The three search buttons
 * are enabled only while the search text is not empty; cancel closes the dialog through reject.
 */
#include "replace_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace narumo {

// The widgets are created without a parent; adding them to the grid makes this dialog their parent
// and owner.
ReplaceDialog::ReplaceDialog(QWidget *parent)
    : QDialog(parent)
    , m_search(new QLineEdit)
    , m_replacement(new QLineEdit)
    , m_wholeWord(new QCheckBox(QStringLiteral("単語単位で探す(&W)")))
    , m_matchCase(new QCheckBox(QStringLiteral("大文字と小文字を区別する(&C)")))
    , m_findNext(new QPushButton(QStringLiteral("次を検索(&F)")))
    , m_replaceNext(new QPushButton(QStringLiteral("置換して次に(&R)")))
    , m_replaceAll(new QPushButton(QStringLiteral("すべて置換(&A)")))
{
    setWindowTitle(QStringLiteral("置換"));
    m_search->setObjectName(QStringLiteral("searchText"));
    m_replacement->setObjectName(QStringLiteral("replacementText"));
    auto *searchLabel = new QLabel(QStringLiteral("検索する文字列(&N):"));
    searchLabel->setBuddy(m_search);
    auto *replacementLabel = new QLabel(QStringLiteral("置換後の文字列(&P):"));
    replacementLabel->setBuddy(m_replacement);
    // Find is the default, so Enter in a field only finds. It never replaces text by accident.
    m_findNext->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"));

    auto *buttons = new QVBoxLayout;
    // The list order is the top-to-bottom order of the button column.
    for (QPushButton *button : {m_findNext, m_replaceNext, m_replaceAll, cancel})
        buttons->addWidget(button);
    buttons->addStretch();

    auto *grid = new QGridLayout(this);
    grid->addWidget(searchLabel, 0, 0);
    grid->addWidget(m_search, 0, 1);
    grid->addWidget(replacementLabel, 1, 0);
    grid->addWidget(m_replacement, 1, 1);
    grid->addWidget(m_wholeWord, 2, 0, 1, 2);
    grid->addWidget(m_matchCase, 3, 0, 1, 2);
    // Row 4 is empty and takes the extra height, which keeps the fields at the top. The button
    // column spans rows 0 to 4.
    grid->setRowStretch(4, 1);
    grid->addLayout(buttons, 0, 2, 5, 1);

    connect(m_search, &QLineEdit::textChanged, this, &ReplaceDialog::updateButtons);
    connect(m_findNext, &QPushButton::clicked, this, &ReplaceDialog::findNext);
    connect(m_replaceNext, &QPushButton::clicked, this, &ReplaceDialog::replaceNext);
    connect(m_replaceAll, &QPushButton::clicked, this, &ReplaceDialog::replaceAll);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    updateButtons();
}

void ReplaceDialog::setSearchText(const QString &text)
{
    m_search->setText(text);
    m_search->selectAll();
    // Unlike the find dialog, the focus is moved here as well, so the search field is ready for
    // typing when the dialog comes up.
    m_search->setFocus();
}

QString ReplaceDialog::searchText() const { return m_search->text(); }
QString ReplaceDialog::replacementText() const { return m_replacement->text(); }
bool ReplaceDialog::wholeWord() const { return m_wholeWord->isChecked(); }
bool ReplaceDialog::matchCase() const { return m_matchCase->isChecked(); }

void ReplaceDialog::updateButtons()
{
    const bool searching = !m_search->text().isEmpty();
    // Cancel is left out of the loop and stays usable while the search text is empty.
    for (QPushButton *button : {m_findNext, m_replaceNext, m_replaceAll})
        button->setEnabled(searching);
}

} // namespace narumo
