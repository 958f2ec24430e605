/*
 * Stores the check state. assign() emits changed() before toggled(), and neither fires when the
 * state is unchanged.
 */
#include "controls/CheckBoxModel.h"

void CheckBoxModel::setChecked(bool on)
{
    if (assign(m_checked, on))
        Q_EMIT toggled(on);
}
