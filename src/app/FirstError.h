#pragma once

#include <exception>

// Runs the steps of a sequence that must all be tried, keeps the first error one of them
// raises, and raises it again when the sequence is done. One sequence; one thread.
class FirstError {
public:
    template <typename F> void attempt(F&& step)
    {
        try {
            step();
        } catch (...) {
            if (!m_error)
                m_error = std::current_exception();
        }
    }

    void rethrow() const
    {
        if (m_error)
            std::rethrow_exception(m_error);
    }

private:
    std::exception_ptr m_error;
};
