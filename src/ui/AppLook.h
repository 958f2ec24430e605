#pragma once

// The program's look for the whole application: the Fusion style and a bold 13-pixel sans
// font (the widget tests use the same, so that what they measure is what the user sees).
// UI thread only, once the application object exists.
namespace AppLook {
void apply();
}
