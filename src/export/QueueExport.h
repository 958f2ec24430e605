#pragma once

#include "app/ChannelRack.h"
#include "app/LocalClock.h"
#include "controls/ButtonModel.h"
#include "controls/Dispatcher.h"
#include "controls/ErrorPresenter.h"
#include "export/StepMarks.h"
#include "export/TwoChannelRender.h"
#include "platform/VirtualWaveOut.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// Where a selection file's programs come from and how it or a frequency list is loaded into a
// channel.
struct SelectionOptions {
    QString dataFolder = QStringLiteral("."); // the runtime folder with the library
    bool sorted = true;
    bool removeDuplicates = true;
    int minutes = 3; // a list's values that give no duration
};

// What the caller of an export sees of it and says to it while it runs.
struct ExportControl {
    // Frames described so far and about how many there will be (an estimate, at least
    // the frames so far). Called often, on the export's thread: keep it short.
    std::function<void(int64_t done, int64_t expected)> progress;
    const std::atomic<bool>* cancel = nullptr; // set: the export stops at the next tick
};

// Plays the channels' step lists through the real channel engine (a ChannelRack on
// virtual devices and tick timers fired by hand) on simulated time, and describes the
// sound at a given rate as stretches of the two generators' settings (ToneSpan), channel
// 1 and channel 2 side by side; TwoChannelRender turns them into frames.
//
// Time advances from tick to tick: each timer ticks again after its Interval (100 ms, or
// 1000 ms after a start request), and between two ticks each channel sounds with the
// settings of its tone generator while that channel's output stream is started, silence
// otherwise, so both sides stay aligned. What the stream holds in its ring is not part of
// the sound: each start of a stream begins the tone at its first sample, as the device
// would play it. Where a channel loads a step, a StepMark is kept.
//
// Use: loadQueue() or setQueue() for the channels to play, then run() once. One thread,
// the one that made it; needs a QCoreApplication (the tick timers post to it).
class QueueExport {
public:
    static constexpr int sampleRate = 88200; // the rate the program plays at
    using SpanSink = std::function<void(const ToneSpan& left, const ToneSpan& right, int64_t frames)>;

    struct Result {
        int64_t frames = 0;        // frames handed to the sink
        bool limitReached = false; // stopped at maxFrames while a channel still played
        bool cancelled = false;
    };

    QueueExport();
    ~QueueExport();

    // Fills channel 1 or 2's queue from a step list, a selection file or a plain frequency
    // list (ChannelFile), a selection's programs from the library of options.dataFolder.
    // Throws EExportError naming the file when it cannot be read, holds nothing to play, or
    // holds a line or step that cannot be taken.
    void loadQueue(int channel, const QString& path, const SelectionOptions& options = {});
    // Fills channel 1 or 2's queue with the rows (the eleven step columns). Throws
    // EExportError naming what ("channel 1's queue") when there is no row or a row the
    // engine cannot play.
    void setQueue(int channel, const QList<QStringList>& rows, const QString& what);

    // Presses Start on every loaded channel and plays until both channels have switched
    // their output off, then adds one tick's silence; or until maxFrames, or until
    // control.cancel is set. Throws EExportError when a handler of the engine raises.
    Result run(int rate, int64_t maxFrames, const SpanSink& sink, const ExportControl& control = {});

    // The steps in the order they began, after run().
    const std::vector<StepMark>& marks() const { return m_marks; }

private:
    void tick(int channel, int64_t frame);
    bool finished(int channel);
    void checkQueue(int channel, const QString& what);
    int64_t framesAt(int64_t ms) const;
    int64_t expectedFrames(int64_t maxFrames);
    ToneSpan tone(int channel);
    // Describes the frames up to toMs (at most maxFrames in all).
    void render(int64_t toMs, int64_t maxFrames, Result& result, const SpanSink& sink);
    void throwOnError();

    RecordingErrorPresenter m_errors;
    Dispatcher m_dispatcher{m_errors};
    VirtualWaveOutDevices m_devices{VirtualWaveOutDevices::Pacing::Manual};
    LocalClock m_clock;
    ButtonModel m_imprint1{u"Button44"_qs}, m_imprint2{u"Button45"_qs};
    ButtonModel m_loadSelected1{u"Button19"_qs}, m_loadSelected2{u"Button20"_qs};
    ChannelRack m_rack;
    bool m_loaded[2] = {false, false};
    bool m_restart[2] = {false, false}; // the stream started since the last stretch
    int m_steps[2] = {0, 0};
    int m_rate = sampleRate;
    std::vector<StepMark> m_marks;
    struct Library;
    std::unique_ptr<Library> m_library; // loaded for the first selection file
};
