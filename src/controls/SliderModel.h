#pragma once

#include "controls/ControlModel.h"

// A slider used as a register: a whole-number position in [minimum, maximum]. A write
// equal to the current position does nothing; any other write is clamped, stored and
// announced by positionChanged(). UI thread only.
class SliderModel : public ControlModel {
    Q_OBJECT
public:
    SliderModel(QString name, int minimum, int maximum, QObject* parent = nullptr);

    int position() const { return m_position; }
    void setPosition(int position);
    int minimum() const { return m_min; }
    int maximum() const { return m_max; }

Q_SIGNALS:
    void positionChanged(int position);

private:
    int m_min;
    int m_max;
    int m_position;
};
