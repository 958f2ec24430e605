#pragma once

#include "controls/UiTimer.h"

#include <QTimer>

// A UiTimer on a QTimer of the UI thread's event loop. UI thread only.
class QtUiTimer : public UiTimer {
    Q_OBJECT
public:
    explicit QtUiTimer(QString name, QObject* parent = nullptr);

protected:
    void restart() override;

private:
    QTimer m_clock;
};

class QtUiTimerFactory : public UiTimerFactory {
public:
    std::unique_ptr<UiTimer> create(const QString& name) override;
};
