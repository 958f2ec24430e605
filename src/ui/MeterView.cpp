/*
 * Draws a horizontal meter: a face, a scale with ticks and numbers on its upper half, an optional
 * centre mark in the model's colour and a red needle at the model's value. Each change from the
 * model repaints the meter and republishes its value with one decimal.
 */
#include "ui/MeterView.h"

#include "controls/MeterModel.h"
#include "ui/Bindings.h"
#include "ui/PaintedAccessible.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

MeterView::MeterView(MeterModel* model, QWidget* parent) : QWidget(parent), m_model(model)
{
    Bindings::control(this, model);
    PaintedAccessible::mark(this, QAccessible::ProgressBar);
    const auto follow = [this] {
        PaintedAccessible::setValue(this, QString::number(m_model->value(), 'f', 1));
        update();
    };
    follow();
    connect(model, &ControlModel::changed, this, follow);
}

void MeterView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF face = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(QColor(60, 60, 60));
    p.setBrush(QColor(250, 248, 235));
    p.drawRoundedRect(face, 4, 4);

    const double lo = m_model->minimum();
    // If the maximum is not above the minimum the span becomes 1, so xOf never divides by zero.
    const double hi = m_model->maximum() > lo ? m_model->maximum() : lo + 1;
    const QRectF scale = face.adjusted(12, 8, -12, -face.height() / 2);
    auto xOf = [&](double v) {
        // Values outside the range are pinned to the ends of the scale.
        return scale.left() + (std::clamp(v, lo, hi) - lo) / (hi - lo) * scale.width();
    };

    p.drawLine(QPointF(scale.left(), scale.bottom()), QPointF(scale.right(), scale.bottom()));
    const double span = hi - lo;
    // The step is the power of ten below the span, split in five when that gives fewer than three:
    // a span of 40 ticks every 10, a span of 20 every 2.
    double step = std::pow(10.0, std::floor(std::log10(span)));
    if (span / step < 3)
        step /= 5;
    // The small allowance keeps the tick at the maximum despite rounding in the repeated
    // additions.
    for (double v = std::ceil(lo / step) * step; v <= hi + step / 1000; v += step) {
        const qreal x = xOf(v);
        p.drawLine(QPointF(x, scale.bottom()), QPointF(x, scale.bottom() - 8));
        p.drawText(QRectF(x - 30, scale.bottom() + 2, 60, face.bottom() - scale.bottom() - 4),
                   Qt::AlignHCenter | Qt::AlignTop, QString::number(v, 'g', 6));
    }
    QColor centre = Bindings::toQColor(m_model->colour(), this);
    // The centre mark at the middle of the range is drawn only when the model gives a valid
    // colour.
    if (centre.isValid()) {
        p.setPen(QPen(centre, 2));
        p.drawLine(QPointF(xOf((lo + hi) / 2), scale.top()), QPointF(xOf((lo + hi) / 2), scale.bottom()));
    }
    p.setPen(QPen(QColor(200, 0, 0), 2.5));
    const qreal x = xOf(m_model->value());
    // The needle runs 2 pixels below the scale line.
    p.drawLine(QPointF(x, scale.top()), QPointF(x, scale.bottom() + 2));
}
