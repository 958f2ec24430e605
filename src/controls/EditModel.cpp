/*
 * setText() and edit() both store the text through assign(); only edit() also emits textEdited(),
 * and only when the text changed.
 */
#include "controls/EditModel.h"

void EditModel::setText(const QString& text)
{
    assign(m_text, text);
}

void EditModel::edit(const QString& text)
{
    if (assign(m_text, text))
        Q_EMIT textEdited();
}

void EditModel::setReadOnly(bool on)
{
    assign(m_readOnly, on);
}
