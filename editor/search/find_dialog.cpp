/*
 * Builds the find dialog and hands its state out through getters that the search code reads at the
 * moment findNext is emitted. The dialog searches nothing itself: its button only re-emits as the
 * findNext signal, and cancel closes it through reject. The button is enabled only while there is
 * text to look for.
 */
#include "find_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace narumo {

FindDialog::FindDialog(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("検索"));
    m_text = new QLineEdit;
    m_text->setObjectName(QStringLiteral("searchText"));
    auto *label = new QLabel(QStringLiteral("検索する文字列(&N):"));
    // The buddy makes the label's &N mnemonic move the focus to the text field.
    label->setBuddy(m_text);
    m_wholeWord = new QCheckBox(QStringLiteral("単語単位で探す(&W)"));
    m_matchCase = new QCheckBox(QStringLiteral("大文字と小文字を区別する(&C)"));
    m_up = new QRadioButton(QStringLiteral("上へ(&U)"));
    m_down = new QRadioButton(QStringLiteral("下へ(&D)"));
    // The radio buttons become children of the direction group box, which makes them exclusive;
    // down is the starting choice.
    m_down->setChecked(true);
    m_findNext = new QPushButton(QStringLiteral("次を検索(&F)"));
    // As the default button it is pressed by Enter in the text field, so Enter runs the next
    // search.
    m_findNext->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"));

    auto *direction = new QGroupBox(QStringLiteral("検索する方向"));
    auto *directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(m_up);
    directionLayout->addWidget(m_down);

    auto *options = new QVBoxLayout;
    options->addWidget(m_wholeWord);
    options->addWidget(m_matchCase);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_findNext);
    buttons->addWidget(cancel);
    buttons->addStretch();

    auto *grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(m_text, 0, 1);
    grid->addLayout(options, 1, 0);
    grid->addWidget(direction, 1, 1);
    // The button column spans both grid rows in column 2.
    grid->addLayout(buttons, 0, 2, 2, 1);

    connect(m_text, &QLineEdit::textChanged, this, &FindDialog::updateFindButton);
    connect(m_findNext, &QPushButton::clicked, this, &FindDialog::findNext);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Run once here so the button starts disabled while the field is empty.
    updateFindButton();
}

void FindDialog::setSearchText(const QString &text)
{
    m_text->setText(text);
    // Selecting all lets the next keystroke replace the preset text.
    m_text->selectAll();
}

QString FindDialog::searchText() const { return m_text->text(); }
bool FindDialog::wholeWord() const { return m_wholeWord->isChecked(); }
bool FindDialog::matchCase() const { return m_matchCase->isChecked(); }
bool FindDialog::searchDown() const { return m_down->isChecked(); }

void FindDialog::updateFindButton()
{
    // An empty search text has nothing to find, so the button stays disabled until something is
    // typed.
    m_findNext->setEnabled(!m_text->text().isEmpty());
}

} // namespace narumo
