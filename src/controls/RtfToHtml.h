#pragma once

#include <QByteArray>
#include <QString>

// Turns a rich-text (RTF) document into HTML for the rich-text view: paragraphs and their
// alignment, line breaks, tabs, bold, italic, underline, font size, the colour table,
// \uN characters and \'hh bytes (Windows-1252). Unknown control words are ignored and
// unknown or ignorable destinations (font table, style sheet, pictures, ...) skipped.
// Any input gives some HTML: unbalanced braces, truncated escapes and stray bytes are
// taken as far as they go. Pure function; any thread.
namespace RtfToHtml {

// The HTML may have up to MaxHtmlPerByte characters per byte of RTF, and HtmlFloor more;
// beyond that (a file of empty paragraphs or of formatting changes only) convert() throws
// std::length_error.
constexpr qsizetype MaxHtmlPerByte = 8;
constexpr qsizetype HtmlFloor = qsizetype(256) << 10;

QString convert(const QByteArray& rtf);

// Whether bytes are a rich-text document: they begin with "{\rtf".
bool isRtf(const QByteArray& bytes);

} // namespace RtfToHtml
