/*
 * Paints a 560 by 300 picture with QPainter into a transparent ARGB image and returns it encoded
 * as PNG bytes. The layers go in painting order: a rounded bezel, a dark instrument screen with a
 * grid, two sine traces, then the title text across the top band. Nothing is cached, so each call
 * paints the whole picture again.
 */
#include "ui/WelcomePicture.h"

#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace WelcomePicture {

QByteArray png()
{
    constexpr int W = 560;
    constexpr int H = 300;
    QImage image(W, H, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // The gradient runs from the top to the bottom of the picture, lighter grey to darker. The
    // rectangle is inset by one pixel so the 2-pixel outline stays inside the image.
    QLinearGradient bezel(0, 0, 0, H);
    bezel.setColorAt(0, QColor(92, 98, 108));
    bezel.setColorAt(1, QColor(44, 48, 54));
    p.setPen(QPen(QColor(25, 25, 28), 2));
    p.setBrush(bezel);
    p.drawRoundedRect(QRectF(1, 1, W - 2, H - 2), 18, 18);

    // The screen is inset 28 pixels at the sides and bottom and 70 at the top, which leaves the 12
    // to 60 band free for the title. That makes it 504 wide and 202 tall.
    const QRectF screen(28, 70, W - 56, H - 98);
    p.setBrush(QColor(8, 22, 14));
    p.setPen(QPen(QColor(16, 16, 16), 3));
    p.drawRoundedRect(screen, 8, 8);
    p.setPen(QPen(QColor(30, 80, 45), 1));
    // Nine vertical lines cut the screen into tenths and five horizontal lines cut it into sixths.
    // Each line stops 4 pixels short of the screen's edge.
    for (int i = 1; i < 10; ++i)
        p.drawLine(QPointF(screen.left() + screen.width() * i / 10, screen.top() + 4),
                   QPointF(screen.left() + screen.width() * i / 10, screen.bottom() - 4));
    for (int i = 1; i < 6; ++i)
        p.drawLine(QPointF(screen.left() + 4, screen.top() + screen.height() * i / 6),
                   QPointF(screen.right() - 4, screen.top() + screen.height() * i / 6));

    const struct {
        QColor colour;
        double cycles;
        double phase;
    } traces[] = {{QColor(255, 96, 96), 3.0, 0.0}, {QColor(96, 170, 255), 4.5, 1.2}};
    // Each trace takes one point per pixel across the screen width less 16, leaving an 8-pixel
    // margin on each side. Over that span it completes `cycles` full periods: with a width of 504,
    // x runs 0 to 488 and the red trace shows three periods. An amplitude of 0.36 of the height
    // keeps the peaks inside the screen.
    for (const auto& t : traces) {
        QPainterPath path;
        for (int x = 0; x <= static_cast<int>(screen.width()) - 16; ++x) {
            const double a = 2 * std::numbers::pi * t.cycles * x / (screen.width() - 16) + t.phase;
            const QPointF pt(screen.left() + 8 + x,
                             screen.center().y() - std::sin(a) * screen.height() * 0.36);
            // The first sample starts the path and every later sample extends it with a line.
            x == 0 ? path.moveTo(pt) : path.lineTo(pt);
        }
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(t.colour, 2.4));
        p.drawPath(path);
    }

    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(34);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(240, 240, 240));
    p.drawText(QRectF(0, 12, W, 48), Qt::AlignCenter, QStringLiteral("ZELVORA 5"));
    // The painter is ended before saving so that all drawing has reached the image.
    p.end();

    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    image.save(&out, "PNG");
    return bytes;
}

} // namespace WelcomePicture
