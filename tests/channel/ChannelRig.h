#pragma once

#include "channel/Channel.h"
#include "channel/FrequencyStep.h"

#include <QStringList>

#include <functional>
#include <initializer_list>
#include <memory>

// Fakes for what a channel drives, and a channel wired to them.

struct FakeGenerator : ChannelGenerator {
    double frequency = 0;
    int amplitude = 0;
    Waveform wave = Waveform::Sine;
    int waveSets = 0;
    void setFrequency(double hz) override { frequency = hz; }
    void setAmplitude(int a) override { amplitude = a; }
    void setWaveForm(Waveform w) override
    {
        wave = w;
        ++waveSets;
    }
};

struct FakeStream : ChannelStream {
    bool running = false;
    int starts = 0;
    void start() override
    {
        running = true;
        ++starts;
    }
    void stop() override { running = false; }
};

struct FakeTimer : ChannelTimer {
    int interval = 100;
    void setInterval(int ms) override { interval = ms; }
};

struct FakeClock : ChannelClock {
    QDateTime time{QDate(2024, 12, 25), QTime(15, 45)};
    QDateTime now() const override { return time; }
};

// One channel with fake devices and fake controls of the other pages.
struct ChannelRig {
    ChannelRig(int number, FakeClock& clock)
        : controls(number), imprint(QStringLiteral("Imprint")), loadSelected(QStringLiteral("LoadSelected")),
          channel(controls, ChannelDevices{generator, monitorGenerator, output, monitor, timer, clock},
                  ChannelLinks{imprint, loadSelected, [this] { return selectionRows; },
                               [this] { return imprintCounter; }, [this] { ++imprintTimerStops; }})
    {}

    ChannelControls controls;
    FakeGenerator generator;
    FakeGenerator monitorGenerator;
    FakeStream output;
    FakeStream monitor;
    FakeTimer timer;
    ButtonModel imprint;
    ButtonModel loadSelected;
    int selectionRows = 0;
    int imprintCounter = 0;
    int imprintTimerStops = 0;
    Channel channel;

    ChannelState& state() { return channel.state(); }
    ChannelPhase phase() { return channel.state().Phase; }
    int frequencyRegister() const { return controls.frequencyRegister.position(); }
    int level() const { return controls.levelRegister.position(); }
    QString status() const { return controls.status.caption(); }

    // Replaces the queue; each row lists cells from column 0 on, the check boxes as
    // "True"/"False". Sine is checked unless a row says otherwise.
    void setQueue(std::initializer_list<QStringList> rows)
    {
        controls.queue.clearRows();
        for (const QStringList& cells : rows) {
            const int row = controls.queue.addRow(cells);
            if (cells.size() <= FrequencyStep::Sine)
                controls.queue.setChecked(FrequencyStep::Sine, row, true);
        }
    }

    // Ticks until done() holds; returns the number of ticks, or -1 after limit ticks.
    int tickUntil(const std::function<bool()>& done, int limit = 100000)
    {
        for (int n = 1; n <= limit; ++n) {
            channel.Tick();
            if (done())
                return n;
        }
        return -1;
    }

    // Start, then ticks through loading and the ramp until the step runs; returns the
    // number of ramp-up ticks.
    int startAndReachRunning()
    {
        channel.StartClick();
        channel.Tick(); // start requested: loads the step
        channel.Tick(); // step loaded: sound on
        return tickUntil([this] { return phase() == ChannelPhase::Running; }) - 1;
    }
};

// Two paired channels sharing a clock; run() advances simulated time, ticking each
// channel whenever its timer's period has passed.
struct ChannelPair {
    ChannelPair() { Channel::pair(one.channel, two.channel); }

    FakeClock clock;
    ChannelRig one{1, clock};
    ChannelRig two{2, clock};
    int nowMs = 0;
    int dueOne = 100;
    int dueTwo = 100;

    void run(int ms)
    {
        for (const int end = nowMs + ms; nowMs < end;) {
            nowMs += 100;
            if (nowMs >= dueOne) {
                one.channel.Tick();
                dueOne = nowMs + one.timer.interval;
            }
            if (nowMs >= dueTwo) {
                two.channel.Tick();
                dueTwo = nowMs + two.timer.interval;
            }
        }
    }
};
