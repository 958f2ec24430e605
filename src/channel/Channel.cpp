/*
 * Implements a channel's queue loading, its time displays, the output frequency ramps, the
 * transport handlers and lending. LoadFreq moves row 0 of the queue into the state m_s, which the
 * displays and ramps then read. The transport handlers mostly set m_s.Phase and m_s.Requests and
 * leave the rest to the tick. A channel driving its partner through the beat link passes its
 * ramps, Stop, Pause and Skip on to it, unless the partner is lent.
 */
#include "channel/Channel.h"

#include "channel/FrequencyRamp.h"
#include "channel/FrequencyStep.h"
#include "channel/StepRow.h"
#include "channel/TimeText.h"
#include "platform/FileError.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

int truncatedToInt(double value)
{
    return static_cast<int>(std::trunc(std::clamp(value, 0.0, static_cast<double>(INT_MAX))));
}

} // namespace

Channel::Channel(ChannelControls& controls, const ChannelDevices& devices, const ChannelLinks& links,
                 QObject* parent)
    : QObject(parent), m_c(controls), m_devices(devices), m_links(links),
      m_live(controls, devices.generator, devices.monitorGenerator, [this] { burstZeroed(); }),
      m_smallDownStep(FrequencyRamp::smallDownStep(controls.channel))
{}

// Links the two channels both ways, so either can drive the other; pairing alone sets no beat
// link.
void Channel::pair(Channel& one, Channel& two)
{
    one.m_partner = &two;
    two.m_partner = &one;
}

// ---- Loading and displays ----

void Channel::LoadFreq()
{
    // An empty queue loads nothing and counts no row. Each attempt, whether played or skipped,
    // raises m_rowsTaken, so the error names the row's place since Start.
    GridModel& queue = m_c.queue;
    if (queue.rowCount() == 0)
        return;
    ++m_rowsTaken;
    QString why;
    const auto step = StepRow::read(queue, 0, &why);
    if (!step) {
        // An unplayable row leaves the queue with one message; the next tick loads the next row.
        const QString freqText = queue.cell(FrequencyStep::Frequency, 0);
        queue.deleteRow(0);
        throw EConvertError(QStringLiteral("Frequency \"%1\" in row %2 skipped: %3")
                                .arg(freqText, QString::number(m_rowsTaken), why)
                                .toStdString());
    }

    m_s.CurFreq = step->frequency;
    m_s.BaseFreq = step->frequency;
    m_c.frequency.setCaption(queue.cell(FrequencyStep::Frequency, 0));
    // The step's seconds split into whole minutes and a start second: 150 s gives 2 minutes and 30
    // seconds.
    m_s.FreqMinutes = step->seconds / 60;
    m_s.StartSecs = step->seconds % 60;

    if (step->sweep) {
        m_s.StopFreq = step->stopFreq;
        m_s.StepFreq = step->stepFreq;
        m_s.SweepUp = m_s.CurFreq <= m_s.StopFreq;
        // Sweeping 100 Hz to 200 Hz in steps of 1 Hz over 60 s: the span is 100, so SweepTicks =
        // trunc(60 × 10 × 1 / 100) = 6.
        const double span = std::abs(m_s.StopFreq - m_s.CurFreq);
        // As many increments as fit into the step's time (10 ticks a second) cover the span.
        m_s.SweepTicks = truncatedToInt(static_cast<double>(step->seconds) * 10.0 * m_s.StepFreq / span);
        m_c.sweepLed.setColour(ChannelColours::lit);
        m_s.SweepOn = true;
    } else {
        m_s.StopFreq = 0;
        m_s.StepFreq = 0;
        m_s.SweepOn = false;
        m_c.sweepLed.setColour(ChannelColours::unlit);
    }

    m_c.swing.spin.setValue(step->swing);
    m_c.rate.spin.setValue(step->rate);
    m_c.burst.spin.setValue(step->burst);
    m_c.beat.spin.setValue(step->beat);
    m_c.radio.spin.setValue(step->radio);
    m_c.modSwitch.setPosition(step->mod ? 0 : 1);
    m_c.waveSwitch.setPosition(step->sine ? 0 : 1);

    // With radionics the row goes to the end of the queue, which so cycles.
    if (m_c.radio.spin.value() != 0)
        queue.addRow(queue.rowCells(0));
    queue.deleteRow(0);
    m_s.Phase = ChannelPhase::StepLoaded;
    m_s.Requests.start = false;
}

// Sums the Time column in minutes over every queued row, skipping cells that are not numbers or
// not above zero, then truncates: 1.5, 2.7 and "x" give 4.
void Channel::QueueTotal()
{
    double sum = 0;
    for (int row = 0; row < m_c.queue.rowCount(); ++row) {
        const auto minutes = Numbers::toDouble(m_c.queue.cell(FrequencyStep::Time, row));
        if (minutes && *minutes > 0)
            sum += *minutes;
    }
    m_s.TotalMinutes = truncatedToInt(sum);
    DispTimeLeft();
}

