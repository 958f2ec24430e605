#include "signal/NoticeWindow.h"

#include <QCoreApplication>

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

namespace {

// Qt hands a posted event to the receiving thread under a lock of its own, which a build
// under ThreadSanitizer cannot see (Qt is not built with it); these tell it that the
// notice written by the posting thread is complete before the receiver reads it.
void releaseNotice([[maybe_unused]] QEvent* e)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_release(e);
#endif
}

void acquireNotice([[maybe_unused]] QEvent* e)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_acquire(e);
#endif
}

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
    auto* notice = new Notice(kind, value);
    releaseNotice(notice);
    QCoreApplication::postEvent(this, notice);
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
    acquireNotice(e);
    if (e->type() < QEvent::User)
        return QObject::event(e);
    m_handler(e->type(), static_cast<Notice*>(e)->value);
    return true;
}
