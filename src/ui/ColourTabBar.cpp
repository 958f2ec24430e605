/*
 * Paints a tab bar whose tabs carry face colours kept by tab position in m_colours. setTabColour
 * and tabColour write and read that list, and paintEvent draws each visible tab through the style,
 * filling its face with the stored colour when that colour is valid.
 */
#include "ui/ColourTabBar.h"

#include <QStyleOptionTab>
#include <QStylePainter>

// Negative indexes are ignored. A larger index grows the list with invalid colours, so the tabs in
// between keep the style's face. An unchanged colour skips the repaint.
void ColourTabBar::setTabColour(int index, const QColor& colour)
{
    if (index < 0)
        return;
    if (static_cast<std::size_t>(index) >= m_colours.size())
        m_colours.resize(static_cast<std::size_t>(index) + 1);
    if (m_colours[static_cast<std::size_t>(index)] == colour)
        return;
    m_colours[static_cast<std::size_t>(index)] = colour;
    update();
}

QColor ColourTabBar::tabColour(int index) const
{
    return index >= 0 && static_cast<std::size_t>(index) < m_colours.size()
               ? m_colours[static_cast<std::size_t>(index)]
               : QColor();
}

void ColourTabBar::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    // The current tab last, so that it stands in front of its neighbours.
    std::vector<int> order;
    for (int i = 0; i < count(); ++i)
        if (isTabVisible(i) && i != currentIndex())
            order.push_back(i);
    if (currentIndex() >= 0 && isTabVisible(currentIndex()))
        order.push_back(currentIndex());
    for (const int i : order) {
        QStyleOptionTab opt;
        initStyleOption(&opt, i);
        const QColor colour = tabColour(i);
        if (colour.isValid()) {
            // Tabs other than the selected one are drawn about 11% darker, because darker(112)
            // divides the brightness by 1.12; this makes the selected tab stand out.
            const QColor face = (opt.state & QStyle::State_Selected) ? colour : colour.darker(112);
            opt.palette.setColor(QPalette::Button, face);
            opt.palette.setColor(QPalette::Window, face);
        }
        p.drawControl(QStyle::CE_TabBarTabShape, opt);
        if (colour.isValid()) {
            // The face is filled 2 pixels inside the drawn shape so the style's outline stays
            // visible. An unselected tab is also kept one more pixel off its bottom edge.
            const QRect face = opt.rect.adjusted(2, 2, -2, (opt.state & QStyle::State_Selected) ? 0 : -1);
            p.fillRect(face, (opt.state & QStyle::State_Selected) ? colour : colour.darker(112));
        }
        p.drawControl(QStyle::CE_TabBarTabLabel, opt);
    }
}
