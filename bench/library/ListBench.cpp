// Speed and memory of frequency lists and large selections: a list of 10,000 lines parsed
// and previewed (target 200 ms) and added to the selection (target 500 ms); the import of
// the largest selection a file may hold, and the memory given back by Delete All (target:
// within about 20 times the file's size, and given back).

#include "controls/ButtonModel.h"
#include "controls/FileDialogs.h"
#include "controls/FloatSpinEditModel.h"
#include "controls/GridModel.h"
#include "controls/LedLabelModel.h"
#include "library/CellCodec.h"
#include "library/FrequencyList.h"
#include "library/ListImport.h"
#include "library/ListPreview.h"
#include "library/ProgramLibrary.h"
#include "library/ProgramRecord.h"
#include "library/SelectionBuilder.h"
#include "library/SelectionFile.h"
#include "platform/DataPaths.h"
#include "platform/FreeMemory.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <unistd.h>

namespace {

// 10,000 lines in the forms people write, a few of them refused.
QString tenThousandLines()
{
    const QString forms[] = {u"728"_qs,         u"728 3"_qs,          u"728, 3 min"_qs,  u"728=180s"_qs,
                             u"20000 Hz 2m"_qs, u"95.5 hz 90 sec"_qs, u"# a comment"_qs, u"nan"_qs,
                             u"%1.25"_qs,       u"880; 5"_qs};
    QString text;
    for (int i = 0; i < 10000; ++i)
        text += (i % 10 == 8 ? forms[8].arg(100 + i % 9000) : forms[i % 10]) + u"\r\n"_qs;
    return text;
}

// The selection panel's controls and the builder, on an empty library.
struct Panel {
    QTemporaryDir dir;
    DataPaths paths{dir.path()};
    CellCodec codec;
    GridModel library{u"NGrid1"_qs, ProgramRecord::columns()};
    GridModel list{u"NextGrid1"_qs, {{u"Number"_qs}, {u"Name"_qs}, {u"Time"_qs}, {u"Freq"_qs}}};
    LedLabelModel entries{u"Progcnts"_qs, 4}, time{u"ProgsT"_qs, 9}, frequencies{u"FreqCnts"_qs, 6};
    LedLabelModel uniqueTime{u"DupDelt"_qs, 9}, uniqueSteps{u"Freqdup"_qs, 6};
    FloatSpinEditModel frequency{u"NxSpinEdit4"_qs, 0.1, 22000, 2};
    FloatSpinEditModel minutes{u"NxSpinEdit5"_qs, 1, 6000, 0};
    ButtonModel addProgram, addFrequency, deleteEntry, deleteAll, import, save;
    ProgramLibrary programs{library, paths, codec};
    ScriptedFileDialogs dialogs;
    SelectionBuilder builder{SelectionControls{list, library, entries, time, frequencies, uniqueTime,
                                               uniqueSteps, frequency, minutes, addProgram, addFrequency,
                                               deleteEntry, deleteAll, import, save},
                             programs,
                             dialogs,
                             dir.filePath(u"User"_qs),
                             {}};
    ScriptedListPreview preview;
    ListImport lists{builder, dialogs, dir.filePath(u"User"_qs), {}};
    Panel() { lists.setPreview(&preview); }
};

double residentMB()
{
    QFile f(u"/proc/self/statm"_qs);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1 << 20) : 0;
}

// Parsed, and every row's texts made as the preview shows them.
void BM_ListParseAndPreview(benchmark::State& state)
{
    const QString text = tenThousandLines();
    for (auto _ : state) {
        const FrequencyList::Result r = FrequencyList::parse(text, 3);
        QStringList rows;
        rows.reserve(static_cast<qsizetype>(r.values.size() + r.refused.size()));
        for (const FrequencyList::Value& v : r.values)
            rows.append(QString::number(v.hz, 'f', 2) + QString::number(v.minutes));
        for (const FrequencyList::Refusal& f : r.refused)
            rows.append(QString::number(f.line) + f.reason);
        benchmark::DoNotOptimize(rows.size());
    }
}
BENCHMARK(BM_ListParseAndPreview)->Unit(benchmark::kMillisecond);

// Paste of the 10,000 lines, confirmed: parsed and added to an empty selection.
void BM_ListPasteAndAdd(benchmark::State& state)
{
    const QString text = tenThousandLines();
    Panel p;
    for (auto _ : state) {
        p.preview.answers = {false};
        p.lists.Paste(text);
        state.PauseTiming();
        state.counters["entries"] = double(p.builder.selection().entries().size());
        p.builder.DeleteAll();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ListPasteAndAdd)->Unit(benchmark::kMillisecond);

// The largest selection a file may hold (custom frequencies with long texts), imported,
// then Delete All: the resident memory it took and what stays held.
void BM_LargestSelectionImportAndDeleteAll(benchmark::State& state)
{
    Panel p;
    const QString file = p.dir.filePath(u"large.txt"_qs);
    {
        Selection s;
        for (int i = 0; i < Selection::maxEntries; ++i)
            s.addFrequency(100 + i % 20000, 1 + i % 6000);
        SelectionFile::save(file, s);
    }
    const double fileMB = double(QFileInfo(file).size()) / (1 << 20);
    for (auto _ : state) {
        FreeMemory::giveBack();
        const double before = residentMB();
        p.dialogs.answers = {file};
        p.builder.Import();
        const double loaded = residentMB();
        state.counters["entries"] = double(p.builder.selection().entries().size());
        p.builder.DeleteAll();
        const double after = residentMB();
        state.counters["file_MB"] = fileMB;
        state.counters["taken_MB"] = loaded - before;
        state.counters["held_after_DeleteAll_MB"] = after - before;
    }
}
BENCHMARK(BM_LargestSelectionImportAndDeleteAll)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
