#pragma once

#include "controls/ControlModel.h"

// A switch with a number of positions (0 .. positions-1); a position out of range is
// clamped. UI thread only. positionChanged() fires only on a real change.
class SwitchModel : public ControlModel {
    Q_OBJECT
public:
    SwitchModel(QString name, int positions = 2, QObject* parent = nullptr);

    int position() const { return m_position; }
    void setPosition(int position);
    int positions() const { return m_positions; }

Q_SIGNALS:
    void positionChanged(int position);

private:
    int m_positions;
    int m_position = 0;
};
