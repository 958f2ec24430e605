#pragma once

#include <QString>
#include <QStringView>

// A short excerpt of a text for a message that quotes what the user gave: at most
// MaxLength characters, followed by "…" when the text was longer, with line breaks, tabs
// and other control characters shown as blanks, so a quote always fits on one line of a
// message box. Pure function; any thread.
namespace TextExcerpt {

constexpr qsizetype MaxLength = 60;

QString of(QStringView text, qsizetype maxLength = MaxLength);

} // namespace TextExcerpt
