#pragma once

#include "controls/ControlModel.h"

// A push button. UI thread only. click() is what the view calls when the user presses
// it (and what a test calls); it emits clicked() only while the button is enabled.
class ButtonModel : public ControlModel {
    Q_OBJECT
public:
    using ControlModel::ControlModel;

    void click();

Q_SIGNALS:
    void clicked();
};
