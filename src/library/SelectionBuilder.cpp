/*
 * Drives the selection page: its handlers add library programs or custom frequencies to a
 * Selection, delete entries, import, save and sort. After each change, refresh() rewrites the list
 * grid and the five figure captions, then calls the optional change callback. The handlers also
 * set which buttons are enabled, keeping Add Program and Delete Entry off until a library row or
 * list entry is clicked.
 */
#include "library/SelectionBuilder.h"

#include "controls/ButtonModel.h"
#include "controls/FileDialogs.h"
#include "controls/FloatSpinEditModel.h"
#include "controls/GridModel.h"
#include "controls/LedLabelModel.h"
#include "library/GridUpdate.h"
#include "library/ProgramLibrary.h"
#include "library/ProgramRecord.h"
#include "library/SelectionFile.h"
#include "platform/Numbers.h"

#include <QDir>

#include <algorithm>
#include <numeric>

namespace {

constexpr double defaultFrequency = 1000.0;
constexpr double defaultMinutes = 3.0;

} // namespace

SelectionBuilder::SelectionBuilder(SelectionControls controls, ProgramLibrary& library, FileDialogs& dialogs,
                                   QString userFolder, std::function<void()> changed, QObject* parent)
    : QObject(parent), m_c(controls), m_library(library), m_dialogs(dialogs),
      m_userFolder(std::move(userFolder)), m_changed(std::move(changed))
{
    // Starting values of the custom edits: 1000 Hz for 3 minutes.
    m_c.frequency.setValue(defaultFrequency);
    m_c.minutes.setValue(defaultMinutes);
    for (ButtonModel* b : {&m_c.addProgram, &m_c.deleteEntry, &m_c.deleteAll, &m_c.save})
        b->setEnabled(false);
    // Uses show() rather than refresh(), so the change callback is not called during construction.
    show(); // the form sets the "Load Selected" buttons itself at first
}

void SelectionBuilder::refresh()
{
    show();
    if (m_changed)
        m_changed();
}

void SelectionBuilder::show()
{
    {
        // The scope ends the grid's bulk update before the captions are set.
        const GridUpdate update(m_c.list);
        m_c.list.clearRows();
        for (const SelectionEntry& e : m_selection.entries())
            m_c.list.addRow({e.number, e.name, e.time, e.freq});
    }
    const SelectionFigures f = m_selection.figures();
    m_c.entries.setCaption(QString::number(f.entries));
    m_c.time.setCaption(f.time);
    m_c.frequencies.setCaption(QString::number(f.frequencies));
    m_c.uniqueTime.setCaption(f.uniqueTime);
    m_c.uniqueSteps.setCaption(QString::number(f.uniqueSteps));
}

void SelectionBuilder::entryButtons(bool selectionHasEntries)
{
    // After any add or delete, no row counts as chosen, so both per-row buttons go off; Delete All
    // and Save follow whether entries remain.
    m_c.addProgram.setEnabled(false);
    m_c.deleteEntry.setEnabled(false);
    m_c.deleteAll.setEnabled(selectionHasEntries);
    m_c.save.setEnabled(selectionHasEntries);
}

void SelectionBuilder::AddProgram()
{
    const int row = m_c.library.selectedRow();
    if (row < 0) {
        m_c.addProgram.setEnabled(false);
        m_c.deleteEntry.setEnabled(false);
        return;
    }
    const QString no = m_c.library.cell(ProgramRecord::No, row);
    // The steps are loaded first, so a failed load throws before the selection or the buttons
    // change.
    std::vector<QStringList> steps = m_library.steps(no); // throws before anything changed
    m_selection.addProgram(no, m_c.library.cell(ProgramRecord::Name, row),
                           m_c.library.cell(ProgramRecord::Time, row),
                           m_c.library.cell(ProgramRecord::Freqs, row), std::move(steps));
    entryButtons(true);
    refresh();
}

QStringList SelectionBuilder::AddFrequencyClick()
{
    return AddFrequency(m_c.frequency.value(), m_c.minutes.value());
}

QStringList SelectionBuilder::AddFrequency(double hz, double minutes)
{
    // The step is copied out because the returned entry reference can be invalidated by later
    // additions to the entry vector.
    QStringList step = m_selection.addFrequency(hz, minutes).steps.front();
    entryButtons(true);
    refresh();
    return step;
}

