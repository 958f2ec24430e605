/*
 * Drives the upper half of the Programs page. It changes the library grid's row visibility,
 * selection, order and scroll, fills the step buffer from ProgramLibrary by program number, and
 * keeps the two jump lists on the same item. The upper- and lower-cased texts of each row are
 * cached and rebuilt lazily; any grid signal marks them stale unless m_ownChange shows the browser
 * itself only showed, hid or reordered rows. m_filterGuard keeps the text filter and the
 * association list from clearing each other in a loop, and m_settingLists keeps the browser's own
 * list changes from being taken as a user's jump.
 */
#include "library/ProgramBrowser.h"

#include "channel/FrequencyStep.h"
#include "controls/ButtonModel.h"
#include "controls/ComboBoxModel.h"
#include "controls/EditModel.h"
#include "controls/GridModel.h"
#include "controls/GridRowOrder.h"
#include "controls/LedModel.h"
#include "library/GridUpdate.h"
#include "library/ProgramLibrary.h"
#include "library/ProgramRecord.h"
#include "platform/Numbers.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <numeric>

namespace {

// Upper-cases a to z only; every other character stays as it is.
QString asciiUpper(const QString& text)
{
    // Letters outside a to z are left alone, so "straße" becomes "STRAßE".
    QString out = text;
    for (QChar& c : out)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    return out;
}

} // namespace

ProgramBrowser::ProgramBrowser(BrowserControls controls, ProgramLibrary& library, QObject* parent)
    : QObject(parent), m_c(controls), m_library(library)
{
    m_c.associations.setItems(associationItems());
    // Connected to reset, row and cell changes, so any grid change the browser did not make itself
    // marks the cached texts stale.
    const auto dirty = [this] {
        if (!m_ownChange)
            m_textsDirty = true;
    };
    connect(&m_c.library, &GridModel::reset, this, dirty);
    connect(&m_c.library, &GridModel::rowsChanged, this, dirty);
    connect(&m_c.library, &GridModel::cellChanged, this, dirty);
}

const QStringList& ProgramBrowser::associationItems()
{
    static const QStringList items =
        QStringLiteral(
            "Healing,Immunity,Infection,Detox,Poison,Body Fat,Body "
            "Water,Senses,Emotions,Tumour,Parasite,Bacteria,"
            "Fungus,Virus,Animals,Plants,Head/Brain,Hypothalamus,pituitary,Pineal,Eyes,Nose/Sinus,Ears,Mouth,"
            "Throat/Oesophagus,Larynx/Trachea,Thyroid,Parathyroid,Thymus,Spinal "
            "Cord,Neck/Shoulders,Arms/Hands,"
            "Breasts,Lungs,Heart/Veins/"
            "Arteries,Blood,Lymph,Liver,Gallbladder,Pancreas,Spleen,Adrenals,Kidneys,"
            "Abdomen,Stomach/Duodenum,Small intestine,Large "
            "intestine,Appendix,Ovaries,Uterus,Bladder,Prostate,"
            "Penis,Testes,Vagina,Rectum/Anus,Legs/Knees/Feet,Hair/Nails,Skin,Bones/Joints")
            .split(u',');
    return items;
}

const std::vector<ProgramBrowser::RowTexts>& ProgramBrowser::texts()
{
    const int rows = m_c.library.rowCount();
    // A row-count mismatch forces a rebuild as well, so the result always has one entry per grid
    // row and can be indexed by any row.
    if (m_textsDirty || static_cast<int>(m_texts.size()) != rows) {
        m_texts.clear();
        m_texts.reserve(static_cast<size_t>(rows));
        for (int r = 0; r < rows; ++r) {
            const QString name = m_c.library.cell(ProgramRecord::Name, r);
            const QString description = m_c.library.cell(ProgramRecord::Description, r);
            // The filter's copies upper-case only a to z, while the search's copies are fully
            // lower-cased, so each matches by its own rule.
            m_texts.push_back(
                {asciiUpper(name), asciiUpper(description), name.toLower(), description.toLower()});
        }
        m_textsDirty = false;
    }
    return m_texts;
}

