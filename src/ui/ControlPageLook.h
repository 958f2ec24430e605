#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

// The colours of the Control page's instrument front. UI thread only.
namespace ControlPageLook {

// Light legends on a dark ground, light-faced buttons; disabled controls dimmed.
QPalette front(QPalette base);

// The background and text colours of a text box (a display, the notes).
void setTextColours(QWidget* box, const QColor& background, const QColor& text);

// The border of a channel's panel: channel 1 red, channel 2 blue.
QColor channelColour(int channel);

} // namespace ControlPageLook
