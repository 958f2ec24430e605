#pragma once

#include "controls/EditModel.h"

// A multi-line text box; lines are separated by "\n". UI thread only.
class MemoModel : public EditModel {
    Q_OBJECT
public:
    using EditModel::EditModel;
};
