/*
 * Runs one tick of a channel's phase machine. Pending stop and start requests come first, then the
 * handler for the current phase, so a step goes from a start request through StepLoaded, RampUp,
 * Running and StepEnding to BetweenSteps, which asks for the next start while rows remain. Running
 * counts the step's time in tenths, applies burst, radionics, swing and sweep, and can move to
 * Paused or StepEnding. Frequency and level are set through the registers, whose handlers drive
 * the generators. A beat-linked partner is loaded with each step and afterwards only told to hold
 * its Pause button.
 */
#include "channel/Channel.h"

#include "channel/FrequencyRamp.h"
#include "platform/Numbers.h"

// The tick of a channel: one run of its phase machine.

void Channel::Tick()
{
    ShowEstimatedEnd();
    // A stop request outranks every phase and also any start request pending in the same tick.
    if (m_s.Requests.stop) {
        m_s.Phase = ChannelPhase::Stopping;
        tickStopping();
        return;
    }
    if (m_s.Requests.start) { // pending only while idle
        tickStartRequested();
        return;
    }
    switch (m_s.Phase) {
    case ChannelPhase::Idle:
        tickIdle();
        break;
    case ChannelPhase::StepLoaded:
        tickStepLoaded();
        break;
    case ChannelPhase::RampUp:
        tickRampUp();
        break;
    case ChannelPhase::Running:
        tickRunning();
        break;
    case ChannelPhase::StepEnding:
    case ChannelPhase::Paused:
        tickStepEnding();
        break;
    case ChannelPhase::BetweenSteps:
        tickBetweenSteps();
        break;
    case ChannelPhase::Stopping:
        break; // only within the tick of a stop request
    }
}

void Channel::tickIdle()
{
    m_devices.timer.setInterval(tickMs);
    for (ButtonModel* b : {&m_c.pause, &m_c.stop, &m_c.skip})
        b->setEnabled(false);
    // The branches take effect over successive ticks: first the frequency ramps down, then the
    // level is zeroed and the devices stopped, and only then is a waiting queue made ready.
    if (m_c.frequencyRegister.position() > 1) {
        m_c.start.setEnabled(false);
        RampDownFreq();
        m_c.showStatus(ChannelStatus::Busy);
    } else if (m_c.levelRegister.position() > 0 || m_outputStarted) {
        // Also when a burst or radionics end left the level at 0 with the output running.
        switchOff();
    } else if (m_c.queue.rowCount() > 0 && !m_c.start.enabled()) {
        m_s.RadioTicks = 0;
        // Start is offered only while the imprint counter reads 0; a missing counter function
        // reads as 0.
        m_c.start.setEnabled((m_links.imprintCounter ? m_links.imprintCounter() : 0) == 0);
        m_c.stepCount.setCaption(QString::number(m_c.queue.rowCount()));
        m_c.stepNumber.setCaption(QStringLiteral("0"));
        m_s.FreqCount = 0;
        QueueTotal();
    }
}

void Channel::switchOff()
{
    m_c.start.setEnabled(false);
    m_c.levelRegister.setPosition(0);
    m_outputStarted = false;
    m_outputLost = false;
    m_c.showStatus(ChannelStatus::Stop);
    m_links.imprint.setEnabled(!m_lent);
    m_s.FreqMinutes = 0;
    m_s.SecsLeft = 0; // the queue total of the next queue counts whole minutes
    m_c.stepTime.setCaption(zeroTime());
    m_s.CurFreq = 0;
    m_c.frequency.setCaption(QStringLiteral("0.00"));
    m_c.queueTime.setCaption(zeroTime());
    updateLoadSelected();
    // The devices last: should one of them fail, the channel is already consistent.
    m_devices.output.stop();
    m_devices.monitor.stop();
}

