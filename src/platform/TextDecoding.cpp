/*
 * Turns a file's raw bytes into text. detect() picks the encoding from a leading byte-order mark
 * or, without one, from a sample of the bytes. decode() skips the mark, then either pairs bytes
 * into UTF-16 units or runs a stateless UTF-8 decoder. When the UTF-8 is invalid, the body is
 * decoded again one line at a time to find the line named in the thrown error. readFile() only
 * passes the file's bytes on to decode().
 */
#include "platform/TextDecoding.h"

#include "platform/FileBytes.h"

#include <QStringDecoder>

#include <algorithm>

namespace {

// Caps the sample at 4096 units (8192 bytes), so detection costs the same for a file of any size.
constexpr qsizetype sampleUnits = 4096;

QString utf16(const unsigned char* p, qsizetype n, bool bigEndian)
{
    // The integer division drops an odd trailing byte: 5 bytes give 2 units.
    const qsizetype units = n / 2;
    QString text(units, Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < units; ++i) {
        const unsigned lo = bigEndian ? p[2 * i + 1] : p[2 * i];
        const unsigned hi = bigEndian ? p[2 * i] : p[2 * i + 1];
        out[i] = QChar(static_cast<char16_t>(lo | (hi << 8)));
    }
    return text;
}

bool looksUtf16LE(const unsigned char* p, qsizetype n)
{
    const qsizetype units = std::min(n / 2, sampleUnits);
    if (units == 0)
        return false;
    qsizetype plain = 0;
    for (qsizetype i = 0; i < units; ++i)
        if (p[2 * i + 1] == 0 && p[2 * i] != 0)
            ++plain;
    // A quarter or more is enough: of 100 sampled units, 25 with the zero-high-byte pattern are
    // read as UTF-16 LE.
    return plain * 4 >= units;
}

// The line (from 1) of the first byte sequence that is not UTF-8.
int firstInvalidLine(QByteArrayView bytes)
{
    int line = 1;
    qsizetype from = 0;
    // The <= lets the text after the last line feed be checked as a line too. Each line gets a
    // fresh decoder, so an error is tied to that line alone.
    while (from <= bytes.size()) {
        qsizetype end = bytes.indexOf('\n', from);
        if (end < 0)
            end = bytes.size();
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        (void)QString(decoder.decode(bytes.sliced(from, end - from)));
        if (decoder.hasError())
            return line;
        from = end + 1;
        ++line;
    }
    return line - 1;
}

} // namespace

ETextEncodingError::ETextEncodingError(int line)
    : EFileError(QStringLiteral("Line %1 is not UTF-8 or UTF-16 text").arg(line).toStdString()), m_line(line)
{}

namespace TextDecoding {

Detected detect(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    if (n >= 2 && p[0] == 0xFF && p[1] == 0xFE)
        return {Encoding::Utf16LE, 2};
    if (n >= 2 && p[0] == 0xFE && p[1] == 0xFF)
        return {Encoding::Utf16BE, 2};
    if (n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF)
        return {Encoding::Utf8, 3};
    return {looksUtf16LE(p, n) ? Encoding::Utf16LE : Encoding::Utf8, 0};
}

QString decode(const QByteArray& bytes)
{
    const Detected d = detect(bytes);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData()) + d.markBytes;
    const qsizetype n = bytes.size() - d.markBytes;
    if (d.encoding != Encoding::Utf8)
        return utf16(p, n, d.encoding == Encoding::Utf16BE);
    const QByteArrayView body(bytes.constData() + d.markBytes, n);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(body);
    // The whole body is decoded first; the line-by-line pass runs only when this reports an error.
    if (decoder.hasError())
        throw ETextEncodingError(firstInvalidLine(body));
    return text;
}

QString readFile(const QString& path, const FileBytes::Use& use)
{
    return decode(FileBytes::read(path, use));
}

} // namespace TextDecoding
