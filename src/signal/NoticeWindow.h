#pragma once

#include <QEvent>
#include <QObject>

#include <cstdint>
#include <functional>
#include <mutex>

// The hidden receiver that timers and streams post their notices to: each notice is a kind
// and a number, handed to the owner's handler on the thread that created the window.
// post() may be called from any thread; everything else on the creating thread only.
class NoticeWindow : public QObject {
public:
    using Handler = std::function<void(QEvent::Type kind, uint64_t value)>;

    explicit NoticeWindow(Handler handler);

    // A new kind of notice, for a kind constant of the owner.
    static QEvent::Type registerKind();

    void post(QEvent::Type kind, uint64_t value = 0);
    // Drops the notices of this kind still waiting.
    void removePosted(QEvent::Type kind);
    // Hands the notices of this kind still waiting to the handler now.
    void sendPosted(QEvent::Type kind);

protected:
    bool event(QEvent* e) override;

private:
    Handler m_handler;
    // Held around each post and taken once before each notice is handled, so that what
    // the posting thread wrote before it is seen as written before (Qt's own locking of
    // its event queue is invisible to ThreadSanitizer).
    std::mutex m_posting;
};
