#pragma once

#include <stdexcept>

// Why an export cannot be made: bad arguments, a step list that cannot be read or played,
// an output that cannot be written, an error of the engine on the way. Any thread.
class EExportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
