/*
 * Wraps each notice in a Qt event of a registered user type that carries one 64-bit value, then
 * unpacks it in event() for the handler.
 */
#include "signal/NoticeWindow.h"

#include <QCoreApplication>

namespace {

struct Notice : QEvent {
    Notice(QEvent::Type kind, uint64_t value) : QEvent(kind), value(value) {}
    uint64_t value;
};

} // namespace

NoticeWindow::NoticeWindow(Handler handler) : m_handler(std::move(handler))
{}

QEvent::Type NoticeWindow::registerKind()
{
    return static_cast<QEvent::Type>(QEvent::registerEventType());
}

void NoticeWindow::post(QEvent::Type kind, uint64_t value)
{
    std::lock_guard lock(m_posting);
    QCoreApplication::postEvent(this, new Notice(kind, value));
}

void NoticeWindow::removePosted(QEvent::Type kind)
{
    QCoreApplication::removePostedEvents(this, kind);
}

void NoticeWindow::sendPosted(QEvent::Type kind)
{
    QCoreApplication::sendPostedEvents(this, kind);
}

bool NoticeWindow::event(QEvent* e)
{
    {
        // Locking and unlocking at once pairs this thread with the poster's unlock, which comes
        // after postEvent.
        std::lock_guard lock(m_posting);
    }
    // Only kinds from registerKind(), which lie at or above User, reach the handler.
    if (e->type() < QEvent::User)
        return QObject::event(e);
    m_handler(e->type(), static_cast<Notice*>(e)->value);
    return true;
}