void Channel::tickStartRequested()
{
    // Loading runs at loadTickMs; the step-loaded tick sets tickMs again.
    m_devices.timer.setInterval(loadTickMs);
    m_c.showStatus(ChannelStatus::Busy);
    disableTransport();
    // An empty queue drops the request and leaves the channel idle, with its transport buttons
    // disabled.
    if (m_c.queue.rowCount() == 0) {
        m_s.Phase = ChannelPhase::Idle;
        m_s.Requests = {};
        return;
    }
    QueueTotal();
    // The register restarts at 0, so the ramp up begins from the bottom.
    m_c.frequencyRegister.setPosition(0);
    LoadFreq();
    linkPartner();
    // The step number wraps after 999: 999 becomes 1, not 1000.
    m_s.FreqCount = m_s.FreqCount + 1 > 999 ? 1 : m_s.FreqCount + 1;
    m_c.stepNumber.setCaption(QString::number(m_s.FreqCount));
}

void Channel::linkPartner()
{
    const int beat = m_c.beat.spin.value();
    // The partner follows only when the beat is above 0 and the partner is idle and not lent;
    // otherwise any earlier link is cleared.
    m_s.BeatLink = beat > 0 && m_partner && m_partner->canFollowBeat();
    if (!m_s.BeatLink)
        return;
    // The partner gets this step shifted up by the beat and capped at topFrequency: with beat 10
    // and CurFreq 100 it plays 110 Hz for the same minutes and start seconds, and it takes over a
    // pending pause.
    m_partner->followBeat(BeatStep{std::min(beat + m_s.CurFreq, topFrequency),
                                   std::min(beat + m_s.BaseFreq, topFrequency), m_s.FreqMinutes,
                                   m_s.StartSecs, m_s.Requests.pause});
}

bool Channel::canFollowBeat() const
{
    return idle() && !m_lent;
}

void Channel::followBeat(const BeatStep& step)
{
    // The step goes straight to StepLoaded without a start request. The follower's own queue is
    // emptied and its beat zeroed, so it cannot drive a partner in turn.
    m_s.CurFreq = step.curFreq;
    m_s.BaseFreq = step.baseFreq;
    m_s.FreqMinutes = step.minutes;
    m_s.StartSecs = step.startSecs;
    m_s.TotalMinutes = step.minutes;
    // The driver's step is loaded: this channel starts its sound on its own next tick.
    m_s.Phase = ChannelPhase::StepLoaded;
    m_s.Requests = {};
    m_s.Requests.pause = step.pauseRequested;
    m_s.BeatLink = false;
    m_c.beat.spin.setValue(0);
    emptyQueue();
    m_c.pause.setEnabled(false);
}

void Channel::holdPauseForDriver()
{
    // Unless its own output failed: then it resumes by itself.
    if (m_c.pause.enabled() && !m_outputLost)
        m_c.pause.setEnabled(false);
}

void Channel::tickStepLoaded()
{
    m_devices.timer.setInterval(tickMs);
    m_c.levelRegister.setPosition(fullLevel);
    m_c.start.setEnabled(false);
    m_c.pause.setEnabled(true);
    m_c.stop.setEnabled(true);
    m_s.Phase = ChannelPhase::RampUp;
    // The first minute of a step begins with StartSecs seconds; later minutes begin with 59.
    m_s.SecsLeft = m_s.StartSecs;
    startOutput();
}

bool Channel::followTarget()
{
    const int p = m_c.frequencyRegister.position();
    // The register moves one adjustment per tick toward the target. Arrival is reported only if
    // the register was already on target when the tick began, so RampUp ends one tick after the
    // register first reaches it.
    const int t = FrequencyRamp::target(m_s.CurFreq);
    if (p < t)
        AdjustUP();
    else if (p > t)
        AdjustDOWN();
    return p == t;
}

void Channel::tickRampUp()
{
    m_devices.timer.setInterval(tickMs);
    if (followTarget())
        m_s.Phase = ChannelPhase::Running;
    DispFrTime();
}

