#pragma once

#include "controls/ControlModel.h"
#include "controls/TabSheetModel.h"

#include <vector>

// A page control: its pages in tab order and the active one. UI thread only.
// activate() is the user's tab click (and a test's); it refuses hidden pages and emits
// pageShown() for the page that became active.
class PageControlModel : public ControlModel {
    Q_OBJECT
public:
    using ControlModel::ControlModel;

    // The pages are owned by the caller and must outlive this model.
    void addPage(TabSheetModel* page);
    int count() const { return static_cast<int>(m_pages.size()); }
    TabSheetModel* page(int index) const;
    int indexOf(const TabSheetModel* page) const;

    int activeIndex() const { return m_active; }
    TabSheetModel* activePage() const { return page(m_active); }
    // Shows the page at index when it exists and its tab is visible.
    void activate(int index);

Q_SIGNALS:
    void pageShown(int index);

private:
    std::vector<TabSheetModel*> m_pages;
    int m_active = -1;
};
