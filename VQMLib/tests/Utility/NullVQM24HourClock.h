#pragma once
#include "VQM000App/City/cIVQM24HourClock.h"

// A 24-hour clock that keeps nothing, for stand-ins that answer the clock's
// interface but watch only a few of its calls.
class cNullVQM24HourClock : public cIVQM24HourClock
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    void SetVisualTimeMode(EVisualTimeMode) override {}
    EVisualTimeMode GetVisualTimeMode() const override { return kVisualTimeFollows; }
    VQMPercentage GetTimePercentage() const override { return {}; }
    void SetTimePercentage(VQMPercentage) override {}
    VQMPercentage GetVisualTimePercentage() const override { return {}; }
    uint32 GetHour() const override { return 0; }
    void SetHour(int32) override {}
    uint32 GetVisualHour() const override { return 0; }
    uint32 GetMinute() const override { return 0; }
    void SetMinute(int32) override {}
    uint32 GetVisualMinute() const override { return 0; }
    uint32 GetSeconds() const override { return 0; }
    void SetSeconds(int32) override {}
    uint32 GetVisualSeconds() const override { return 0; }
    uint32 GetEventHour(int32) const override { return 0; }
    // The false result means the reference was not filled in; callers must not use the
    // magnification then.
    bool GetTimeMagnification(float&) const override { return false; }
    bool SetTimeMagnification(float) override { return false; }
    // Returns no status and writes neither bound, so callers should initialise both before the
    // call.
    void GetTimeMagnificationMinMax(float&, float&) const override {}
    void SetTimeMagnificationMinMax(float, float) override {}
    // Reports success although IsPaused keeps answering false. A test that checks pausing has to
    // record the argument itself; HiddenPause behaves the same way.
    bool Pause(bool) override { return true; }
    bool IsPaused() const override { return false; }
    bool HiddenPause(bool) override { return true; }
    bool IsHiddenPaused() const override { return false; }
    bool IsNight() const override { return false; }
    void EnableDayNightTransitionNotifications(bool) override {}
};
