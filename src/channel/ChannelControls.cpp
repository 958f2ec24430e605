/*
 * Builds the model objects for one channel's controls, giving each the object name of its control
 * for channel 1 or 2, and sets their starting captions, colours, visibility and enabled state. The
 * constructor settles the channel number first, because every name is derived from it through
 * numbered and pick. The five live spins are grouped as LiveControl values that live() finds by
 * LiveValue. showStatus copies a caption and colour from one table into both status LEDs, so the
 * two pages always agree.
 */
#include "channel/ChannelControls.h"

#include "channel/FrequencyStep.h"

namespace {

// Appends the decimal channel number to the base name, e.g. "Grid" and channel 2 give "Grid2".
QString numbered(const char* base, int channel)
{
    return QString::fromLatin1(base) + QString::number(channel);
}

// Picks between two names that do not follow the base-plus-number pattern; any channel other than
// 2 gets the first, e.g. pick(1, "Button3", "Button4") gives "Button3".
QString pick(int channel, const char* one, const char* two)
{
    return QString::fromLatin1(channel == 2 ? two : one);
}

// Caption and colour of each status, in the order of ChannelStatus.
struct StatusLook {
    const char* caption;
    Colour colour;
};
// Indexed by the integer value of ChannelStatus, so entries must keep the enum's order and count:
// Busy is entry 0, Loaded entry 5.
constexpr StatusLook statusLooks[] = {
    {"Busy", Colour::rgb(128, 255, 255)}, {"RUN", Colour::rgb(159, 255, 159)},
    {"Beat", Colour::rgb(254, 152, 254)}, {"PAUSE", Colour::rgb(255, 255, 170)},
    {"STOP", Colour::rgb(255, 117, 117)}, {"Loaded", Colour::rgb(255, 117, 117)},
};

// There is no range check: the status must be one of the six enumerators.
const StatusLook& look(ChannelStatus status)
{
    return statusLooks[static_cast<int>(status)];
}

void initButton(ButtonModel& button, const char* caption, bool enabled = true)
{
    button.setCaption(QString::fromLatin1(caption));
    button.setEnabled(enabled);
}

} // namespace

// Shares the table's colour so other code uses the same status colours as the LEDs.
Colour ChannelColours::status(ChannelStatus status)
{
    return look(status).colour;
}

LiveControl::LiveControl(const QString& spinName, const QString& caption, int maximum, const QString& setName,
                         const QString& zeroName, int column, int clickStep)
    : spin(spinName, 0, maximum), set(setName), zero(zeroName), column(column), clickStep(clickStep)
{
    spin.setCaption(caption);
    set.setCaption(QStringLiteral("Set"));
    // The Set button starts in the zero colour, the same state a Zero click leaves it in.
    set.setColour(ChannelColours::setZero);
    zero.setCaption(QStringLiteral("Zero"));
}

