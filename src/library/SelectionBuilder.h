#pragma once

#include "library/Selection.h"

#include <QObject>
#include <QString>

#include <functional>

class ButtonModel;
class FileDialogs;
class FloatSpinEditModel;
class GridModel;
class LedLabelModel;
class ProgramLibrary;

// The controls of the selection panel of the Programs page that the builder owns: it alone
// sets them. They must outlive the builder.
struct SelectionControls {
    GridModel& list;               // NextGrid1: Number, Name, Time, Freq
    const GridModel& library;      // NGrid1: the row Add Program adds (only read)
    LedLabelModel& entries;        // Progcnts "Selected Programs:"
    LedLabelModel& time;           // ProgsT "Time:"
    LedLabelModel& frequencies;    // FreqCnts "# of Freq:"
    LedLabelModel& uniqueTime;     // DupDelt, duplicates removed
    LedLabelModel& uniqueSteps;    // Freqdup, duplicates removed
    FloatSpinEditModel& frequency; // NxSpinEdit4, 0.1 - 22000 Hz, two decimals
    FloatSpinEditModel& minutes;   // NxSpinEdit5, 1 - 6000 minutes
    ButtonModel& addProgram;       // Button25
    ButtonModel& addFrequency;     // Button42
    ButtonModel& deleteEntry;      // Button26
    ButtonModel& deleteAll;        // Button27
    ButtonModel& import;           // Button28
    ButtonModel& save;             // Button29
};

// The selection builder: Add Program, Add Frequency, Delete Entry, Delete All, Import and
// Save, the figures, and a header sort of the list. The selection (entries with their own
// steps) is the truth; the list NextGrid1 shows its entries in order, so its row i is
// entry i. After every change `changed` runs (the form sets the "Load Selected" buttons).
// Handlers raise their errors (ESelectionError, a file's or the codec's) having changed
// nothing. UI thread only.
class SelectionBuilder : public QObject {
public:
    // userFolder: where the file dialogs open (the folder "User").
    SelectionBuilder(SelectionControls controls, ProgramLibrary& library, FileDialogs& dialogs,
                     QString userFolder, std::function<void()> changed, QObject* parent = nullptr);

    const Selection& selection() const { return m_selection; }

    // Button25Click: the library grid's selected program with its steps, read from its step
    // file. Nothing is added when no row is selected or the steps cannot be read.
    void AddProgram();
    // Button42Click: the frequency and time edits' values as a custom frequency.
    QStringList AddFrequencyClick();
    // Adds a custom frequency of hz Hz for minutes minutes (what the Frequencies page
    // calls) and returns its step, which goes into the step buffer. Throws ESelectionError
    // for values out of range (0.1 - 22000 Hz, 1 - 6000 minutes).
    QStringList AddFrequency(double hz, double minutes);
    // Button26Click: the selected entry of the list goes, with its steps.
    void DeleteEntry();
    // Button27Click.
    void DeleteAll();
    // Button28Click: the open dialog; Cancel changes nothing. The whole file is read and
    // checked and the new selection built aside before it replaces the old one.
    void Import();
    // Button29Click: the save dialog (which asks before overwriting), then the file is
    // written aside and renamed into place.
    void Save();
    // NextGrid1CellClick ("Add Program" off, "Delete Entry" on).
    void EntryClicked();
    // NGrid1SelectCell and its like: a library row chosen enables "Add Program", none
    // disables it; either way "Delete Entry" is disabled.
    void libraryRowChosen(bool chosen);
    // A header click on the list: sorts the entries by that column (Time and Freq by
    // value), a second click the other way round. The steps keep the order of adding.
    void sortBy(int column);

    static QString fileFilter() { return QStringLiteral("Text files (*.txt)"); }

private:
    void refresh(); // show, then `changed`
    void show();    // the list and the figures
    void entryButtons(bool selectionHasEntries);

    SelectionControls m_c;
    ProgramLibrary& m_library;
    FileDialogs& m_dialogs;
    QString m_userFolder;
    std::function<void()> m_changed;
    Selection m_selection;
    int m_sortColumn = -1;
    bool m_sortDescending = false;
};
