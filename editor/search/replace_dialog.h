// The replace dialog of the edit view: search text, replacement, whole
// word and match case. Like the find dialog it stays open beside the text:
// "次を検索" selects the next match, "置換して次に" replaces the selected
// match and selects the next one, "すべて置換" replaces every match at
// once.
#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace narumo {

class ReplaceDialog : public QDialog {
    Q_OBJECT
public:
    explicit ReplaceDialog(QWidget *parent = nullptr);

    void setSearchText(const QString &text);
    QString searchText() const;
    QString replacementText() const;
    bool wholeWord() const;
    bool matchCase() const;

signals:
    void findNext();
    void replaceNext();
    void replaceAll();

private:
    void updateButtons();

    QLineEdit *m_search;
    QLineEdit *m_replacement;
    QCheckBox *m_wholeWord;
    QCheckBox *m_matchCase;
    QPushButton *m_findNext;
    QPushButton *m_replaceNext;
    QPushButton *m_replaceAll;
};

} // namespace narumo