void Channel::DispFrTime()
{
    m_s.FreqMinutes = std::min(m_s.FreqMinutes, 6000);
    m_c.stepTime.setCaption(TimeText::clock(m_s.FreqMinutes, m_s.SecsLeft));
}

void Channel::DispTimeLeft()
{
    m_s.TotalMinutes = std::min(m_s.TotalMinutes, 6000);
    m_c.queueTime.setCaption(TimeText::clock(m_s.TotalMinutes, m_s.SecsLeft));
}

void Channel::ShowEstimatedEnd()
{
    const QString& status = m_c.status.caption();
    if (status == QLatin1String("STOP") || status == QLatin1String("Beat")) {
        m_c.estimatedEnd.setText(QString());
        return;
    }
    const int radio = m_c.radio.spin.value();
    // With radionics the end lies radio hours ahead, less the minutes already played at 600 ticks
    // a minute. For example, radio 2 and RadioTicks 6000 give 120 − 10 = 110 minutes. Otherwise
    // the end is the queue's total minutes.
    const int minutes = radio > 0 ? radio * 60 - m_s.RadioTicks / 600 : m_s.TotalMinutes;
    m_c.estimatedEnd.setText(TimeText::estimatedEnd(m_devices.clock.now().addSecs(qint64(minutes) * 60)));
}

// ---- Ramps ----

void Channel::AdjustUP()
{
    // Only moves up: one step toward the target of the current frequency, and nothing when the
    // register is at or above it.
    const int p = m_c.frequencyRegister.position();
    const int t = FrequencyRamp::target(m_s.CurFreq);
    if (p < t)
        m_c.frequencyRegister.setPosition(FrequencyRamp::up(p, t));
}

void Channel::AdjustDOWN()
{
    // When this channel drives its partner and the partner is higher, the partner takes this
    // call's step and this channel waits. Otherwise the partner ramps toward the bottom and this
    // channel steps down to its own target.
    if (linkedPartner()) {
        // A partner above this channel comes down first.
        if (m_partner->outputPosition() > outputPosition()) {
            m_partner->AdjustDOWN();
            return;
        }
        m_partner->RampDownFreq();
    }
    const int p = outputPosition();
    const int t = FrequencyRamp::target(m_s.CurFreq);
    if (t < p)
        m_c.frequencyRegister.setPosition(FrequencyRamp::down(p, t, m_smallDownStep));
}

void Channel::RampDownFreq()
{
    // The partner always takes its step toward the bottom. A partner that was higher makes this
    // channel wait for this call, so the higher output comes down first. Reaching position 0 also
    // zeroes CurFreq.
    if (linkedPartner()) {
        const bool partnerAbove = m_partner->outputPosition() > outputPosition();
        m_partner->RampDownFreq();
        if (partnerAbove)
            return;
    }
    const int next = FrequencyRamp::toBottom(m_c.frequencyRegister.position());
    if (next == 0)
        m_s.CurFreq = 0;
    m_c.frequencyRegister.setPosition(next);
}

// ---- Transport ----

void Channel::startOutput()
{
    // The flags are set before the devices start, so a failure raised during start() leaves
    // m_outputLost true.
    m_outputStarted = true;
    m_outputLost = false;
    m_devices.output.start(); // on failure OutputFailed() has paused the channel
    m_devices.monitor.start();
}

void Channel::OutputFailed()
{
    if (m_lent) {
        if (m_lentOutputFailed)
            m_lentOutputFailed();
        return;
    }
    if (!active() || m_s.Requests.stop || m_s.Phase == ChannelPhase::Stopping)
        return;
    // wasPaused is read before the phase changes. So only a channel that was playing pauses its
    // partner, and a partner already holding a pause is not resumed by PauseClick.
    const bool wasPaused = holdsPause();
    m_outputLost = true;
    m_s.Phase = ChannelPhase::Paused;
    m_s.Requests = {};
    m_s.CurFreq = 0;
    // Nothing is heard, so the ramp down is not played out.
    m_c.frequencyRegister.setPosition(1);
    m_c.showStatus(ChannelStatus::Pause);
    m_c.skip.setEnabled(false);
    m_c.stop.setEnabled(true);
    m_c.pause.setEnabled(true);
    m_devices.monitor.stop();
    if (!wasPaused && linkedPartner() && !m_partner->holdsPause())
        m_partner->PauseClick();
}

void Channel::emptyQueue()
{
    m_c.queue.clearRows();
    m_c.stepCount.setCaption(QStringLiteral("0"));
    m_c.stepNumber.setCaption(QStringLiteral("0"));
}

// The queue was emptied by Stop or the end of radionics: no time is left of it, although
// the output still ramps down.
void Channel::clearQueueTime()
{
    m_s.TotalMinutes = 0;
    m_c.queueTime.setCaption(zeroTime());
}

