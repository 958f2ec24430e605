/*
 * Paints a text as an LED display. paintDisplay fills a dark rounded background, splits the inner
 * area into equal cells and right-aligns the text in them, drawing each character by kind. Digits,
 * '-' and space become seven rounded bars lit by segmentsOf's bit mask, '.' becomes a dot on the
 * cell before it, ':' becomes two dots, and any other character is drawn as plain text in the lit
 * colour. Unlit bars use a dim shade of the lit colour, so the digit shape stays visible. The
 * painter's state is saved and restored around the whole drawing.
 */
#include "ui/LedPainter.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cstdint>

namespace LedPainter {

namespace {

// Segment bits: a top, b upper right, c lower right, d bottom, e lower left, f upper left, g middle.
std::uint8_t segmentsOf(QChar ch)
{
    static constexpr std::array<std::uint8_t, 10> digits = {0x3F, 0x06, 0x5B, 0x4F, 0x66,
                                                            0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    // Any other character gives 0, so a space shows all seven bars unlit.
    if (ch >= u'0' && ch <= u'9')
        return digits[static_cast<std::size_t>(ch.unicode() - u'0')];
    if (ch == u'-')
        return 0x40;
    return 0;
}

bool isSegmentChar(QChar ch)
{
    return (ch >= u'0' && ch <= u'9') || ch == u'-' || ch == u' ';
}

void paintSegments(QPainter& p, const QRectF& cell, std::uint8_t on, const QColor& lit, const QColor& dark)
{
    const qreal w = cell.width() * 0.62;
    const qreal h = cell.height() * 0.8;
    // Bars are 16% of the digit's width thick, but never thinner than 1.5 pixels.
    const qreal t = std::max<qreal>(1.5, w * 0.16);
    const qreal x = cell.left() + (cell.width() - w) / 2;
    const qreal y = cell.top() + (cell.height() - h) / 2;
    const qreal skew = w * 0.08; // a slight slant, as such displays have
    const QRectF bars[7] = {
        {x + t / 2 + skew, y, w - t, t},                     // a
        {x + w - t + skew / 2, y + t / 2, t, h / 2 - t / 2}, // b
        {x + w - t - skew / 2, y + h / 2, t, h / 2 - t / 2}, // c
        {x + t / 2 - skew, y + h - t, w - t, t},             // d
        {x - skew / 2, y + h / 2, t, h / 2 - t / 2},         // e
        {x + skew / 2, y + t / 2, t, h / 2 - t / 2},         // f
        {x + t / 2, y + h / 2 - t / 2, w - t, t},            // g
    };
    for (int s = 0; s < 7; ++s) {
        // Bit s of on lights bar s, in the order a to g of the table above.
        p.setBrush((on >> s) & 1 ? lit : dark);
        p.drawRoundedRect(bars[s], t / 2, t / 2);
    }
}

} // namespace

void paintDisplay(QPainter& p, const QRectF& rect, const QString& text, int cells, const QColor& lit)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Background);
    p.drawRoundedRect(rect, 3, 3);

    // The dots ride on the cell before them; every other character takes a cell.
    int needed = 0;
    for (const QChar ch : text)
        needed += ch == u'.' ? 0 : 1;
    // The cell count is the largest of cells, the text's needs and 1: "12.5" needs 3 cells, so in
    // 6 cells the count is 6.
    const int count = std::max({cells, needed, 1});
    const QRectF inner = rect.adjusted(4, 3, -4, -3);
    const qreal cw = inner.width() / count;
    // Lit (255, 200, 40) gives dark (50, 42, 19).
    const QColor dark = QColor(lit.red() / 7 + 14, lit.green() / 7 + 14, lit.blue() / 7 + 14);

    // The text starts at count minus needed, which right-aligns it: "12.5" in 6 cells starts at
    // cell 3.
    int cell = count - needed;
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        const QRectF box(inner.left() + cell * cw, inner.top(), cw, inner.height());
        if (ch == u'.') {
            // A dot does not advance the cell; it is drawn low and right in the cell before it.
            const QRectF prev = box.translated(-cw, 0);
            p.setBrush(lit);
            const qreal d = std::max<qreal>(2.0, cw * 0.13);
            p.drawEllipse(QRectF(prev.right() - d * 1.1, prev.bottom() - d * 1.6, d, d));
            continue;
        }
        if (ch == u':') {
            const qreal d = std::max<qreal>(2.0, cw * 0.14);
            p.setBrush(lit);
            p.drawEllipse(QRectF(box.center().x() - d / 2, box.top() + box.height() * 0.32, d, d));
            p.drawEllipse(QRectF(box.center().x() - d / 2, box.top() + box.height() * 0.62, d, d));
        } else if (isSegmentChar(ch)) {
            paintSegments(p, box, segmentsOf(ch), lit, dark);
        } else {
            QFont f = p.font();
            // The glyph height is 75% of the cell's height, and at least 6 pixels.
            f.setPixelSize(std::max(6, static_cast<int>(box.height() * 0.75)));
            p.setFont(f);
            p.setPen(lit);
            p.drawText(box, Qt::AlignCenter, QString(ch));
            // The pen is cleared again, so later bars and dots are drawn without an outline.
            p.setPen(Qt::NoPen);
        }
        ++cell;
    }
    p.restore();
}

} // namespace LedPainter
