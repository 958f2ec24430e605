/*
 * Draws a bordered monitor screen and hosts one display widget inside it. The constructor sizes
 * the frame to the requested screen plus Border on each side. It gives the frame a vertical layout
 * with Border as its margins, so a display added through setDisplay covers exactly the screen
 * area. paintEvent paints the frame, then the screen through the shared static paintScreen, then
 * the legend on top. The legend shows only while no display covers the screen.
 */
#include "ui/MonitorFrame.h"

#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace {
constexpr int Border = 2;
constexpr int Columns = 8;
constexpr int Rows = 4;
} // namespace

MonitorFrame::MonitorFrame(const QString& name, const QString& legend, QSize screen, QWidget* parent)
    : QFrame(parent), m_legend(legend)
{
    setObjectName(name);
    // For example, a 320 × 160 screen gives a minimum of 324 × 164.
    setMinimumSize(screen + QSize(2 * Border, 2 * Border));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Border, Border, Border, Border);
}

void MonitorFrame::setDisplay(QWidget* display)
{
    // Deleting a null pointer does nothing, and a deleted widget leaves its layout, so only the
    // new display stays in the layout.
    delete m_display;
    m_display = display;
    if (display)
        layout()->addWidget(display);
}

void MonitorFrame::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(8, 8, 8));
    p.setPen(QPen(QColor(70, 74, 80), 1));
    // The half-pixel inset keeps the 1-pixel outline inside the widget rectangle instead of losing
    // half of it at the edges.
    p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));

    const QRectF screen = QRectF(rect()).adjusted(Border, Border, -Border, -Border);
    // The frame's own screen always has the grid and a solid mid line in fixed greens; a display
    // put in paints its own screen over this one.
    paintScreen(p, screen, Qt::black, QColor(0, 72, 0), true, true);
    QFont legend = font();
    legend.setPixelSize(10);
    p.setFont(legend);
    p.setPen(QColor(0, 150, 0));
    p.drawText(screen.adjusted(5, 2, -5, -2), Qt::AlignTop | Qt::AlignLeft, m_legend);
}

void MonitorFrame::paintScreen(QPainter& p, const QRectF& screen, const QColor& background,
                               const QColor& grid, bool drawGrid, bool midLine)
{
    p.fillRect(screen, background);
    if (!drawGrid)
        return;
    p.setPen(QPen(grid, 1, Qt::DotLine));
    for (int i = 1; i < Columns; ++i) {
        // With 8 columns this draws 7 inner lines at each eighth of the width; the outer edges get
        // none. The 0.5 puts each line on a pixel centre.
        const qreal x = std::round(screen.left() + screen.width() * i / Columns) + 0.5;
        p.drawLine(QPointF(x, screen.top()), QPointF(x, screen.bottom()));
    }
    for (int i = 1; i < Rows; ++i) {
        const qreal y = std::round(screen.top() + screen.height() * i / Rows) + 0.5;
        // With 4 rows only the second of the 3 inner lines, the middle one, can be solid.
        p.setPen(QPen(grid, 1, midLine && i == Rows / 2 ? Qt::SolidLine : Qt::DotLine));
        p.drawLine(QPointF(screen.left(), y), QPointF(screen.right(), y));
    }
}
