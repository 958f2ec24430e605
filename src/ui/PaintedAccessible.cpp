/*
 * Gives widgets that paint themselves an accessibility interface through dynamic properties. mark
 * stores the role on the widget and, on its first call only, installs a factory that builds a
 * PaintedInterface for any widget carrying that property. setValue stores the text that the
 * interface reads back as its Value, and also as its Name while the widget has no accessible name.
 */
#include "ui/PaintedAccessible.h"

#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace {

const char* const RoleProperty = "paintedAccessibleRole";
const char* const ValueProperty = "paintedAccessibleValue";

class PaintedInterface : public QAccessibleWidget {
public:
    PaintedInterface(QWidget* view, QAccessible::Role role) : QAccessibleWidget(view, role) {}

    QString text(QAccessible::Text t) const override
    {
        const QString value = PaintedAccessible::value(widget());
        switch (t) {
        case QAccessible::Value:
            return value;
        case QAccessible::Name: {
            const QString name = widget()->accessibleName();
            // With an empty accessible name the value doubles as the name, so a screen reader
            // still has something to say.
            return name.isEmpty() ? value : name;
        }
        default:
            return QAccessibleWidget::text(t);
        }
    }
};

QAccessibleInterface* painted(const QString&, QObject* object)
{
    auto* view = qobject_cast<QWidget*>(object);
    if (!view)
        return nullptr;
    const QVariant role = view->property(RoleProperty);
    // Objects that are not widgets, and widgets never marked, get nullptr, which leaves them to
    // Qt's other interface factories.
    return role.isValid() ? new PaintedInterface(view, static_cast<QAccessible::Role>(role.toInt()))
                          : nullptr;
}

} // namespace

namespace PaintedAccessible {

void mark(QWidget* view, QAccessible::Role role)
{
    // A function-local static is initialised once, so the factory is installed on the first mark
    // and never again.
    static const bool installed = [] {
        QAccessible::installFactory(painted);
        return true;
    }();
    (void)installed;
    view->setProperty(RoleProperty, static_cast<int>(role));
}

void setValue(QWidget* view, const QString& value)
{
    // An unchanged value returns early, so no duplicate value-change event reaches assistive
    // technology.
    if (view->property(ValueProperty).toString() == value)
        return;
    view->setProperty(ValueProperty, value);
    QAccessibleValueChangeEvent changed(view, value);
    QAccessible::updateAccessibility(&changed);
}

QString value(const QWidget* view)
{
    return view->property(ValueProperty).toString();
}

} // namespace PaintedAccessible
