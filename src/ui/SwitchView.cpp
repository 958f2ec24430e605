#include "ui/SwitchView.h"

#include "controls/SwitchModel.h"
#include "ui/Bindings.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

SwitchView::SwitchView(SwitchModel* model, QWidget* parent) : QWidget(parent), m_model(model)
{
    Bindings::control(this, model);
    connect(model, &ControlModel::changed, this, qOverload<>(&QWidget::update));
}

QSize SwitchView::sizeHint() const
{
    return {std::max(60, fontMetrics().horizontalAdvance(m_model->caption()) + 8), 48};
}

void SwitchView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int captionHeight = m_model->caption().isEmpty() ? 0 : fontMetrics().height();
    if (captionHeight > 0) {
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(QRect(0, 0, width(), captionHeight), Qt::AlignCenter, m_model->caption());
    }
    const QRectF slot =
        QRectF(0, captionHeight + 2, width(), height() - captionHeight - 2).adjusted(4, 4, -4, -4);
    p.setPen(QPen(QColor(30, 30, 30), 1.5));
    p.setBrush(QColor(55, 58, 62));
    p.drawRoundedRect(slot, slot.height() / 2, slot.height() / 2);

    const int positions = std::max(2, m_model->positions());
    const qreal knob = slot.height() - 4;
    const qreal travel = slot.width() - knob - 4;
    const qreal x = slot.left() + 2 + travel * m_model->position() / (positions - 1);
    const QRectF lever(x, slot.top() + 2, knob, knob);
    QLinearGradient metal(lever.topLeft(), lever.bottomLeft());
    metal.setColorAt(0, isEnabled() ? QColor(235, 235, 235) : QColor(160, 160, 160));
    metal.setColorAt(1, QColor(130, 130, 130));
    p.setBrush(metal);
    p.drawEllipse(lever);
}

void SwitchView::mousePressEvent(QMouseEvent*)
{
    m_model->setPosition((m_model->position() + 1) % std::max(1, m_model->positions()));
}
