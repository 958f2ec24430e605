/*
 * Binds Qt widgets to control models in both directions. Each binder first calls control() for the
 * enabled state, tooltip and visibility. It then uses follow() to push the model's state into the
 * view at once and again on each changed signal. Finally it connects the widget's user signal back
 * to a model setter. Text comparisons and signal blockers stop a value the model just applied from
 * being written back to it.
 */
#include "ui/Bindings.h"

#include "controls/ButtonModel.h"
#include "controls/CheckBoxModel.h"
#include "controls/ComboBoxModel.h"
#include "controls/EditModel.h"
#include "controls/FloatSpinEditModel.h"
#include "controls/LabelModel.h"
#include "controls/MemoModel.h"
#include "controls/RichTextModel.h"
#include "controls/SpinEditModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTextEdit>

#include <memory>
#include <utility>

namespace Bindings {

namespace {

// Runs update now and on every change of the model, for as long as the view lives.
template <typename View, typename Model, typename Update> void follow(View* view, Model* model, Update update)
{
    update();
    // The view is the connection's context, so the update stops once the view is destroyed.
    QObject::connect(model, &ControlModel::changed, view, update);
}

// The default colour is the one the view inherits from its parent (or the application).
void setRole(QWidget* view, QPalette::ColorRole role, Colour colour)
{
    const QColor c = toQColor(colour, view);
    const QWidget* parent = view->parentWidget();
    const QPalette inherited = parent ? parent->palette() : QApplication::palette(view);
    QPalette p = view->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(group, role, c.isValid() ? c : inherited.color(group, role));
    view->setPalette(p);
}

} // namespace

QColor toQColor(Colour colour, const QWidget* widget)
{
    switch (colour.kind) {
    case Colour::Kind::Rgb:
        return QColor(colour.r, colour.g, colour.b);
    case Colour::Kind::WindowText:
        // The application palette for this widget's class, not the widget's own palette, so a
        // colour set earlier on the view is not read back.
        return QApplication::palette(widget).color(QPalette::WindowText);
    case Colour::Kind::Default:
        break;
    }
    // An invalid QColor, which setRole reads as "inherit".
    return {};
}

void control(QWidget* view, ControlModel* model)
{
    // An object name already given to the view is kept.
    if (view->objectName().isEmpty())
        view->setObjectName(model->name());
    follow(view, model, [view, model] {
        view->setEnabled(model->enabled());
        view->setToolTip(model->hint());
        // setVisible is called only when the view's hidden flag disagrees with the model.
        if (view->isHidden() == model->visible())
            view->setVisible(model->visible());
    });
}

void painted(QWidget* view, ControlModel* model)
{
    control(view, model);
    // Painted views are repainted on every model change, since nothing else tells them to redraw.
    QObject::connect(model, &ControlModel::changed, view, qOverload<>(&QWidget::update));
}

void label(QLabel* view, LabelModel* model)
{
    control(view, model);
    follow(view, model, [view, model] {
        view->setText(model->caption());
        setRole(view, QPalette::WindowText, model->colour());
    });
}

void button(QPushButton* view, ButtonModel* model)
{
    control(view, model);
    follow(view, model, [view, model] {
        view->setText(model->caption());
        setRole(view, QPalette::Button, model->colour());
    });
    QObject::connect(view, &QPushButton::clicked, model, &ButtonModel::click);
}

void edit(QLineEdit* view, EditModel* model)
{
    control(view, model);
    follow(view, model, [view, model] {
        // Setting the same text again would move the cursor while the user types, because the edit
        // comes back through the model's changed signal.
        if (view->text() != model->text())
            view->setText(model->text());
        view->setReadOnly(model->readOnly());
    });
    // textEdited fires only for user edits, not for setText, so the model's own text is not echoed
    // back.
    QObject::connect(view, &QLineEdit::textEdited, model, &EditModel::edit);
}

void memo(QPlainTextEdit* view, MemoModel* model)
{
    control(view, model);
    follow(view, model, [view, model] {
        if (view->toPlainText() != model->text())
            view->setPlainText(model->text());
        view->setReadOnly(model->readOnly());
    });
    QObject::connect(view, &QPlainTextEdit::textChanged, model, [view, model] {
        // textChanged also fires on setPlainText, and this check keeps that from calling edit with
        // the model's own text.
        if (view->toPlainText() != model->text())
            model->edit(view->toPlainText());
    });
}

void checkBox(QCheckBox* view, CheckBoxModel* model)
{
    control(view, model);
    follow(view, model, [view, model] {
        view->setText(model->caption());
        // Keeps the view's own signals quiet while the model's state is applied.
        const QSignalBlocker quiet(view);
        view->setChecked(model->checked());
    });
    QObject::connect(view, &QCheckBox::clicked, model, &CheckBoxModel::setChecked);
}

void comboBox(QComboBox* view, ComboBoxModel* model)
{
    control(view, model);
    follow(view, model, [view, model] {
        const QSignalBlocker quiet(view);
        QStringList shown;
        for (int i = 0; i < view->count(); ++i)
            shown.append(view->itemText(i));
        // Items are rebuilt only when the lists differ; clear() drops the current item, which is
        // why the index is set afterwards.
        if (shown != model->items()) {
            view->clear();
            view->addItems(model->items());
        }
        view->setCurrentIndex(model->index());
        if (view->placeholderText() != model->caption())
            view->setPlaceholderText(model->caption()); // shown while nothing is chosen
    });
    // activated fires only on a choice by the user, not on setCurrentIndex.
    QObject::connect(view, &QComboBox::activated, model, &ComboBoxModel::setIndex);
}

void spinEdit(QSpinBox* view, SpinEditModel* model)
{
    control(view, model);
    follow(view, model, [view, model] {
        // setRange may clamp the current value and emit valueChanged; blocked, that clamped value
        // cannot overwrite the model before setValue applies the real one.
        const QSignalBlocker quiet(view);
        view->setRange(model->minimum(), model->maximum());
        view->setValue(model->value());
    });
    QObject::connect(view, &QSpinBox::valueChanged, model, &SpinEditModel::setValue);
}

void floatSpinEdit(QDoubleSpinBox* view, FloatSpinEditModel* model)
{
    control(view, model);
    view->setLocale(QLocale::c()); // "." whatever the user's settings
    follow(view, model, [view, model] {
        const QSignalBlocker quiet(view);
        // Decimals come first because the spin box rounds its range and value to the current
        // number of decimals.
        view->setDecimals(model->decimals());
        view->setRange(model->minimum(), model->maximum());
        view->setValue(model->value());
    });
    QObject::connect(view, &QDoubleSpinBox::valueChanged, model, &FloatSpinEditModel::setValue);
}

void richText(QTextEdit* view, RichTextModel* model)
{
    control(view, model);
    // The document is set only when the model's text changes, so edits on screen stay.
    auto shown = std::make_shared<std::pair<QString, bool>>();
    // shown holds the source and html flag last applied; it is shared so that every call of the
    // copied lambda sees the same record.
    follow(view, model, [view, model, shown] {
        view->setReadOnly(model->readOnly());
        if (shown->first == model->source() && shown->second == model->html())
            return;
        *shown = {model->source(), model->html()};
        // The html flag picks whether the source is parsed as HTML or shown as plain text.
        if (model->html())
            view->setHtml(model->source());
        else
            view->setPlainText(model->source());
    });
}

} // namespace Bindings
