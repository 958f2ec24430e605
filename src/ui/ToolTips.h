#pragma once

class QWidget;
class TForm2;

// Plain-word tooltips for every control of the window: what it does, its unit and range,
// the window's own terms ("Apo-Set", "Radionics", "Sorted List", the colours of the Set
// and Zero buttons) and the keyboard shortcut where there is one. They go into the
// controls' hints, which the views show; the monitor screens, which have no model, get
// theirs directly. UI thread only.
namespace ToolTips {

void install(TForm2& form, QWidget* window);

} // namespace ToolTips
