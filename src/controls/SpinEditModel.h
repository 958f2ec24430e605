#pragma once

#include "controls/ControlModel.h"

// A whole-number spin box with a range; every value it is given is clamped to the range.
// UI thread only. valueChanged() and changed() fire only on a real change.
class SpinEditModel : public ControlModel {
    Q_OBJECT
public:
    SpinEditModel(QString name, int minimum, int maximum, QObject* parent = nullptr);

    int value() const { return m_value; }
    void setValue(int value);
    int minimum() const { return m_min; }
    int maximum() const { return m_max; }
    void setRange(int minimum, int maximum);

    // A click on the digits (LED spins use it for their "+10"/"+100" behaviour).
    void clickDigits();

Q_SIGNALS:
    void valueChanged(int value);
    void digitsClicked();

private:
    int m_min;
    int m_max;
    int m_value;
};
