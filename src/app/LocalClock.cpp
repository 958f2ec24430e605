/*
 * Reports the current date and time in the system's local zone.
 */
#include "app/LocalClock.h"

QDateTime LocalClock::now() const
{
    return QDateTime::currentDateTime();
}
