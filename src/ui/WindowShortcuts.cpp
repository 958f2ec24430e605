/*
 * Registers the main window's keyboard shortcuts as QShortcut objects parented to the window and
 * sets the tooltips of the page tabs. The digit shortcuts hand their index to the page model's
 * activate, so the model decides what a hidden page does. Search, save and import act only while
 * the Programs tab sheet is visible. Quit closes the window.
 */
#include "ui/WindowShortcuts.h"

#include "app/TForm2.h"
#include "ui/MainWindow.h"
#include "ui/PageControlView.h"

#include <QKeySequence>
#include <QLineEdit>
#include <QShortcut>

// The QObject parent is the window, so this object and its connections last as long as the window
// does.
WindowShortcuts::WindowShortcuts(MainWindow& window, TForm2& form)
    : QObject(&window), m_window(window), m_form(form)
{
    PageControlModel& pages = form.NxPageControl1;
    // Only the first eight pages get a digit, and only as many as exist; any page beyond the
    // eighth gets no shortcut.
    for (int i = 0; i < 8 && i < pages.count(); ++i) {
        // This relies on the digit key codes being consecutive: i = 0 gives Ctrl+1 and i = 7 gives
        // Ctrl+8.
        const QKeyCombination key(Qt::ControlModifier, static_cast<Qt::Key>(Qt::Key_1 + i));
        auto* shortcut = new QShortcut(QKeySequence(key), &window);
        connect(shortcut, &QShortcut::activated, this, [&pages, i] { pages.activate(i); });
        // The tooltip reads like "Programs (Ctrl+3)", with the key in the platform's native
        // spelling.
        window.pages()->setTabToolTip(i, tr("%1 (%2)").arg(pages.page(i)->caption(), text(key)));
    }
    // The Quit tab's tooltip is set after the loop, so it replaces any caption-and-digit tooltip
    // the loop gave that tab.
    const int quitPage = pages.indexOf(&form.NxTabSheet4);
    window.pages()->setTabToolTip(
        quitPage, tr("Stops the sound and ends the program (%1)").arg(text(Qt::CTRL | Qt::Key_Q)));
    add(Qt::CTRL | Qt::Key_F, &WindowShortcuts::search);
    add(Qt::CTRL | Qt::Key_S, &WindowShortcuts::save);
    add(Qt::CTRL | Qt::Key_O, &WindowShortcuts::import);
    add(Qt::CTRL | Qt::Key_Q, &WindowShortcuts::quit);
}

QString WindowShortcuts::text(QKeyCombination key)
{
    return QKeySequence(key).toString(QKeySequence::NativeText);
}

void WindowShortcuts::add(QKeyCombination key, void (WindowShortcuts::*action)())
{
    auto* shortcut = new QShortcut(QKeySequence(key), &m_window);
    connect(shortcut, &QShortcut::activated, this, action);
}

// The visibility of the Programs tab sheet is the only gate for the Programs shortcuts.
bool WindowShortcuts::programsOpen() const
{
    return m_form.NxTabSheet3.visible();
}

void WindowShortcuts::search()
{
    if (!programsOpen())
        return;
    m_form.NxPageControl1.activate(m_form.NxPageControl1.indexOf(&m_form.NxTabSheet3));
    // The search box is found by the object name of its model. If no such child exists, only the
    // page switch happens.
    if (auto* box = m_window.findChild<QLineEdit*>(m_form.programs().SearchText.name())) {
        box->setFocus(Qt::ShortcutFocusReason);
        box->selectAll();
    }
}

void WindowShortcuts::save()
{
    // Clicking the models' buttons makes the shortcuts run exactly what the Save and Import
    // buttons run.
    if (programsOpen())
        m_form.programs().Button29.click();
}

void WindowShortcuts::import()
{
    if (programsOpen())
        m_form.programs().Button28.click();
}

void WindowShortcuts::quit()
{
    // Closing goes through the window's normal close path, the same as closing it by hand.
    m_window.close();
}
