/*
 * Holds a slider position that starts at minimum; the maximum is raised to the minimum if it is
 * given lower. setPosition() clamps the value and signals only when assign() reports a change.
 */
#include "controls/SliderModel.h"

#include <algorithm>

SliderModel::SliderModel(QString name, int minimum, int maximum, QObject* parent)
    : ControlModel(std::move(name), parent), m_min(minimum), m_max(std::max(minimum, maximum)),
      m_position(minimum)
{}

void SliderModel::setPosition(int position)
{
    if (position == m_position)
        return;
    position = std::clamp(position, m_min, m_max);
    if (assign(m_position, position))
        Q_EMIT positionChanged(position);
}
