#pragma once

#include <QTabWidget>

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

private:
    void sync();

    PageControlModel* m_model;
    ColourTabBar* m_bar;
    bool m_syncing = false;
};
