#include "platform/TextExcerpt.h"

namespace TextExcerpt {

QString of(QStringView text, qsizetype maxLength)
{
    qsizetype end = std::min(text.size(), maxLength);
    // A surrogate pair stays whole or goes whole.
    if (end > 0 && end < text.size() && text[end - 1].isHighSurrogate())
        --end;
    QString out = text.left(end).toString();
    for (QChar& c : out)
        if (c.category() == QChar::Other_Control)
            c = u' ';
    if (end < text.size())
        out += QChar(0x2026);
    return out;
}

} // namespace TextExcerpt