void Channel::tickRunning()
{
    m_devices.timer.setInterval(tickMs);
    const bool partnerDrives = m_partner && m_partner->drivesPartner();
    m_c.showStatus(partnerDrives ? ChannelStatus::Beat : ChannelStatus::Run);
    m_links.imprint.setEnabled(false);
    if (!m_c.skip.enabled() && !m_s.Requests.pause)
        m_c.skip.setEnabled(true);
    followTarget();
    // Ten running ticks make one counted second in countTime.
    ++m_s.TenthCount;
    if (linkedPartner())
        m_partner->holdPauseForDriver();
    countTime();
    DispFrTime();
    DispTimeLeft();
    applyBurst();
    applyRadionics();
    applySwing();
    applySweep();
    if (m_s.Phase == ChannelPhase::Running && m_s.Requests.pause)
        enterPause();
}

void Channel::enterPause()
{
    m_s.Phase = ChannelPhase::Paused;
    m_s.Requests.pause = false;
}

void Channel::countTime()
{
    // Seconds count down first, then a minute is taken and the seconds refill to 59. With
    // FreqMinutes 1 and SecsLeft 0, the step ends on the 61st counted second.
    if (m_s.TenthCount < 10)
        return;
    m_s.TenthCount = 0;
    if (m_s.SecsLeft > 0) {
        --m_s.SecsLeft;
    } else if (m_s.FreqMinutes > 0) {
        --m_s.FreqMinutes;
        if (m_s.TotalMinutes > 0)
            --m_s.TotalMinutes;
        m_s.SecsLeft = 59;
    } else if (m_s.Requests.pause) { // the time is up: a pending pause holds the ramp down
        enterPause();
    } else {
        m_s.Phase = ChannelPhase::StepEnding;
    }
}

void Channel::applyBurst()
{
    const int burst = m_c.burst.spin.value();
    if (burst > 0) {
        // BurstTime grows by tickMs each running tick; once it reaches the burst value in ms, the
        // level flips between 0 and fullLevel. A burst of 0 restores the full level.
        m_s.BurstTime += tickMs;
        if (burst <= m_s.BurstTime) {
            m_s.BurstTime = 0;
            m_s.BurstOff = !m_s.BurstOff;
            m_c.levelRegister.setPosition(m_s.BurstOff ? 0 : fullLevel);
        }
    } else if (m_c.levelRegister.position() < fullLevel) {
        m_c.levelRegister.setPosition(fullLevel);
    }
}

void Channel::applyRadionics()
{
    const int radio = m_c.radio.spin.value();
    if (radio > 0) {
        ++m_s.RadioTicks;
        // At ten running ticks per second, radio 2 allows 72000 ticks; the 72001st empties the
        // queue and goes idle.
        if (m_s.RadioTicks > radio * 36000) { // the radionics hours are used up
            emptyQueue();
            clearQueueTime();
            m_s.Phase = ChannelPhase::Idle;
            m_s.Requests = {};
        }
    } else if (m_s.RadioTicks > 0) {
        m_s.RadioTicks = 0;
    }
}

