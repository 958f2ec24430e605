#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class ButtonModel;
class ComboBoxModel;
class EditModel;
class GridModel;
class LedModel;
class ProgramLibrary;

// The controls of the upper half of the Programs page that the browser owns: it alone sets
// them. They must outlive the browser.
struct BrowserControls {
    GridModel& library;             // NGrid1: the library, one program per row
    GridModel& steps;               // NGrid2: the hidden step buffer
    ComboBoxModel& numbers;         // ComboBox1: program numbers, in file order
    ComboBoxModel& names;           // ComboBox2: program names, in file order
    ComboBoxModel& associations;    // ComboBox3: the 60 associations
    EditModel& searchText;          // SearchText
    EditModel& filter;              // edtFilter
    LedModel& sortLed;              // SortLed "Sorted List"
    ButtonModel& searchName;        // Button15 "Name"
    ButtonModel& searchDescription; // Button16 "Description"
    // Told when the user's choice of a library row changes: a row chosen (true: "Add
    // Program" wakes) or none (false); the selection panel's buttons follow.
    std::function<void(bool chosen)> rowChosen;
};

// The program browser: shows a program's steps, searches, filters by text and by
// association, jumps by number or name, and sorts the library by a header click.
//
// The library grid always keeps every program; filters only hide rows and a sort only
// changes their order. Whatever the browser looks up, it finds by the program's No
// (through ProgramLibrary), never by a row position, so a sort or a filter changes only
// what is shown. The texts it compares are kept per row and renewed only when the grid
// changes. UI thread only.
class ProgramBrowser : public QObject {
public:
    ProgramBrowser(BrowserControls controls, ProgramLibrary& library, QObject* parent = nullptr);

    // The 60 items of the association list, in order.
    static const QStringList& associationItems();

    // NGrid1CellClick: the selected program's steps into the step buffer, both jump lists
    // to that program and the "Sorted List" LED lit when there are more than 2 steps in
    // ascending (or equal) frequency order. A program whose steps cannot be read empties
    // the buffer and raises the error; the LED keeps its state.
    void showProgram();
    // NGrid1SelectCell / NGrid1DeselectCell: a row chosen, or none.
    void rowSelected();
    void rowDeselected();
    // The step buffer holds the one step given (the step Add Frequency made).
    void showStep(const QStringList& step);
    // "Sorted List" off (a click on the selection list).
    void sortedListOff();

    // Button15Click / Button16Click: the next visible row after the selected one whose Name
    // (column ProgramRecord::Name) or Description contains the search text in any letter
    // case, wrapping to the first visible row; it is selected and scrolled to. Steps are not
    // loaded. An empty text matches nothing.
    void search(int column);
    // Button17Click "Reset": both search buttons disabled, the grid scrolled to its top.
    void resetSearch();

    // edtFilterChange: rows whose Name or Description contains the filter text (a to z in
    // either case, other characters exactly) stay visible; an empty text shows every row.
    // Clears a chosen association first.
    void filterChanged();
    // ComboBox3Change: rows with the chosen association checked stay visible (every row for
    // none); empties the filter text first.
    void associationChanged();
    // Button18Click "Clear": empties the filter and the association.
    void clearFilter();

    // ComboBox1Change / ComboBox2Change: brings the program of the chosen item to the top
    // of the view and sets the other list to the same item; nothing is selected or loaded.
    void numberChosen();
    void nameChosen();

    // A click on a header: No sorts by number, Name by name (case-insensitively); a
    // second click on the same column reverses the order. Other columns do nothing.
    void sortBy(int column);

    // Whether the browser is setting the jump lists itself (their change is then no choice
    // of the user's).
    bool settingLists() const { return m_settingLists; }

private:
    struct RowTexts {
        QString nameUpper, descriptionUpper; // a..z upper-cased, for the filter
        QString nameLower, descriptionLower; // fully lower-cased, for the search
    };

    void jump(ComboBoxModel& chosen, ComboBoxModel& other);
    void setLists(int item);
    int listItemOf(const QString& no) const;
    void choose(bool chosen);
    const std::vector<RowTexts>& texts();
    void applyAssociation();

    BrowserControls m_c;
    ProgramLibrary& m_library;
    std::vector<RowTexts> m_texts;
    bool m_textsDirty = true;
    bool m_ownChange = false; // rows only shown, hidden or moved: the texts stay valid
    bool m_filterGuard = false;
    bool m_settingLists = false;
    int m_sortColumn = -1;
    bool m_sortDescending = false;
};
