#include "ui/LedSpinView.h"

#include "controls/LedSpinModel.h"
#include "ui/Bindings.h"
#include "ui/LedPainter.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr qreal ArrowWidth = 16;
}

LedSpinView::LedSpinView(LedSpinModel* model, int cells, QWidget* parent)
    : QWidget(parent), m_model(model), m_cells(cells)
{
    Bindings::control(this, model);
    connect(model, &ControlModel::changed, this, qOverload<>(&QWidget::update));
}

QSize LedSpinView::sizeHint() const
{
    return {m_cells * 16 + 8 + static_cast<int>(ArrowWidth) + 2, 30};
}

QRectF LedSpinView::digitsRect() const
{
    return QRectF(rect()).adjusted(0, 0, -ArrowWidth - 2, 0);
}
QRectF LedSpinView::upRect() const
{
    return {width() - ArrowWidth, 0, ArrowWidth, height() / 2.0 - 1};
}
QRectF LedSpinView::downRect() const
{
    return {width() - ArrowWidth, height() / 2.0 + 1, ArrowWidth, height() / 2.0 - 1};
}

void LedSpinView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    LedPainter::paintDisplay(p, digitsRect(), QString::number(m_model->value()), m_cells,
                             isEnabled() ? LedPainter::DefaultLit : QColor(90, 110, 90));
    p.setRenderHint(QPainter::Antialiasing);
    for (const bool up : {true, false}) {
        const QRectF r = up ? upRect() : downRect();
        p.setPen(QColor(70, 70, 70));
        p.setBrush(palette().color(QPalette::Button));
        p.drawRoundedRect(r, 2, 2);
        QPainterPath arrow;
        const QPointF c = r.center();
        const qreal s = std::min(r.width(), r.height()) * 0.28;
        arrow.moveTo(c.x() - s, up ? c.y() + s / 2 : c.y() - s / 2);
        arrow.lineTo(c.x() + s, up ? c.y() + s / 2 : c.y() - s / 2);
        arrow.lineTo(c.x(), up ? c.y() - s / 2 : c.y() + s / 2);
        arrow.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(palette().color(QPalette::ButtonText));
        p.drawPath(arrow);
    }
}

void LedSpinView::mousePressEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    if (upRect().contains(at))
        m_model->setValue(m_model->value() + 1);
    else if (downRect().contains(at))
        m_model->setValue(m_model->value() - 1);
    else if (digitsRect().contains(at))
        m_model->clickDigits();
}
