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
    if (row >= 0)
        NextGrid7.setSelectedRow(row);
}

void FrequencyReference::Button41Click()
{
    if (NextGrid7.rowCount() > 0)
        NextGrid7.setSelectedRow(0);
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
    if (!std::isfinite(hz) || hz < MinFrequency || hz > MaxFrequency)
        return std::nullopt;
    return hz;
}

void FrequencyReference::load()
{
    NxRadioButton1.setChecked(false);
    const int row = NextGrid7.selectedRow();
    if (row < 0 || row >= NextGrid7.rowCount())
        throw EConvertError("No frequency is selected: click a line of the list first.");
    const QString text = NextGrid7.cell(FrequencyColumn, row);
    if (!loadable(text))
        return;
    m_sink.addFrequency(withoutBlanks(text));
    NxRadioButton1.setChecked(true);
}