// Any channel other than 2 becomes 1. The other members are initialised from this->channel, not
// from the parameter, so a value such as 0 still yields channel 1 names. This works because
// channel is declared before every other member. The beat caption names the other channel: channel
// 1 shows "Beat C2 hz".
ChannelControls::ChannelControls(int channel)
    : channel(channel == 2 ? 2 : 1),
      queue(numbered("Grid", this->channel), FrequencyStep::channelColumns(this->channel)),
      frequencyRegister(numbered("FreqSlide", this->channel), 1, 2200000),
      levelRegister(numbered("VolSlide", this->channel), 0, 16000),
      frequency(numbered("Freqd", this->channel), 8), stepTime(numbered("FreqTime", this->channel), 9),
      queueTime(numbered("TimeLeft", this->channel), 9), stepCount(numbered("NoFreq", this->channel), 3),
      stepNumber(numbered("FreqNo", this->channel), 3), status(pick(this->channel, "MMLED3", "MMLED4")),
      programsStatus(pick(this->channel, "MMLED3a", "MMLED4a")), sweepLed(numbered("SwLed", this->channel)),
      waveSwitch(pick(this->channel, "MMSwitch1", "MMSwitch2")),
      waveLed(pick(this->channel, "MMLED5", "MMLED6")),
      modSwitch(pick(this->channel, "MMSwitch3", "MMSwitch4")),
      modLed(pick(this->channel, "MMLED1", "MMLED2")),
      swing(numbered("Swing", this->channel), QStringLiteral("%Swing"), 99, numbered("Bsw", this->channel),
            numbered("Zsw", this->channel), FrequencyStep::Swing, 10),
      rate(numbered("Rate", this->channel), QStringLiteral("Rate ms"), 900, numbered("Brate", this->channel),
           numbered("Zrate", this->channel), FrequencyStep::SwRate, 100),
      burst(numbered("Burst", this->channel), QStringLiteral("Burst ms"), 900,
            numbered("Bbrst", this->channel), numbered("Zbrst", this->channel), FrequencyStep::Burst, 100),
      beat(numbered("Beat", this->channel), pick(this->channel, "Beat C2 hz", "Beat C1 hz"), 9999,
           numbered("Bbeat", this->channel), numbered("Zbeat", this->channel), FrequencyStep::Beat, 100),
      radio(numbered("Radio", this->channel), QStringLiteral("Radionics"), 999,
            numbered("Brad", this->channel), numbered("Zrad", this->channel), FrequencyStep::Radio, 100),
      waveSet(numbered("Bwav", this->channel)), start(pick(this->channel, "Button3", "Button4")),
      stop(pick(this->channel, "Button5", "Button6")), pause(pick(this->channel, "Button8", "Button9")),
      skip(pick(this->channel, "Button10", "Button11")),
      clearFreq(pick(this->channel, "Button12", "Button23")),
      apoSet(pick(this->channel, "Default1", "Button24")),
      estimatedEnd(pick(this->channel, "Edit5a", "Edit5b")), oscope(numbered("MMOscope", this->channel)),
      spectrum(numbered("MMSpectrum", this->channel))
{
    // The queue and both output registers only hold state for the engine and are never shown.
    queue.setVisible(false);
    frequencyRegister.setVisible(false);
    levelRegister.setVisible(false);

    frequency.setCaption(QStringLiteral("0.00"));
    stepTime.setCaption(QStringLiteral("00:00:00"));
    queueTime.setCaption(QStringLiteral("00:00:00"));
    stepCount.setCaption(QStringLiteral("0"));
    stepNumber.setCaption(QStringLiteral("0"));
    // Both status LEDs start as Loaded, the last table entry.
    showStatus(ChannelStatus::Loaded);
    sweepLed.setCaption(QStringLiteral("Sweep"));
    sweepLed.setColour(ChannelColours::unlit);

    waveSwitch.setCaption(QStringLiteral("Wave"));
    waveLed.setCaption(QStringLiteral("Sine"));
    waveLed.setColour(ChannelColours::lit);
    modSwitch.setCaption(QStringLiteral("Mod"));
    // Position 1 means Mod off, which matches the Off caption below; the Mod switch and its LED
    // stay hidden.
    modSwitch.setPosition(1);
    modSwitch.setVisible(false);
    modLed.setCaption(QStringLiteral("Off"));
    modLed.setColour(ChannelColours::unlit);
    modLed.setVisible(false);

    initButton(waveSet, "Set");
    waveSet.setColour(ChannelColours::setNonZero);
    // Transport buttons start disabled; the idle tick enables Start once a queue exists and the
    // imprint counter reads 0.
    initButton(start, "Start", false);
    initButton(stop, "Stop", false);
    initButton(pause, "Pause", false);
    initButton(skip, "Skip", false);
    initButton(clearFreq, "Clear Freq");
    clearFreq.setVisible(false);
    initButton(apoSet, "Apo-Set");
}

LiveControl& ChannelControls::live(LiveValue which)
{
    switch (which) {
    case LiveValue::Swing:
        return swing;
    case LiveValue::Rate:
        return rate;
    case LiveValue::Burst:
        return burst;
    case LiveValue::Beat:
        return beat;
    // Radio breaks out to the final return, so every path returns a reference.
    case LiveValue::Radio:
        break;
    }
    return radio;
}

const LiveControl& ChannelControls::live(LiveValue which) const
{
    // Reuses the non-const lookup; live() only selects a member, so nothing is written through the
    // cast.
    return const_cast<ChannelControls*>(this)->live(which);
}

void ChannelControls::showStatus(ChannelStatus s)
{
    // The Control-page LED and the Programs-page LED get the same caption and colour.
    for (LedModel* led : {&status, &programsStatus}) {
        led->setCaption(QString::fromLatin1(look(s).caption));
        led->setColour(look(s).colour);
    }
}
