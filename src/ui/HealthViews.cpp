/*
 * Builds two display-only views for the health pages. Each is bound to its model and refreshed by
 * its own update lambda, once at creation and again on each changed signal. The view is the
 * connection's context, so updates stop when the view is destroyed.
 */
#include "ui/HealthViews.h"

#include "controls/CheckBoxModel.h"
#include "controls/MemoModel.h"
#include "ui/Bindings.h"

#include <QLabel>
#include <QRadioButton>

namespace HealthViews {

QRadioButton* indicator(CheckBoxModel& model, QWidget* parent)
{
    auto* view = new QRadioButton(parent);
    // Mouse events pass through and it takes no focus, so only the model sets its state.
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    view->setFocusPolicy(Qt::NoFocus);
    Bindings::control(view, &model);
    auto update = [view, m = &model] {
        view->setText(m->caption());
        view->setChecked(m->checked());
    };
    update();
    QObject::connect(&model, &ControlModel::changed, view, update);
    return view;
}

QLabel* messageBox(MemoModel& model, QWidget* parent)
{
    auto* view = new QLabel(parent);
    view->setFrameShape(QFrame::StyledPanel);
    view->setAlignment(Qt::AlignCenter);
    view->setWordWrap(true);
    view->setAutoFillBackground(true);
    view->setBackgroundRole(QPalette::Base);
    Bindings::control(view, &model);
    auto update = [view, m = &model] { view->setText(m->text()); };
    update();
    QObject::connect(&model, &ControlModel::changed, view, update);
    return view;
}

} // namespace HealthViews
