#pragma once

#include "signal/MMTypes.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class TMMGenerator;

// What one channel's tone generator does over a stretch of frames, as the engine set it.
struct ToneSpan {
    double frequency = 0.01;
    uint16_t amplitude = 0;
    TMMWaveForm waveForm = wfSine;
    bool sounding = false; // the channel's output stream is started; silence otherwise
    bool restart = false;  // the stream started at the stretch's first frame: the tone begins anew
};

// Renders the two channels' tones on two threads, one tone generator each (the program's
// own TMMGenerator, run at the export's rate), and hands the sound on as interleaved
// 16-bit stereo frames (channel 1 left), in order, in blocks of at most blockFrames.
//
// The engine's thread describes the sound with add() while the two render threads make
// it: a ring of a few blocks lies between them, so memory stays the same whatever the
// length, and the sink runs on the engine's thread when a block is complete.
//
// Threads: construct, add(), finish() and destroy on one thread (the engine's); the sink
// runs there too. The render threads touch only their own generator and their own half of
// a block handed to them.
class TwoChannelRender {
public:
    static constexpr int blockFrames = 16384;
    using Sink = std::function<void(const int16_t* frames, int count)>;

    TwoChannelRender(int sampleRate, Sink sink);
    ~TwoChannelRender(); // stops the render threads; what was not finished is dropped
    TwoChannelRender(const TwoChannelRender&) = delete;
    TwoChannelRender& operator=(const TwoChannelRender&) = delete;

    // The tones of channel 1 and 2 for the next frames frames. May run the sink; throws
    // what it throws.
    void add(const ToneSpan& left, const ToneSpan& right, int64_t frames);
    // Hands on everything added so far. Throws what the sink throws.
    void finish();

private:
    struct Piece {
        ToneSpan tone[2];
        int frames;
    };
    struct Block {
        std::vector<Piece> pieces;
        int frames = 0;
        std::vector<int16_t> mono[2];
        int done = 0; // a bit a channel
    };
    static constexpr int ringSize = 4;

    void renderLoop(int channel);
    void publish();     // hands the block being filled to the render threads
    void writeOldest(); // waits for the oldest published block and hands it on
    Block& filling() { return m_ring[m_published % ringSize]; }

    int m_rate;
    Sink m_sink;
    std::unique_ptr<TMMGenerator> m_generator[2];
    std::vector<Block> m_ring;
    std::vector<int16_t> m_frames; // the interleaved block for the sink
    std::mutex m_lock;
    std::condition_variable m_work; // a block published, or stop
    std::condition_variable m_done; // a channel of a block rendered
    uint64_t m_published = 0;       // blocks handed to the render threads
    uint64_t m_written = 0;         // blocks handed on to the sink
    bool m_stop = false;
    std::thread m_threads[2];
};
