#pragma once

#include "channel/ChannelPorts.h"
#include "controls/ButtonModel.h"
#include "controls/EditModel.h"
#include "controls/GridModel.h"
#include "controls/LabelModel.h"
#include "controls/MemoModel.h"
#include "controls/PictureModel.h"
#include "controls/UiTimer.h"
#include "health/HeaderSort.h"
#include "platform/DataPaths.h"

#include <QObject>

#include <exception>

class Channel;

// What a half of the Imprinting page drives directly: the channel's tone generator and
// monitor generator, its audio output stream and its monitor trigger. The calls may
// throw their components' errors.
struct ImprintingDevices {
    ChannelGenerator& generator;        // MMGenerator1 / MMGenerator2
    ChannelGenerator& monitorGenerator; // MMGenerator1d / MMGenerator2d
    ChannelStream& output;              // WaveOut1 / WaveOut2
    ChannelStream& monitor;             // MMTrigger1 / MMTrigger2
};

// The controls of the form a half works with; the form owns them.
struct ImprintingControls {
    GridModel& conditions; // NextGrid8 / NextGrid9
    ButtonModel& imprint;  // Button44 / Button45
    PictureModel& picture; // Image4 / Image5
    UiTimer& stepTimer;    // Timer5 / Timer6, 1000 ms
    int& counter;          // ImprintCounter1 / ImprintCounter2
    ButtonModel& start;    // the channel's Start on the Control page: Button3 / Button4
};

// One half of the Imprinting page (channel 1 on the left, channel 2 on the right; one
// class for both): the condition list, the frequency edit, "Imprint", "Cancel", the
// message box and the picture, and the guided sequence of 29 seconds that plays 22000 Hz
// ("Clearing Memory") from second 11 and the chosen frequency from second 17 to 29.
//
// A run owns its channel: it starts only when the channel can lend its generators and
// output (idle, output off, no beat link), and gives them back when it ends. Every end of
// a run (second 29, Cancel, an error, End()) silences the generators, stops the output and
// the trigger, shows the idle picture, enables Start and "Imprint" and sets the counter to
// 0; an error is raised once, after that. "Imprint" stays disabled while a run is active,
// whoever enables it. UI thread only.
class ImprintingHalf : public QObject {
    Q_OBJECT
public:
    static constexpr int ClearingFrequency = 22000;
    static constexpr int Amplitude = 16000;

    ImprintingHalf(int channel, const ImprintingControls& controls, Channel& owner,
                   const ImprintingDevices& devices, DataPaths paths, QObject* parent = nullptr);

    // Handlers.
    void ConditionClick(int col, int row); // NextGrid8CellClick: the row's frequency into the edit
    void ConditionHeaderClick(int col);    // sorts the condition list
    void ImprintClick();                   // Button44Click: checks the frequency, starts the run
    void StepTimer();                      // Timer5Timer: one second of the sequence
    void CancelClick();                    // Button46Click
    // Ends a run at once without raising (the Quit page). Nothing happens when idle.
    void End() noexcept;

    bool running() const { return m_controls.counter != 0; }
    int channel() const { return m_channel; }
    // The frequency of the running sequence (checked when "Imprint" was pressed).
    int frequency() const { return m_frequency; }

    // The checked frequency of a text: a whole number from 1 to 22000; throws EConvertError.
    static int checkedFrequency(const QString& text);

    EditModel frequencyEdit; // Edit5 / Edit6
    ButtonModel cancel;      // Button46 / Button47
    MemoModel messages;      // Memo3 / Memo4
    LabelModel title;        // "Channel 1:"

private:
    void show(const QString& text);
    void showPicture(const QString& path);
    void sound(double hz);
    // The end of a run; returns the first error of the devices, which the caller raises.
    std::exception_ptr finish(bool failed) noexcept;
    void keepImprintOff();

    const int m_channel;
    ImprintingControls m_controls;
    Channel& m_owner;
    ImprintingDevices m_devices;
    DataPaths m_paths;
    HeaderSort m_sort;
    int m_frequency = 0;
};
