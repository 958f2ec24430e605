/*
 * Keeps only the low 32 bits of the steady clock's millisecond count, so the value wraps to 0
 * after 2^32 ms.
 */
#include "platform/TickCount.h"

#include <chrono>

namespace TickCount {

quint32 milliseconds()
{
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    return static_cast<quint32>(static_cast<quint64>(ms.count()));
}

} // namespace TickCount
