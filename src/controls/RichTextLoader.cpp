/*
 * Turns file bytes into text for the rich-text box. RTF is converted to HTML; any other content is
 * decoded as plain text, choosing the encoding from a byte-order mark or from UTF-8 validity. load
 * reads through FileBytes and hands the text and the html flag to the model.
 */
#include "controls/RichTextLoader.h"

#include "controls/RichTextModel.h"
#include "controls/RtfToHtml.h"
#include "platform/FileBytes.h"
#include "platform/FileError.h"
#include "platform/Windows1252.h"

#include <QStringDecoder>

#include <stdexcept>

namespace {

QString plainText(const QByteArray& bytes)
{
    if (bytes.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringConverter::Utf16LE)(bytes.mid(2));
    if (bytes.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringConverter::Utf16BE)(bytes.mid(2));
    QStringDecoder utf8(QStringConverter::Utf8); // drops a UTF-8 byte-order mark itself
    QString text = utf8(bytes);
    // A single invalid UTF-8 sequence sends the whole file through Windows-1252.
    if (utf8.hasError())
        return Windows1252::toUnicode(bytes);
    return text;
}

} // namespace

RichTextLoader::Document RichTextLoader::decode(const QByteArray& bytes)
{
    if (RtfToHtml::isRtf(bytes))
        return {RtfToHtml::convert(bytes), true};
    return {plainText(bytes), false};
}

void RichTextLoader::load(const QString& path, RichTextModel& box)
{
    Document doc;
    try {
        doc = decode(FileBytes::read(path, FileBytes::TextPage));
    } catch (const std::length_error& e) {
        throw FileError::make(QStringLiteral("Cannot read file"), path, QString::fromUtf8(e.what()));
    }
    box.setDocument(doc.text, doc.html);
}
