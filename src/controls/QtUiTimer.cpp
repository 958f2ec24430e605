/*
 * Drives a UiTimer from a QTimer whose timeout is connected to UiTimer::timer. restart starts or
 * stops the clock from enabled() and interval().
 */
#include "controls/QtUiTimer.h"

QtUiTimer::QtUiTimer(QString name, QObject* parent) : UiTimer(std::move(name), parent)
{
    connect(&m_clock, &QTimer::timeout, this, &UiTimer::timer);
}

void QtUiTimer::restart()
{
    if (enabled())
        m_clock.start(interval());
    else
        m_clock.stop();
}

std::unique_ptr<UiTimer> QtUiTimerFactory::create(const QString& name)
{
    return std::make_unique<QtUiTimer>(name);
}
