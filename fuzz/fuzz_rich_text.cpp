// Fuzzes the rich-text reader: any bytes become HTML or plain text without fault, or are
// refused as rich text that would make too much HTML.

#include "controls/RichTextLoader.h"
#include "controls/RtfToHtml.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        RichTextLoader::decode(bytes);
        // Whatever follows the mark is converted as rich text, too.
        const QString html = RtfToHtml::convert("{\\rtf1 " + bytes);
        if (html.size() > RtfToHtml::MaxHtmlPerByte * (bytes.size() + 7) + RtfToHtml::HtmlFloor + 4096)
            std::abort();
    } catch (const std::length_error&) {
    }
    return 0;
}
