#include "controls/Dispatcher.h"

#include <exception>

bool Dispatcher::run(const std::function<void()>& handler) noexcept
{
    QString text;
    try {
        handler();
        return true;
    } catch (const std::exception& e) {
        text = QString::fromUtf8(e.what());
    } catch (...) {
        text = QStringLiteral("Unknown error");
    }
    try {
        if (m_subject.isEmpty())
            m_presenter.showError(text);
        else
            m_presenter.showErrorOf(m_subject, text);
    } catch (...) {
        // The presenter itself failed; there is nowhere left to report it.
    }
    return false;
}
