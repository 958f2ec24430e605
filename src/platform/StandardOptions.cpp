/*
 * Scans the arguments in order and answers the first standard option it meets by printing to
 * standard output. A lone "--" ends the scan, so later arguments are left to the caller. version()
 * returns the same compiled-in string that --version prints.
 */
#include "platform/StandardOptions.h"

#include "ZelvoraVersion.h"

#include <cstdio>
#include <cstring>

namespace StandardOptions {

const char* version()
{
    return ZELVORA_VERSION;
}

std::optional<int> answer(int argc, const char* const* argv, const char* name, const char* usage)
{
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        // Arguments after "--" belong to the command: "prog -- --help" returns nothing.
        if (std::strcmp(a, "--") == 0)
            break;
        if (std::strcmp(a, "--version") == 0) {
            std::printf("%s %s\n", name, ZELVORA_VERSION);
            return 0;
        }
        if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0) {
            std::fputs(usage, stdout);
            std::fputs("  -h, --help  show this help and exit\n"
                       "  --version   show the version and exit\n",
                       stdout);
            return 0;
        }
    }
    return std::nullopt;
}

} // namespace StandardOptions
