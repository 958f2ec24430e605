#pragma once

#include <stdexcept>

// A library or program record that the library files cannot be built from or read into
// (a program number that names no step file, a library that failed to load). Any thread.
class ELibraryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
