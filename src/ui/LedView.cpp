/*
 * Draws an indicator in one of two shapes, a round lamp or a captioned window, chosen at
 * construction. Both shapes take their colour from lampColour, which falls back to the default
 * green and darkens it when the model is not lit. The speak lambda keeps the accessible name and
 * value in step with the model on every change.
 */
#include "ui/LedView.h"

#include "controls/LedModel.h"
#include "ui/Bindings.h"
#include "ui/LedPainter.h"
#include "ui/PaintedAccessible.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

LedView::LedView(LedModel* model, QWidget* parent, Shape shape)
    : QWidget(parent), m_model(model), m_shape(shape)
{
    Bindings::painted(this, model);
    // A window reads as static text and a lamp as an indicator.
    PaintedAccessible::mark(this, shape == Shape::Window ? QAccessible::StaticText : QAccessible::Indicator);
    const auto speak = [this] {
        if (m_shape == Shape::Window) {
            PaintedAccessible::setValue(this, m_model->caption());
        } else {
            setAccessibleName(m_model->caption());
            PaintedAccessible::setValue(this, m_model->lit() ? tr("on") : tr("off"));
        }
    };
    speak();
    connect(model, &ControlModel::changed, this, speak);
}

QSize LedView::sizeHint() const
{
    const int text = fontMetrics().horizontalAdvance(m_model->caption());
    if (m_shape == Shape::Window)
        return {std::max(64, text + 20), fontMetrics().height() + 8};
    // 24 pixels hold the lamp and its margin, then the caption, then 8 pixels.
    return {24 + text + 8, std::max(22, fontMetrics().height() + 6)};
}

QColor LedView::lampColour() const
{
    QColor colour = Bindings::toQColor(m_model->colour(), this);
    if (!colour.isValid())
        colour = LedPainter::DefaultLit;
    // darker(400) leaves a quarter of the brightness for an unlit lamp.
    return m_model->lit() ? colour : colour.darker(400);
}

void LedView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_shape == Shape::Window)
        paintWindow(p, lampColour());
    else
        paintLamp(p, lampColour());
}

void LedView::paintLamp(QPainter& p, const QColor& colour)
{
    // The lamp is at most 16 pixels across and otherwise 8 less than the height: at height 22 it
    // is 14.
    const qreal d = std::min(height() - 8, 16);
    const QRectF lamp(4, (height() - d) / 2, d, d);
    if (m_model->lit()) { // a halo on the bezel around a lit lamp, inside the widget
        // The halo reaches 4 pixels past the lamp and fades to transparent at its rim.
        QRadialGradient halo(lamp.center(), d / 2 + 4);
        QColor edge = colour;
        edge.setAlpha(0);
        QColor inner = colour;
        inner.setAlpha(90);
        halo.setColorAt(0.6, inner);
        halo.setColorAt(1, edge);
        p.setPen(Qt::NoPen);
        p.setBrush(halo);
        p.drawEllipse(lamp.center(), d / 2 + 4, d / 2 + 4);
    }
    // The highlight is offset up and left by a fifth of the diameter, brighter when lit.
    QRadialGradient glow(lamp.center() - QPointF(d / 5, d / 5), d * 0.7);
    glow.setColorAt(0, colour.lighter(m_model->lit() ? 170 : 120));
    glow.setColorAt(1, colour);
    p.setPen(QPen(QColor(20, 20, 20), 1.2));
    p.setBrush(glow);
    p.drawEllipse(lamp);
    if (!m_model->caption().isEmpty()) {
        p.setPen(palette().color(QPalette::WindowText));
        // The caption starts 6 pixels right of the lamp.
        p.drawText(rect().adjusted(static_cast<int>(lamp.right()) + 6, 0, 0, 0),
                   Qt::AlignVCenter | Qt::AlignLeft, m_model->caption());
    }
}

void LedView::paintWindow(QPainter& p, const QColor& colour)
{
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(QColor(10, 10, 10), 1));
    p.setBrush(QColor(10, 10, 10));
    p.drawRoundedRect(frame, 4, 4);
    // The face in the lamp's own colour, with a gloss over its upper part.
    const QRectF face = frame.adjusted(2, 2, -2, -2);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRoundedRect(face, 3, 3);
    QLinearGradient gloss(face.topLeft(), QPointF(face.left(), face.center().y()));
    gloss.setColorAt(0, QColor(255, 255, 255, m_model->lit() ? 90 : 30));
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(gloss);
    p.drawRoundedRect(QRectF(face.topLeft(), QSizeF(face.width(), face.height() / 2)), 3, 3);
    // Dark text on a lit face, a lighter tint of the colour on a dark one, so the caption stays
    // readable either way.
    p.setPen(m_model->lit() ? QColor(16, 16, 16) : colour.lighter(160));
    p.drawText(face, Qt::AlignCenter, m_model->caption());
}
