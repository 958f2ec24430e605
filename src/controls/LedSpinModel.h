#pragma once

#include "controls/SpinEditModel.h"

// A spin shown in LED digits, without leading zeros. UI thread only.
class LedSpinModel : public SpinEditModel {
    Q_OBJECT
public:
    using SpinEditModel::SpinEditModel;
};
