#pragma once
#include "HBFrame/HBWin/Window/HBWinCallbackTimers.h"

#include <algorithm>
#include <vector>

// A callback timer that never runs on its own: the test fires it.
class cManualTimer : public cJXCallbackTimer
{
public:
    explicit cManualTimer(std::vector<cManualTimer*>& live) : mLive(live) { mLive.push_back(this); }
    ~cManualTimer() override { std::erase(mLive, this); }

    bool SetResolution(unsigned int resolution) override
    {
        mResolution = resolution;
        return true;
    }
    bool GetResolution(unsigned int& resolution) override
    {
        resolution = mResolution;
        return true;
    }
    bool SetPeriod(unsigned int period) override
    {
        mPeriod = period;
        return true;
    }
    bool GetPeriod(unsigned int& period) override
    {
        period = mPeriod;
        return true;
    }
    bool StartPeriodic(unsigned int period, cIHBUnknown*) override { return Start(period, false); }
    bool StartOneShot(unsigned int period, cIHBUnknown*) override { return Start(period, true); }
    bool Stop() override
    {
        mbRunning = false;
        return true;
    }
    bool IsRunning() override { return mbRunning; }
    bool SetCallbackFunction(Callback callback, void* userData) override
    {
        mCallback = callback;
        mUserData = userData;
        return true;
    }

    // Runs the callback as the timer thread would; false when not running.
    bool Fire()
    {
        if (!mbRunning || !mCallback)
            return false;
        if (mbOneShot)
            mbRunning = false;
        mCallback(mUserData);
        return true;
    }

    unsigned int mPeriod = 0;
    unsigned int mResolution = 0;
    int mStarts = 0;

private:
    bool Start(unsigned int period, bool oneShot)
    {
        mPeriod = period;
        mbOneShot = oneShot;
        mbRunning = true;
        ++mStarts;
        return true;
    }

    std::vector<cManualTimer*>& mLive;
    Callback mCallback = nullptr;
    void* mUserData = nullptr;
    bool mbRunning = false;
    bool mbOneShot = false;
};

// While it lives, every timer a control makes is a cManualTimer, listed in
// the order made; a timer leaves the list when its owner destroys it.
class ManualTimers
{
public:
    ManualTimers() { HBWinCallbackTimers::Set(Make); }
    ~ManualTimers() { HBWinCallbackTimers::Set(nullptr); }
    ManualTimers(const ManualTimers&) = delete;
    ManualTimers& operator=(const ManualTimers&) = delete;

    // The timers alive now, oldest first.
    static std::vector<cManualTimer*>& Live()
    {
        static std::vector<cManualTimer*> live;
        return live;
    }
    cManualTimer* Last() { return Live().empty() ? nullptr : Live().back(); }

private:
    static std::unique_ptr<cJXCallbackTimer> Make() { return std::make_unique<cManualTimer>(Live()); }
};
