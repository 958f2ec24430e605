/*
 * Turns a view press into clicked(), and ignores presses while the button is disabled.
 */
#include "controls/ButtonModel.h"

void ButtonModel::click()
{
    if (enabled())
        Q_EMIT clicked();
}
