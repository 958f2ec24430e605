#pragma once

#include "controls/ControlModel.h"

// A text shown in LED digits; the caption is the text. UI thread only.
class LedLabelModel : public ControlModel {
    Q_OBJECT
public:
    LedLabelModel(QString name, int digits, QObject* parent = nullptr)
        : ControlModel(std::move(name), parent), m_digits(digits)
    {}

    int digits() const { return m_digits; }

private:
    int m_digits;
};
