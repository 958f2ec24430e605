/*
 * Keeps a channel's two generators in line with its hidden output registers and Wave switch, and
 * writes the live spin values into the queue's columns. The constructor connects the registers and
 * switches, so their handlers run on each position change. holdGenerators lets a caller freeze the
 * generators while the displays still update, then reapplies every register on release. The Set,
 * Zero and Apo-Set handlers edit every queued row at once and recolour the Set buttons to show
 * whether a nonzero value was written.
 */
#include "channel/ChannelLiveControls.h"

#include "channel/ChannelPorts.h"
#include "channel/DefaultQueue.h"
#include "channel/FrequencyStep.h"
#include "platform/Numbers.h"

namespace {

Colour setColour(bool nonZero)
{
    return nonZero ? ChannelColours::setNonZero : ChannelColours::setZero;
}

} // namespace

ChannelLiveControls::ChannelLiveControls(ChannelControls& controls, ChannelGenerator& generator,
                                         ChannelGenerator& monitorGenerator,
                                         std::function<void()> burstZeroed, QObject* parent)
    : QObject(parent), m_c(controls), m_generator(generator), m_monitorGenerator(monitorGenerator),
      m_burstZeroed(std::move(burstZeroed))
{
    connect(&m_c.frequencyRegister, &SliderModel::positionChanged, this,
            &ChannelLiveControls::FreqSlideChange);
    connect(&m_c.levelRegister, &SliderModel::positionChanged, this, &ChannelLiveControls::VolSlideChange);
    connect(&m_c.waveSwitch, &SwitchModel::positionChanged, this, &ChannelLiveControls::WaveSwitchChange);
    connect(&m_c.modSwitch, &SwitchModel::positionChanged, this, &ChannelLiveControls::ModSwitchChange);
}

void ChannelLiveControls::FreqSlideChange()
{
    // The register holds hundredths of a hertz: position 44000 gives 440.00 Hz. The display
    // updates even while held.
    const double hz = m_c.frequencyRegister.position() / 100.0;
    if (!m_held) {
        m_generator.setFrequency(hz);
        m_monitorGenerator.setFrequency(hz);
    }
    m_c.frequency.setCaption(Numbers::fixed(hz, 2));
}

void ChannelLiveControls::VolSlideChange()
{
    // No display depends on the level, so a held call does nothing at all.
    if (m_held)
        return;
    const int level = m_c.levelRegister.position();
    m_generator.setAmplitude(level);
    m_monitorGenerator.setAmplitude(level);
}

void ChannelLiveControls::WaveSwitchChange()
{
    const bool sine = m_c.waveSwitch.position() == 0;
    const Waveform wave = sine ? Waveform::Sine : Waveform::Square;
    if (!m_held) {
        m_generator.setWaveForm(wave);
        m_monitorGenerator.setWaveForm(wave);
    }
    m_c.waveLed.setCaption(sine ? QStringLiteral("Sine") : QStringLiteral("SQ"));
    m_c.waveLed.setColour(sine ? ChannelColours::lit : ChannelColours::unlit);
}

// Releasing replays all three handlers, so register and switch changes made while held reach both
// generators.
void ChannelLiveControls::holdGenerators(bool held)
{
    m_held = held;
    if (held)
        return;
    FreqSlideChange();
    VolSlideChange();
    WaveSwitchChange();
}

void ChannelLiveControls::ModSwitchChange()
{
    const bool off = m_c.modSwitch.position() == 1;
    m_c.modLed.setCaption(off ? QStringLiteral("Off") : QStringLiteral("On"));
    m_c.modLed.setColour(off ? ChannelColours::unlit : ChannelColours::modOn);
}

void ChannelLiveControls::SpinClick(LiveValue which)
{
    LiveControl& live = m_c.live(which);
    // Adds the control's clickStep: 10 for swing, 100 for the others, so a rate of 300 becomes
    // 400.
    live.spin.setValue(live.spin.value() + live.clickStep);
}

void ChannelLiveControls::writeColumn(int column, const QString& text)
{
    GridModel& queue = m_c.queue;
    // Brackets the writes as one grid update; an empty queue gets no writes.
    queue.beginUpdate();
    for (int row = 0; row < queue.rowCount(); ++row)
        queue.setCell(column, row, text);
    queue.endUpdate();
}

void ChannelLiveControls::SetClick(LiveValue which)
{
    LiveControl& live = m_c.live(which);
    const int value = live.spin.value();
    writeColumn(live.column, QString::number(value));
    // A value of 0 gets the zero colour, the same as after Zero.
    live.set.setColour(setColour(value != 0));
}

void ChannelLiveControls::WaveSetClick()
{
    // With no rows there is nothing to write, so the button colour also stays as it was.
    if (m_c.queue.rowCount() == 0)
        return;
    const bool sine = m_c.waveSwitch.position() == 0;
    writeColumn(FrequencyStep::Sine, GridModel::checkText(sine));
    m_c.waveSet.setColour(setColour(sine));
}

void ChannelLiveControls::ZeroClick(LiveValue which)
{
    LiveControl& live = m_c.live(which);
    live.spin.setValue(0);
    writeColumn(live.column, QStringLiteral("0"));
    live.set.setColour(ChannelColours::setZero);
    // The callback, if set, runs last, after the spin, the column and the button already show
    // zero.
    if (which == LiveValue::Burst && m_burstZeroed)
        m_burstZeroed();
}

void ChannelLiveControls::LdDefaults()
{
    m_c.stepNumber.setCaption(QStringLiteral("0"));
    DefaultQueue::fill(m_c.queue);
    // "Frequencies" counts the new queue. Start waits for the idle tick, which counts its
    // time and enables Start again; a playing channel has Start disabled anyway.
    m_c.stepCount.setCaption(QString::number(m_c.queue.rowCount()));
    m_c.start.setEnabled(false);
}

void ChannelLiveControls::ApoSetClick()
{
    LdDefaults();
    // The handler is forced to run even when the switch is already on sine, so the generators and
    // LED get set; setPosition only notifies on a real change.
    if (m_c.waveSwitch.position() == 0)
        WaveSwitchChange();
    else
        m_c.waveSwitch.setPosition(0); // runs WaveSwitchChange
    m_c.waveSet.setColour(ChannelColours::setNonZero);
    for (LiveValue v : allLiveValues)
        m_c.live(v).set.setColour(ChannelColours::setZero);
    // Only the Control-page LED gets this caption; its colour and the Programs-page LED stay as
    // they were.
    m_c.status.setCaption(QStringLiteral("Loaded"));
}
