#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Numbers in cells, labels and files, always with "." as decimal separator, whatever the
// locale. Surrounding blanks are allowed; anything else that is not part of the number
// makes the text no number. Pure functions; any thread.
namespace Numbers {

std::optional<double> toDouble(QStringView text);
std::optional<int> toInt(QStringView text);

// Like the above, but throw EConvertError with "'<text>' is not a valid floating point
// value" / "'<text>' is not a valid integer value", quoting a short excerpt of the text
// (TextExcerpt).
double toDoubleOrThrow(QStringView text);
int toIntOrThrow(QStringView text);

// printf-style "%.<decimals>f" with "." as separator.
QString fixed(double value, int decimals);

} // namespace Numbers
