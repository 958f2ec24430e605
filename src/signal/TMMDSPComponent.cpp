/*
 * Keeps the two-way links, the copied wave format, the buffer size and the lifecycle flags of one
 * chain component. SetInput and SetOutput unhook whatever stood at either end and clear the
 * orphans' formats. UpdateFormat then carries a format downstream, which recurses through
 * SetPWaveFormat along Output links. Opened derives the effective buffer size from the requested
 * one, and BufferLoad recurses upstream while BufferReady recurses downstream, each calling the
 * callbacks on the way.
 */
#include "signal/TMMDSPComponent.h"

#include <algorithm>
#include <cstring>
#include <new>

TMMDSPComponent::TMMDSPComponent() = default;

TMMDSPComponent::~TMMDSPComponent()
{
    // Set first; UpdateFormat and SetPWaveFormat check it and hand no format on.
    FDestroying = true;
    if (FInput)
        FInput->FOutput = nullptr;
    if (FOutput)
        FOutput->FInput = nullptr;
}

bool TMMDSPComponent::WouldCycle(const TMMDSPComponent* up, const TMMDSPComponent* down)
{
    // Walks down from down; meeting up means up already lies below, so linking up beneath down
    // would close a loop. up equal to down also counts, which refuses a link to itself.
    for (const TMMDSPComponent* c = down; c; c = c->FOutput)
        if (c == up)
            return true;
    return false;
}

void TMMDSPComponent::SetInput(TMMDSPComponent* aValue)
{
    if (aValue == FInput || (aValue && WouldCycle(aValue, this)))
        return;
    if (FStarted)
        Stopped();
    if (FInput) {
        FInput->FOutput = nullptr;
        FInput = nullptr;
    }
    // aValue can have only one Output, so its old Output loses its input and its format.
    if (aValue && aValue->FOutput) {
        TMMDSPComponent* orphan = aValue->FOutput;
        aValue->FOutput = nullptr;
        orphan->FInput = nullptr;
        orphan->ChangePWaveFormat(nullptr);
    }
    if (aValue) {
        FInput = aValue;
        aValue->FOutput = this;
    } else {
        ChangePWaveFormat(nullptr);
    }
    UpdateFormat();
}

void TMMDSPComponent::SetOutput(TMMDSPComponent* aValue)
{
    if (aValue == FOutput || (aValue && WouldCycle(this, aValue)))
        return;
    if (FStarted)
        Stopped();
    if (FOutput) {
        TMMDSPComponent* orphan = FOutput;
        FOutput = nullptr;
        orphan->FInput = nullptr;
        orphan->ChangePWaveFormat(nullptr);
    }
    if (aValue && aValue->FInput) {
        aValue->FInput->FOutput = nullptr;
        aValue->FInput = nullptr;
    }
    if (aValue) {
        FOutput = aValue;
        aValue->FInput = this;
    }
    UpdateFormat();
}

void TMMDSPComponent::SetPWaveFormat(const TWaveFormat* aValue)
{
    if (aValue != FPWaveFormat.get()) {
        if (FStarted)
            Stopped();
        std::unique_ptr<TWaveFormat, FreeFormat> copy;
        if (aValue) {
            const bool pcm = aValue->wFormatTag == WAVE_FORMAT_PCM;
            // Only non-PCM formats carry cbSize extra bytes; a PCM copy is the bare record with
            // cbSize forced to 0.
            const size_t size = sizeof(TWaveFormat) + (pcm ? 0 : aValue->cbSize);
            copy.reset(static_cast<TWaveFormat*>(std::malloc(size)));
            if (!copy)
                throw std::bad_alloc();
            std::memcpy(copy.get(), aValue, size);
            if (pcm)
                copy->cbSize = 0;
        }
        FPWaveFormat = std::move(copy);
    }
    // Handed on even when unchanged, so one call repeats the format down the whole chain.
    if (!FDestroying && FOutput)
        FOutput->ChangePWaveFormat(FPWaveFormat.get());
}

void TMMDSPComponent::UpdateFormat()
{
    if (FDestroying)
        return;
    if (FInput)
        ChangePWaveFormat(FInput->PWaveFormat());
    else if (FOutput)
        FOutput->ChangePWaveFormat(PWaveFormat());
}

int TMMDSPComponent::BufferSize() const
{
    return FOpen ? FBufferSize : FOrigBufferSize;
}

void TMMDSPComponent::SetBufferSize(int aValue)
{
    if (aValue == FOrigBufferSize)
        return;
    if (FStarted)
        Stopped();
    FOrigBufferSize = aValue;
}

bool TMMDSPComponent::Initialize()
{
    return true;
}

void TMMDSPComponent::Opened()
{
    if (FOpen)
        return;
    const int align = FPWaveFormat ? FPWaveFormat->nBlockAlign : 0;
    // Rounds the request down to whole blocks, never below one block: 2050 with nBlockAlign 4
    // gives 2048, and 3 gives 4. Without a format the request is kept.
    FBufferSize = align > 0 ? std::max(FOrigBufferSize - FOrigBufferSize % align, align) : FOrigBufferSize;
    FOpen = true;
    FStarted = false;
    FPaused = false;
}

void TMMDSPComponent::Closed()
{
    FOpen = false;
}

void TMMDSPComponent::Started()
{
    if (FOpen && !FStarted)
        FStarted = true;
}

void TMMDSPComponent::Paused()
{
    FPaused = true;
}

void TMMDSPComponent::Restarted()
{
    FPaused = false;
}

void TMMDSPComponent::Stopped()
{
    if (FStarted) {
        FStarted = false;
        FPaused = false;
    }
}

void TMMDSPComponent::Reseting()
{}

void TMMDSPComponent::Looped()
{}

void TMMDSPComponent::BufferReady(TWaveHdr* lpwh)
{
    if (OnBufferReady)
        OnBufferReady(*this, lpwh);
    if (FOutput)
        FOutput->BufferReady(lpwh);
}

void TMMDSPComponent::BufferLoad(TWaveHdr* lpwh, bool& MoreBuffers)
{
    if (OnBufferLoad)
        OnBufferLoad(*this, lpwh, MoreBuffers);
    if (FInput)
        FInput->BufferLoad(lpwh, MoreBuffers);
    // Runs after the Input has filled the buffer, and only if it recorded some bytes.
    if (OnBufferFilled && lpwh->dwBytesRecorded > 0)
        OnBufferFilled(*this, lpwh);
}

void TMMDSPComponent::FillSilence(TWaveHdr* lpwh)
{
    if (!FPWaveFormat)
        return;
    // 8-bit PCM is unsigned with silence at 128; wider samples are signed with silence at 0.
    std::memset(lpwh->lpData, FPWaveFormat->wBitsPerSample == 8 ? 128 : 0, lpwh->dwBufferLength);
    lpwh->dwBytesRecorded = lpwh->dwBufferLength;
}
