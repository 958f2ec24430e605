/*
 * Builds the Programs page's models and logic without a form around them, over a six-program
 * library that is encrypted and loaded afresh for each test. SetUp writes smallLibrary to the
 * Program folder, runs the maintenance run and then loads the result into the library grid and the
 * number and name lists. ProgramLibrary, ProgramBrowser and SelectionBuilder all share that
 * library grid, and the browser's chosen-row callback reaches the builder, as on the page. Helpers
 * select a row by program number and read back visible numbers, entry names and step frequencies.
 */
#pragma once

#include "library/LibraryFixture.h"

#include "controls/ButtonModel.h"
#include "controls/ComboBoxModel.h"
#include "controls/EditModel.h"
#include "controls/FileDialogs.h"
#include "controls/FloatSpinEditModel.h"
#include "controls/LedLabelModel.h"
#include "controls/LedModel.h"
#include "library/LibraryLoad.h"
#include "library/LibraryMaintenance.h"
#include "library/ProgramBrowser.h"
#include "library/ProgramLibrary.h"
#include "library/SelectionBuilder.h"

// A step row: frequency and time, the rest zero, sine.
inline QStringList stepRow(const QString& freq, const QString& time = u"1"_qs)
{
    // Eleven fields: frequency, time, seven zeros and two flags; the default time is one minute.
    return {freq,    time,    u"0"_qs, u"0"_qs,     u"0"_qs,   u"0"_qs,
            u"0"_qs, u"0"_qs, u"0"_qs, u"False"_qs, u"True"_qs};
}

// A small encrypted library in the runtime folder:
//   00010 "Alpha, first"  300 200 100        (descending)       Healing
//   00020 "beta \"B\""    100 150 150 400    (ascending, equal) Healing, Virus
//   00030 "Gamma"         10 20              (two steps)
//   00040 "Delta"         50 60 70           (ascending)        Virus
//   00050 "Solo"          728                (one step)
//   00060 "Empty"         no steps
// names and descriptions with commas, quotes, a line break and letters beyond ASCII.
inline std::vector<SourceProgram> smallLibrary()
{
    // Each program lists its number, name, description, association indices and step rows. The
    // times matter: 00020 totals 1 + 2 + 1 + 3 = 7 minutes.
    return {
        {u"00010"_qs,
         u"Alpha, first"_qs,
         u"Relief of \"pain\""_qs,
         {0},
         {stepRow(u"300"_qs), stepRow(u"200"_qs, u"2"_qs), stepRow(u"100"_qs)}},
        {u"00020"_qs,
         u"beta \"B\""_qs,
         u"café\r\nsecond line"_qs,
         {0, 13},
         {stepRow(u"100"_qs), stepRow(u"150"_qs, u"2"_qs), stepRow(u"150"_qs), stepRow(u"400"_qs, u"3"_qs)}},
        {u"00030"_qs, u"Gamma"_qs, u"Ærø pain"_qs, {}, {stepRow(u"10"_qs), stepRow(u"20"_qs)}},
        {u"00040"_qs,
         u"Delta"_qs,
         u"CAFÉ"_qs,
         {13},
         {stepRow(u"50"_qs), stepRow(u"60"_qs), stepRow(u"70"_qs)}},
        {u"00050"_qs, u"Solo"_qs, u"one tone"_qs, {}, {stepRow(u"728"_qs, u"3"_qs)}},
        {u"00060"_qs, u"Empty"_qs, u""_qs, {}, {}},
    };
}

// The Programs page's models and logic, without the form, on the small library.
class ProgramsFixture : public LibraryFixture {
protected:
    void SetUp() override
    {
        writeSource(smallLibrary());
        // These grids only feed the run and are then dropped; the page state comes from the load
        // that follows.
        GridModel source(u"NGrid1"_qs, ProgramRecord::columns());
        GridModel steps(u"NGrid2"_qs, FrequencyStep::listColumns());
        LibraryMaintenance(paths, codec).run(source, steps);
        StartupStatus status;
        LibraryLoad(paths, codec).run(library, numbers, names, status);
    }

