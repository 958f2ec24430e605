#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Conversion between UTF-16 text and the single-byte Windows-1252 code page, the code page
// of the library's cell texts. Bytes 0x80-0x9F map as that code page maps them; its five
// unassigned bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control characters of the
// same value and back. Pure functions; any thread.
namespace Windows1252 {

// One byte per character; a character the code page cannot represent becomes "?" (a
// surrogate pair, one character, becomes one "?").
QByteArray fromUnicode(QStringView text);

// One character per byte.
QString toUnicode(QByteArrayView bytes);

} // namespace Windows1252
