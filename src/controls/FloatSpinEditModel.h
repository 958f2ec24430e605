#pragma once

#include "controls/ControlModel.h"

#include <QString>
#include <QStringView>

// A number edit with a range and a fixed number of decimals (the frequency and time edits
// of the selection panel). Every value it is given is rounded to its decimals and clamped
// to the range; text() is the value printed with "." and that many decimals. UI thread
// only. valueChanged() and changed() fire only on a real change.
class FloatSpinEditModel : public ControlModel {
    Q_OBJECT
public:
    FloatSpinEditModel(QString name, double minimum, double maximum, int decimals, QObject* parent = nullptr);

    double value() const { return m_value; }
    void setValue(double value);
    double minimum() const { return m_min; }
    double maximum() const { return m_max; }
    int decimals() const { return m_decimals; }

    QString text() const;
    // Takes a typed text: a finite number using the whole text (then clamped) is taken and
    // true returned; anything else leaves the value and returns false.
    bool setText(QStringView text);

Q_SIGNALS:
    void valueChanged(double value);

private:
    double m_min;
    double m_max;
    int m_decimals;
    double m_value;
};
