/*
 * Renders the channels' queues to sound by driving a ChannelRack whose timers fire only when told.
 * loadQueue fills a channel's queue, loading the program library the first time a selection file
 * is read. run fires the first ticks and presses Start, then repeats: render audio up to the next
 * due tick, fire that timer, deliver its posted events, and turn any error the dispatcher recorded
 * into EExportError.
 */
#include "QueueExport.h"

#include "ExportError.h"
#include "channel/StepRow.h"
#include "controls/ComboBoxModel.h"
#include "controls/GridTextFormat.h"
#include "library/CellCodec.h"
#include "library/ChannelLoader.h"
#include "library/LibraryLoad.h"
#include "library/Passphrase.h"
#include "library/ProgramLibrary.h"
#include "library/ProgramRecord.h"
#include "library/SelectionFile.h"
#include "platform/DataPaths.h"
#include "platform/ManualTickSource.h"
#include "signal/TMMGenerator.h"
#include "signal/TMMHiTimer.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>

namespace {

constexpr int chunkFrames = 8820; // 100 ms
constexpr int tailMs = 100;       // the silence after the last output went off

int64_t framesAt(int64_t ms)
{
    // Integer division truncates: 100 ms is 8820 frames but 1 ms is 88, not 88.2.
    return ms * QueueExport::sampleRate / 1000;
}

ChannelLinks links(ButtonModel& imprint, ButtonModel& loadSelected)
{
    // No selection and no imprinting run: the counters read 0.
    return ChannelLinks{imprint, loadSelected, {}, {}, {}};
}

} // namespace

// The rack is built from members declared before it (errors, dispatcher, devices, clock and the
// four buttons), so they must stay ahead of m_rack in the class; every timer it makes gets a
// ManualTickSource, which tick() relies on when it casts. The buffer holds one chunk of
// interleaved stereo, 8820 x 2 values.
QueueExport::QueueExport()
    : m_rack(RackServices{m_devices, [] { return std::make_unique<ManualTickSource>(); }, m_clock,
                          m_dispatcher, [](int) {}},
             links(m_imprint1, m_loadSelected1), links(m_imprint2, m_loadSelected2)),
      m_buffer(static_cast<size_t>(chunkFrames) * 2)
{
    for (int ch = 1; ch <= 2; ++ch) {
        // The device plays the stream from the generator's first sample on; the samples
        // the stream took for its ring are made again here, in order.
        m_rack.WaveOut(ch).OnStart = [this, ch](TMMWaveOut&) { m_rack.MMGenerator(ch).Start(); };
    }
}

QueueExport::~QueueExport()
{
    m_rack.CloseOutputs();
}

// The library of a runtime folder, loaded and decrypted as the program loads it.
struct QueueExport::Library {
    // Members are built in declaration order, so paths, codec and grid exist before programs takes
    // them; the load throws EExportError when it leaves the program not functional.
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
    GridModel& queue = m_rack.controls(channel).queue;
    QString text;
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw EExportError(
                QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString()).toStdString());
        text = GridTextFormat::decode(file.readAll());
    }
    if (SelectionFile::isSelectionText(text)) {
        try {
            // The library is loaded once, from the data folder of the first selection file, and
            // kept for the other channel.
            if (!m_library)
                m_library = std::make_unique<Library>(options.dataFolder);
            const Selection selection = SelectionFile::parse(text, m_library->programs, Selection());
            ChannelLoader::load(selection, m_rack.controls(channel),
                                {options.sorted, options.removeDuplicates});
        } catch (const EExportError&) {
            throw;
        } catch (const std::exception& e) {
            throw EExportError((path + u": "_qs + QString::fromStdString(e.what())).toStdString());
        }
        // The channel counts as loaded only once its queue was filled without error; run presses
        // Start only on loaded channels.
        m_loaded[channel - 1] = true;
        return;
    }
    GridTextFormat::parse(text, queue);
    if (queue.rowCount() == 0)
        throw EExportError((path + u": no steps"_qs).toStdString());
    for (int row = 0; row < queue.rowCount(); ++row) {
        QString why;
        // Each row must read as a playable step; the message numbers steps from 1, so row 0 is
        // step 1.
        if (!StepRow::read(queue, row, &why))
            throw EExportError(QStringLiteral("%1: step %2 cannot be played: %3")
                                   .arg(path, QString::number(row + 1), why)
                                   .toStdString());
    }
    m_loaded[channel - 1] = true;
}

void QueueExport::tick(int channel)
{
    static_cast<ManualTickSource&>(m_rack.Timer(channel).Source()).fire();
    // Every posted event at once: Qt drops the handled ones from its list only then, and
    // a list that keeps growing makes each delivery slower.
    QCoreApplication::sendPostedEvents();
    throwOnError();
}

void QueueExport::throwOnError()
{
    // Recorded errors are never cleared, so once a handler has failed every later check throws.
    if (!m_errors.errors.isEmpty())
        throw EExportError(m_errors.errors.join(u'\n').toStdString());
}

bool QueueExport::finished(int channel)
{
    const Channel& ch = m_rack.channel(channel);
    return ch.idle() && !ch.outputStarted() && !m_rack.WaveOut(channel).Running();
}

void QueueExport::render(int64_t toMs, int64_t maxFrames, Result& result, const FrameSink& sink)
{
    // The target is capped at maxFrames and reduced by the frames already handed on: at toMs 250
    // with 8820 frames given, 22050 - 8820 = 13230 remain, rendered as chunks of 8820 and 4410.
    int64_t left = std::min(framesAt(toMs), maxFrames) - result.frames;
    while (left > 0) {
        const int n = static_cast<int>(std::min<int64_t>(left, chunkFrames));
        // The buffer is zeroed for every chunk, so the side of a channel whose stream is stopped
        // is silence; GenerateData takes a byte count, 4 bytes per stereo frame.
        std::fill_n(m_buffer.begin(), 2 * n, int16_t{0});
        for (int ch = 1; ch <= 2; ++ch)
            if (m_rack.WaveOut(ch).Running()) // each generator writes its own side
                m_rack.MMGenerator(ch).GenerateData(reinterpret_cast<char*>(m_buffer.data()), 4 * n);
        sink(m_buffer.data(), n);
        result.frames += n;
        left -= n;
    }
}

QueueExport::Result QueueExport::run(int64_t maxFrames, const FrameSink& sink)
{
    m_rack.ArmTimers();
    // The first tick of an idle channel with a queue enables its Start.
    tick(1);
    tick(2);
    // A loaded channel whose Start is still disabled after the first tick fails the export;
    // channels not loaded are never started.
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
    // Each timer is first due after its own Interval, read after Start was pressed.
    int64_t due[2] = {m_rack.Timer(1).Interval(), m_rack.Timer(2).Interval()};
    while (!(finished(1) && finished(2))) {
        // The limit is checked before rendering, so a run that reaches maxFrames while still
        // playing returns with limitReached and no tail.
        if (result.frames >= maxFrames) {
            result.limitReached = true;
            return result;
        }
        const int64_t next = std::min(due[0], due[1]);
        render(next, maxFrames, result, sink);
        now = next;
        // When both timers are due at the same time, both tick, channel 1 first.
        for (int ch = 1; ch <= 2; ++ch) {
            if (due[ch - 1] != now)
                continue;
            tick(ch);
            due[ch - 1] = now + m_rack.Timer(ch).Interval();
        }
    }
    // After both channels finish, 100 ms more are rendered past the last tick time, still capped
    // by maxFrames.
    render(now + tailMs, maxFrames, result, sink);
    return result;
}
