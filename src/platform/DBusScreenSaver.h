#pragma once

#include "platform/ScreenSaver.h"

#include <QDBusConnection>
#include <QDBusPendingCall>

#include <optional>

// The screen saver over the freedesktop "org.freedesktop.ScreenSaver" service of the
// session bus: setActive(false) asks it to inhibit and keeps the cookie, setActive(true)
// hands the cookie back. With no session bus or no such service nothing happens. The
// inhibit call does not block; handing the cookie back waits at most two seconds for it.
// UI thread only.
class DBusScreenSaver : public ScreenSaver {
public:
    // The session bus, when the environment names one (DBUS_SESSION_BUS_ADDRESS).
    DBusScreenSaver();
    explicit DBusScreenSaver(const QDBusConnection& bus);
    // Lets the screen saver run again when it is still held off.
    ~DBusScreenSaver() override;

    void setActive(bool on) override;

private:
    std::optional<QDBusConnection> m_bus;
    std::optional<QDBusPendingCall> m_inhibit;
};
