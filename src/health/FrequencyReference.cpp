#include "health/FrequencyReference.h"

#include "platform/FileError.h"
#include "platform/Numbers.h"

#include <cmath>

namespace {

constexpr int FrequencyColumn = 0;
constexpr int ApplicationColumn = 1;

} // namespace

FrequencyReference::FrequencyReference(GridModel& list, FrequencySink& sink, QObject* parent)
    : QObject(parent), NextGrid7(list), m_sink(sink), m_sort(list)
{
    heading.setCaption(u"The CALF Cross Reference Frequency List:"_qs);
    note.setCaption(
        u"Frequencies higher than 22 000 hz can not be loaded in the Programs. Double-click a line "
        "to load the frequency."_qs);
    Button40.setCaption(u"Search"_qs);
    Button41.setCaption(u"Reset"_qs);
    Button43.setCaption(u"Load Freq."_qs);
    NxRadioButton1.setCaption(u"Added"_qs);
    NxRadioButton1.setChecked(true);
}

int FrequencyReference::find(const QString& needle, int from, int to) const
{
    for (int row = from; row <= to; ++row)
        if (NextGrid7.cell(ApplicationColumn, row).contains(needle, Qt::CaseInsensitive))
            return row;
    return -1;
}

void FrequencyReference::Button40Click()
{
    const int last = NextGrid7.rowCount() - 1;
    if (last < 0)
        return;
    // From the end of the list, a row found comes to stand at the top of the view.
    NextGrid7.scrollTo(last);
    const QString needle = Edit4.text();
    if (needle.isEmpty())
        return;
    int row = find(needle, NextGrid7.selectedRow() + 1, last);
    if (row < 0)
        row = find(needle, 0, last);
    if (row < 0)
        return;
    NextGrid7.setSelectedRow(row);
    NextGrid7.scrollTo(row); // also when the row found was already the selected one
}

void FrequencyReference::Button41Click()
{
    if (NextGrid7.rowCount() == 0)
        return;
    NextGrid7.setSelectedRow(0);
    NextGrid7.scrollTo(0);
}

void FrequencyReference::NextGrid7CellClick(int, int)
{
    NxRadioButton1.setChecked(false);
}

void FrequencyReference::NextGrid7CellDblClick(int, int)
{
    load();
}

void FrequencyReference::Button43Click()
{
    load();
}

void FrequencyReference::HeaderClick(int col)
{
    m_sort.headerClick(col);
}

QString FrequencyReference::withoutBlanks(const QString& text)
{
    QString s = text;
    s.remove(u' ');
    return s;
}

std::optional<double> FrequencyReference::loadable(const QString& text)
{
    const double hz = Numbers::toDoubleOrThrow(withoutBlanks(text));
    // The limit applies to the whole hertz: 22000.9 passes, 22001 does not.
    if (!std::isfinite(hz) || hz < MinFrequency || std::trunc(hz) > MaxFrequency)
        return std::nullopt;
    return hz;
}

// A load that adds nothing leaves "Added" as it was: a double-click has just cleared it by
// its click, "Load Freq." keeps what the last load showed.
void FrequencyReference::load()
{
    const int row = NextGrid7.selectedRow();
    if (row < 0 || row >= NextGrid7.rowCount())
        throw EConvertError("No frequency is selected: click a line of the list first.");
    const QString text = NextGrid7.cell(FrequencyColumn, row);
    if (!loadable(text))
        return;
    m_sink.addFrequency(withoutBlanks(text));
    NxRadioButton1.setChecked(true);
}
