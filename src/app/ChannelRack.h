#pragma once

#include "channel/Channel.h"
#include "channel/ChannelControls.h"
#include "channel/ChannelPorts.h"
#include "platform/TickSource.h"
#include "signal/TMMWaveOut.h"

#include <QObject>

#include <array>
#include <memory>

class Dispatcher;
class MonitorRefresh;
class TMMGenerator;
class TMMHiTimer;
class TMMTrigger;
class UiTimerFactory;
class WaveOutDeviceSet;

// What the rack is given. The references must outlive it.
struct RackServices {
    WaveOutDeviceSet& waveOut;          // the devices the two output streams play on
    TickSourceFactory ticks;            // makes the source of each tick timer
    ChannelClock& clock;                // local time, for the estimated end
    Dispatcher& dispatcher;             // runs every handler, tick and refill
    TMMWaveOut::PollSleep sleep = {};   // the streams' pause between polls; empty: real sleeping
    UiTimerFactory* displayTimers = {}; // the monitor displays' refresh timer; null: no refresh
};

// Everything of the two channels, wired: per channel its controls (queue, registers,
// displays, live controls, transport buttons), its signal path (MMGenerator1,
// MMGenerator1d, WaveOut1), its monitor chain (MMTrigger1, MMConnector1 feeding the
// oscilloscope and spectrum models of its controls), its tick timer (Timer1, 100 ms) and
// the channel engine driving them; one refresh timer serves the displays of both; the two channels are each
// other's beat partner. Every button and spin of the channel panels runs its handler through the dispatcher;
// the registers and switches reach the generators by themselves.
//
// The tick timers run from ArmTimers() on: each tick runs Timer1Timer / Timer2Timer (the
// channel's Tick) through the dispatcher. The form owns one rack; the export tool drives
// one on virtual devices and manual tick sources.
//
// UI thread only (the thread that created it); the tick sources' and devices' threads only
// post to it.
class ChannelRack : public QObject {
public:
    // links1 and links2 carry the controls of other pages that channel 1 and 2 touch.
    ChannelRack(RackServices services, const ChannelLinks& links1, const ChannelLinks& links2,
                QObject* parent = nullptr);
    ~ChannelRack() override;
    ChannelRack(const ChannelRack&) = delete;
    ChannelRack& operator=(const ChannelRack&) = delete;

    // channel is 1 or 2 in every accessor below.
    ChannelControls& controls(int channel);
    Channel& channel(int channel);
    TMMGenerator& MMGenerator(int channel);  // MMGenerator1 / MMGenerator2
    TMMGenerator& MMGeneratord(int channel); // MMGenerator1d / MMGenerator2d
    TMMWaveOut& WaveOut(int channel);        // WaveOut1 / WaveOut2
    TMMTrigger& MMTrigger(int channel);      // MMTrigger1 / MMTrigger2
    TMMHiTimer& Timer(int channel);          // Timer1 / Timer2

    // Assigns the tick handlers, which arms both timers at 100 ms. Throws EOutOfResources
    // when a tick source cannot be had.
    void ArmTimers();

    void Timer1Timer(); // channel 1's tick
    void Timer2Timer(); // channel 2's tick

    // Closes WaveOut1, MMTrigger1, WaveOut2 and MMTrigger2, in that order; a playing
    // channel is cut off without its ramp. Never throws.
    void CloseOutputs();

private:
    struct Unit;
    Unit& unit(int channel);
    void wire(Unit& unit);

    Dispatcher& m_dispatcher;
    std::unique_ptr<MonitorRefresh> m_refresh; // outlives the connectors of the units
    std::array<std::unique_ptr<Unit>, 2> m_units;
};
