#pragma once

#include "controls/ControlModel.h"

// A static text; the caption is the text, the colour its font colour. UI thread only.
class LabelModel : public ControlModel {
    Q_OBJECT
public:
    using ControlModel::ControlModel;
};
