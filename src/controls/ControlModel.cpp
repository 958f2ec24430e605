/*
 * Holds the state that all form controls share. Every setter goes through assign(), so changed()
 * fires only on a real change.
 */
#include "controls/ControlModel.h"

ControlModel::ControlModel(QString name, QObject* parent) : QObject(parent), m_name(std::move(name))
{
    // The name is also used as the QObject name, so findChild can find the control by it.
    setObjectName(m_name);
}

void ControlModel::setCaption(const QString& caption)
{
    assign(m_caption, caption);
}
void ControlModel::setColour(Colour colour)
{
    assign(m_colour, colour);
}
void ControlModel::setEnabled(bool on)
{
    assign(m_enabled, on);
}
void ControlModel::setVisible(bool on)
{
    assign(m_visible, on);
}
void ControlModel::setHint(const QString& hint)
{
    assign(m_hint, hint);
}
