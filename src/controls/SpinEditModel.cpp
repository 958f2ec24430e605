/*
 * Spin-box value kept clamped to a range that can be changed later; digit clicks are passed on
 * only while the control is enabled.
 */
#include "controls/SpinEditModel.h"

#include <algorithm>

SpinEditModel::SpinEditModel(QString name, int minimum, int maximum, QObject* parent)
    : ControlModel(std::move(name), parent), m_min(minimum), m_max(std::max(minimum, maximum)),
      m_value(minimum)
{}

void SpinEditModel::setValue(int value)
{
    // Clamps every value to the range, and emits valueChanged() only when assign() reports a
    // change.
    value = std::clamp(value, m_min, m_max);
    if (assign(m_value, value))
        Q_EMIT valueChanged(value);
}

void SpinEditModel::setRange(int minimum, int maximum)
{
    m_min = minimum;
    m_max = std::max(minimum, maximum);
    // changed() comes before the re-clamp, so listeners see the new range before any
    // valueChanged().
    Q_EMIT changed();
    setValue(m_value);
}

void SpinEditModel::clickDigits()
{
    if (enabled())
        Q_EMIT digitsClicked();
}
