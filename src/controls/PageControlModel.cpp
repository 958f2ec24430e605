/*
 * Keeps page pointers it does not own, in tab order, with the active index. Each added page's
 * changed signal is forwarded as the control's own. activate emits changed and then pageShown.
 */
#include "controls/PageControlModel.h"

void PageControlModel::addPage(TabSheetModel* page)
{
    m_pages.push_back(page);
    connect(page, &ControlModel::changed, this, &ControlModel::changed);
    // The first page added becomes active; later additions keep the active page.
    if (m_active < 0)
        m_active = 0;
    Q_EMIT changed();
}

TabSheetModel* PageControlModel::page(int index) const
{
    return index >= 0 && index < count() ? m_pages[static_cast<size_t>(index)] : nullptr;
}

int PageControlModel::indexOf(const TabSheetModel* page) const
{
    for (int i = 0; i < count(); ++i)
        if (m_pages[static_cast<size_t>(i)] == page)
            return i;
    return -1;
}

void PageControlModel::activate(int index)
{
    TabSheetModel* target = page(index);
    if (!target || !target->visible() || index == m_active)
        return;
    m_active = index;
    Q_EMIT changed();
    Q_EMIT pageShown(index);
}
