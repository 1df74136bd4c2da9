#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "VQMLib/Utility/VQMPercentage.h"

// The city's time of day, apart from the simulation calendar, and the visual
// time the city view is lit by. Hours, minutes and seconds out of range are
// reduced modulo 24 or 60.
class cIVQM24HourClock : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x681BD53A;

    enum EVisualTimeMode : int32
    {
        kVisualTimeFollows = 0,
        kVisualTimeNoon = 1,
        kVisualTimeMidnight = 2,
    };

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    virtual void SetVisualTimeMode(EVisualTimeMode mode) = 0;
    virtual EVisualTimeMode GetVisualTimeMode() const = 0;

    // The time of day as a fraction of the day; setting it posts nothing.
    virtual VQMPercentage GetTimePercentage() const = 0;
    virtual void SetTimePercentage(VQMPercentage fraction) = 0;
    virtual VQMPercentage GetVisualTimePercentage() const = 0;

    virtual uint32 GetHour() const = 0;
    // Another hour starts it at minute 0 and announces it.
    virtual void SetHour(int32 hour) = 0;
    virtual uint32 GetVisualHour() const = 0;
    virtual uint32 GetMinute() const = 0;
    virtual void SetMinute(int32 minute) = 0;
    virtual uint32 GetVisualMinute() const = 0;
    virtual uint32 GetSeconds() const = 0;
    virtual void SetSeconds(int32 seconds) = 0;
    virtual uint32 GetVisualSeconds() const = 0;

    // Event 0 is the hour night begins, 1 the hour it ends.
    virtual uint32 GetEventHour(int32 event) const = 0;

    // Game seconds per real second, kept within the minimum and maximum.
    virtual bool GetTimeMagnification(float& magnification) const = 0;
    virtual bool SetTimeMagnification(float magnification) = 0;
    virtual void GetTimeMagnificationMinMax(float& minimum, float& maximum) const = 0;
    virtual void SetTimeMagnificationMinMax(float minimum, float maximum) = 0;

    // Counted: true adds a pause, false takes one away.
    virtual bool Pause(bool pause) = 0;
    virtual bool IsPaused() const = 0;
    // The same, on a second count hidden from the player.
    virtual bool HiddenPause(bool pause) = 0;
    virtual bool IsHiddenPaused() const = 0;

    // Whether the visual time lies in the night.
    virtual bool IsNight() const = 0;
    virtual void EnableDayNightTransitionNotifications(bool enable) = 0;
};
