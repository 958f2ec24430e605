/*
 * Tests DBusScreenSaver against the session bus. A fake org.freedesktop.ScreenSaver service counts
 * Inhibit and UnInhibit calls. The tests check that setActive(false) takes one inhibit and that
 * repeating it holds nothing more. They also check that setActive(true) releases with the returned
 * cookie and that destruction releases a held inhibit. Without a bus, or with no service on it,
 * the calls must simply return.
 */
#include "platform/DBusScreenSaver.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>

namespace {

// A screen-saver service on its own connection and thread, as a desktop would offer it.
class FakeScreenSaverService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    // Atomic because the slots run on the service's thread while the test reads the counts on the
    // main thread.
    std::atomic<int> inhibits{0};
    std::atomic<int> releases{0};
    std::atomic<uint> releasedCookie{0};

public Q_SLOTS:
    uint Inhibit(const QString& application, const QString& reason)
    {
        // Counts only calls that give both an application and a reason.
        if (!application.isEmpty() && !reason.isEmpty())
            ++inhibits;
        // A fixed cookie, so the release can be checked against it.
        return 4711;
    }
    void UnInhibit(uint cookie)
    {
        releasedCookie = cookie;
        ++releases;
    }
};

bool haveSessionBus()
{
    return !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS");
}

} // namespace

TEST(ScreenSaver, WithoutASessionBusNothingHappens)
{
    if (haveSessionBus())
        GTEST_SKIP() << "a session bus is running";
    DBusScreenSaver saver;
    saver.setActive(false);
    saver.setActive(true);
}

TEST(ScreenSaver, InhibitsAndReleasesThroughTheSessionBusService)
{
    if (!haveSessionBus())
        GTEST_SKIP() << "no session bus (run under dbus-run-session)";

    { // a bus without the service: no error, nothing held
        DBusScreenSaver saver;
        saver.setActive(false);
        saver.setActive(true);
    }

    // The service gets its own thread and connection, so it can answer while the saver's calls
    // wait on the main thread.
    QThread thread;
    thread.start();
    FakeScreenSaverService service;
    service.moveToThread(&thread);
    QDBusConnection serviceBus =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"fake-service"_qs);
    // ExportAllSlots publishes Inhibit and UnInhibit under the interface named in the class info.
    ASSERT_TRUE(serviceBus.registerObject(u"/org/freedesktop/ScreenSaver"_qs, &service,
                                          QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(serviceBus.registerService(u"org.freedesktop.ScreenSaver"_qs));

    {
        DBusScreenSaver saver;
        saver.setActive(false);
        saver.setActive(false); // already held
        saver.setActive(true);
        EXPECT_EQ(service.inhibits, 1);
        EXPECT_EQ(service.releases, 1);
        EXPECT_EQ(service.releasedCookie, 4711u);
        saver.setActive(true); // nothing left to release
        EXPECT_EQ(service.releases, 1);
        saver.setActive(false);
    } // still held when destroyed: released then
    EXPECT_EQ(service.inhibits, 2);
    EXPECT_EQ(service.releases, 2);

    // Teardown runs in reverse: the name and connection go before the thread that served them
    // stops.
    serviceBus.unregisterService(u"org.freedesktop.ScreenSaver"_qs);
    QDBusConnection::disconnectFromBus(u"fake-service"_qs);
    thread.quit();
    thread.wait();
}

int main(int argc, char** argv)
{
    // The Qt D-Bus classes need an application object before any test runs.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include "ScreenSaverTest.moc"
