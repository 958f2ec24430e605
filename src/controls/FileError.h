#pragma once

#include <stdexcept>
#include <string>

// A data file that cannot be opened, read or written. Any thread.
class EFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text that should hold a number does not. Any thread.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
