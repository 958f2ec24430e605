#pragma once

#include "app/ChannelRack.h"
#include "app/LocalClock.h"
#include "controls/ButtonModel.h"
#include "controls/Dispatcher.h"
#include "controls/ErrorPresenter.h"
#include "platform/VirtualWaveOut.h"

#include <QString>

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

// Plays the channels' step lists through the real channel engine (a ChannelRack on
// virtual devices and tick timers fired by hand) on simulated time, and hands on the
// sound as 16-bit stereo frames at 88200 Hz, channel 1 left and channel 2 right.
//
// Time advances from tick to tick: each timer ticks again after its Interval (100 ms, or
// 1000 ms after a start request), and the audio between two ticks is pulled from each
// channel's tone generator while that channel's output stream is started, silence
// otherwise, so both sides stay aligned. What the stream holds in its ring is not part of
// the sound: each start of a stream begins the tone at its first sample, as the device
// would play it.
//
// Use: loadQueue() for the channels to play, then run() once. Single-threaded; needs a
// QCoreApplication (the tick timers post to it).
class QueueExport {
public:
    static constexpr int sampleRate = 88200;
    // Interleaved left/right frames; count frames, 2 x count values.
    using FrameSink = std::function<void(const int16_t* frames, int count)>;

    struct Result {
        int64_t frames = 0;        // frames handed to the sink
        bool limitReached = false; // stopped at maxFrames while a channel still played
    };

    QueueExport();
    ~QueueExport();

    // Fills channel 1 or 2's queue from a step list, a selection file or a plain frequency
    // list (ChannelFile), a selection's programs from the library of options.dataFolder.
    // Throws EExportError naming the file when it cannot be read, holds nothing to play, or
    // holds a line or step that cannot be taken.
    void loadQueue(int channel, const QString& path, const SelectionOptions& options = {});

    // Presses Start on every loaded channel and plays until both channels have switched
    // their output off, then adds one tick's silence; or until maxFrames. Throws
    // EExportError when a handler of the engine raises.
    Result run(int64_t maxFrames, const FrameSink& sink);

private:
    void tick(int channel);
    bool finished(int channel);
    // Hands on the frames up to toMs (at most maxFrames in all).
    void render(int64_t toMs, int64_t maxFrames, Result& result, const FrameSink& sink);
    void throwOnError();

    RecordingErrorPresenter m_errors;
    Dispatcher m_dispatcher{m_errors};
    VirtualWaveOutDevices m_devices{VirtualWaveOutDevices::Pacing::Manual};
    LocalClock m_clock;
    ButtonModel m_imprint1{u"Button44"_qs}, m_imprint2{u"Button45"_qs};
    ButtonModel m_loadSelected1{u"Button19"_qs}, m_loadSelected2{u"Button20"_qs};
    ChannelRack m_rack;
    bool m_loaded[2] = {false, false};
    struct Library;
    std::unique_ptr<Library> m_library; // loaded for the first selection file
    std::vector<int16_t> m_buffer;
};
