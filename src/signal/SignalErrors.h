#pragma once

#include <stdexcept>

// Errors of the signal components, carrying the texts the user sees. Any thread.

class EMMGeneratorError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class EMMWaveOutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class EMMTriggerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
