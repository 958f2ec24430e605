#pragma once

#include "signal/TMMConnector.h"
#include "signal/TMMGenerator.h"
#include "signal/TMMTrigger.h"
#include "signal/TMMWaveOut.h"

class Dispatcher;
class WaveOutDeviceSet;

// What one channel owns of the signal path: the tone generator feeding the channel's
// output stream, and the monitor chain for the displays (monitor generator -> trigger ->
// connector, the trigger's worker pulling 2048 bytes of 8-bit mono a buffer's duration
// apart while any of the displays can be seen; the connector aligns the oscilloscope's trace on the down
// flank at level 0). Channel 1 writes the left and channel 2 the right side of 16-bit stereo frames at 88200
// Hz; the other side of its stream stays silent. Nothing plays until the stream is started. The form owns two
// of these; MMGenerator1, MMGenerator1d and WaveOut1 are channel 1's. UI thread.
class ChannelSignalPath {
public:
    ChannelSignalPath(int channel, WaveOutDeviceSet& devices, Dispatcher& dispatcher,
                      TMMWaveOut::PollSleep sleep = {});

    int ChannelNumber() const { return m_channel; }
    TMMGenerator& Generator() { return m_generator; }
    TMMGenerator& MonitorGenerator() { return m_monitor; }
    TMMWaveOut& WaveOut() { return m_waveOut; }
    TMMTrigger& Trigger() { return m_trigger; }
    TMMConnector& Connector() { return m_connector; }

private:
    const int m_channel;
    TMMGenerator m_generator;
    TMMGenerator m_monitor;
    TMMConnector m_connector;
    TMMWaveOut m_waveOut; // closes before the generators go
    TMMTrigger m_trigger; // declared last: its worker ends before the chain goes
};
