#pragma once

#include "controls/ControlModel.h"

// A horizontal meter showing a value within a range. UI thread only.
class MeterModel : public ControlModel {
    Q_OBJECT
public:
    MeterModel(QString name, double minimum, double maximum, QObject* parent = nullptr)
        : ControlModel(std::move(name), parent), m_min(minimum), m_max(maximum), m_value(minimum)
    {}

    double value() const { return m_value; }
    void setValue(double value) { assign(m_value, value); }
    double minimum() const { return m_min; }
    double maximum() const { return m_max; }

private:
    double m_min;
    double m_max;
    double m_value;
};
