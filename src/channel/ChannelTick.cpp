#include "channel/Channel.h"

#include "channel/FrequencyRamp.h"
#include "controls/Numbers.h"

// The tick of a channel: one run of its phase machine.

using namespace ChannelPhase;

void Channel::Tick()
{
    ShowEstimatedEnd();
    if (m_s.Phase & psStopRequest)
        m_s.Phase = psStopping;
    if (m_s.Phase == psStopping) {
        tickStopping();
        return;
    }
    switch (m_s.Phase & ~3) {
    case psIdle:
        tickIdle();
        break;
    case psStartRequested:
        tickStartRequested();
        break;
    case psStepLoaded:
        tickStepLoaded();
        break;
    case psRunning:
        tickRunning();
        break;
    case psBetweenSteps:
        tickBetweenSteps();
        break;
    case psStepEnding:
        tickStepEnding();
        break;
    case psRampUp:
        tickRampUp();
        break;
    default:
        break; // no phase: waits for Stop
    }
}

void Channel::tickIdle()
{
    m_devices.timer.setInterval(tickMs);
    for (ButtonModel* b : {&m_c.pause, &m_c.stop, &m_c.skip})
        b->setEnabled(false);
    if (m_c.frequencyRegister.position() > 1) {
        m_c.start.setEnabled(false);
        RampDownFreq();
        m_c.showStatus(ChannelStatus::Busy);
    } else if (m_c.levelRegister.position() > 0 || m_outputStarted) {
        // Also when a burst or radionics end left the level at 0 with the output running.
        switchOff();
    } else if (m_c.queue.rowCount() > 0 && !m_c.start.enabled()) {
        m_s.RadioTicks = 0;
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
    m_devices.timer.setInterval(loadTickMs);
    m_c.showStatus(ChannelStatus::Busy);
    disableTransport();
    if (m_c.queue.rowCount() == 0) {
        m_s.Phase = psIdle;
        return;
    }
    QueueTotal();
    m_c.frequencyRegister.setPosition(0);
    LoadFreq();
    linkPartner();
    m_s.FreqCount = m_s.FreqCount + 1 > 999 ? 1 : m_s.FreqCount + 1;
    m_c.stepNumber.setCaption(QString::number(m_s.FreqCount));
}

void Channel::linkPartner()
{
    const int beat = m_c.beat.spin.value();
    if (beat <= 0 || !m_partner || m_partner->m_s.Phase != psIdle || m_partner->m_lent) {
        m_s.BeatLink = 0;
        return;
    }
    ChannelState& other = m_partner->m_s;
    other.CurFreq = std::min(beat + m_s.CurFreq, topFrequency);
    other.BaseFreq = std::min(beat + m_s.BaseFreq, topFrequency);
    other.FreqMinutes = m_s.FreqMinutes;
    other.StartSecs = m_s.StartSecs;
    other.TotalMinutes = m_s.FreqMinutes;
    other.Phase = m_s.Phase;
    m_s.BeatLink = 1;
    other.BeatLink = 0;
    m_partner->m_c.beat.spin.setValue(0);
    m_partner->emptyQueue();
    m_partner->m_c.pause.setEnabled(false);
}

void Channel::tickStepLoaded()
{
    m_devices.timer.setInterval(tickMs);
    m_c.levelRegister.setPosition(fullLevel);
    m_c.start.setEnabled(false);
    m_c.pause.setEnabled(true);
    m_c.stop.setEnabled(true);
    m_s.Phase |= rampUpBits;
    m_s.SecsLeft = m_s.StartSecs;
    startOutput();
}

bool Channel::followTarget()
{
    const int p = m_c.frequencyRegister.position();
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
        m_s.Phase &= rampDoneMask;
    DispFrTime();
}

void Channel::tickRunning()
{
    m_devices.timer.setInterval(tickMs);
    const bool partnerDrives = m_partner && m_partner->m_s.BeatLink;
    m_c.showStatus(partnerDrives ? ChannelStatus::Beat : ChannelStatus::Run);
    m_links.imprint.setEnabled(false);
    if (!m_c.skip.enabled() && !(m_s.Phase & psPauseRequest))
        m_c.skip.setEnabled(true);
    followTarget();
    ++m_s.TenthCount;
    if (linkedPartner() && m_partner->m_c.pause.enabled() && !m_partner->m_outputLost)
        m_partner->m_c.pause.setEnabled(false); // unless its own output failed: it resumes alone
    countTime();
    DispFrTime();
    DispTimeLeft();
    applyBurst();
    applyRadionics();
    applySwing();
    applySweep();
    if (m_s.Phase == (psRunning | psPauseRequest))
        m_s.Phase = psPaused;
}

void Channel::countTime()
{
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
    } else {
        m_s.Phase |= timeUpBit;
    }
}

void Channel::applyBurst()
{
    const int burst = m_c.burst.spin.value();
    if (burst > 0) {
        m_s.BurstTime += tickMs;
        if (burst <= m_s.BurstTime) {
            m_s.BurstTime = 0;
            m_s.BurstOff ^= 1;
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
        if (m_s.RadioTicks > radio * 36000) { // the radionics hours are used up
            emptyQueue();
            clearQueueTime();
            m_s.Phase = psIdle;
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
    if (rate > m_s.SwingTime)
        return;
    m_s.SwingTime = 0;
    m_s.SwingPos += m_s.SwingDown ? -1 : 1;
    if (m_s.SwingPos >= 10 || m_s.SwingPos == 0) {
        m_s.SwingDown ^= 1;
        if (m_s.SwingPos == 0)
            m_s.SwingNeg ^= 1;
    }
    // The unit is kept to two decimals, as its printed form has them.
    const double unit = Numbers::toDouble(Numbers::fixed(swing * m_s.BaseFreq / 10000.0, 2)).value_or(0.0);
    m_s.SwingOffset = unit * m_s.SwingPos;
    if (!m_s.SwingNeg) {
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
    if (++m_s.SweepCount < m_s.SweepTicks)
        return;
    m_s.SweepCount = 0;
    if (m_s.SweepUp) {
        if (m_s.BaseFreq + m_s.StepFreq < topFrequency)
            m_s.BaseFreq += m_s.StepFreq;
    } else if (m_s.BaseFreq - m_s.StepFreq > 0) {
        m_s.BaseFreq -= m_s.StepFreq;
    }
    m_s.CurFreq = m_s.BaseFreq;
}

void Channel::tickStepEnding()
{
    m_devices.timer.setInterval(tickMs);
    const bool above = m_c.frequencyRegister.position() > 1;
    if (m_s.Phase == psPaused) {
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
    m_c.showStatus(ChannelStatus::Busy);
    m_s.CurFreq = 0;
    if (above)
        AdjustDOWN();
    else
        m_s.Phase &= stepDoneMask;
}

void Channel::tickBetweenSteps()
{
    m_devices.timer.setInterval(tickMs);
    m_s.Phase = m_c.queue.rowCount() > 0 ? psStartRequested : psStopRequest;
}

void Channel::tickStopping()
{
    m_devices.timer.setInterval(tickMs);
    emptyQueue();
    clearQueueTime();
    m_s.Phase = psIdle;
    updateLoadSelected();
}
