#pragma once

#include "channel/ChannelControls.h"
#include "channel/ChannelLiveControls.h"
#include "channel/ChannelPorts.h"
#include "channel/ChannelState.h"

#include <QObject>

#include <functional>

// One channel of the generator: its queue of frequency steps, its state and phase
// machine, the tick that plays the queue, the transport buttons and the output frequency
// ramps. The same class serves channel 1 and channel 2; the differences between the
// twins are data of ChannelControls (names, captions) and FrequencyRamp (the small
// step of a ramp down). Each channel knows its partner for the beat link.
//
// Everything is driven by calls: the form calls Tick() from the channel's tick timer
// (Timer1Timer / Timer2Timer) and the handlers from its buttons through its dispatcher;
// tests and the export tool call them directly. A handler may throw (EConvertError for a
// queue row that cannot be played, a device's own error); the channel stays consistent
// and the next tick goes on. UI thread only.
class Channel : public QObject {
public:
    Channel(ChannelControls& controls, const ChannelDevices& devices, const ChannelLinks& links,
            QObject* parent = nullptr);

    // Makes the two channels each other's beat partner.
    static void pair(Channel& one, Channel& two);

    ChannelControls& controls() { return m_c; }
    const ChannelControls& controls() const { return m_c; }
    ChannelLiveControls& live() { return m_live; }
    // The devices the channel drives (another owner drives them while they are lent).
    const ChannelDevices& devices() const { return m_devices; }
    // The run-time variables; tests and tools read them, tests also set up a state with them.
    // The partner never writes them: the beat link goes through calls on the partner.
    ChannelState& state() { return m_s; }
    const ChannelState& state() const { return m_s; }
    // Idle with no request pending: the channel takes a selection, can be lent and can be
    // taken as beat partner.
    bool idle() const;
    // Whether the channel has started its audio output and not yet switched it off.
    bool outputStarted() const { return m_outputStarted; }
    // Whether the audio output failed and the channel waits in its pause for a resume.
    bool outputLost() const { return m_outputLost; }

    // Lending the generators and the output to another owner (imprinting). Lending is
    // possible only while the channel is idle, its output is off and no beat link involves
    // it. While lent, the channel's own writes do not reach the generators, Start does
    // nothing, the partner's beat link passes it by and the partner's ramps, Stop, Pause
    // and Skip leave it alone. Giving back sets the generators from the registers again.
    // outputFailed runs when the output fails while lent.
    bool canLend() const;
    void lend(std::function<void()> outputFailed = {});
    void giveBack();
    bool lent() const { return m_lent; }

    // The tick, every 100 ms (1000 ms after a start request).
    void Tick();

    // Loading and displays, called by the tick.
    void LoadFreq();     // LoadFreq1: row 0 of the queue becomes the current step
    void QueueTotal();   // TotalMinutes from the queue, then DispTimeLeft
    void DispFrTime();   // DispFrTime1: "Freq Time:"
    void DispTimeLeft(); // DispTimeLeft1: "Time Left:"
    void ShowEstimatedEnd();

    // Output frequency ramps: one step each.
    void AdjustUP();     // AdjustUP1
    void AdjustDOWN();   // AdjustDOWN1
    void RampDownFreq(); // RampDownFreq1

    // Transport buttons.
    void StartClick();     // Button3Click / Button4Click
    void StopClick();      // Button5Click / Button6Click
    void PauseClick();     // Button8Click / Button9Click: pause and resume
    void SkipClick();      // Button10Click / Button11Click
    void ClearFreqClick(); // Button12Click / Button23Click

    // The audio output failed to start or stopped by itself (its device or sound server
    // gone). A playing channel goes into its pause at once: "PAUSE", the step's time kept,
    // the output frequency down, a partner it drives paused as by Pause. The resume tries
    // the output again. The error itself is shown by whoever raised it. While the channel
    // is lent, the borrower hears of it instead.
    void OutputFailed();

private:
    static constexpr int fullLevel = 16000;         // the level register while playing
    static constexpr double topFrequency = 22000.0; // Hz: swing, sweep and beat stay below it
    static constexpr int tickMs = 100;
    static constexpr int loadTickMs = 1000; // the tick after a start request
    static QString zeroTime() { return QStringLiteral("00:00:00"); }

    void tickIdle();
    void tickStartRequested();
    void tickStepLoaded();
    void tickRampUp();
    void tickRunning();
    void tickStepEnding();
    void tickBetweenSteps();
    void tickStopping();

    void countTime();
    void applyBurst();
    void applyRadionics();
    void applySwing();
    void applySweep();
    void linkPartner();
    void enterPause();
    bool followTarget();
    void switchOff();
    void startOutput();
    void emptyQueue();
    void clearQueueTime();
    void disableTransport();
    void updateLoadSelected();
    void burstZeroed();
    Channel* linkedPartner() const; // the partner this channel drives, unless it is lent
    bool active() const;            // in any phase but idle, or asked to start
    bool holdsPause() const;        // paused with no stop pending: Pause resumes
    int outputPosition() const;     // the output frequency register

    // The beat partner's side of the link: the driving channel calls these on its partner,
    // which keeps its state its own.
    struct BeatStep {
        double curFreq;  // Hz: the driver's step plus the beat, at most 22000
        double baseFreq; // Hz: likewise
        int minutes;     // the step's whole minutes
        int startSecs;   // the seconds its first running minute starts with
        bool pauseRequested;
    };
    bool canFollowBeat() const; // idle, nothing pending, not lent
    void followBeat(const BeatStep& step);
    void holdPauseForDriver(); // Pause stays off while driven, unless the own output failed
    bool drivesPartner() const { return m_s.BeatLink; }

    ChannelControls& m_c;
    ChannelDevices m_devices;
    ChannelLinks m_links;
    ChannelLiveControls m_live;
    ChannelState m_s;
    Channel* m_partner = nullptr;
    const int m_smallDownStep;
    bool m_outputStarted = false;
    bool m_lent = false;
    std::function<void()> m_lentOutputFailed;
    bool m_outputLost = false;
    int m_rowsTaken = 0; // rows taken out of the queue since Start, for the error of a bad row
};
