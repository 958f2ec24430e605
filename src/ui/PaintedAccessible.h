#pragma once

#include <QAccessible>
#include <QString>

class QWidget;

// What assistive technology learns of the controls this program paints itself (status
// LEDs, seven-segment displays, spins, switches, the meter, the monitor displays): a role,
// a name (the widget's accessible name, e.g. "Channel 1 status") and a value (e.g. "RUN"),
// read through Qt's accessibility interface. A screen reader then says "Channel 1 status:
// RUN". UI thread only.
namespace PaintedAccessible {

// Gives view its interface with role (installs the factory on first use).
void mark(QWidget* view, QAccessible::Role role);
// The value view reports from now on; a change is announced.
void setValue(QWidget* view, const QString& value);
QString value(const QWidget* view);

} // namespace PaintedAccessible
