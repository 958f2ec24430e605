#include "signal/ChannelSignalPath.h"

ChannelSignalPath::ChannelSignalPath(int channel, WaveOutDeviceSet& devices, Dispatcher& dispatcher,
                                     TMMWaveOut::PollSleep sleep)
    : m_channel(channel), m_waveOut(devices, dispatcher, std::move(sleep)), m_trigger(dispatcher)
{
    const TMMChannel side = channel == 2 ? chRight : chLeft;

    m_generator.SetSampleRate(88200);
    m_generator.SetBitLength(b16Bit);
    m_generator.SetChannel(side);
    m_generator.SetMode(mStereo);
    m_generator.SetWaveForm(wfSquare);
    m_generator.SetModulation(moFM);
    m_generator.SetFrequency(0.01);
    m_generator.SetAmplitude(0);

    m_monitor.SetSampleRate(88200);
    m_monitor.SetBitLength(b8Bit);
    m_monitor.SetChannel(side);
    m_monitor.SetMode(mMono);
    m_monitor.SetWaveForm(wfSine);
    m_monitor.SetModulation(moFM);
    m_monitor.SetFrequency(1000.0);
    m_monitor.SetAmplitude(0);

    m_waveOut.SetBufferSize(2048);
    // 4 x 5.8 ms ahead of the device: the device's own buffer is what rides out a busy
    // machine, and the two together are the delay before a change is heard.
    m_waveOut.SetNumBuffers(4);
    m_waveOut.SetDeviceID(0);
    m_generator.SetOutput(&m_waveOut); // the stream takes the generator's format

    m_trigger.SetBufferSize(2048);
    m_connector.TriggerMode = tmDownFlank;
    m_connector.TriggerLevel = 0;
    m_monitor.SetOutput(&m_trigger);
    m_trigger.SetOutput(&m_connector);
    // Nothing is pulled for displays nobody can see.
    m_connector.OnSeen = [this](bool seen) { m_trigger.SetHeld(!seen); };
}
