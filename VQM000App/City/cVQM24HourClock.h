/*
 * Declares one clock object with several faces: callers set and ask the time through
 * cIVQM24HourClock, cheat codes arrive through the message target, saves go through the
 * serializable and the framework drives it as a system service. It holds two times, the simulated
 * one that OnIdle advances and the visual one, each with its own getters and change messages. The
 * setters for hour, minute and seconds act on the simulated time.
 */
#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXSystemService.h"
#include "VQM000App/City/cIVQM24HourClock.h"

class cIHBString;

// The open city's time of day. It advances on the framework's idle calls by
// real time times the magnification, at least 61 and at most 1200 game
// seconds a step, and announces hours, five-minute steps and day and night
// on message server 2. Main thread only.
class cVQM24HourClock : public cIVQM24HourClock,
                        public cIHBMessageTarget2,
                        public cIHBSerializable,
                        public cJXSystemService
{
public:
    static constexpr uint32 kClassID = 0xA7E7F929;
    static constexpr uint32 kServiceID = 0xA7E7F92A;

    // The four hour and minute messages carry the hour in Data2 and the minute in Data3; hour
    // messages carry 0 as the minute.
    static constexpr uint32 kHourChangedMessage = 0x44778230;
    static constexpr uint32 kMinuteChangedMessage = 0x44778231;
    static constexpr uint32 kVisualHourChangedMessage = 0x44778232;
    static constexpr uint32 kVisualMinuteChangedMessage = 0x44778233;
    // Data2 is 0 when night begins and 1 when day begins.
    static constexpr uint32 kDayNightMessage = 0x44778234;
    // Both pause messages carry 1 in Data2 when their count leaves 0 and 0 when it returns there.
    static constexpr uint32 kPauseMessage = 0x44778235;
    static constexpr uint32 kHiddenPauseMessage = 0x44778236;

    static constexpr uint32 kCheatWhatTimeIzIt = 0x281F7858;
    static constexpr uint32 kCheatStopwatch = 0xC9B73FBB;

    cVQM24HourClock();
    ~cVQM24HourClock() override;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool Init() override;
    bool Shutdown() override;

    void SetVisualTimeMode(EVisualTimeMode mode) override;
    EVisualTimeMode GetVisualTimeMode() const override { return mVisualTimeMode; }
    VQMPercentage GetTimePercentage() const override;
    void SetTimePercentage(VQMPercentage fraction) override;
    VQMPercentage GetVisualTimePercentage() const override;
    // No wrap is needed here, as mTimeOfDay stays below 86400 and the result within 0 to 23.
    uint32 GetHour() const override { return mTimeOfDay / 3600; }
    void SetHour(int32 hour) override;
    uint32 GetVisualHour() const override { return mVisualTime / 3600; }
    uint32 GetMinute() const override { return mTimeOfDay % 3600 / 60; }
    void SetMinute(int32 minute) override;
    uint32 GetVisualMinute() const override { return mVisualTime % 3600 / 60; }
    uint32 GetSeconds() const override { return mTimeOfDay % 60; }
    void SetSeconds(int32 seconds) override;
    uint32 GetVisualSeconds() const override { return mVisualTime % 60; }
    uint32 GetEventHour(int32 event) const override;
    bool GetTimeMagnification(float& magnification) const override;
    bool SetTimeMagnification(float magnification) override;
    void GetTimeMagnificationMinMax(float& minimum, float& maximum) const override;
    void SetTimeMagnificationMinMax(float minimum, float maximum) override;
    bool Pause(bool pause) override;
    bool IsPaused() const override { return mPauseCount > 0; }
    bool HiddenPause(bool pause) override;
    bool IsHiddenPaused() const override { return mHiddenPauseCount > 0; }
    // Follows the visual hour, so a view held at noon can be day while the simulated time is in
    // the night.
    bool IsNight() const override { return IsNightHour(GetVisualHour()); }
    void EnableDayNightTransitionNotifications(bool enable) override;

    bool OnIdle(uint32 count) override;
    bool DoMessage(cIHBMessage2* message) override;
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kClassID; }

private:
    // Every change of mVisualTime goes through here, so that its messages are posted.
    void ChangeVisualTime(uint32 seconds);
    bool IsNightHour(uint32 hour) const;
    // The count must be one of the two pause counts, as UpdateStopwatch looks at no other.
    bool ChangePauseCount(int32& count, bool pause, uint32 message);
    // The stopwatch runs exactly while neither pause count is positive.
    void UpdateStopwatch();
    void SetEventHours(uint32 nightBegins, uint32 nightEnds);
    void ReadTuning();
    void RegisterCheatCodes(bool add);
    void DoCheatCode(uint32 cheatID, const cIHBString* typed);
    void Post(uint32 type, uint32 data2, uint32 data3);

    bool mbInitialised = false;
    // Nested pauses add up, and neither count falls below 0.
    int32 mPauseCount = 0;
    int32 mHiddenPauseCount = 0;
    float mTimeMagnification = 100.0f;
    // Not part of the saved record, unlike the maximum.
    float mMinTimeMagnification = 0.05f;
    float mMaxTimeMagnification = 2000.0f;
    // Seconds since midnight, from 0 to 86399; starts at noon.
    uint32 mTimeOfDay = 43200;
    uint32 mVisualTime = 43200;
    cJXTimer mIdleStopwatch{cJXTimer::kMicroseconds};
    // Night includes its first hour and excludes its last: from 20:00 until 4:00.
    uint32 mNightBeginsHour = 20;
    uint32 mNightEndsHour = 4;
    bool mbDayNightNotifications = true;
    EVisualTimeMode mVisualTimeMode = kVisualTimeFollows;
};
