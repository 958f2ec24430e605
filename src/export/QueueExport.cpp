#include "export/QueueExport.h"

#include "channel/StepRow.h"
#include "controls/ComboBoxModel.h"
#include "export/ExportError.h"
#include "library/CellCodec.h"
#include "library/ChannelFile.h"
#include "library/LibraryLoad.h"
#include "library/Passphrase.h"
#include "library/ProgramLibrary.h"
#include "library/ProgramRecord.h"
#include "platform/DataPaths.h"
#include "platform/ManualTickSource.h"
#include "signal/TMMGenerator.h"
#include "signal/TMMHiTimer.h"

#include <QCoreApplication>

#include <algorithm>
#include <utility>

namespace {

constexpr int tailMs = 100; // the silence after the last output went off
// A step's time on top of its own: the load pause, the ramps up and down and the rest of
// the second the ramp ends in (about 11 s for 1000 Hz); for the progress only.
constexpr int stepOverheadSeconds = 11;

ChannelLinks links(ButtonModel& imprint, ButtonModel& loadSelected)
{
    // No selection and no imprinting run: the counters read 0.
    return ChannelLinks{imprint, loadSelected, {}, {}, {}};
}

} // namespace

QueueExport::QueueExport()
    : m_rack(RackServices{m_devices, [] { return std::make_unique<ManualTickSource>(); }, m_clock,
                          m_dispatcher, [](int) {}},
             links(m_imprint1, m_loadSelected1), links(m_imprint2, m_loadSelected2))
{
    for (int ch = 1; ch <= 2; ++ch) {
        // The device plays the stream from the generator's first sample on: the tone of
        // the file begins anew where its stream starts.
        m_rack.WaveOut(ch).OnStart = [this, ch](TMMWaveOut&) { m_restart[ch - 1] = true; };
    }
}

QueueExport::~QueueExport()
{
    m_rack.CloseOutputs();
}

// The library of a runtime folder, loaded and decrypted as the program loads it.
struct QueueExport::Library {
    explicit Library(const QString& folder)
        : paths(folder), codec(Passphrase::fromEnvironment()), programs(grid, paths, codec)
    {
        StartupStatus status;
        ComboBoxModel numbers, names;
        LibraryLoad(paths, codec).run(grid, numbers, names, status);
        if (!status.programFunctional)
            throw EExportError(
                QStringLiteral("%1: no program library (ZVdat/AAZV5q.zvp)").arg(folder).toStdString());
    }
    DataPaths paths;
    CellCodec codec;
    GridModel grid{QStringLiteral("NGrid1"), ProgramRecord::columns()};
    ProgramLibrary programs;
};

void QueueExport::loadQueue(int channel, const QString& path, const SelectionOptions& options)
{
    const auto library = [this, &options]() -> const ProgramLibrary& {
        if (!m_library)
            m_library = std::make_unique<Library>(options.dataFolder);
        return m_library->programs;
    };
    try {
        ChannelFile::load(path, m_rack.controls(channel), library,
                          {{options.sorted, options.removeDuplicates}, options.minutes});
    } catch (const ChannelFile::EChannelFileError& e) {
        throw EExportError((path + u": "_qs + QString::fromStdString(e.what())).toStdString());
    }
    m_loaded[channel - 1] = true;
}

void QueueExport::setQueue(int channel, const QList<QStringList>& rows, const QString& what)
{
    GridModel& queue = m_rack.controls(channel).queue;
    queue.clearRows();
    for (const QStringList& cells : rows)
        queue.addRow(cells);
    checkQueue(channel, what);
}

void QueueExport::checkQueue(int channel, const QString& what)
{
    const GridModel& queue = m_rack.controls(channel).queue;
    if (queue.rowCount() == 0)
        throw EExportError((what + u": no steps"_qs).toStdString());
    for (int row = 0; row < queue.rowCount(); ++row) {
        QString why;
        if (!StepRow::read(queue, row, &why))
            throw EExportError(QStringLiteral("%1: step %2 cannot be played: %3")
                                   .arg(what, QString::number(row + 1), why)
                                   .toStdString());
    }
    m_loaded[channel - 1] = true;
}

