#pragma once

#include <stdexcept>

// A selection that cannot be imported, saved or loaded into a channel; the text says which
// line or entry and why. Any thread.
class ESelectionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
