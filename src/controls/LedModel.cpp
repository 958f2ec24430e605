/*
 * Stores the lamp's lit flag through the base class's assign.
 */
#include "controls/LedModel.h"

void LedModel::setLit(bool on)
{
    assign(m_lit, on);
}
