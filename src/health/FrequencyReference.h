#pragma once

#include "controls/ButtonModel.h"
#include "controls/EditModel.h"
#include "controls/GridModel.h"
#include "controls/LabelModel.h"
#include "controls/RadioButtonModel.h"
#include "health/HeaderSort.h"

#include <QObject>

#include <optional>

// Where a frequency of the reference list goes: the single-frequency entry of the
// Programs page. addFrequency puts the text into that page's frequency edit and runs its
// "Add Frequency"; it throws when nothing was added. UI thread only.
class FrequencySink {
public:
    virtual ~FrequencySink() = default;
    virtual void addFrequency(const QString& text) = 0;
};

// The Frequencies page: the reference list NextGrid7 (owned by the form, filled at
// start-up), "Search" through the applications, "Reset", "Load Freq." and a double-click
// that add the selected row's frequency to the selection, and the marker "Added", which
// is cleared by a click on a row and set by a load that added its frequency; a load that
// adds nothing leaves it alone. Only finite frequencies of at least 0.1 Hz whose whole
// hertz are at most 22000 are added (22000.9 is; the frequency edit takes it at its
// maximum); a frequency outside adds nothing and says nothing, as the page's note tells
// the user. Search and Reset scroll the row they select into view.
// UI thread only.
class FrequencyReference : public QObject {
    Q_OBJECT
public:
    static constexpr double MinFrequency = 0.1;
    static constexpr double MaxFrequency = 22000;

    FrequencyReference(GridModel& list, FrequencySink& sink, QObject* parent = nullptr);

    // Handlers.
    void Button40Click();                         // "Search"
    void Button41Click();                         // "Reset"
    void NextGrid7CellClick(int col, int row);    // unchecks "Added"
    void NextGrid7CellDblClick(int col, int row); // the load
    void Button43Click();                         // "Load Freq.": the load
    void HeaderClick(int col);                    // sorts the list by a column, as text

    // The frequency text of a row with its blanks removed, and whether it may be added:
    // the number it reads as (throws EConvertError when it is none), or nothing when it
    // is out of range.
    static QString withoutBlanks(const QString& text);
    static std::optional<double> loadable(const QString& text);

    GridModel& NextGrid7;
    LabelModel heading{u"Label11"_qs};
    LabelModel note{u"Label12"_qs};
    EditModel Edit4{u"Edit4"_qs};
    ButtonModel Button40{u"Button40"_qs};
    ButtonModel Button41{u"Button41"_qs};
    ButtonModel Button43{u"Button43"_qs};
    RadioButtonModel NxRadioButton1{u"NxRadioButton1"_qs};

private:
    void load();
    int find(const QString& needle, int from, int to) const;

    FrequencySink& m_sink;
    HeaderSort m_sort;
};
