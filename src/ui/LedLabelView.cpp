/*
 * Shows an LedLabelModel as painted seven-segment cells through LedPainter, and gives assistive
 * technology the same text as static text. speak recomputes that value when the model changes and
 * when the unit is set.
 */
#include "ui/LedLabelView.h"

#include "controls/LedLabelModel.h"
#include "ui/Bindings.h"
#include "ui/LedPainter.h"
#include "ui/PaintedAccessible.h"

#include <QPainter>

LedLabelView::LedLabelView(LedLabelModel* model, QWidget* parent) : QWidget(parent), m_model(model)
{
    Bindings::painted(this, model);
    PaintedAccessible::mark(this, QAccessible::StaticText);
    speak();
    connect(model, &ControlModel::changed, this, &LedLabelView::speak);
}

void LedLabelView::setUnit(const QString& unit)
{
    m_unit = unit;
    speak();
}

void LedLabelView::speak()
{
    const QString text = m_model->caption().trimmed();
    // The unit is added only when both parts are non-empty: "440" with "Hz" gives "440 Hz", and an
    // empty caption stays empty.
    PaintedAccessible::setValue(this, m_unit.isEmpty() || text.isEmpty() ? text : text + u' ' + m_unit);
}

QSize LedLabelView::sizeHint() const
{
    // 16 pixels per digit plus 8, for at least one digit: 5 digits give 88 x 30.
    return {std::max(1, m_model->digits()) * 16 + 8, 30};
}

void LedLabelView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QColor lit = Bindings::toQColor(m_model->colour(), this);
    // When the model's colour is invalid, the default lit colour is used.
    LedPainter::paintDisplay(p, rect(), m_model->caption(), m_model->digits(),
                             lit.isValid() ? lit : LedPainter::DefaultLit);
}
