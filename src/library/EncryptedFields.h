#pragma once

#include "channel/FrequencyStep.h"
#include "library/ProgramRecord.h"

#include <array>

// Which cells of the library files are stored encrypted; the others are plain. Any thread.
namespace EncryptedFields {

// Of a library row: No, Name, Description, Time and Freqs.
inline constexpr std::array<int, 5> Record = {ProgramRecord::No, ProgramRecord::Name,
                                              ProgramRecord::Description, ProgramRecord::Time,
                                              ProgramRecord::Freqs};

// Of a step row: fields 0 to 8, every field but the check boxes "Mod" and "Sine".
inline constexpr int StepCount = FrequencyStep::Mod;

} // namespace EncryptedFields