void ProgramBrowser::choose(bool chosen)
{
    if (m_c.rowChosen)
        m_c.rowChosen(chosen);
}

int ProgramBrowser::listItemOf(const QString& no) const
{
    // The lists hold every program's number in file order; the number says which item.
    return static_cast<int>(m_c.numbers.items().indexOf(no));
}

void ProgramBrowser::setLists(int item)
{
    // m_settingLists is true only while the lists are set here, so jump ignores the changes this
    // raises; the rollback restores it on return.
    const QScopedValueRollback guard(m_settingLists, true);
    m_c.numbers.setIndex(item);
    m_c.names.setIndex(item);
}

void ProgramBrowser::showProgram()
{
    const int row = m_c.library.selectedRow();
    if (row < 0)
        return;
    const QString no = m_c.library.cell(ProgramRecord::No, row);
    setLists(listItemOf(no));

    std::vector<QStringList> steps;
    {
        const GridUpdate update(m_c.steps);
        m_c.steps.clearRows();
        steps = m_library.steps(no); // an error leaves the buffer empty
        for (const QStringList& s : steps)
            m_c.steps.addRow(s);
    }

    // Lit for more than two steps none of which is followed by a lower frequency; a
    // frequency that is no number is no order.
    bool ascending = steps.size() > 2;
    // For example, frequencies 10, 20, 20 light the LED; 10, 30, 20 do not; and two steps never
    // do. The loop also checks that the last step's frequency is a number.
    for (size_t i = 0; ascending && i < steps.size(); ++i) {
        const auto f = Numbers::toDouble(steps[i].value(FrequencyStep::Frequency));
        if (!f)
            ascending = false;
        else if (i + 1 < steps.size()) {
            const auto next = Numbers::toDouble(steps[i + 1].value(FrequencyStep::Frequency));
            ascending = next && *next >= *f;
        }
    }
    m_c.sortLed.setLit(ascending);
}

void ProgramBrowser::rowSelected()
{
    choose(true);
}

void ProgramBrowser::rowDeselected()
{
    choose(false);
}

void ProgramBrowser::showStep(const QStringList& step)
{
    const GridUpdate update(m_c.steps);
    m_c.steps.clearRows();
    m_c.steps.addRow(step);
}

void ProgramBrowser::sortedListOff()
{
    m_c.sortLed.setLit(false);
}

void ProgramBrowser::search(int column)
{
    // Clears the chosen-row state first; only a match selects a row again, through rowSelected.
    choose(false);
    const QString wanted = m_c.searchText.text().toLower();
    if (wanted.isEmpty())
        return;
    const std::vector<RowTexts>& t = texts();
    const bool byName = column == ProgramRecord::Name;
    const auto matches = [&](int r) {
        const RowTexts& row = t[static_cast<size_t>(r)];
        return m_c.library.rowVisible(r) && (byName ? row.nameLower : row.descriptionLower).contains(wanted);
    };
    const int rows = m_c.library.rowCount();
    int found = -1;
    // Starts one past the selected row and then wraps from 0. With index 5 selected among 8 rows,
    // it tries 6 and 7, then 0 to 7, so row 5 is found again only when no other visible row
    // matches.
    for (int r = m_c.library.selectedRow() + 1; r < rows && found < 0; ++r)
        if (matches(r))
            found = r;
    for (int r = 0; r < rows && found < 0; ++r)
        if (matches(r))
            found = r;
    if (found < 0)
        return;
    m_c.library.setSelectedRow(found);
    m_c.library.scrollTo(found);
    rowSelected(); // as a user's selection does
}

void ProgramBrowser::resetSearch()
{
    m_c.searchName.setEnabled(false);
    m_c.searchDescription.setEnabled(false);
    m_c.library.scrollTo(0);
}