void Channel::disableTransport()
{
    for (ButtonModel* b : {&m_c.start, &m_c.pause, &m_c.stop, &m_c.skip})
        b->setEnabled(false);
}

// Without a selectionRows callback the selection counts as empty, so the button stays off.
void Channel::updateLoadSelected()
{
    // Stop shows "STOP" at once, but the queue is emptied only by the next tick: until then
    // the channel takes no selection.
    m_links.loadSelected.setEnabled(m_c.programsStatus.caption() == QLatin1String("STOP") && idle() &&
                                    (m_links.selectionRows ? m_links.selectionRows() : 0) > 0);
}

void Channel::StartClick()
{
    // With nothing queued there is nothing to start; the idle tick enables Start once rows come.
    if (m_lent || m_c.queue.rowCount() == 0)
        return;
    // Starting resets the phase, every request but start, and the row count used by error
    // messages. Imprinting is stopped and its button disabled before the wave switch is applied
    // again.
    m_s.Phase = ChannelPhase::Idle;
    m_s.Requests = {};
    m_s.Requests.start = true;
    m_rowsTaken = 0;
    m_links.imprint.setEnabled(false);
    if (m_links.stopImprinting)
        m_links.stopImprinting();
    m_live.WaveSwitchChange();
}

void Channel::StopClick()
{
    m_c.estimatedEnd.setText(QString());
    m_c.showStatus(ChannelStatus::Stop);
    m_links.imprint.setEnabled(!m_lent);
    m_s.Requests.stop = true;
    disableTransport();
    // Whether the channel drives its partner is read before BeatLink is cleared, since
    // linkedPartner needs the link; the partner then stops as well.
    const bool drove = linkedPartner() != nullptr;
    m_s.BeatLink = false;
    if (drove)
        m_partner->StopClick();
    updateLoadSelected();
}

void Channel::PauseClick()
{
    m_c.skip.setEnabled(false);
    // Pause toggles. A held pause resumes into a ramp up from BaseFreq and retries a lost output.
    // A step ramping down after its end becomes the pause. Any other phase leaves a request for
    // the tick.
    if (holdsPause()) {
        m_s.Phase = ChannelPhase::RampUp;
        m_s.CurFreq = m_s.BaseFreq;
        m_c.showStatus(ChannelStatus::Busy);
        m_devices.monitor.start();
        if (m_outputLost)
            startOutput(); // tried again; should it fail, the channel is paused again
    } else if (m_s.Phase == ChannelPhase::StepEnding) {
        m_s.Phase = ChannelPhase::Paused; // the ramp down of the finished step becomes the pause
    } else {
        m_s.Requests.pause = true;
    }
    if (linkedPartner())
        m_partner->PauseClick();
}

void Channel::SkipClick()
{
    m_s.FreqMinutes = 0;
    m_s.SecsLeft = 0;
    if (linkedPartner())
        m_partner->SkipClick();
}

void Channel::ClearFreqClick()
{
    m_c.queue.clearRows();
    StopClick();
    m_c.stepCount.setCaption(QStringLiteral("0"));
    m_c.stepNumber.setCaption(QStringLiteral("0"));
    m_c.frequency.setCaption(QStringLiteral("0.00"));
    m_c.stepTime.setCaption(zeroTime());
    m_c.queueTime.setCaption(zeroTime());
    for (LiveValue v : allLiveValues)
        m_c.live(v).spin.setValue(0);
}

Channel* Channel::linkedPartner() const
{
    return m_s.BeatLink && m_partner && !m_partner->lent() ? m_partner : nullptr;
}

bool Channel::idle() const
{
    return m_s.Phase == ChannelPhase::Idle && !m_s.Requests.any();
}

bool Channel::active() const
{
    return m_s.Phase != ChannelPhase::Idle || m_s.Requests.start;
}

bool Channel::holdsPause() const
{
    return m_s.Phase == ChannelPhase::Paused && !m_s.Requests.stop;
}

int Channel::outputPosition() const
{
    return m_c.frequencyRegister.position();
}

bool Channel::canLend() const
{
    // A beat link involves this channel when it drives its partner or the partner drives it.
    // Lending also needs the level register at 0 and the output off.
    const bool beat = m_s.BeatLink || (m_partner && m_partner->drivesPartner());
    return !m_lent && idle() && !m_outputStarted && m_c.levelRegister.position() == 0 && !beat;
}

void Channel::lend(std::function<void()> outputFailed)
{
    m_lent = true;
    m_lentOutputFailed = std::move(outputFailed);
    m_live.holdGenerators(true);
}

void Channel::giveBack()
{
    m_lent = false;
    m_lentOutputFailed = nullptr;
    m_live.holdGenerators(false);
}

void Channel::burstZeroed()
{
    // The burst time is reset, and an active channel whose output has not failed starts its
    // output.
    m_s.BurstTime = 0;
    if (active() && !m_outputLost)
        startOutput();
}
