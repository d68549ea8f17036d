// The view's font as the user picks it and the tab stops that follow it.
#include "font_dialog.h"
#include "font_settings.h"
#include "narumo_view.h"
#include "profile.h"

#include <QAbstractItemModel>
#include <QFontDatabase>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

using namespace narumo;

namespace {

// The dialog's family list is taken to be the first non-empty list view whose first row is an
// installed family name. Returns null when no list matches.
QListView *familyList(QFontDialog &dialog)
{
    const QStringList families = QFontDatabase::families();
    for (QListView *list : dialog.findChildren<QListView *>())
        if (list->model()->rowCount() > 0 && families.contains(list->model()->index(0, 0).data().toString()))
            return list;
    return nullptr;
}

// Rows the dialog hid are filtered out, so only the visible ones count as offered.
QStringList shownFamilies(QListView *list)
{
    QStringList shown;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        if (!list->isRowHidden(row))
            shown << list->model()->index(row, 0).data().toString();
    return shown;
}

} // namespace

class FontAndTabsTest : public QObject {
    Q_OBJECT
private slots:
    // Every visible family must pass isMonospacedFamily, two known proportional families must be
    // absent, and the CJK mono family must be offered whenever it is installed.
    void theFontDialogOffersMonospacedFamiliesOnly()
    {
        MonospacedFontDialog dialog(QFont(fixedPitchFallbackFamily(), 14), nullptr);
        QListView *list = familyList(dialog);
        QVERIFY(list);
        const QStringList shown = shownFamilies(list);
        QVERIFY(!shown.isEmpty());
        for (const QString &family : shown)
            QVERIFY2(isMonospacedFamily(family), qPrintable(family));
        for (const QString &proportional : {QString("DejaVu Sans"), QString("Noto Sans CJK JP")})
            QVERIFY2(!shown.contains(proportional), qPrintable(proportional));
        // Japanese faces whose kana are twice as wide as their letters count.
        if (QFontDatabase::families().contains("Noto Sans Mono CJK JP"))
            QVERIFY(shown.contains("Noto Sans Mono CJK JP"));
    }

    void anotherFamilyKeepsTheUprightStyle()
    {
        if (!QFontDatabase::families().contains("DejaVu Sans Mono"))
            QSKIP("DejaVu Sans Mono is not installed");
        // The start font is forced upright and of normal weight, so that after changing the family
        // the test can check the style was kept.
        QFont start(fixedPitchFallbackFamily(), 14);
        start.setItalic(false);
        start.setWeight(QFont::Normal);
        MonospacedFontDialog dialog(start, nullptr);
        QListView *list = familyList(dialog);
        QVERIFY(list);
        const QModelIndexList found = list->model()->match(list->model()->index(0, 0), Qt::DisplayRole,
                                                           "DejaVu Sans Mono", 1, Qt::MatchExactly);
        QVERIFY(!found.isEmpty());
        // Selecting the row as a user would; the current font must then have the new family,
        // italic still off and weight still normal.
        list->setCurrentIndex(found.first());
        QCOMPARE(dialog.currentFont().family(), QString("DejaVu Sans Mono"));
        QVERIFY(!dialog.currentFont().italic());
        QCOMPARE(dialog.currentFont().weight(), QFont::Normal);
    }

    void aTabAfterOneLetterEndsAtColumnEight()
    {
        QTemporaryDir dir;
        Profile profile(dir.filePath("Narumo.ini"));
        CNarumoView view(profile);
        view.resize(600, 300);
        view.show();
        // cursorRect needs a laid-out, shown widget, so the test waits for exposure before
        // measuring.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.SetScriptBytes("a\tb\r\n01234567b");
        QTextCursor tabbed = view.textCursor();
        tabbed.setPosition(2); // before "b" behind the tab
        QTextCursor counted = view.textCursor();
        // Block 1 is "01234567b", so its start plus 8 is before its "b", at column 8. The two x
        // positions match only if the tab after one letter ends at column 8.
        counted.setPosition(view.document()->findBlockByNumber(1).position() + 8);
        QCOMPARE(view.cursorRect(tabbed).x(), view.cursorRect(counted).x());
    }
};

QTEST_MAIN(FontAndTabsTest)
#include "font_and_tabs_test.moc"
