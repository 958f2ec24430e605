/*
 * Draws a lever switch for a SwitchModel and moves it from the mouse and keyboard. Each changed
 * signal of the model refreshes the accessible name, the spoken position and the painting.
 * Positions are counted from 0 in the model and from 1 in the spoken text.
 */
#include "ui/SwitchView.h"

#include "controls/SwitchModel.h"
#include "ui/Bindings.h"
#include "ui/PaintedAccessible.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

SwitchView::SwitchView(SwitchModel* model, QWidget* parent) : QWidget(parent), m_model(model)
{
    setFocusPolicy(Qt::StrongFocus);
    Bindings::control(this, model);
    PaintedAccessible::mark(this, QAccessible::Slider);
    const auto follow = [this] {
        setAccessibleName(m_model->caption());
        PaintedAccessible::setValue(
            this, tr("position %1 of %2").arg(m_model->position() + 1).arg(m_model->positions()));
        update();
    };
    follow();
    connect(model, &ControlModel::changed, this, follow);
}

QSize SwitchView::sizeHint() const
{
    // At least 60 px wide, or the caption width plus 8; 30 px of height for the slot under the
    // caption.
    return {std::max(60, fontMetrics().horizontalAdvance(m_model->caption()) + 8), captionHeight() + 30};
}

void SwitchView::setCaptionShown(bool on)
{
    m_captionShown = on;
    updateGeometry();
    update();
}

int SwitchView::captionHeight() const
{
    // Takes no height when the caption is hidden or empty.
    return m_captionShown && !m_model->caption().isEmpty() ? fontMetrics().height() : 0;
}

void SwitchView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int captionHeight = this->captionHeight();
    if (captionHeight > 0) {
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(QRect(0, 0, width(), captionHeight), Qt::AlignCenter, m_model->caption());
    }
    const int top = captionHeight > 0 ? captionHeight + 2 : 0;
    const QRectF slot = QRectF(0, top, width(), height() - top).adjusted(4, 3, -4, -3);
    p.setPen(hasFocus() ? QPen(palette().color(QPalette::Highlight), 1.5) : QPen(QColor(30, 30, 30), 1.5));
    p.setBrush(QColor(55, 58, 62));
    p.drawRoundedRect(slot, slot.height() / 2, slot.height() / 2);

    // At least 2 positions, so the division by positions - 1 is never by zero. With 3 positions
    // and 40 px of travel, position 1 puts the lever 20 px along.
    const int positions = std::max(2, m_model->positions());
    // The knob's diameter is the slot height minus 4, leaving a 2 px gap on every side.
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
    // Moves to the next position and wraps: with 3 positions, 2 goes to 0. The max(1) keeps the
    // modulo from being by zero and sets position 0 then.
    m_model->setPosition((m_model->position() + 1) % std::max(1, m_model->positions()));
}

void SwitchView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space:
        m_model->setPosition((m_model->position() + 1) % std::max(1, m_model->positions()));
        break;
    case Qt::Key_Left:
        // Left and Right pass one less or one more straight to the model, with no wrapping here.
        m_model->setPosition(m_model->position() - 1);
        break;
    case Qt::Key_Right:
        m_model->setPosition(m_model->position() + 1);
        break;
    default:
        // Any other key goes to the base class.
        QWidget::keyPressEvent(event);
    }
}
