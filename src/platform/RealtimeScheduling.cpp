/*
 * Moves the calling thread to round-robin real-time scheduling, first by asking the kernel
 * directly and then through the RealtimeKit service on the system bus. A thread that gets neither
 * sets a shared flag, after which every later thread is answered None without asking.
 */
#include "platform/RealtimeScheduling.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFileInfo>

#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>

namespace {

constexpr int kCallTimeoutMs = 500;

const QString kService = QStringLiteral("org.freedesktop.RealtimeKit1");
const QString kPath = QStringLiteral("/org/freedesktop/RealtimeKit1");

// A property of the service, or invalid.
QVariant property(QDBusConnection& bus, const QString& name)
{
    QDBusMessage get = QDBusMessage::createMethodCall(
        kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << kService << name;
    const QDBusMessage reply = bus.call(get, QDBus::Block, kCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return reply.arguments().first().value<QDBusVariant>().variant();
}

} // namespace

RealtimeScheduling::Grant RealtimeScheduling::promoteCurrentThread()
{
    Grant grant = Grant::None;
    if (!m_refused.load()) {
        if (direct(m_priority))
            grant = Grant::Direct;
        else if (realtimeKit())
            grant = Grant::RealtimeKit;
        else
            m_refused = true;
    }
    // Stored even when None, so lastGrant() tells how the most recent thread was served, not the
    // last one that succeeded.
    m_last = grant;
    return grant;
}

bool RealtimeScheduling::direct(int priority)
{
    sched_param param{};
    param.sched_priority = priority;
    // pid 0: the calling thread. Threads it starts inherit it.
    return sched_setscheduler(0, SCHED_RR, &param) == 0;
}

// The service grants real-time scheduling to a thread of a process whose RLIMIT_RTTIME
// lies within its own limit: a thread that keeps the CPU that long is stopped.
bool RealtimeScheduling::realtimeKit()
{
    // The bus is tried only where its address or its usual socket is there, so a system without
    // one answers at once.
    const bool busKnown = !qEnvironmentVariableIsEmpty("DBUS_SYSTEM_BUS_ADDRESS") ||
                          QFileInfo::exists(QStringLiteral("/run/dbus/system_bus_socket"));
    if (!busKnown)
        return false;
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return false;
    const QVariant maxPriority = property(bus, QStringLiteral("MaxRealtimePriority"));
    const QVariant maxRtTime = property(bus, QStringLiteral("RTTimeUSecMax"));
    if (!maxPriority.isValid() || !maxRtTime.isValid())
        return false;
    const rlim_t limit = static_cast<rlim_t>(maxRtTime.toLongLong());
    rlimit rt{};
    if (getrlimit(RLIMIT_RTTIME, &rt) != 0)
        return false;
    // The hard limit is lowered to the service's maximum when it is unlimited or higher, since the
    // service refuses otherwise. For a process without the privilege to raise limits, this
    // lowering cannot be undone.
    if (rt.rlim_max == RLIM_INFINITY || rt.rlim_max > limit) {
        rt.rlim_cur = rt.rlim_max = limit;
        if (setrlimit(RLIMIT_RTTIME, &rt) != 0)
            return false;
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("MakeThreadRealtime"));
    // The service names threads by their kernel thread id, hence gettid. The priority is the asked
    // one capped by the service's maximum and at least 1: a maximum of 5 with 10 asked gives 5.
    call << static_cast<qulonglong>(syscall(SYS_gettid))
         << static_cast<uint>(std::clamp(maxPriority.toInt(), 1, m_priority));
    return bus.call(call, QDBus::Block, kCallTimeoutMs).type() == QDBusMessage::ReplyMessage;
}
