#pragma once

#include "controls/ControlModel.h"

// One page of a page control. The caption and colour are its tab's; visible() is the
// tab's visibility (hiding a page hides its tab, the contents are untouched). UI thread only.
class TabSheetModel : public ControlModel {
    Q_OBJECT
public:
    using ControlModel::ControlModel;
};
