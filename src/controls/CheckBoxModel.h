#pragma once

#include "controls/ControlModel.h"

// A check box (and, through RadioButtonModel, a radio button). UI thread only.
// setChecked() emits changed() and toggled() only on a real change.
class CheckBoxModel : public ControlModel {
    Q_OBJECT
public:
    using ControlModel::ControlModel;

    bool checked() const { return m_checked; }
    void setChecked(bool on);

Q_SIGNALS:
    void toggled(bool on);

private:
    bool m_checked = false;
};
