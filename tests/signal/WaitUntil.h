#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <functional>

// Hands the posted notices over until done() holds; false once ms have passed. For the
// tests of a stream whose device thread refills on its own time.
inline bool waitUntil(const std::function<bool()>& done, int ms = 5000)
{
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::sendPostedEvents();
        QThread::yieldCurrentThread();
    }
    QCoreApplication::sendPostedEvents();
    return true;
}
