#pragma once

#include "controls/ErrorPresenter.h"

#include <QString>

#include <functional>
#include <utility>

// Runs every handler of the program: widget events, timer ticks and posted messages.
// An exception that leaves a handler ends that handler only; its text goes to the error
// presenter and the program goes on. Nothing thrown ever reaches Qt. A dispatcher with a
// subject ("Channel 1") hands its errors over as errors of that subject.
// UI thread only.
class Dispatcher {
public:
    explicit Dispatcher(ErrorPresenter& presenter, QString subject = {})
        : m_presenter(presenter), m_subject(std::move(subject))
    {}

    // Runs handler; returns false when it ended by an exception.
    bool run(const std::function<void()>& handler) noexcept;

    // A callable that runs f through this dispatcher (for connect()).
    template <typename F> auto wrap(F f)
    {
        return [this, f = std::move(f)](auto&&...) { run(f); };
    }

    ErrorPresenter& presenter() { return m_presenter; }

private:
    ErrorPresenter& m_presenter;
    QString m_subject;
};
