/*
 * Keeps the last trace of m_points samples and emits changed() only when a differing trace arrives
 * or a non-empty trace is cleared.
 */
#include "signal/TMMOscope.h"

#include <algorithm>

TMMOscope::TMMOscope(QString name, QObject* parent) : ControlModel(std::move(name), parent)
{}

void TMMOscope::SetPoints(int points)
{
    m_points = std::max(points, 2);
    ResetData();
}

void TMMOscope::RefreshPCMData(const uint8_t* samples)
{
    // samples must hold at least m_points bytes; an identical trace returns without a signal.
    if (m_trace.size() == static_cast<size_t>(m_points) &&
        std::equal(m_trace.begin(), m_trace.end(), samples))
        return; // the same trace: nothing to repaint
    m_trace.assign(samples, samples + m_points);
    Q_EMIT changed();
}

void TMMOscope::ResetData()
{
    if (m_trace.empty())
        return;
    m_trace.clear();
    Q_EMIT changed();
}
