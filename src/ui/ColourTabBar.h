#pragma once

#include <QColor>
#include <QTabBar>
#include <vector>

// A tab bar whose tabs each have a face colour of their own (an invalid colour: the
// style's face). UI thread only.
class ColourTabBar : public QTabBar {
    Q_OBJECT
public:
    using QTabBar::QTabBar;

    void setTabColour(int index, const QColor& colour);
    QColor tabColour(int index) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<QColor> m_colours;
};