void SelectionBuilder::DeleteEntry()
{
    const int row = m_c.list.selectedRow();
    m_c.addProgram.setEnabled(false);
    m_c.deleteEntry.setEnabled(false);
    // List rows match entry indexes because show() writes the entries in order; a stale or missing
    // selection does nothing.
    if (row < 0 || row >= static_cast<int>(m_selection.entries().size()))
        return;
    m_selection.remove(m_selection.entries()[static_cast<size_t>(row)].id);
    if (m_selection.empty()) {
        // remove() has already reset the counters; DeleteAll() also switches Delete All and Save
        // off.
        DeleteAll();
        return;
    }
    refresh();
}

void SelectionBuilder::DeleteAll()
{
    m_selection.clear();
    entryButtons(false);
    refresh();
}

void SelectionBuilder::Import()
{
    const QString path = m_dialogs.openFile(QStringLiteral("Import"), m_userFolder, fileFilter());
    if (path.isEmpty())
        return;
    // The file is read into a selection that continues the current counters, and the current
    // selection is replaced only after read returns.
    Selection imported = SelectionFile::read(path, m_library, m_selection.continuing());
    const bool custom = std::any_of(imported.entries().begin(), imported.entries().end(),
                                    [](const SelectionEntry& e) { return e.custom(); });
    m_selection.replaceWith(std::move(imported));
    // When the import holds custom frequencies, the frequency and time edits go back to their
    // defaults.
    if (custom) {
        m_c.minutes.setValue(defaultMinutes);
        m_c.frequency.setValue(defaultFrequency);
    }
    for (ButtonModel* b : {&m_c.addProgram, &m_c.deleteEntry, &m_c.deleteAll, &m_c.save})
        b->setEnabled(true);
    refresh();
}

void SelectionBuilder::Save()
{
    if (m_selection.empty())
        return;
    // Creates the user folder so the save dialog can open in it.
    QDir().mkpath(m_userFolder);
    const QString path = m_dialogs.saveFile(QStringLiteral("Save"), m_userFolder, fileFilter());
    if (path.isEmpty())
        return;
    SelectionFile::save(path, m_selection);
}

void SelectionBuilder::EntryClicked()
{
    m_c.addProgram.setEnabled(false);
    m_c.deleteEntry.setEnabled(true);
}

void SelectionBuilder::libraryRowChosen(bool chosen)
{
    m_c.addProgram.setEnabled(chosen);
    m_c.deleteEntry.setEnabled(false);
}

void SelectionBuilder::sortBy(int column)
{
    if (column < 0 || column > 3)
        return;
    // Clicking the same column again flips the direction; a new column starts ascending.
    m_sortDescending = column == m_sortColumn && !m_sortDescending;
    m_sortColumn = column;
    const std::vector<SelectionEntry>& entries = m_selection.entries();
    const auto text = [&](int i) {
        const SelectionEntry& e = entries[static_cast<size_t>(i)];
        switch (column) {
        case 0:
            return e.number;
        case 1:
            return e.name;
        case 2:
            return e.time;
        default:
            return e.freq;
        }
    };
    const bool numeric = column >= 2;
    std::vector<int> order(entries.size());
    std::iota(order.begin(), order.end(), 0);
    const bool descending = m_sortDescending;
    // A stable sort keeps entries with equal texts in their current order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        int c = 0;
        if (numeric) {
            // Texts that are no number go last.
            const auto va = Numbers::toDouble(text(a));
            const auto vb = Numbers::toDouble(text(b));
            // Two numbers compare by value, a number sorts before a non-number, and two
            // non-numbers are equal. In a descending sort the non-numbers therefore come first.
            c = va && vb ? (*va < *vb ? -1 : *vb < *va ? 1 : 0) : va ? -1 : vb ? 1 : 0;
        } else {
            c = text(a).compare(text(b), Qt::CaseInsensitive);
        }
        return descending ? c > 0 : c < 0;
    });
    // order[i] is the old index of the entry that moves to position i.
    m_selection.reorder(order);
    refresh();
}
