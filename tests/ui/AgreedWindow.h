#pragma once

#include "app/FormFixture.h"
#include "ui/MainWindow.h"

// Runs the form of fx in window up to AGREE: created, shown, the library loaded, every
// page reachable.
inline void openAgreed(FormFixture& fx, MainWindow& window)
{
    fx.created();
    window.show();
    fx.timer3().fire();
    fx.form().Button2.click();
}
