/*
 * Formats the channel time displays by joining zero-padded number fields: a clock of hours,
 * minutes and seconds, and a day/month/year date with a 12-hour time.
 */
#include "channel/TimeText.h"

namespace {

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

namespace TimeText {

QString clock(int minutes, int seconds)
{
    // Minutes beyond 59 carry into hours, which do not wrap at 24, so 1500 minutes gives
    // "25:00:..".
    const int hours = minutes / 60;
    return twoDigits(hours) + QLatin1Char(':') + twoDigits(minutes - hours * 60) + QLatin1Char(':') +
           twoDigits(seconds);
}

QString estimatedEnd(const QDateTime& when)
{
    const QDate d = when.date();
    const QTime t = when.time();
    // Hours 0 and 12 both show as 12, and an hour below 12 picks AM, so 00:30 reads "12:30 AM" and
    // 12:30 reads "12:30 PM".
    const int hour12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    return twoDigits(d.day()) + QLatin1Char('/') + twoDigits(d.month()) + QLatin1Char('/') +
           QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0')) + QStringLiteral(" ,") +
           twoDigits(hour12) + QLatin1Char(':') + twoDigits(t.minute()) +
           (t.hour() < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM"));
}

} // namespace TimeText
