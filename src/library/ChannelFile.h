#pragma once

#include "library/ChannelLoader.h"

#include <QString>
#include <QStringView>

#include <functional>
#include <stdexcept>

class ChannelControls;
class ProgramLibrary;

// A file that names what a channel plays, as zelvora-export takes it, in UTF-8 or UTF-16
// (TextDecoding). What it is comes from its content, from its first line that is neither
// blank nor a "#" comment:
// - eleven fields separated by "," (grid text format): a step list, the layout of a
//   program's step file;
// - four fields, the second of them a name rather than a number (with or without a unit):
//   a selection file, read by the same reader as Import (SelectionFile);
// - anything else: a plain frequency list (FrequencyList).
// UI thread (a selection reads step files through the library).
namespace ChannelFile {

enum class Kind { StepList, Selection, FrequencyList };

Kind kindOf(QStringView text);

// Why a channel's file cannot be loaded: the reason, without the file's name. Any thread.
class EChannelFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Options {
    ChannelLoader::Options loader; // a selection's and a list's steps as "Load Selected" loads them
    int minutes = 3;               // the duration of a list's values that give none (1 - 6000)
};

// Fills the channel's queue from the file: a step list row by row, every row checked as
// the engine reads it; a selection as Import and then "Load Selected" build it, with the
// programs of library() (asked for only then); a list's values as custom frequencies (a
// square wave, as Add Frequency adds them) loaded the same way. Throws EChannelFileError
// with the first line or step that cannot be taken and why (a list is refused when any
// line of it is), or when the file holds nothing to play.
void load(const QString& path, ChannelControls& channel,
          const std::function<const ProgramLibrary&()>& library, const Options& options);

// The rule above in words, for the tool's help.
QString rule();

} // namespace ChannelFile
