#pragma once

class ButtonModel;
class Channel;
class ChannelControls;
class Selection;

// "Load Selected": the selection's steps into a channel's queue. UI thread only.
namespace ChannelLoader {

struct Options {
    bool sorted = true;           // "Sorted": ascending by the numeric Frequency
    bool removeDuplicates = true; // "Remove Duplicates": the first step of each Freq text stays
};

// Whether the channel takes a selection now: its status reads "STOP" and it is idle with
// no stop pending (Stop shows "STOP" before the next tick has emptied the queue).
bool takesSelection(const Channel& channel);

// Copies the steps of the selection, in the order their entries were added, into the
// channel's queue ("0" for an empty field), then removes repeated frequencies and sorts as
// the options say. Every step is checked first as the channel will play it (numbers in
// Frequency and Time, integers in columns 4 to 8, nothing that is not a finite number);
// a selection with no steps or a step that cannot be played throws ESelectionError naming
// the entry and the step, and the channel is left untouched. On success both status LEDs
// show "Loaded", the five live spins take the first step's values (in selection order),
// their Set buttons turn red for 0 and lime otherwise, the Wave switch and its Set button
// follow the first step's "Sine"; then imprint (when given) is enabled and loadSelected
// (when given) disabled.
void load(const Selection& selection, ChannelControls& controls, const Options& options,
          ButtonModel* imprint = nullptr, ButtonModel* loadSelected = nullptr);

} // namespace ChannelLoader
