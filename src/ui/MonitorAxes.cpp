/*
 * Formats and paints the text scales laid over the monitor displays. timeSpan and levelSpan build
 * their labels through shortNumber, which trims trailing zeros. frequencyStep picks a 1, 2 or 5
 * times a power of ten tick spacing that keeps labels at least LabelSpacing pixels apart. Both
 * paint functions save the painter, switch to a small 9-pixel font that is not bold, and restore
 * it afterwards, so the caller's pen and font come back unchanged.
 */
#include "ui/MonitorAxes.h"

#include <QPainter>

#include <cmath>

namespace MonitorAxes {

namespace {

constexpr int Tick = 4;          // pixels
constexpr int LabelSpacing = 36; // pixels between two labels at least

void useSmallFont(QPainter& p)
{
    QFont small = p.font();
    small.setPixelSize(9);
    small.setBold(false);
    p.setFont(small);
}

// Without trailing zeros: "2.5", "10".
QString shortNumber(double value, int decimals)
{
    QString text = QString::number(value, 'f', decimals); // "." whatever the locale
    // Zeros are trimmed only after a decimal point, so "10" keeps its zero while "2.50" becomes
    // "2.5" and "3.000" becomes "3".
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text;
}

} // namespace

QString timeSpan(double seconds)
{
    const double ms = seconds * 1000.0;
    // Below 10 ms two decimals are kept, otherwise one: 0.00254 s gives "2.54 ms" and 0.0125 s
    // gives "12.5 ms".
    return shortNumber(ms, ms < 10 ? 2 : 1) + QStringLiteral(" ms");
}

QString levelSpan(double topDb, double rangeDb)
{
    return shortNumber(topDb, 1) + QStringLiteral(" to ") + shortNumber(topDb - rangeDb, 1) +
           QStringLiteral(" dB");
}

double frequencyStep(double topHz, double width)
{
    // A range or width of zero or less gives 0, which paintSpectrumScale reads as no ticks; it
    // also keeps log10 away from input that is not positive.
    if (topHz <= 0 || width <= 0)
        return 0;
    // For example, topHz 22050 over 300 pixels gives wanted = 22050 * 36 / 300 = 2646. The decade
    // is 1000; 1000 and 2000 fall short and 5000 is the first to reach it, so ticks are 5 kHz
    // apart.
    const double wanted = topHz * LabelSpacing / width; // Hz between labels at least
    double decade = std::pow(10.0, std::floor(std::log10(wanted)));
    for (;; decade *= 10)
        for (const double f : {1.0, 2.0, 5.0})
            if (f * decade >= wanted)
                return std::max(f * decade, 1.0);
}

void paintTimeSpan(QPainter& p, const QRectF& screen, double seconds, const QColor& text)
{
    p.save();
    useSmallFont(p);
    p.setPen(text);
    p.drawText(screen.adjusted(3, 1, -3, -1), Qt::AlignRight | Qt::AlignBottom, timeSpan(seconds));
    p.restore();
}

void paintSpectrumScale(QPainter& p, const QRectF& screen, double topHz, double topDb, double rangeDb,
                        const QColor& ticks, const QColor& text)
{
    p.save();
    useSmallFont(p);
    const QFontMetricsF metrics(p.font());
    const double step = frequencyStep(topHz, screen.width());
    const double bottom = screen.bottom();
    // Ticks start at one step, not at 0, and stop before topHz, so neither screen edge gets a tick
    // or a label.
    for (int i = 1; step > 0 && i * step < topHz; ++i) {
        const double hz = i * step;
        // Rounding and then adding 0.5 puts each 1-pixel tick on a pixel centre, so it is drawn
        // sharp rather than smeared over two columns.
        const double x = std::round(screen.left() + screen.width() * hz / topHz) + 0.5;
        p.setPen(ticks);
        p.drawLine(QPointF(x, bottom - Tick), QPointF(x, bottom));
        QString label = shortNumber(hz / 1000.0, 3);
        // Only the last label before the top frequency carries the unit, so the row reads like "5
        // 10 15 20 kHz".
        const bool last = (i + 1) * step >= topHz;
        if (last)
            label += QStringLiteral(" kHz");
        const double w = metrics.horizontalAdvance(label);
        // A label is centred on its tick unless that would run past the right edge; there it is
        // pulled left to end 2 pixels inside.
        const double left = std::min(x - w / 2, screen.right() - w - 2);
        p.setPen(text);
        p.drawText(QPointF(left, bottom - Tick - 2), label);
    }
    p.setPen(text);
    p.drawText(screen.adjusted(3, 1, -3, -1), Qt::AlignLeft | Qt::AlignTop, levelSpan(topDb, rangeDb));
    p.restore();
}

} // namespace MonitorAxes
