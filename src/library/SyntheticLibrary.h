#pragma once

#include <QString>

// A made-up plain library source for benchmarks and scale tests: Program/AAZV5prog.txt and
// one Program/Zv<No>.txt per program below a folder, with varied texts (commas, quotes,
// line breaks, accented letters) and varied values in every column. The same arguments
// always give the same files. UI thread (any one thread).
namespace SyntheticLibrary {

constexpr int MaxPrograms = 99999;

// The "No" of program `index` (from 0) of a library of `programs` programs: 10 x (index + 1),
// five digits with leading zeros, while that fits (up to 9999 programs), index + 1 beyond.
QString number(int index, int programs);

// Writes the sources into out/Program (made when missing). Throws EFileError when a file
// cannot be written and std::invalid_argument when programs is not 0..99999 or steps is
// negative.
void write(const QString& out, int programs, int steps, unsigned seed = 1);

} // namespace SyntheticLibrary
