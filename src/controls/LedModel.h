#pragma once

#include "controls/ControlModel.h"

// An indicator lamp: lit or dark, in its colour, with an optional caption. UI thread only.
class LedModel : public ControlModel {
    Q_OBJECT
public:
    using ControlModel::ControlModel;

    bool lit() const { return m_lit; }
    void setLit(bool on);

private:
    bool m_lit = true;
};
