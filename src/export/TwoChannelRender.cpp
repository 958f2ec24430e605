/*
 * Runs the two channels' tones through a ring of blocks between the engine's thread and two render
 * threads. add() cuts each stretch into pieces that fill the current block. publish() hands a full
 * block to both render threads by raising m_published. writeOldest() waits until both channel bits
 * of the oldest block are set, interleaves its two mono buffers and passes them to the sink.
 * m_published minus m_written bounds how many blocks are in flight, so a slot is refilled only
 * after writeOldest has taken its block.
 */
#include "export/TwoChannelRender.h"

#include "signal/TMMGenerator.h"

#include <algorithm>

TwoChannelRender::TwoChannelRender(int sampleRate, Sink sink)
    : m_rate(sampleRate), m_sink(std::move(sink)), m_ring(ringSize),
      m_frames(static_cast<size_t>(blockFrames) * 2)
{
    for (Block& block : m_ring)
        for (auto& mono : block.mono)
            mono.resize(blockFrames);
    for (int ch = 0; ch < 2; ++ch) {
        auto& g = m_generator[ch];
        g = std::make_unique<TMMGenerator>();
        g->SetMode(mMono);
        g->SetBitLength(b16Bit);
        g->SetWaveForm(wfSine);
        g->Open();
    }
    // The threads start last, after every generator is open and every block is sized, because
    // renderLoop uses both from its first pass.
    for (int ch = 0; ch < 2; ++ch)
        m_threads[ch] = std::thread([this, ch] { renderLoop(ch); });
}

TwoChannelRender::~TwoChannelRender()
{
    {
        std::lock_guard lock(m_lock);
        m_stop = true;
    }
    m_work.notify_all();
    for (auto& t : m_threads)
        t.join();
}

void TwoChannelRender::renderLoop(int channel)
{
    TMMGenerator& g = *m_generator[channel];
    for (uint64_t next = 0;; ++next) {
        {
            std::unique_lock lock(m_lock);
            // next is this thread's own count of rendered blocks. m_stop is checked first, so a
            // stop drops blocks that are published but not yet rendered.
            m_work.wait(lock, [&] { return m_stop || next < m_published; });
            if (m_stop)
                return;
        }
        // The block is this thread's (its half) until it says done.
        Block& block = m_ring[next % ringSize];
        int16_t* out = block.mono[channel].data();
        for (const Piece& piece : block.pieces) {
            const ToneSpan& tone = piece.tone[channel];
            if (tone.sounding) {
                if (tone.restart)
                    g.Start();
                g.SetWaveForm(tone.waveForm);
                g.SetFrequency(tone.frequency);
                g.SetAmplitude(tone.amplitude);
                // The length is in bytes: two for each 16-bit mono frame.
                g.GenerateDataAt(m_rate, reinterpret_cast<char*>(out), 2 * piece.frames);
            } else {
                std::fill_n(out, piece.frames, int16_t{0});
            }
            out += piece.frames;
        }
        {
            std::lock_guard lock(m_lock);
            block.done |= 1 << channel;
        }
        m_done.notify_all();
    }
}

void TwoChannelRender::add(const ToneSpan& left, const ToneSpan& right, int64_t frames)
{
    Piece piece{{left, right}, 0};
    while (frames > 0) {
        Block& block = filling();
        // Example: with 16000 frames already in the block and 1000 to add, 384 fill and publish
        // it, and the other 616 go into the next block.
        piece.frames = static_cast<int>(std::min<int64_t>(frames, blockFrames - block.frames));
        block.pieces.push_back(piece);
        block.frames += piece.frames;
        frames -= piece.frames;
        piece.tone[0].restart = piece.tone[1].restart = false; // only where the stretch begins
        if (block.frames == blockFrames)
            publish();
    }
}

void TwoChannelRender::publish()
{
    {
        std::lock_guard lock(m_lock);
        ++m_published;
    }
    m_work.notify_all();
    // The next block to fill must be free: hand on the oldest while the ring is full.
    while (m_published - m_written >= ringSize)
        writeOldest();
    // With ringSize 4 and nothing written yet, publishing the fourth block makes slot 0 the next
    // to fill, so block 0 is written out first.
    Block& next = filling();
    next.pieces.clear();
    next.frames = 0;
    next.done = 0;
}

void TwoChannelRender::writeOldest()
{
    Block& block = m_ring[m_written % ringSize];
    {
        std::unique_lock lock(m_lock);
        m_done.wait(lock, [&] { return block.done == 3; });
    }
    const int16_t* left = block.mono[0].data();
    const int16_t* right = block.mono[1].data();
    int16_t* out = m_frames.data();
    for (int i = 0; i < block.frames; ++i) {
        out[2 * i] = left[i];
        out[2 * i + 1] = right[i];
    }
    // The block is counted before the sink runs, so a sink that throws is not given this block
    // again. m_frames is overwritten by the next call.
    ++m_written;
    m_sink(m_frames.data(), block.frames);
}

void TwoChannelRender::finish()
{
    // An empty block is not published, so the sink is never called with a count of 0.
    if (filling().frames > 0)
        publish();
    while (m_written < m_published)
        writeOldest();
}
