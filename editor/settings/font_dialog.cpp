/*
 * Limits Qt's own font dialog to monospaced families. Qt gives no handle on that dialog's lists,
 * so the constructor finds them among its child widgets by what they hold. It then hides the
 * underline and strike-out box and the rows of proportional families. When the family changes, the
 * style closest to the remembered slant and weight is chosen; a click or activation on the style
 * list updates what is remembered.
 */
#include "font_dialog.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHash>
#include <QItemSelectionModel>
#include <QListView>
#include <functional>

namespace narumo {
namespace {

QString textAt(const QAbstractItemModel *model, int row)
{
    return model->data(model->index(row, 0)).toString();
}

// The dialog's three lists are told apart by what they hold: family names,
// the current family's style names, point sizes.
QListView *listHolding(const QList<QListView *> &lists, const std::function<bool(const QString &)> &test)
{
    // Only the first list whose first row passes the test is returned. A list with no model, or an
    // empty one, is skipped, and nullptr comes back when none passes.
    for (QListView *list : lists)
        if (list->model() && list->model()->rowCount() > 0 && test(textAt(list->model(), 0)))
            return list;
    return nullptr;
}

int weightDistance(const QFont &font, int weight) { return std::abs(font.weight() - weight); }

} // namespace

bool isMonospacedFamily(const QString &family)
{
    // Results are cached per family for the life of the process, since measuring every family each
    // time the list is refilled would be repeated work.
    static QHash<QString, bool> known;
    const auto found = known.constFind(family);
    if (found != known.cend())
        return *found;
    bool monospaced = QFontDatabase::isFixedPitch(family);
    // When the font database does not report fixed pitch, the family is measured instead. Every
    // sample character must have the same advance as '0' under qFuzzyCompare. The advance > 0
    // check turns a zero-width '0' into a no.
    if (!monospaced) {
        const QFontMetricsF metrics{QFont(family)};
        const qreal advance = metrics.horizontalAdvance(u'0');
        monospaced = advance > 0;
        for (QChar c : QStringView(u"iWlm .|_"))
            monospaced = monospaced && qFuzzyCompare(metrics.horizontalAdvance(c), advance);
    }
    known.insert(family, monospaced);
    return monospaced;
}

MonospacedFontDialog::MonospacedFontDialog(const QFont &initial, QWidget *parent)
    : QFontDialog(initial, parent), m_italic(initial.italic()), m_weight(initial.weight())
{
    // Finding the lists among the children needs Qt's own widgets, which a native dialog would not
    // have.
    setOption(QFontDialog::DontUseNativeDialog);
    for (QGroupBox *box : findChildren<QGroupBox *>()) {
        if (box->findChild<QCheckBox *>())
            box->hide(); // underline and strike-out are no display settings of a script
        else // the sample keeps room to show itself
            for (QWidget *sample : box->findChildren<QWidget *>())
                sample->setMinimumHeight(3 * fontMetrics().height());
    }
    const QList<QListView *> lists = findChildren<QListView *>();
    const QStringList families = QFontDatabase::families();
    // The style list is recognised by the initial family's style names, which it holds when the
    // dialog opens.
    m_familyList = listHolding(lists, [&](const QString &text) { return families.contains(text); });
    m_styleList = listHolding(lists, [&](const QString &text) {
        return QFontDatabase::styles(initial.family()).contains(text);
    });
    if (!m_familyList || !m_styleList)
        return; // a dialog built differently keeps Qt's behaviour

    hideProportionalFamilies();
    // The family list is filled anew when the writing system changes.
    connect(m_familyList->model(), &QAbstractItemModel::modelReset, this,
            &MonospacedFontDialog::hideProportionalFamilies);
    // Connected after Qt's own handlers, so these run once Qt has filled
    // the style list for the new family.
    connect(m_familyList->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &MonospacedFontDialog::keepStyleAfterFamilyChange);
    connect(m_styleList, &QAbstractItemView::clicked, this,
            &MonospacedFontDialog::rememberChosenStyle);
    connect(m_styleList, &QAbstractItemView::activated, this,
            &MonospacedFontDialog::rememberChosenStyle);
}

void MonospacedFontDialog::hideProportionalFamilies()
{
    const QAbstractItemModel *model = m_familyList->model();
    for (int row = 0; row < model->rowCount(); ++row)
        m_familyList->setRowHidden(row, !isMonospacedFamily(textAt(model, row)));
}

void MonospacedFontDialog::keepStyleAfterFamilyChange()
{
    const QModelIndex familyIndex = m_familyList->currentIndex();
    if (!familyIndex.isValid())
        return;
    const QString family = familyIndex.data().toString();
    const QAbstractItemModel *styles = m_styleList->model();
    int best = -1;
    int bestDistance = 0;
    for (int row = 0; row < styles->rowCount(); ++row) {
        // The size 12 is only there to build a font whose italic flag and weight can be read.
        const QFont candidate = QFontDatabase::font(family, textAt(styles, row), 12);
        // Styles of the other slant are skipped. If none is left, best stays -1 and the selection
        // Qt made stands.
        if (candidate.italic() != m_italic)
            continue;
        const int distance = weightDistance(candidate, m_weight);
        // The strict comparison keeps the earlier of two equally close rows. For example, with a
        // remembered weight of 400, candidates of 300 and 500 are both 100 away, so the first one
        // wins.
        if (best < 0 || distance < bestDistance) {
            best = row;
            bestDistance = distance;
        }
    }
    // The style is only moved when it differs, which avoids a needless change signal.
    if (best >= 0 && best != m_styleList->currentIndex().row())
        m_styleList->setCurrentIndex(styles->index(best, 0));
}

void MonospacedFontDialog::rememberChosenStyle()
{
    // The font as the user has just picked it, so the next family switch aims for this slant and
    // weight.
    const QFont chosen = currentFont();
    m_italic = chosen.italic();
    m_weight = chosen.weight();
}

} // namespace narumo
