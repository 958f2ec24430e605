// How long the window's UI thread goes without handling its events while Export… renders:
// the Export dialog accepted, the export running on its thread with the progress dialog
// shown (offscreen), and a 5 ms timer on the UI thread noting the longest gap between two
// of its ticks. "max_gap_ms" is that gap (5 ms when never late), "mean_gap_ms" the mean.
#include "channel/DefaultQueue.h"
#include "channel/FrequencyStep.h"
#include "controls/ErrorPresenter.h"
#include "controls/FileDialogs.h"
#include "controls/GridModel.h"
#include "export/ExportQueues.h"
#include "ui/ExportDialog.h"
#include "ui/ExportRunner.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace {

// The gaps of a 5 ms timer on the UI thread until loop ends: longest and mean, in ms.
struct GapMeter {
    explicit GapMeter(QEventLoop& loop)
    {
        clock.start();
        tick.setInterval(5);
        QObject::connect(&tick, &QTimer::timeout, [this] {
            const double gap = double(clock.nsecsElapsed() - last) / 1e6;
            last = clock.nsecsElapsed();
            longest = std::max(longest, gap);
            sum += gap;
            ++ticks;
        });
        tick.start();
        loop.exec();
    }
    QElapsedTimer clock;
    QTimer tick;
    qint64 last = 0;
    double longest = 0, sum = 0, ticks = 0;
};

// The same timer with no export, for comparison: what the machine's load alone does to it.
void BM_UiGapWithoutExport(benchmark::State& state)
{
    double longest = 0, mean = 0;
    for (auto _ : state) {
        QEventLoop loop;
        QTimer::singleShot(3000, &loop, &QEventLoop::quit);
        const GapMeter gaps(loop);
        longest = std::max(longest, gaps.longest);
        mean = gaps.sum / gaps.ticks;
    }
    state.counters["max_gap_ms"] = longest;
    state.counters["mean_gap_ms"] = mean;
}
BENCHMARK(BM_UiGapWithoutExport)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_UiGapWhileExportingTwoChannels(benchmark::State& state)
{
    GridModel queue(u"steps"_qs, FrequencyStep::listColumns());
    DefaultQueue::fill(queue);
    const QList<QStringList> rows = ExportQueues::rows(queue);
    const ExportSource source{u"the queues"_qs, [&rows](int) { return rows + rows; },
                              [](int ch) { return QStringLiteral("channel %1's queue").arg(ch); }};
    QTemporaryDir dir;
    ScriptedFileDialogs files;
    RecordingErrorPresenter errors;
    QWidget window;
    ExportRunner runner(files, errors, &window);
    double maxGap = 0, sum = 0, ticks = 0;
    for (auto _ : state) {
        runner.exportFrom(source);
        runner.dialog()->findChild<QLineEdit*>(u"exportFile"_qs)->setText(dir.filePath(u"out.wav"_qs));
        runner.dialog()->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        QEventLoop loop;
        QObject::connect(&runner.job(), &BackgroundExport::finished, &loop, &QEventLoop::quit);
        const GapMeter gaps(loop);
        maxGap = std::max(maxGap, gaps.longest);
        sum += gaps.sum;
        ticks += gaps.ticks;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (!errors.errors.isEmpty())
        state.SkipWithError(errors.errors.join(u'\n').toStdString().c_str());
    state.counters["max_gap_ms"] = maxGap;
    state.counters["mean_gap_ms"] = ticks ? sum / ticks : 0;
}
BENCHMARK(BM_UiGapWhileExportingTwoChannels)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