void ProgramBrowser::filterChanged()
{
    choose(false);
    // m_filterGuard is set while the association is reset, so associationChanged returns at once
    // if that reset reaches it. applyAssociation then shows every row before the text test below.
    if (!m_filterGuard && m_c.associations.index() >= 0) {
        const QScopedValueRollback guard(m_filterGuard, true);
        m_c.associations.setIndex(-1);
        applyAssociation();
    }
    const QString wanted = asciiUpper(m_c.filter.text());
    const std::vector<RowTexts>& t = texts();
    // The visibility changes are the browser's own and leave the cached texts valid.
    const QScopedValueRollback own(m_ownChange, true);
    const GridUpdate update(m_c.library);
    for (int r = 0; r < m_c.library.rowCount(); ++r) {
        const RowTexts& row = t[static_cast<size_t>(r)];
        m_c.library.setRowVisible(r, wanted.isEmpty() || row.nameUpper.contains(wanted) ||
                                         row.descriptionUpper.contains(wanted));
    }
}

void ProgramBrowser::applyAssociation()
{
    const int k = m_c.associations.index();
    const QScopedValueRollback own(m_ownChange, true);
    const GridUpdate update(m_c.library);
    for (int r = 0; r < m_c.library.rowCount(); ++r)
        m_c.library.setRowVisible(r, k < 0 || m_c.library.checked(ProgramRecord::FirstAssociation + k, r));
}

void ProgramBrowser::associationChanged()
{
    if (m_filterGuard)
        return; // the text filter cleared it and shows the rows itself
    choose(false);
    // While the guard is set, filterChanged skips its own reset of the association, so the
    // association being chosen survives the filter being cleared.
    if (!m_filterGuard && !m_c.filter.text().isEmpty()) {
        const QScopedValueRollback guard(m_filterGuard, true);
        m_c.filter.setText(QString());
        filterChanged();
    }
    // Applied after the text filter has shown every row, so the association alone decides which
    // rows stay visible.
    applyAssociation();
}

void ProgramBrowser::clearFilter()
{
    m_c.filter.setText(QString());
    filterChanged(); // also clears a chosen association
    m_c.associations.setIndex(-1);
}

void ProgramBrowser::jump(ComboBoxModel& chosen, ComboBoxModel& other)
{
    // Ignores list changes the browser makes itself, including the other list's change below.
    if (m_settingLists)
        return;
    const int item = chosen.index();
    const QScopedValueRollback guard(m_settingLists, true);
    if (item < 0) {
        m_c.library.scrollTo(0);
        other.setIndex(-1);
        return;
    }
    // The row is found by number through ProgramLibrary, so the jump still holds after a sort; a
    // negative row scrolls to row 0.
    const int row = m_library.rowOf(m_c.numbers.items().value(item));
    m_c.library.scrollTo(std::max(row, 0));
    other.setIndex(item);
}

void ProgramBrowser::numberChosen()
{
    jump(m_c.numbers, m_c.names);
}

void ProgramBrowser::nameChosen()
{
    jump(m_c.names, m_c.numbers);
}

void ProgramBrowser::sortBy(int column)
{
    if (column != ProgramRecord::No && column != ProgramRecord::Name)
        return;
    // The same column again toggles the direction, while a new column starts with descending
    // false. Clicking No, No, Name gives false, true, false.
    m_sortDescending = column == m_sortColumn && !m_sortDescending;
    m_sortColumn = column;

    // Numbers are five digits, so their texts sort as their values do.
    const int rows = m_c.library.rowCount();
    const std::vector<int> order = gridRowOrder(m_c.library, column, m_sortDescending);

    // The compared texts move with their rows.
    std::vector<RowTexts> moved;
    // The cached texts are reordered with the rows only when they are current; otherwise they stay
    // stale and texts() rebuilds them.
    if (!m_textsDirty && static_cast<int>(m_texts.size()) == rows) {
        moved.reserve(m_texts.size());
        for (const int r : order)
            moved.push_back(std::move(m_texts[static_cast<size_t>(r)]));
    }
    {
        // Keeps the reorder from marking the texts stale, since they were already moved with their
        // rows above.
        const QScopedValueRollback guard(m_ownChange, true);
        m_c.library.reorderRows(order);
    }
    if (!moved.empty())
        m_texts = std::move(moved);
}
