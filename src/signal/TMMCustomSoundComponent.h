#pragma once

#include "signal/TMMDSPComponent.h"

#include <functional>

// The driver of a chain: a component that owns a device or a thread. Its chain walks
// notify the plain components between the head of the chain and the next driver of its
// lifecycle, and end with the driver's own plain reaction. Owner's thread.
class TMMCustomSoundComponent : public TMMDSPComponent {
public:
    bool IsSoundComponent() const override { return true; }
    // Set when another driver sits upstream of this one (found at the last open).
    bool FullDuplex() const { return FFullDuplex; }

protected:
    // Every notified component first gets this driver's buffer size.
    void ChainOpened();
    void ChainStarted();
    void ChainPaused();
    void ChainRestarted();
    void ChainReseting();
    void ChainLooped();
    void ChainStopped();
    void ChainClosed();
    bool ChainInitialize();

private:
    using Notice = std::function<void(TMMDSPComponent&)>;
    TMMDSPComponent* FindHead(bool stopAtPreloaded, bool markDuplex);
    // From head downstream, passing over this driver; ends at the first other driver,
    // which is notified only when notifyDriver is set.
    void ForwardPass(TMMDSPComponent* head, const Notice& notice, bool notifyDriver);
    void NotifyPlain(const Notice& notice, bool stopAtPreloaded);
    void NotifyDownstreamDriverFirst(const Notice& notice);

    bool FFullDuplex = false;
};
