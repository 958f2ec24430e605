/*
 * Walks a chain of components from this driver to deliver lifecycle notices. FindHead climbs Input
 * links to the chain's start, stopping early at a preloaded component when asked, or returning
 * this driver when another driver sits upstream. ForwardPass then runs a notice down Output links,
 * skipping this driver and ending at the next one. Each Chain method runs one pass and then
 * applies the base class's own reaction to this driver, so the plain components hear a notice
 * before the driver's state changes. Stop and close reach the downstream driver ahead of the plain
 * components.
 */
#include "signal/TMMCustomSoundComponent.h"

TMMDSPComponent* TMMCustomSoundComponent::FindHead(bool stopAtPreloaded, bool markDuplex)
{
    TMMDSPComponent* c = this;
    while (TMMDSPComponent* next = c->Input()) {
        c = next;
        // Meeting an upstream driver returns this, so the pass covers only the components below
        // this driver.
        if (c->IsSoundComponent()) {
            if (markDuplex)
                FFullDuplex = true;
            return this;
        }
        if (stopAtPreloaded && c->Preloaded())
            return c;
    }
    return c;
}

void TMMCustomSoundComponent::ForwardPass(TMMDSPComponent* head, const Notice& notice, bool notifyDriver)
{
    for (TMMDSPComponent* c = head; c;) {
        // Next is read before the notice runs, so a notice that relinks c does not redirect the
        // walk.
        TMMDSPComponent* next = c->Output();
        if (c != this) {
            if (c->IsSoundComponent()) {
                if (notifyDriver)
                    notice(*c);
                return;
            }
            notice(*c);
        }
        c = next;
    }
}

void TMMCustomSoundComponent::NotifyPlain(const Notice& notice, bool stopAtPreloaded)
{
    ForwardPass(FindHead(stopAtPreloaded, false), notice, true);
}

void TMMCustomSoundComponent::NotifyDownstreamDriverFirst(const Notice& notice)
{
    for (TMMDSPComponent* c = Output(); c; c = c->Output()) {
        if (c->IsSoundComponent()) {
            notice(*c);
            break;
        }
    }
    ForwardPass(FindHead(false, false), notice, false);
}

void TMMCustomSoundComponent::ChainOpened()
{
    // Cleared first because FindHead only ever sets it; an open with no upstream driver leaves it
    // false.
    FFullDuplex = false;
    // Read once, before any notice, so every component gets the same size.
    const int size = BufferSize();
    ForwardPass(
        FindHead(true, true),
        [size](TMMDSPComponent& c) {
            c.SetBufferSize(size);
            c.Opened();
        },
        true);
    TMMDSPComponent::Opened();
}

void TMMCustomSoundComponent::ChainStarted()
{
    NotifyPlain([](TMMDSPComponent& c) { c.Started(); }, true);
    TMMDSPComponent::Started();
}

void TMMCustomSoundComponent::ChainPaused()
{
    NotifyPlain([](TMMDSPComponent& c) { c.Paused(); }, false);
    TMMDSPComponent::Paused();
}

void TMMCustomSoundComponent::ChainRestarted()
{
    NotifyPlain([](TMMDSPComponent& c) { c.Restarted(); }, false);
    TMMDSPComponent::Restarted();
}

void TMMCustomSoundComponent::ChainReseting()
{
    NotifyPlain([](TMMDSPComponent& c) { c.Reseting(); }, false);
    TMMDSPComponent::Reseting();
}

void TMMCustomSoundComponent::ChainLooped()
{
    NotifyPlain([](TMMDSPComponent& c) { c.Looped(); }, false);
    TMMDSPComponent::Looped();
}

void TMMCustomSoundComponent::ChainStopped()
{
    NotifyDownstreamDriverFirst([](TMMDSPComponent& c) { c.Stopped(); });
    TMMDSPComponent::Stopped();
}

void TMMCustomSoundComponent::ChainClosed()
{
    NotifyDownstreamDriverFirst([](TMMDSPComponent& c) { c.Closed(); });
    TMMDSPComponent::Closed();
}

bool TMMCustomSoundComponent::ChainInitialize()
{
    bool answer = TMMDSPComponent::Initialize();
    ForwardPass(
        FindHead(true, false), [&answer](TMMDSPComponent& c) { answer = c.Initialize() && answer; }, true);
    return answer;
}
