#pragma once

// The desktop's screen saver, kept off while the generator program runs. UI thread only.
class ScreenSaver {
public:
    virtual ~ScreenSaver() = default;
    // false: keep the screen saver from starting; true: let it run again. Failing to reach
    // the desktop is no error: the call then does nothing.
    virtual void setActive(bool on) = 0;
};
