/*
 * Converts UTF-16 text to Windows-1252 one code unit at a time, and back. Encoding passes most
 * Latin-1 values through as their own byte and searches the 32-entry table for the rest; decoding
 * indexes that same table.
 */
#include "platform/Windows1252.h"

#include <array>

namespace {

// Characters of the bytes 0x80 to 0x9F; every other byte is the character of its value.
constexpr std::array<char16_t, 32> HighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char encode(char16_t ch)
{
    // Code points outside 0x80-0x9F and at most 0xFF are their own byte; 0x80-0x9F and everything
    // above 0xFF go to the table search.
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return static_cast<char>(ch);
    for (size_t i = 0; i < HighControls.size(); ++i)
        if (HighControls[i] == ch)
            return static_cast<char>(0x80 + i);
    // A lone surrogate also lands here, since no table entry matches it.
    return '?';
}

} // namespace

namespace Windows1252 {

QByteArray fromUnicode(QStringView text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        // The ++i skips the low unit of the pair; an unpaired high surrogate falls through to
        // encode and also yields '?'.
        if (ch.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out.append('?');
            ++i;
            continue;
        }
        out.append(encode(ch.unicode()));
    }
    return out;
}

QString toUnicode(QByteArrayView bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* p = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        p[i] = QChar(b >= 0x80 && b < 0xA0 ? HighControls[b - 0x80] : char16_t(b));
    }
    return out;
}

} // namespace Windows1252
