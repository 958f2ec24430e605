#pragma once

#include "controls/CheckBoxModel.h"

// A radio button; its group logic belongs to the page that owns it. UI thread only.
class RadioButtonModel : public CheckBoxModel {
    Q_OBJECT
public:
    using CheckBoxModel::CheckBoxModel;
};
