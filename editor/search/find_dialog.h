// The find dialog of the edit view: search text, whole word, match case
// and direction. It stays open beside the text; each "次を検索" finds the
// next match.
#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace narumo {

class FindDialog : public QDialog {
    Q_OBJECT
public:
    explicit FindDialog(QWidget *parent = nullptr);

    void setSearchText(const QString &text);
    QString searchText() const;
    bool wholeWord() const;
    bool matchCase() const;
    bool searchDown() const;

signals:
    void findNext();

private:
    void updateFindButton();

    QLineEdit *m_text;
    QCheckBox *m_wholeWord;
    QCheckBox *m_matchCase;
    QRadioButton *m_up;
    QRadioButton *m_down;
    QPushButton *m_findNext;
};

} // namespace narumo
