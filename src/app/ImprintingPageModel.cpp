/*
 * Holds the Imprinting page's controls and builds one ImprintingHalf per channel that works them.
 * The constructor makes the grids, timers and counters, which the channels can be wired to before
 * any half exists. start() then builds each half on its channel's devices and connects the
 * controls' signals to that half through the dispatcher. end() ends the halves' runs.
 */
#include "app/ImprintingPageModel.h"

#include "app/ChannelRack.h"
#include "app/StartupTables.h"
#include "controls/Dispatcher.h"

ImprintingPageModel::ImprintingPageModel(UiTimerFactory& timers, QObject* parent)
    : QObject(parent), NextGrid8(u"NextGrid8"_qs, StartupTables::imprintingColumns()),
      NextGrid9(u"NextGrid9"_qs, StartupTables::imprintingColumns()), Timer5(timers.create(u"Timer5"_qs)),
      Timer6(timers.create(u"Timer6"_qs))
{
    // Both step timers tick once a second but stay off until a half enables one.
    for (UiTimer* t : {Timer5.get(), Timer6.get()}) {
        t->setInterval(1000);
        t->setEnabled(false);
    }
}

ImprintingPageModel::~ImprintingPageModel() = default;

void ImprintingPageModel::start(ChannelRack& channels, const DataPaths& paths, Dispatcher& dispatcher)
{
    // Channels are numbered 1 and 2, and channel ch owns m_halves[ch - 1].
    for (int ch = 1; ch <= 2; ++ch) {
        const ChannelDevices& devices = channels.channel(ch).devices();
        auto& half = m_halves[static_cast<size_t>(ch - 1)];
        half = std::make_unique<ImprintingHalf>(
            ch,
            ImprintingControls{conditions(ch), imprint(ch), picture(ch), stepTimer(ch), counter(ch),
                               channels.controls(ch).start},
            channels.channel(ch),
            ImprintingDevices{devices.generator, devices.monitorGenerator, devices.output, devices.monitor},
            paths);
        // Wiring comes after the half is stored, so the handlers reach a half that m_halves keeps
        // alive as long as the page.
        wire(*half, ch, dispatcher);
    }
}

void ImprintingPageModel::wire(ImprintingHalf& half, int channel, Dispatcher& d)
{
    GridModel& list = conditions(channel);
    // The lambdas capture the half and the dispatcher by reference, and every call runs inside
    // d.run so the dispatcher handles it.
    connect(&list, &GridModel::clicked, this,
            [&half, &d](int col, int row) { d.run([&half, col, row] { half.ConditionClick(col, row); }); });
    connect(&imprint(channel), &ButtonModel::clicked, this, d.wrap([&half] { half.ImprintClick(); }));
    connect(&half.cancel, &ButtonModel::clicked, this, d.wrap([&half] { half.CancelClick(); }));
    connect(&stepTimer(channel), &UiTimer::timer, this, d.wrap([&half] { half.StepTimer(); }));
    connect(&list, &GridModel::headerClicked, this,
            [&half, &d](int col) { d.run([&half, col] { half.ConditionHeaderClick(col); }); });
}

ImprintingHalf& ImprintingPageModel::half(int channel)
{
    // Any channel other than 2 maps to the first half, and the pointer is empty until start() has
    // run.
    return *m_halves[channel == 2 ? 1 : 0];
}

void ImprintingPageModel::end()
{
    // Halves not yet built are skipped, so end() before start() does nothing.
    for (auto& half : m_halves)
        if (half)
            half->End();
}
