/*
 * Builds the eleven grid column descriptions of a frequency step from fixed header tables.
 * channelColumns() and listColumns() differ only in their header texts, and both go through
 * make(), which marks the Mod and Sine columns as check boxes and every other column as text.
 */
#include "channel/FrequencyStep.h"

namespace FrequencyStep {

namespace {

// The parameter is a reference to an array of exactly ColumnCount pointers, so the loop can index
// headers[c] without a separate length.
std::vector<GridColumn> make(const char* const (&headers)[ColumnCount])
{
    std::vector<GridColumn> cols;
    for (int c = 0; c < ColumnCount; ++c)
        cols.push_back({QString::fromLatin1(headers[c]),
                        c == Mod || c == Sine ? ColumnKind::CheckBox : ColumnKind::Text});
    return cols;
}

} // namespace

std::vector<GridColumn> channelColumns(int channel)
{
    static const char* const ch1[ColumnCount] = {"Frequency", "Time",   "StopFrq", "StepFrq",
                                                 "Swing",     "SwRate", "Burst",   "Beat2",
                                                 "Radio",     "Mod",    "Sine"};
    static const char* const ch2[ColumnCount] = {"Frequency", "Time",   "StopFrq", "StepFrq",
                                                 "Swing",     "SwRate", "Burst",   "Beat1",
                                                 "Radio",     "Mod",    "Sine"};
    // Any channel other than 2 gets the channel 1 headers, whose Beat column is named Beat2.
    return make(channel == 2 ? ch2 : ch1);
}

std::vector<GridColumn> listColumns()
{
    static const char* const headers[ColumnCount] = {"Freq",  "Time",      "StopFreq", "StepFreq",
                                                     "Swing", "SwingRate", "Burst",    "Beat",
                                                     "Radio", "Mod",       "Sine"};
    return make(headers);
}

} // namespace FrequencyStep
