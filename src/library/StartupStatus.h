#pragma once

#include <cstdint>

// The start-up status of the form: whether every data file needed so far was found, and
// the code of the most recent missing one (only meaningful while not functional).
// Plain value; UI thread.
struct StartupStatus {
    bool programFunctional = true;
    std::int32_t startupError = 0;

    void fail(std::int32_t code)
    {
        programFunctional = false;
        startupError = code;
    }
};
