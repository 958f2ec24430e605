#include "signal/TMMGenerator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

// The monitor generator is pulled on a worker thread while the UI thread sets its
// properties: fills must never see a half-built table or a torn value.
TEST(GeneratorRace, FillWhileAnotherThreadChangesTheTone)
{
    TMMGenerator g;
    g.SetSampleRate(88200);
    g.SetBitLength(b8Bit);
    g.SetMode(mMono);
    g.Open();
    g.Start();

    std::atomic<bool> done{false};
    std::atomic<int> fills{0};
    std::thread puller([&] {
        std::vector<char> buffer(2048);
        TWaveHdr h;
        h.lpData = buffer.data();
        while (!done.load()) {
            h.dwBufferLength = static_cast<uint32_t>(buffer.size());
            bool more = false;
            g.BufferLoad(&h, more);
            fills.fetch_add(1);
        }
    });

    for (int i = 0; i < 60; ++i) {
        g.SetFrequency(100.0 + i);
        g.SetAmplitude(static_cast<uint16_t>((i * 97) % 16001));
        g.SetWaveForm(i % 2 ? wfSquare : wfSine);
    }
    while (fills.load() < 10)
        std::this_thread::yield();
    done.store(true);
    puller.join();
    EXPECT_EQ(g.WaveForm(), wfSquare);
    EXPECT_EQ(g.TableEntry(0), -127);
}
