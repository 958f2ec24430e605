#pragma once

#include <QDateTime>
#include <QString>

// Texts of the channel's time displays. Pure functions; any thread.
namespace TimeText {

// Hours, minutes and seconds with at least two digits each: 18 minutes and 0 seconds as
// "00:18:00", 6000 minutes as "100:00:00".
QString clock(int minutes, int seconds);

// A date and time as the estimated end shows it: "25/12/2024 ,03:45 PM".
QString estimatedEnd(const QDateTime& when);

} // namespace TimeText
