#include "app/ChannelRack.h"

#include "app/ChannelPortAdapters.h"
#include "controls/Dispatcher.h"
#include "controls/UiTimer.h"
#include "signal/ChannelSignalPath.h"
#include "signal/MonitorRefresh.h"
#include "signal/TMMHiTimer.h"

#include <stdexcept>

namespace {

constexpr int tickInterval = 100; // ms; the tick itself switches to 1000 ms for a load

} // namespace

// One channel: its components, the ports the engine drives them through, and the engine.
// Members are built in this order and destroyed the other way round, so the engine goes
// before what it drives.
struct ChannelRack::Unit {
    Unit(int number, const RackServices& services, const ChannelLinks& links)
        : dispatcher(services.dispatcher.presenter(), QStringLiteral("Channel %1").arg(number)),
          controls(number), path(number, services.waveOut, dispatcher, services.sleep),
          generator(path.Generator()), monitorGenerator(path.MonitorGenerator()), output(path.WaveOut()),
          monitor(path.Trigger()), timer(services.ticks(), dispatcher), timerPort(timer),
          channel(controls,
                  ChannelDevices{generator, monitorGenerator, output, monitor, timerPort, services.clock},
                  links)
    {
        timer.SetInterval(tickInterval); // nothing is armed before the handler is assigned
    }

    Dispatcher dispatcher; // the channel's ticks and devices: their errors name the channel
    ChannelControls controls;
    ChannelSignalPath path;
    GeneratorPort generator;
    GeneratorPort monitorGenerator;
    StreamPort<TMMWaveOut> output;
    StreamPort<TMMTrigger> monitor;
    TMMHiTimer timer;
    TimerPort timerPort;
    Channel channel;
};

ChannelRack::ChannelRack(RackServices services, const ChannelLinks& links1, const ChannelLinks& links2,
                         QObject* parent)
    : QObject(parent), m_dispatcher(services.dispatcher)
{
    if (services.displayTimers)
        m_refresh = std::make_unique<MonitorRefresh>(services.displayTimers->create(u"MonitorTimer"_qs),
                                                     services.dispatcher);
    m_units[0] = std::make_unique<Unit>(1, services, links1);
    m_units[1] = std::make_unique<Unit>(2, services, links2);
    Channel::pair(m_units[0]->channel, m_units[1]->channel);
    for (auto& u : m_units) {
        wire(*u);
        TMMConnector& connector = u->path.Connector();
        connector.SetOscope1(&u->controls.oscope);
        connector.SetSpectrum1(&u->controls.spectrum);
        connector.SetRefresh(m_refresh.get());
        // The generators take the waveform the Wave switch shows (sine), also for a
        // channel that is only ever played as a beat partner and never started.
        u->channel.live().WaveSwitchChange();
    }
}

ChannelRack::~ChannelRack()
{
    // The timers stop before anything their handlers reach goes.
    for (auto& u : m_units)
        u->timer.SetEnabled(false);
}

ChannelRack::Unit& ChannelRack::unit(int channel)
{
    if (channel != 1 && channel != 2)
        throw std::out_of_range("channel must be 1 or 2");
    return *m_units[static_cast<size_t>(channel - 1)];
}

ChannelControls& ChannelRack::controls(int channel)
{
    return unit(channel).controls;
}
Channel& ChannelRack::channel(int channel)
{
    return unit(channel).channel;
}
TMMGenerator& ChannelRack::MMGenerator(int channel)
{
    return unit(channel).path.Generator();
}
TMMGenerator& ChannelRack::MMGeneratord(int channel)
{
    return unit(channel).path.MonitorGenerator();
}
TMMWaveOut& ChannelRack::WaveOut(int channel)
{
    return unit(channel).path.WaveOut();
}
TMMTrigger& ChannelRack::MMTrigger(int channel)
{
    return unit(channel).path.Trigger();
}
TMMHiTimer& ChannelRack::Timer(int channel)
{
    return unit(channel).timer;
}

void ChannelRack::wire(Unit& u)
{
    Dispatcher& d = m_dispatcher;
    ChannelControls& c = u.controls;
    Channel& ch = u.channel;
    connect(&c.start, &ButtonModel::clicked, this, d.wrap([&ch] { ch.StartClick(); }));
    connect(&c.stop, &ButtonModel::clicked, this, d.wrap([&ch] { ch.StopClick(); }));
    connect(&c.pause, &ButtonModel::clicked, this, d.wrap([&ch] { ch.PauseClick(); }));
    connect(&c.skip, &ButtonModel::clicked, this, d.wrap([&ch] { ch.SkipClick(); }));
    connect(&c.clearFreq, &ButtonModel::clicked, this, d.wrap([&ch] { ch.ClearFreqClick(); }));
    connect(&c.apoSet, &ButtonModel::clicked, this, d.wrap([&ch] { ch.live().ApoSetClick(); }));
    connect(&c.waveSet, &ButtonModel::clicked, this, d.wrap([&ch] { ch.live().WaveSetClick(); }));
    // An output that cannot play pauses its channel; the error goes on to the presenter.
    u.path.WaveOut().OnError = [&ch](TMMWaveOut&, const std::string&) { ch.OutputFailed(); };
    for (const LiveValue v : allLiveValues) {
        LiveControl& live = c.live(v);
        connect(&live.set, &ButtonModel::clicked, this, d.wrap([&ch, v] { ch.live().SetClick(v); }));
        connect(&live.zero, &ButtonModel::clicked, this, d.wrap([&ch, v] { ch.live().ZeroClick(v); }));
        connect(&live.spin, &SpinEditModel::digitsClicked, this,
                d.wrap([&ch, v] { ch.live().SpinClick(v); }));
    }
}

void ChannelRack::ArmTimers()
{
    unit(1).timer.SetOnTimer([this](TMMHiTimer&) { Timer1Timer(); });
    unit(2).timer.SetOnTimer([this](TMMHiTimer&) { Timer2Timer(); });
}

void ChannelRack::Timer1Timer()
{
    unit(1).channel.Tick();
}

void ChannelRack::Timer2Timer()
{
    unit(2).channel.Tick();
}

void ChannelRack::CloseOutputs()
{
    for (auto& u : m_units) {
        u->path.WaveOut().Close();
        u->path.Trigger().Close();
    }
}
