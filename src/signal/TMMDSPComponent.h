#pragma once

#include "platform/WaveTypes.h"

#include <cstdlib>
#include <functional>
#include <memory>

class TMMDSPComponent;

using TMMBufferEvent = std::function<void(TMMDSPComponent& sender, TWaveHdr* lpwh)>;
using TMMBufferLoadEvent = std::function<void(TMMDSPComponent& sender, TWaveHdr* lpwh, bool& moreBuffers)>;

// A link of an audio chain. A component's Output is the next one's Input; links always
// exist at both ends and never form a cycle. The wave format flows downstream from the
// source. The driver of a chain (a sound component) walks it to notify the plain
// components of its lifecycle; buffers move by pull (BufferLoad on the Input) or push
// (BufferReady on the Output).
//
// Threads: linking, formats and lifecycle notices on the owner's thread (the UI thread in
// the program); BufferLoad and BufferReady on the thread the chain's driver moves buffers
// on. The chain has no lock: a component reached from two threads guards its own state.
class TMMDSPComponent {
public:
    TMMDSPComponent();
    virtual ~TMMDSPComponent();
    TMMDSPComponent(const TMMDSPComponent&) = delete;
    TMMDSPComponent& operator=(const TMMDSPComponent&) = delete;

    TMMDSPComponent* Input() const { return FInput; }
    TMMDSPComponent* Output() const { return FOutput; }
    // Relinks; a link to itself or one that would close a cycle is refused silently.
    virtual void SetInput(TMMDSPComponent* aValue);
    virtual void SetOutput(TMMDSPComponent* aValue);

    // The component's own copy of its wave format, or null.
    const TWaveFormat* PWaveFormat() const { return FPWaveFormat.get(); }
    virtual void SetPWaveFormat(const TWaveFormat* aValue);
    void ChangePWaveFormat(const TWaveFormat* aValue) { SetPWaveFormat(aValue); }

    // The effective size while open, the requested size otherwise.
    virtual int BufferSize() const;
    virtual void SetBufferSize(int aValue);

    bool IsOpen() const { return FOpen; }
    bool IsStarted() const { return FStarted; }
    bool IsPaused() const { return FPaused; }
    bool Preloaded() const { return FPreloaded; }
    void SetPreloaded(bool aValue) { FPreloaded = aValue; }

    // Lifecycle notices from the chain's driver.
    virtual bool Initialize();
    virtual void Opened();
    virtual void Closed();
    virtual void Started();
    virtual void Paused();
    virtual void Restarted();
    virtual void Stopped();
    virtual void Reseting();
    virtual void Looped();

    // Push and pull.
    virtual void BufferReady(TWaveHdr* lpwh);
    virtual void BufferLoad(TWaveHdr* lpwh, bool& MoreBuffers);

    // Fills the whole buffer with silence of the component's format.
    void FillSilence(TWaveHdr* lpwh);

    // A driver (owns a device or a thread) rather than a plain component.
    virtual bool IsSoundComponent() const { return false; }

    TMMBufferEvent OnBufferReady;
    TMMBufferLoadEvent OnBufferLoad;
    TMMBufferEvent OnBufferFilled;

protected:
    // Takes the format of the Input, or hands the own format to the Output.
    void UpdateFormat();
    bool Destroying() const { return FDestroying; }
    int RequestedBufferSize() const { return FOrigBufferSize; }

private:
    struct FreeFormat {
        void operator()(TWaveFormat* p) const { std::free(p); }
    };
    static bool WouldCycle(const TMMDSPComponent* up, const TMMDSPComponent* down);

    TMMDSPComponent* FInput = nullptr;
    TMMDSPComponent* FOutput = nullptr;
    std::unique_ptr<TWaveFormat, FreeFormat> FPWaveFormat;
    int FOrigBufferSize = 2048;
    int FBufferSize = 2048;
    bool FOpen = false;
    bool FStarted = false;
    bool FPaused = false;
    bool FPreloaded = false;
    bool FDestroying = false;
};
