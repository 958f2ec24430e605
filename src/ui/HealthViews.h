#pragma once

class CheckBoxModel;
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

} // namespace HealthViews
