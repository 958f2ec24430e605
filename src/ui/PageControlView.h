#pragma once

#include <QTabWidget>

#include <functional>

class ColourTabBar;
class PageControlModel;

// A page control on screen: one tab per page of the model, with the page's caption and
// colour; a hidden page hides its tab. The model's active page is the current tab, and a
// tab the user picks is activated in the model (which may refuse it). UI thread only.
class PageControlView : public QTabWidget {
    Q_OBJECT
public:
    // pages: one widget per page of the model, in tab order; this view takes them.
    PageControlView(PageControlModel* model, const QList<QWidget*>& pages, QWidget* parent = nullptr);

    ColourTabBar* colourTabBar() const { return m_bar; }
    // Asked before a tab the user picks goes to the model; false keeps the page shown.
    void setGuard(std::function<bool(int index)> allow) { m_allow = std::move(allow); }

private:
    void sync();

    PageControlModel* m_model;
    ColourTabBar* m_bar;
    std::function<bool(int)> m_allow;
    bool m_syncing = false;
};
