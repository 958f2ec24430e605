/*
 * Holds a switch position clamped to 0..positions-1, with at least one position; asking a
 * two-position switch for 5 stores 1.
 */
#include "controls/SwitchModel.h"

#include <algorithm>

SwitchModel::SwitchModel(QString name, int positions, QObject* parent)
    : ControlModel(std::move(name), parent), m_positions(std::max(1, positions))
{}

void SwitchModel::setPosition(int position)
{
    position = std::clamp(position, 0, m_positions - 1);
    if (assign(m_position, position))
        Q_EMIT positionChanged(position);
}
