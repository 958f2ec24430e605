/*
 * Keeps the desktop's screen saver from starting when asked. An Inhibit call goes out without
 * waiting, and its pending reply is kept. Letting the saver run again waits for that reply's
 * cookie and sends it back with UnInhibit.
 */
#include "platform/DBusScreenSaver.h"

#include <QDBusMessage>
#include <QDBusPendingReply>

namespace {

constexpr int CallTimeoutMs = 2000;

QDBusMessage screenSaverCall(const QString& method)
{
    return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.ScreenSaver"),
                                          QStringLiteral("/org/freedesktop/ScreenSaver"),
                                          QStringLiteral("org.freedesktop.ScreenSaver"), method);
}

} // namespace

DBusScreenSaver::DBusScreenSaver()
{
    // Without an address the bus library would try to start a bus of its own.
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        m_bus = QDBusConnection::sessionBus();
}

DBusScreenSaver::DBusScreenSaver(const QDBusConnection& bus) : m_bus(bus)
{}

DBusScreenSaver::~DBusScreenSaver()
{
    setActive(true);
}

void DBusScreenSaver::setActive(bool on)
{
    if (!m_bus || !m_bus->isConnected())
        return;
    if (!on) {
        if (m_inhibit)
            return;
        QDBusMessage call = screenSaverCall(QStringLiteral("Inhibit"));
        call << QStringLiteral("Zelvora 5") << QStringLiteral("Frequency generator running");
        // The pending call is kept rather than its cookie, so the caller never waits here; the
        // cookie is read only when it is handed back.
        m_inhibit = m_bus->asyncCall(call, CallTimeoutMs);
        return;
    }
    if (!m_inhibit)
        return;
    QDBusPendingReply<uint> reply(*m_inhibit);
    // Cleared before waiting, so a failed or unanswered inhibit is dropped and a later
    // setActive(false) asks afresh.
    m_inhibit.reset();
    reply.waitForFinished();
    if (!reply.isValid())
        return;
    QDBusMessage call = screenSaverCall(QStringLiteral("UnInhibit"));
    call << reply.value();
    m_bus->call(call, QDBus::Block, CallTimeoutMs);
}
