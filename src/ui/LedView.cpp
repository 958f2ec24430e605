#include "ui/LedView.h"

#include "controls/LedModel.h"
#include "ui/Bindings.h"
#include "ui/LedPainter.h"

#include <QPainter>
#include <QRadialGradient>

LedView::LedView(LedModel* model, QWidget* parent) : QWidget(parent), m_model(model)
{
    Bindings::control(this, model);
    connect(model, &ControlModel::changed, this, qOverload<>(&QWidget::update));
}

QSize LedView::sizeHint() const
{
    return {24 + fontMetrics().horizontalAdvance(m_model->caption()) + 8,
            std::max(22, fontMetrics().height() + 6)};
}

void LedView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal d = std::min(height() - 4, 18);
    const QRectF lamp(3, (height() - d) / 2, d, d);
    QColor colour = Bindings::toQColor(m_model->colour(), this);
    if (!colour.isValid())
        colour = LedPainter::DefaultLit;
    if (!m_model->lit())
        colour = colour.darker(400);
    QRadialGradient glow(lamp.center() - QPointF(d / 5, d / 5), d * 0.7);
    glow.setColorAt(0, colour.lighter(m_model->lit() ? 170 : 120));
    glow.setColorAt(1, colour);
    p.setPen(QPen(QColor(40, 40, 40), 1.2));
    p.setBrush(glow);
    p.drawEllipse(lamp);
    if (!m_model->caption().isEmpty()) {
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(rect().adjusted(static_cast<int>(lamp.right()) + 6, 0, 0, 0),
                   Qt::AlignVCenter | Qt::AlignLeft, m_model->caption());
    }
}
