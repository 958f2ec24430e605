/*
 * Wraps a wave-out device set so that open hands back a Handle around the inner handle. The set's
 * and the handles' blocking calls run through timed, which keeps each operation's maximum duration
 * in a mutex-guarded map that longest turns into text. Capability, error-text, buffer-preparation
 * and position queries pass through untimed.
 */
#pragma once

#include "platform/WaveOutDevice.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

// Passes every call on to a device set and its handles, and keeps the longest time a call
// made on the thread that created it (the UI thread) took, by operation: what the UI
// thread spends waiting for the device. Any thread.
class TimedDevices : public WaveOutDeviceSet {
public:
    // Holds only a reference, so devices must outlive this set; the constructing thread becomes
    // the timed one.
    explicit TimedDevices(WaveOutDeviceSet& devices) : m_devices(devices) {}

    int deviceCount() override
    {
        return timed("deviceCount", [&] { return m_devices.deviceCount(); });
    }
    int caps(int id, WaveOutCaps& caps) override { return m_devices.caps(id, caps); }
    int query(int id, const TWaveFormat& format) override
    {
        return timed("query", [&] { return m_devices.query(id, format); });
    }
    int open(int id, const TWaveFormat& format, WaveOutCallback callback,
             std::unique_ptr<WaveOutHandle>& handle) override
    {
        std::unique_ptr<WaveOutHandle> inner;
        // Opens into a local so the caller's handle is set only on success, and then to a timing
        // wrapper.
        const int r = timed("open", [&] { return m_devices.open(id, format, std::move(callback), inner); });
        if (r == WaveOutResult::Ok)
            handle = std::make_unique<Handle>(*this, std::move(inner));
        return r;
    }
    QString errorText(int result) override { return m_devices.errorText(result); }

    // "open 0.1 ms, reset 0.2 ms, ..." for the calls made so far.
    std::string longest() const
    {
        std::lock_guard lock(m_mutex);
        std::string text;
        // std::map keeps names sorted, so operations are listed alphabetically, not in call order.
        for (const auto& [name, ms] : m_longest) {
            char one[64];
            std::snprintf(one, sizeof one, "%s%s %.2f ms", text.empty() ? "" : ", ", name.c_str(), ms);
            text += one;
        }
        return text;
    }

private:
    // Refers back to the set, which must therefore outlive every handle it returns.
    class Handle : public WaveOutHandle {
    public:
        Handle(TimedDevices& set, std::unique_ptr<WaveOutHandle> inner)
            : m_set(set), m_inner(std::move(inner))
        {}
        int prepare(TWaveHdr* hdr) override { return m_inner->prepare(hdr); }
        int unprepare(TWaveHdr* hdr) override { return m_inner->unprepare(hdr); }
        int write(TWaveHdr* hdr) override
        {
            return m_set.timed("write", [&] { return m_inner->write(hdr); });
        }
        int pause() override
        {
            return m_set.timed("pause", [&] { return m_inner->pause(); });
        }
        int restart() override
        {
            return m_set.timed("restart", [&] { return m_inner->restart(); });
        }
        int reset() override
        {
            return m_set.timed("reset", [&] { return m_inner->reset(); });
        }
        int close() override
        {
            return m_set.timed("close", [&] { return m_inner->close(); });
        }
        int position(uint64_t& bytes) override { return m_inner->position(bytes); }
        int openResult() override { return m_inner->openResult(); }

    private:
        TimedDevices& m_set;
        std::unique_ptr<WaveOutHandle> m_inner;
    };

    template <typename F> int timed(const char* name, F call)
    {
        // Calls from other threads, such as device threads, skip timing and the mutex entirely.
        if (std::this_thread::get_id() != m_owner)
            return call();
        QElapsedTimer t;
        t.start();
        const int r = call();
        const double ms = t.nsecsElapsed() / 1e6;
        std::lock_guard lock(m_mutex);
        // operator[] inserts 0 on a first call, so any first duration is kept; 0.3 ms then 0.1 ms
        // leaves 0.3.
        double& longest = m_longest[name];
        longest = std::max(longest, ms);
        return r;
    }

    WaveOutDeviceSet& m_devices;
    const std::thread::id m_owner = std::this_thread::get_id();
    // Mutable so the const longest can lock it while the owner thread may be updating the map.
    mutable std::mutex m_mutex;
    std::map<std::string, double> m_longest;
};