void Channel::applySwing()
{
    const int swing = m_c.swing.spin.value();
    const int rate = m_c.rate.spin.value();
    if (swing <= 0 || rate <= 0) {
        m_s.SwingTime = 0;
        if (m_s.SwingOffset != 0) {
            // Swing went off mid-swing: back to the centre at once, as a swing step jumps.
            m_s.SwingOffset = 0;
            m_s.CurFreq = m_s.BaseFreq;
            m_c.frequencyRegister.setPosition(FrequencyRamp::target(m_s.CurFreq));
        }
        return;
    }
    m_s.SwingTime += tickMs;
    // A swing step happens once rate ms of running time have built up.
    if (rate > m_s.SwingTime)
        return;
    m_s.SwingTime = 0;
    // SwingPos climbs 1 to 10 and falls back to 0, and the side flips at each return to 0. The
    // offset therefore traces a triangle above BaseFreq, then one below it.
    m_s.SwingPos += m_s.SwingDown ? -1 : 1;
    if (m_s.SwingPos >= 10 || m_s.SwingPos == 0) {
        m_s.SwingDown = !m_s.SwingDown;
        if (m_s.SwingPos == 0)
            m_s.SwingNeg = !m_s.SwingNeg;
    }
    // The unit is kept to two decimals, as its printed form has them.
    const double unit = Numbers::toDouble(Numbers::fixed(swing * m_s.BaseFreq / 10000.0, 2)).value_or(0.0);
    // Swing 10 on a BaseFreq of 440 gives a unit of 0.44 Hz, so the peak offset at SwingPos 10 is
    // 4.4 Hz.
    m_s.SwingOffset = unit * m_s.SwingPos;
    if (!m_s.SwingNeg) {
        // An offset that would reach topFrequency, or push the frequency to 0 or below, leaves
        // CurFreq where it was.
        if (m_s.BaseFreq + m_s.SwingOffset < topFrequency)
            m_s.CurFreq = m_s.BaseFreq + m_s.SwingOffset;
    } else if (m_s.BaseFreq - m_s.SwingOffset > 0) {
        m_s.CurFreq = m_s.BaseFreq - m_s.SwingOffset;
    }
    m_c.frequencyRegister.setPosition(FrequencyRamp::target(m_s.CurFreq));
}

void Channel::applySweep()
{
    if (!m_s.SweepOn)
        return;
    // BaseFreq moves by StepFreq once every SweepTicks running ticks and stops at the limits
    // instead of being clamped.
    if (++m_s.SweepCount < m_s.SweepTicks)
        return;
    m_s.SweepCount = 0;
    if (m_s.SweepUp) {
        if (m_s.BaseFreq + m_s.StepFreq < topFrequency)
            m_s.BaseFreq += m_s.StepFreq;
    } else if (m_s.BaseFreq - m_s.StepFreq > 0) {
        m_s.BaseFreq -= m_s.StepFreq;
    }
    // Any swing offset is dropped here until the next swing step adds it again.
    m_s.CurFreq = m_s.BaseFreq;
}

void Channel::tickStepEnding()
{
    m_devices.timer.setInterval(tickMs);
    const bool above = m_c.frequencyRegister.position() > 1;
    // Paused ramps the register down to 1 and then holds there, keeping the step's remaining time,
    // until something else changes the phase.
    if (m_s.Phase == ChannelPhase::Paused) {
        if (m_s.CurFreq > 1.0)
            m_s.CurFreq = 0;
        if (above) {
            AdjustDOWN();
            m_c.showStatus(ChannelStatus::Busy);
        } else {
            m_c.showStatus(ChannelStatus::Pause);
            m_devices.monitor.stop();
            m_c.skip.setEnabled(false);
        }
        return;
    }
    // A normal end forces CurFreq to 0 and moves to BetweenSteps once the register is at 1 or
    // below.
    m_c.showStatus(ChannelStatus::Busy);
    m_s.CurFreq = 0;
    if (above)
        AdjustDOWN();
    else
        m_s.Phase = ChannelPhase::BetweenSteps;
}

void Channel::tickBetweenSteps()
{
    m_devices.timer.setInterval(tickMs);
    // Any pause requested now is dropped.
    m_s.Phase = ChannelPhase::Idle;
    m_s.Requests = {};
    // Nothing is loaded in this tick; the next tick loads the next row or carries out the stop.
    if (m_c.queue.rowCount() > 0)
        m_s.Requests.start = true;
    else
        m_s.Requests.stop = true; // carried out by the next tick
}

void Channel::tickStopping()
{
    m_devices.timer.setInterval(tickMs);
    // The queue is emptied, so the following idle ticks switch the output off, and Start stays
    // disabled until a new queue arrives.
    emptyQueue();
    clearQueueTime();
    m_s.Phase = ChannelPhase::Idle;
    m_s.Requests = {};
    updateLoadSelected();
}
