#pragma once

#include "controls/Colour.h"

#include <QColor>

class ButtonModel;
class CheckBoxModel;
class ComboBoxModel;
class ControlModel;
class EditModel;
class FloatSpinEditModel;
class LabelModel;
class MemoModel;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTextEdit;
class QWidget;
class RichTextModel;
class SpinEditModel;

// Binds the standard Qt widgets to their control models: the widget shows the model's
// state from the start and follows every changed(); the user's action goes to the model.
// The connections live as long as the widget. UI thread only.
namespace Bindings {

// The colour of a model as a Qt colour; an invalid QColor for the default colour.
QColor toQColor(Colour colour, const QWidget* widget);

// Enabled, visible and hint (tool tip) of any control; the view takes the model's name as
// its object name when it has none.
void control(QWidget* view, ControlModel* model);
// A painted view: control() plus a repaint on every change of the model.
void painted(QWidget* view, ControlModel* model);
// The caption is the text, the colour the text colour.
void label(QLabel* view, LabelModel* model);
// The caption is the text, the colour the face; a click calls click().
void button(QPushButton* view, ButtonModel* model);
void edit(QLineEdit* view, EditModel* model);
void memo(QPlainTextEdit* view, MemoModel* model);
void checkBox(QCheckBox* view, CheckBoxModel* model);
void comboBox(QComboBox* view, ComboBoxModel* model);
void spinEdit(QSpinBox* view, SpinEditModel* model);
// Range, decimals and value from the model; a value the user sets goes to setValue().
void floatSpinEdit(QDoubleSpinBox* view, FloatSpinEditModel* model);
// HTML or plain text as the model says; read-only as the model says. Edits on screen stay
// in the view.
void richText(QTextEdit* view, RichTextModel* model);

} // namespace Bindings
