/*
 * Keeps a list of items and a selected index; replacing the items drops a selection that no longer
 * fits.
 */
#include "controls/ComboBoxModel.h"

void ComboBoxModel::setItems(const QStringList& items)
{
    if (!assign(m_items, items))
        return;
    // An index past the new end becomes -1, which emits changed() again and indexChanged(-1). An
    // index still in range is kept even if it now names another text.
    if (m_index >= m_items.size())
        setIndex(-1);
}

void ComboBoxModel::setIndex(int index)
{
    if (index < 0 || index >= m_items.size())
        index = -1;
    if (assign(m_index, index))
        Q_EMIT indexChanged(index);
}

QString ComboBoxModel::text() const
{
    return m_index >= 0 ? m_items.at(m_index) : QString();
}
