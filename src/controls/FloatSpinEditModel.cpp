/*
 * Keeps a decimal edit's value inside its range and at its number of decimals: typed text passes
 * through setText into setValue, the one place that rounds and clamps.
 */
#include "controls/FloatSpinEditModel.h"

#include "platform/Numbers.h"

#include <algorithm>
#include <cmath>

// A maximum below the minimum is raised to it, and the decimals are held to 0..6.
FloatSpinEditModel::FloatSpinEditModel(QString name, double minimum, double maximum, int decimals,
                                       QObject* parent)
    : ControlModel(std::move(name), parent), m_min(minimum), m_max(std::max(minimum, maximum)),
      m_decimals(std::clamp(decimals, 0, 6)), m_value(minimum)
{}

void FloatSpinEditModel::setValue(double value)
{
    if (!std::isfinite(value))
        return;
    const double scale = std::pow(10.0, m_decimals);
    // With 2 decimals, 3.14159 becomes round(314.159)/100 = 3.14, which is then clamped to the
    // range.
    value = std::clamp(std::round(value * scale) / scale, m_min, m_max);
    if (assign(m_value, value))
        Q_EMIT valueChanged(value);
}

QString FloatSpinEditModel::text() const
{
    return Numbers::fixed(m_value, m_decimals);
}

bool FloatSpinEditModel::setText(QStringView text)
{
    const auto v = Numbers::toDouble(text);
    if (!v)
        return false;
    setValue(*v);
    return true;
}
