#pragma once

#include <QtGlobal>

// The 32-bit millisecond tick counter: milliseconds of the monotonic clock since the
// system started, wrapping after about 49.7 days. Any thread.
namespace TickCount {

quint32 milliseconds();

} // namespace TickCount
