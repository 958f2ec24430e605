// zelvora-synth OUT N STEPS [SEED]: writes a made-up plain library source with N programs
// of STEPS steps each into OUT/Program (for benchmarks and scale tests; turn it into an
// encrypted library with "zelvora-library encrypt OUT").

#include "library/SyntheticLibrary.h"
#include "platform/Numbers.h"
#include "platform/StandardOptions.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <exception>

namespace {

const char* const Usage = "usage: zelvora-synth OUT N STEPS [SEED]\n"
                          "Writes a made-up plain library of N programs of STEPS steps each into\n"
                          "OUT/Program (SEED picks the values; default 1).\n";

} // namespace

int main(int argc, char** argv)
{
    if (const auto done = StandardOptions::answer(argc, argv, "zelvora-synth", Usage))
        return *done;
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const auto programs = Numbers::toInt(args.value(1));
    const auto steps = Numbers::toInt(args.value(2));
    const auto seed = args.size() > 3 ? Numbers::toInt(args[3]) : std::optional<int>(1);
    if ((args.size() != 3 && args.size() != 4) || !programs || !steps || !seed || *seed < 0) {
        std::fputs(Usage, stderr);
        return 1;
    }
    try {
        SyntheticLibrary::write(args[0], *programs, *steps, static_cast<unsigned>(*seed));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