void QueueExport::tick(int channel, int64_t frame)
{
    const Channel& ch = m_rack.channel(channel);
    const GridModel& queue = m_rack.controls(channel).queue;
    const int count = ch.state().FreqCount;
    const QStringList next = queue.rowCount() > 0 ? queue.rowCells(0) : QStringList();
    static_cast<ManualTickSource&>(m_rack.Timer(channel).Source()).fire();
    // Every posted event at once: Qt drops the handled ones from its list only then, and
    // a list that keeps growing makes each delivery slower.
    QCoreApplication::sendPostedEvents();
    throwOnError();
    // A new step number: the tick loaded the row that was first in the queue.
    if (ch.state().FreqCount != count && ch.state().FreqCount != 0) {
        if (const auto step = StepRow::read(next, nullptr))
            m_marks.push_back({frame, channel, ++m_steps[channel - 1], *step});
    }
}

void QueueExport::throwOnError()
{
    if (!m_errors.errors.isEmpty())
        throw EExportError(m_errors.errors.join(u'\n').toStdString());
}

bool QueueExport::finished(int channel)
{
    const Channel& ch = m_rack.channel(channel);
    return ch.idle() && !ch.outputStarted() && !m_rack.WaveOut(channel).Running();
}

int64_t QueueExport::framesAt(int64_t ms) const
{
    return ms * m_rate / 1000;
}

ToneSpan QueueExport::tone(int channel)
{
    const TMMGenerator& g = m_rack.MMGenerator(channel);
    ToneSpan t;
    t.frequency = g.Frequency();
    t.amplitude = g.Amplitude();
    t.waveForm = g.WaveForm();
    t.sounding = m_rack.WaveOut(channel).Running();
    t.restart = std::exchange(m_restart[channel - 1], false);
    return t;
}

void QueueExport::render(int64_t toMs, int64_t maxFrames, Result& result, const SpanSink& sink)
{
    const int64_t frames = std::min(framesAt(toMs), maxFrames) - result.frames;
    if (frames <= 0)
        return;
    sink(tone(1), tone(2), frames);
    result.frames += frames;
}

int64_t QueueExport::expectedFrames(int64_t maxFrames)
{
    int64_t longest = 0;
    for (int ch = 1; ch <= 2; ++ch) {
        if (!m_loaded[ch - 1])
            continue;
        const GridModel& queue = m_rack.controls(ch).queue;
        int64_t seconds = 0;
        for (int row = 0; row < queue.rowCount(); ++row) {
            const auto step = StepRow::read(queue, row, nullptr);
            if (!step)
                continue;
            if (step->radio > 0) // repeats for hours
                return maxFrames;
            seconds += step->seconds + stepOverheadSeconds;
        }
        longest = std::max(longest, seconds);
    }
    return std::clamp<int64_t>(longest * m_rate, 1, maxFrames);
}

QueueExport::Result QueueExport::run(int rate, int64_t maxFrames, const SpanSink& sink,
                                     const ExportControl& control)
{
    m_rate = rate;
    const int64_t expected = expectedFrames(maxFrames);
    m_rack.ArmTimers();
    // The first tick of an idle channel with a queue enables its Start.
    tick(1, 0);
    tick(2, 0);
    for (int ch = 1; ch <= 2; ++ch) {
        if (!m_loaded[ch - 1])
            continue;
        ButtonModel& start = m_rack.controls(ch).start;
        if (!start.enabled())
            throw EExportError(QStringLiteral("channel %1 cannot start").arg(ch).toStdString());
        start.click();
        throwOnError();
    }

    Result result;
    int64_t now = 0;
    int64_t due[2] = {m_rack.Timer(1).Interval(), m_rack.Timer(2).Interval()};
    while (!(finished(1) && finished(2))) {
        if (result.frames >= maxFrames) {
            result.limitReached = true;
            return result;
        }
        if (control.cancel && control.cancel->load(std::memory_order_relaxed)) {
            result.cancelled = true;
            return result;
        }
        const int64_t next = std::min(due[0], due[1]);
        render(next, maxFrames, result, sink);
        if (control.progress)
            control.progress(result.frames, std::max(expected, result.frames));
        now = next;
        for (int ch = 1; ch <= 2; ++ch) {
            if (due[ch - 1] != now)
                continue;
            tick(ch, framesAt(now));
            due[ch - 1] = now + m_rack.Timer(ch).Interval();
        }
    }
    render(now + tailMs, maxFrames, result, sink);
    return result;
}
