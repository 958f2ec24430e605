#pragma once

#include <functional>

class CheckBoxModel;
class Dispatcher;
class GridView;
class MemoModel;
class QLabel;
class QRadioButton;
class QWidget;

// Small views the health pages share. UI thread only.
namespace HealthViews {

// A radio button that only shows its model (the user cannot toggle it).
QRadioButton* indicator(CheckBoxModel& model, QWidget* parent);
// A framed, centred, word-wrapped text that shows a memo's text (read-only messages).
QLabel* messageBox(MemoModel& model, QWidget* parent);
// A click on a column header of the grid runs sort(col) through the dispatcher.
void sortOnHeader(GridView* grid, Dispatcher& dispatcher, std::function<void(int)> sort);

} // namespace HealthViews
