#pragma once

#include "controls/ButtonModel.h"
#include "controls/GridModel.h"
#include "controls/PictureModel.h"
#include "controls/UiTimer.h"
#include "health/ImprintingHalf.h"

#include <QObject>

#include <array>
#include <memory>

class ChannelRack;
class DataPaths;
class Dispatcher;

// The Imprinting page: channel 1's half on the left, channel 2's on the right, each with its
// condition list (NextGrid8 / NextGrid9, loaded at start-up), "Imprint" (Button44 /
// Button45), picture (Image4 / Image5), step timer (Timer5 / Timer6, 1000 ms), imprinting
// counter (0 while no sequence runs) and its logic, an ImprintingHalf. The controls exist
// from construction, as the channels are wired to them; the halves come with start(), once
// the channels exist. UI thread only.
class ImprintingPageModel : public QObject {
public:
    explicit ImprintingPageModel(UiTimerFactory& timers, QObject* parent = nullptr);
    ~ImprintingPageModel() override;

    // Makes the two halves on their channels and wires the controls to their handlers.
    void start(ChannelRack& channels, const DataPaths& paths, Dispatcher& dispatcher);
    // Ends both halves' runs (before the outputs close).
    void end();

    // channel is 1 or 2 in every accessor below; half() only after start().
    ImprintingHalf& half(int channel);
    GridModel& conditions(int channel) { return channel == 2 ? NextGrid9 : NextGrid8; }
    ButtonModel& imprint(int channel) { return channel == 2 ? Button45 : Button44; }
    PictureModel& picture(int channel) { return channel == 2 ? Image5 : Image4; }
    UiTimer& stepTimer(int channel) { return channel == 2 ? *Timer6 : *Timer5; }
    int& counter(int channel) { return channel == 2 ? ImprintCounter2 : ImprintCounter1; }

    GridModel NextGrid8;
    GridModel NextGrid9;
    ButtonModel Button44{u"Button44"_qs};
    ButtonModel Button45{u"Button45"_qs};
    PictureModel Image4{u"Image4"_qs};
    PictureModel Image5{u"Image5"_qs};
    std::unique_ptr<UiTimer> Timer5;
    std::unique_ptr<UiTimer> Timer6;
    int ImprintCounter1 = 0;
    int ImprintCounter2 = 0;

private:
    void wire(ImprintingHalf& half, int channel, Dispatcher& d);

    std::array<std::unique_ptr<ImprintingHalf>, 2> m_halves;
};
