/*
 * Mirrors a page-control model in a tab widget. sync copies each page's caption, colour and
 * visibility into its tab and selects the model's active page. m_syncing is held during sync and
 * during construction, so the currentChanged signals those cause do not go back to the model. A
 * tab the user picks passes the optional guard and then goes to the model; a refusal by either is
 * undone by calling sync.
 */
#include "ui/PageControlView.h"

#include "controls/PageControlModel.h"
#include "ui/Bindings.h"
#include "ui/ColourTabBar.h"

PageControlView::PageControlView(PageControlModel* model, const QList<QWidget*>& pages, QWidget* parent)
    : QTabWidget(parent), m_model(model), m_bar(new ColourTabBar(this))
{
    setTabBar(m_bar);
    m_syncing = true;
    for (int i = 0; i < model->count(); ++i)
        addTab(i < pages.size() ? pages[i] : new QWidget(this), model->page(i)->caption());
    m_syncing = false;
    connect(model, &ControlModel::changed, this, &PageControlView::sync);
    connect(this, &QTabWidget::currentChanged, this, [this](int index) {
        if (m_syncing)
            return;
        if (m_allow && !m_allow(index)) {
            sync();
            return;
        }
        m_model->activate(index);
        if (m_model->activeIndex() != index)
            sync(); // refused: back to the model's page
    });
    sync();
}

void PageControlView::sync()
{
    m_syncing = true;
    // The loop is bounded by both counts, so a model that gained pages after construction cannot
    // index past the existing tabs.
    for (int i = 0; i < m_model->count() && i < count(); ++i) {
        const TabSheetModel* page = m_model->page(i);
        setTabText(i, page->caption());
        m_bar->setTabColour(i, Bindings::toQColor(page->colour(), this));
        setTabVisible(i, page->visible());
    }
    const int active = m_model->activeIndex();
    // A hidden or out-of-range active page selects nothing, and whatever tab is current stays
    // current.
    if (active >= 0 && active < count() && isTabVisible(active))
        setCurrentIndex(active);
    m_syncing = false;
}