    // Selects a library row the way a click does, and runs the click.
    void click(const QString& no)
    {
        library.setSelectedRow(lib.rowOf(no));
        // showProgram and AddProgram take no argument, so the selected library row is their input.
        browser.showProgram();
    }
    void addProgram(const QString& no)
    {
        library.setSelectedRow(lib.rowOf(no));
        builder.AddProgram();
    }
    QStringList visibleNumbers() const
    {
        QStringList out;
        // Rows hidden by the search or the filter are skipped.
        for (int r = 0; r < library.rowCount(); ++r)
            if (library.rowVisible(r))
                out.append(library.cell(ProgramRecord::No, r));
        return out;
    }
    QStringList entryNames() const
    {
        QStringList out;
        for (const SelectionEntry& e : builder.selection().entries())
            out.append(e.name);
        return out;
    }
    QStringList stepFrequencies() const
    {
        QStringList out;
        // The selection keeps pointers to step rows; field 0 of each row is the frequency.
        for (const QStringList* s : builder.selection().steps())
            out.append(s->at(0));
        return out;
    }

    GridModel library{u"NGrid1"_qs, ProgramRecord::columns()};
    GridModel stepBuffer{u"NGrid2"_qs, FrequencyStep::listColumns()};
    // The selection list: one row per entry, with number, name, time and frequency columns.
    GridModel list{u"NextGrid1"_qs, {{u"Number"_qs}, {u"Name"_qs}, {u"Time"_qs}, {u"Freq"_qs}}};
    ComboBoxModel numbers, names, associations;
    EditModel searchText, filter;
    LedModel sortLed;
    ButtonModel addProgramButton, deleteEntryButton, searchName, searchDescription;
    ButtonModel addFrequencyButton, deleteAllButton, importButton, saveButton;
    LedLabelModel entries{u"Progcnts"_qs, 4}, time{u"ProgsT"_qs, 9}, frequencies{u"FreqCnts"_qs, 6};
    LedLabelModel uniqueTime{u"DupDelt"_qs, 9}, uniqueSteps{u"Freqdup"_qs, 6};
    // Ranges from 0.1 to 22000 with two decimals, so 528.456 shows as 528.46 and 22000.5 is
    // refused.
    FloatSpinEditModel frequencyEdit{u"NxSpinEdit4"_qs, 0.1, 22000, 2};
    // Whole minutes from 1 to 6000.
    FloatSpinEditModel minutesEdit{u"NxSpinEdit5"_qs, 1, 6000, 0};
    // The answers list stands in for the user's picks, and an empty list acts as Cancel; the
    // starting folders asked for are recorded in folders.
    ScriptedFileDialogs dialogs;
    // Counted by the builder's change callback.
    int changes = 0;

    // Members are built in declaration order, so the grids above must exist before lib, and lib
    // before the browser and builder that hold it.
    ProgramLibrary lib{library, paths, codec};
    // Joined as the page joins them: a chosen library row wakes the builder's "Add Program".
    ProgramBrowser browser{BrowserControls{library, stepBuffer, numbers, names, associations, searchText,
                                           filter, sortLed, searchName, searchDescription,
                                           [this](bool chosen) { builder.libraryRowChosen(chosen); }},
                           lib};
    // The browser's callback names builder, which is declared after it; this works because the
    // callback runs only on a later click, not during construction. Dialogs for saving and
    // importing start in the User folder.
    SelectionBuilder builder{SelectionControls{list, library, entries, time, frequencies, uniqueTime,
                                               uniqueSteps, frequencyEdit, minutesEdit, addProgramButton,
                                               addFrequencyButton, deleteEntryButton, deleteAllButton,
                                               importButton, saveButton},
                             lib, dialogs, path(u"User"_qs), [this] { ++changes; }};
};
