// Speed of the library code: the start-up load of a 10,000-program library with every
// encrypted cell decrypted, and the cell codec alone. The library is made in the setup with
// the synthetic generator and Load+Encrypt. (The tool runs are timed by tool-timing.sh.)

#include "channel/FrequencyStep.h"
#include "controls/ComboBoxModel.h"
#include "controls/GridModel.h"
#include "library/CellCodec.h"
#include "library/LibraryCommands.h"
#include "library/LibraryLoad.h"
#include "library/ProgramRecord.h"
#include "library/ProgramSteps.h"
#include "library/SyntheticLibrary.h"
#include "platform/DataPaths.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int Programs = 10000;
constexpr int Steps = 10;

// The encrypted synthetic library, made once.
QString libraryFolder()
{
    static QTemporaryDir dir;
    static const bool made = [] {
        SyntheticLibrary::write(dir.path(), Programs, Steps);
        CellCodec codec;
        LibraryCommands::encrypt(dir.path(), codec);
        return true;
    }();
    (void)made;
    return dir.path();
}

void BM_LibraryLoad(benchmark::State& state)
{
    const DataPaths paths(libraryFolder());
    CellCodec codec;
    for (auto _ : state) {
        GridModel library(QStringLiteral("NGrid1"), ProgramRecord::columns());
        ComboBoxModel numbers, names;
        StartupStatus status;
        LibraryLoad(paths, codec).run(library, numbers, names, status);
        benchmark::DoNotOptimize(library.rowCount());
    }
    state.counters["programs"] = Programs;
}
BENCHMARK(BM_LibraryLoad)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ProgramStepsLoad(benchmark::State& state)
{
    const DataPaths paths(libraryFolder());
    CellCodec codec;
    GridModel steps(QStringLiteral("NGrid2"), FrequencyStep::listColumns());
    int i = 0;
    for (auto _ : state) {
        ProgramSteps::loadDecrypted(paths, codec, SyntheticLibrary::number(i, Programs), i, steps);
        i = (i + 1) % Programs;
    }
}
BENCHMARK(BM_ProgramStepsLoad)->Unit(benchmark::kMicrosecond);

void BM_EncryptCell(benchmark::State& state)
{
    CellCodec codec;
    const QString text = QStringLiteral("Headache, acute: a description of some forty characters");
    for (auto _ : state)
        benchmark::DoNotOptimize(codec.EncryptCell(text));
}
BENCHMARK(BM_EncryptCell);

void BM_DecryptCell(benchmark::State& state)
{
    CellCodec codec;
    const QString cipher =
        codec.EncryptCell(QStringLiteral("Headache, acute: a description of some forty characters"));
    for (auto _ : state)
        benchmark::DoNotOptimize(codec.DecryptCell(cipher));
}
BENCHMARK(BM_DecryptCell);

} // namespace

BENCHMARK_MAIN();
