#pragma once

#include <optional>

// --help and --version, answered alike by the program and every tool before anything else
// runs (the program answers them without a display). Any thread; writes to standard output.
namespace StandardOptions {

// When an argument before a lone "--" is --help, -h or --version, prints the usage (with
// the two standard options added) or "NAME VERSION" on standard output and returns the
// exit status 0; otherwise returns nothing and the caller goes on. usage ends with a line
// feed; name is the command's name.
std::optional<int> answer(int argc, const char* const* argv, const char* name, const char* usage);

// The version number, as in the project's CMake version ("5.0").
const char* version();

} // namespace StandardOptions
