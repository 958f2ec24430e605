#pragma once

#include <QApplication>

// The one application object widget tests need; made on first use and kept to the end of
// the process (destroying it among the other static objects at exit is not safe).
inline QApplication& widgetApp()
{
    static int argc = 1;
    static char name[] = "test_ui";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}
