#pragma once

#include <QApplication>

// The one application object widget tests need; made on first use.
inline QApplication& widgetApp()
{
    static int argc = 1;
    static char name[] = "test_ui";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}
