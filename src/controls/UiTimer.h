#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <map>
#include <memory>

// A timer of the UI thread: while enabled it emits timer() every interval milliseconds.
// Enabling it, or changing the interval while enabled, starts the interval afresh.
// UI thread only.
class UiTimer : public QObject {
    Q_OBJECT
public:
    explicit UiTimer(QString name, QObject* parent = nullptr);

    int interval() const { return m_interval; }
    void setInterval(int ms);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool on);

Q_SIGNALS:
    void timer();

protected:
    // Applies enabled() and interval() to the clock behind the timer.
    virtual void restart() = 0;

private:
    int m_interval = 1000;
    bool m_enabled = false;
};

// Makes the form's UI timers: real ones in the program, manual ones in tests and tools.
// UI thread only.
class UiTimerFactory {
public:
    virtual ~UiTimerFactory() = default;
    virtual std::unique_ptr<UiTimer> create(const QString& name) = 0;
};

// A timer that fires only when fire() is called (and only while enabled).
class ManualUiTimer : public UiTimer {
    Q_OBJECT
public:
    using UiTimer::UiTimer;
    // Emits timer() when enabled; returns whether it did.
    bool fire();

protected:
    void restart() override {}
};

// Makes ManualUiTimers and finds them again by name; the timers are owned by the caller.
class ManualUiTimerFactory : public UiTimerFactory {
public:
    std::unique_ptr<UiTimer> create(const QString& name) override;
    // The timer made under name, or nullptr.
    ManualUiTimer* timer(const QString& name) const;

private:
    std::map<QString, QPointer<ManualUiTimer>> m_timers;
};
