/*
 * Keeps a monitor display's seen flag in step with its view. It filters the view's Show and Hide
 * events and, once the view has been shown, its top-level window's state changes. Every such event
 * recomputes the flag through update, which also requires that the window is not minimised.
 */
#include "ui/MonitorSight.h"

#include "signal/MonitorDisplay.h"

#include <QEvent>
#include <QWidget>

MonitorSight::MonitorSight(QWidget* view, TMMDisplay* display)
    : QObject(view), m_view(view), m_display(display)
{
    view->installEventFilter(this);
    // The flag is set right away, so a view made while hidden starts out unseen.
    update(view->isVisible());
}

bool MonitorSight::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
        if (watched == m_view) {
            // The window is known once shown; its minimising is watched from then on.
            QWidget* window = m_view->window();
            // A view that is its own window is not filtered a second time. A view moved to a new
            // window shifts the filter from the old window to the new one.
            if (window != m_window && window != m_view) {
                if (m_window)
                    m_window->removeEventFilter(this);
                m_window = window;
                m_window->installEventFilter(this);
            }
            update(true);
        }
        break;
    case QEvent::Hide: // also when the window system unmaps the window (minimised)
        if (watched == m_view)
            update(false);
        break;
    case QEvent::WindowStateChange:
        if (watched == m_window)
            update(m_view->isVisible());
        break;
    default:
        break;
    }
    // Returning false lets every event go on to the watched object unchanged.
    return false;
}

void MonitorSight::update(bool shown)
{
    m_display->SetSeen(shown && !m_view->window()->isMinimized());
}
