/*
 * Parses and prints numbers with std::from_chars and std::to_chars, which ignore the locale. The
 * text is first trimmed and reduced to ASCII, and a single leading "+" is dropped because
 * from_chars does not take one.
 */
#include "platform/Numbers.h"

#include "platform/FileError.h"
#include "platform/TextExcerpt.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

// Latin-1 bytes of the trimmed text, without a leading "+"; empty when a character is
// outside ASCII.
std::string asciiNumber(QStringView text)
{
    text = text.trimmed();
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    for (QChar c : text) {
        if (c.unicode() > 0x7f)
            return {};
        out.push_back(static_cast<char>(c.unicode()));
    }
    if (!out.empty() && out.front() == '+') {
        out.erase(out.begin());
        // After a dropped "+", a further sign means two signs, as in "+-3", which is no number.
        if (!out.empty() && (out.front() == '-' || out.front() == '+'))
            return {}; // one sign only
    }
    return out;
}

} // namespace

namespace Numbers {

std::optional<double> toDouble(QStringView text)
{
    const std::string s = asciiNumber(text);
    if (s.empty())
        return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    // Text left after the number, a value beyond double's range, and "inf" or "nan" all make the
    // result empty.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> toInt(QStringView text)
{
    const std::string s = asciiNumber(text);
    if (s.empty())
        return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // A value beyond int's range sets ec, so "99999999999" gives no number rather than a wrapped
    // one.
    if (ec != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return value;
}

double toDoubleOrThrow(QStringView text)
{
    if (auto v = toDouble(text))
        return *v;
    throw EConvertError("'" + TextExcerpt::of(text).toStdString() + "' is not a valid floating point value");
}

int toIntOrThrow(QStringView text)
{
    if (auto v = toInt(text))
        return *v;
    throw EConvertError("'" + TextExcerpt::of(text).toStdString() + "' is not a valid integer value");
}

QString fixed(double value, int decimals)
{
    char buf[64];
    // For example, 2.5 with 2 decimals gives "2.50"; QString::number is used only when 64
    // characters are too few.
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    if (ec != std::errc())
        return QString::number(value, 'f', decimals);
    return QString::fromLatin1(buf, static_cast<int>(end - buf));
}

} // namespace Numbers
