// Speed of the Programs page on a synthetic library of 10,000 programs of 10 steps: a
// keystroke in the filter, a search, a header sort, Load Selected of 10,000 steps and the
// import of a selection of 1,000 programs. Targets: 20 ms, 10 ms, 50 ms, 50 ms, 2 s.

#include "channel/ChannelControls.h"
#include "channel/FrequencyStep.h"
#include "controls/ButtonModel.h"
#include "controls/ComboBoxModel.h"
#include "controls/EditModel.h"
#include "controls/GridModel.h"
#include "controls/LedModel.h"
#include "library/CellCodec.h"
#include "library/ChannelLoader.h"
#include "library/LibraryCommands.h"
#include "library/LibraryLoad.h"
#include "library/ProgramBrowser.h"
#include "library/ProgramLibrary.h"
#include "library/ProgramRecord.h"
#include "library/SelectionFile.h"
#include "library/SyntheticLibrary.h"
#include "platform/DataPaths.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int Programs = 10000;
constexpr int Steps = 10;

// The encrypted synthetic library, made once, and loaded as the program loads it.
struct Loaded {
    Loaded()
    {
        SyntheticLibrary::write(dir.path(), Programs, Steps);
        LibraryCommands::encrypt(dir.path(), codec);
        StartupStatus status;
        LibraryLoad(paths, codec).run(library, numbers, names, status);
    }
    QTemporaryDir dir;
    DataPaths paths{dir.path()};
    CellCodec codec;
    GridModel library{QStringLiteral("NGrid1"), ProgramRecord::columns()};
    GridModel steps{QStringLiteral("NGrid2"), FrequencyStep::listColumns()};
    ComboBoxModel numbers, names, associations;
    EditModel searchText, filter;
    LedModel sortLed;
    ButtonModel searchName, searchDescription;
    ProgramLibrary programs{library, paths, codec};
    ProgramBrowser browser{BrowserControls{library,
                                           steps,
                                           numbers,
                                           names,
                                           associations,
                                           searchText,
                                           filter,
                                           sortLed,
                                           searchName,
                                           searchDescription,
                                           {}},
                           programs};
};

Loaded& loaded()
{
    static Loaded l;
    return l;
}

// Typing "head", one keystroke after the other, then deleting it again.
void BM_FilterKeystroke(benchmark::State& state)
{
    Loaded& l = loaded();
    const QString word = QStringLiteral("head");
    QStringList texts;
    for (int i = 1; i <= word.size(); ++i)
        texts.append(word.left(i));
    for (int i = word.size() - 1; i >= 0; --i)
        texts.append(word.left(i));
    int k = 0;
    for (auto _ : state) {
        l.filter.edit(texts[k]);
        l.browser.filterChanged();
        k = (k + 1) % texts.size();
    }
    l.filter.edit(QString());
    l.browser.filterChanged();
}
BENCHMARK(BM_FilterKeystroke)->Unit(benchmark::kMillisecond);

// A name found only near the end, searched from the top; and one found nowhere (both passes).
void BM_Search(benchmark::State& state)
{
    Loaded& l = loaded();
    l.searchText.setText(state.range(0) ? QStringLiteral("tinnitus 99") : QStringLiteral("no such name"));
    for (auto _ : state) {
        l.library.setSelectedRow(-1);
        l.browser.search(ProgramRecord::Name);
    }
}
BENCHMARK(BM_Search)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// A header click on Name (each click reverses the order), and on No.
void BM_HeaderSort(benchmark::State& state)
{
    Loaded& l = loaded();
    for (auto _ : state)
        l.browser.sortBy(static_cast<int>(state.range(0)));
}
BENCHMARK(BM_HeaderSort)->Arg(ProgramRecord::Name)->Arg(ProgramRecord::No)->Unit(benchmark::kMillisecond);

// Load Selected of 1,000 programs of 10 steps, sorted and without duplicates.
void BM_LoadSelected(benchmark::State& state)
{
    Loaded& l = loaded();
    Selection selection;
    for (int p = 0; p < 1000; ++p) {
        const QString no = SyntheticLibrary::number(p * 7, Programs);
        selection.addProgram(no, QStringLiteral("x"), QStringLiteral("1"), QStringLiteral("10"),
                             l.programs.steps(no));
    }
    ChannelControls channel(1);
    for (auto _ : state)
        ChannelLoader::load(selection, channel, {true, true});
    state.counters["steps"] = static_cast<double>(selection.steps().size());
    state.counters["queued"] = channel.queue.rowCount();
}
BENCHMARK(BM_LoadSelected)->Unit(benchmark::kMillisecond);

// Import of a selection file of 1,000 programs (each step file read and decrypted).
void BM_Import(benchmark::State& state)
{
    Loaded& l = loaded();
    Selection saved;
    for (int p = 0; p < 1000; ++p)
        saved.addProgram(SyntheticLibrary::number(p * 9, Programs), QStringLiteral("x"), QStringLiteral("1"),
                         QStringLiteral("10"), {});
    const QString file = l.dir.filePath(QStringLiteral("selection.txt"));
    SelectionFile::save(file, saved);
    for (auto _ : state) {
        const Selection s = SelectionFile::read(file, l.programs, Selection());
        benchmark::DoNotOptimize(s.entries().size());
    }
}
BENCHMARK(BM_Import)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
