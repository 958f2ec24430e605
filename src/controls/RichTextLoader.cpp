#include "controls/RichTextLoader.h"

#include "controls/FileBytes.h"
#include "controls/RichTextModel.h"
#include "controls/RtfToHtml.h"
#include "platform/Windows1252.h"

#include <QStringDecoder>

namespace {

QString plainText(const QByteArray& bytes)
{
    if (bytes.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringConverter::Utf16LE)(bytes.mid(2));
    if (bytes.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringConverter::Utf16BE)(bytes.mid(2));
    QStringDecoder utf8(QStringConverter::Utf8); // drops a UTF-8 byte-order mark itself
    QString text = utf8(bytes);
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
    const Document doc = decode(readFileBytes(path));
    box.setDocument(doc.text, doc.html);
}
