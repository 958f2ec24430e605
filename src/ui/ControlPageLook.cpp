/*
 * Supplies the Control page's colours: a dark palette for the page, the colours of a text box and
 * the border colour of each channel's panel.
 */
#include "ui/ControlPageLook.h"

#include <QWidget>

namespace ControlPageLook {

QPalette front(QPalette p)
{
    const QColor ground(28, 30, 34);
    const QColor legend(226, 229, 234);
    // Active and Inactive get the same colours, so the page looks alike whether or not its window
    // is active. Roles not set here keep the colours of the palette passed in.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Window, ground);
        p.setColor(group, QPalette::WindowText, legend);
        p.setColor(group, QPalette::Button, QColor(206, 209, 214));
        p.setColor(group, QPalette::ButtonText, QColor(16, 16, 16));
    }
    p.setColor(QPalette::Disabled, QPalette::Window, ground);
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(130, 134, 140));
    p.setColor(QPalette::Disabled, QPalette::Button, QColor(120, 124, 130));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(70, 72, 76));
    return p;
}

void setTextColours(QWidget* box, const QColor& background, const QColor& text)
{
    QPalette p = box->palette();
    // setColor without a group sets every group, so the box keeps these colours when disabled too.
    p.setColor(QPalette::Base, background);
    p.setColor(QPalette::Text, text);
    box->setPalette(p);
}

QColor channelColour(int channel)
{
    // Channel 2 is blue; any other number gets red.
    return channel == 2 ? QColor(46, 112, 232) : QColor(222, 46, 46);
}

} // namespace ControlPageLook
