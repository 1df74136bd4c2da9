/*
 * Keeps a game time of day in seconds and moves it forward in OnIdle, where a stopwatch of real
 * microseconds times the magnification gives the step. A second, visual time follows the first or
 * is held at noon or midnight, and day and night are judged from it. Two pause counts decide
 * whether the stopwatch runs, so code that changes either must call UpdateStopwatch. Init hooks
 * the clock to the framework and the cheat codes and Shutdown undoes that, while Write and Read
 * carry the part of the state that a save keeps.
 */
#include "VQM000App/City/cVQM24HourClock.h"

#include "HBFrame/Halberd/cIHBCheatCodeManager.h"
#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCmdLine.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <strings.h>

namespace
{
constexpr uint32 kSecondsPerDay = 86400;
constexpr uint32 kSecondsPerHour = 3600;
constexpr uint32 kSecondsPerMinute = 60;
constexpr uint32 kHoursPerDay = 24;
constexpr uint32 kNoon = 43200;
// One second over a minute, so a step of OnIdle is sure to move the minute on.
constexpr uint32 kMinimumStep = 61;
// Twenty minutes, so a step passes at most one hour boundary and a single hour message is enough.
constexpr uint32 kMaximumStep = 1200;
constexpr int32 kServicePriority = -2000000;
// Read expects three more fields in records of version 0 or 1 than Write puts out.
constexpr uint16 kRecordVersion = 2;

// The simulation clock's tuning exemplar.
constexpr uint32 kTuningGroup = 0xE7E2C2DB;
constexpr uint32 kTuningInstance = 0xE9590E52;
constexpr uint32 kTuningMagnification = 0x897E709F;
constexpr uint32 kTuningNightBegins = 0x09B73421;
constexpr uint32 kTuningNightEnds = 0x09B73422;

// Floor modulo, so that negative values count back from the top.
uint32 Wrap(int64 value, uint32 modulus)
{
    // In C++ the remainder takes the sign of the value: -1 with modulus 24 leaves -1, which is
    // lifted to 23, while 25 gives 1.
    const int64 rest = value % int64(modulus);
    return uint32(rest < 0 ? rest + modulus : rest);
}

// The integer a typed word spells, held to 32 bits; 0 when it spells none.
int32 IntegerWord(const char* word)
{
    // strtoll stops at the ends of 64 bits, so a word with too many digits still ends at the
    // 32-bit limit of its sign: 3000000000 gives 2147483647.
    const long long value = std::strtoll(word, nullptr, 10);
    if (value > INT32_MAX)
        return INT32_MAX;
    return value < INT32_MIN ? INT32_MIN : int32(value);
}

struct ClockCheatCode
{
    uint32 id;
    const char* text;
};

// RegisterCheatCodes walks this table both to add and to remove; a new code needs a row here and a
// case in DoCheatCode.
constexpr ClockCheatCode kClockCheatCodes[] = {
    {cVQM24HourClock::kCheatWhatTimeIzIt, "WhatTimeIzIt"},
    {cVQM24HourClock::kCheatStopwatch, "Stopwatch"},
};
} // namespace

cVQM24HourClock::cVQM24HourClock() : cJXSystemService(kServiceID, kServicePriority) {}

cVQM24HourClock::~cVQM24HourClock() = default;

bool cVQM24HourClock::QueryInterface(uint32 iid, void** out)
{
    // The base unknown is answered with the clock interface, so that asking for it gives the same
    // address whichever of the four bases was asked.
    switch (iid)
    {
    case cIHBUnknown::kIID:
    case cIVQM24HourClock::kIID:
        *out = static_cast<cIVQM24HourClock*>(this);
        break;
    case cIHBMessageTarget2::kIID:
        *out = static_cast<cIHBMessageTarget2*>(this);
        break;
    case cIHBSerializable::kIID:
        *out = static_cast<cIHBSerializable*>(this);
        break;
    default:
        return cJXSystemService::QueryInterface(iid, out);
    }
    // The pointer handed out carries a reference that the caller must release.
    AddRef();
    return true;
}

uint32 cVQM24HourClock::AddRef()
{
    return cJXSystemService::AddRef();
}

uint32 cVQM24HourClock::Release()
{
    // Shutdown has to run before the base drops what may be the last reference, because it takes
    // the clock off the framework's idle list and the cheat code manager.
    if (RefCount() <= 1)
        Shutdown();
    return cJXSystemService::Release();
}

bool cVQM24HourClock::Init()
{
    if (mbInitialised)
        return true;
    cJXSystemService::Init();
    if (cIHBFrameWork* framework = JXGetFramework())
    {
        framework->AddSystemService(this);
        framework->AddToOnIdle(this);
    }
    RegisterCheatCodes(true);
    // Starts the stopwatch, unless a pause count taken from a record before Init holds it.
    UpdateStopwatch();
    ReadTuning();
    mbInitialised = true;
    return true;
}

bool cVQM24HourClock::Shutdown()
{
    // Release calls this too, so a clock already shut down must pass through without unhooking
    // twice.
    if (!mbInitialised)
        return true;
    mIdleStopwatch.Reset();
    mTimeOfDay = 0;
    RegisterCheatCodes(false);
    if (cIHBFrameWork* framework = JXGetFramework())
    {
        framework->RemoveFromOnIdle(this);
        framework->RemoveSystemService(this);
    }
    cJXSystemService::Shutdown();
    mbInitialised = false;
    return true;
}

void cVQM24HourClock::RegisterCheatCodes(bool add)
{
    cIHBCheatCodeManager* cheats = WL::spCCM;
    if (!cheats)
        return;
    for (const ClockCheatCode& cheat : kClockCheatCodes)
    {
        // A code is registered before the clock asks to hear of it, and removal runs in the
        // opposite order.
        if (add)
        {
            cheats->RegisterCheatCode(cheat.id, cJXString(cheat.text));
            cheats->AddNotification2(this, cheat.id);
        }
        else
        {
            cheats->RemoveNotification2(this, cheat.id);
            cheats->UnregisterCheatCode(cheat.id);
        }
    }
}

// Without the exemplar or its property holder the clock keeps the values it has. What is found
// goes through the setters, which clamp the magnification and wrap the hours.
void cVQM24HourClock::ReadTuning()
{
    cJXAutoRefCount<cIKZResExemplar> exemplar =
        VQMLoadExemplar({cIKZResExemplar::kType, kTuningGroup, kTuningInstance});
    if (!exemplar)
        return;
    const cIKZPropertyHolder* tuning = exemplar->AsIKZPropertyHolder();
    if (!tuning)
        return;
    float magnification = mTimeMagnification;
    if (cKZPropertyHelp::GetPropertyValue(tuning, kTuningMagnification, magnification))
        SetTimeMagnification(magnification);
    uint32 nightBegins = mNightBeginsHour;
    uint32 nightEnds = mNightEndsHour;
    cKZPropertyHelp::GetPropertyValue(tuning, kTuningNightBegins, nightBegins);
    cKZPropertyHelp::GetPropertyValue(tuning, kTuningNightEnds, nightEnds);
    SetEventHours(nightBegins, nightEnds);
}

void cVQM24HourClock::SetEventHours(uint32 nightBegins, uint32 nightEnds)
{
    // Hours past a day would throw the night test off.
    mNightBeginsHour = nightBegins % kHoursPerDay;
    // An hour of 24 becomes 0, midnight.
    mNightEndsHour = nightEnds % kHoursPerDay;
}

void cVQM24HourClock::SetVisualTimeMode(EVisualTimeMode mode)
{
    if (mode == mVisualTimeMode)
        return;
    // The jump goes through ChangeVisualTime, so listeners hear of a new visual hour at once.
    // Afterwards OnIdle moves the visual time only in the following mode.
    mVisualTimeMode = mode;
    if (mode == kVisualTimeNoon)
        ChangeVisualTime(kNoon);
    else if (mode == kVisualTimeMidnight)
        ChangeVisualTime(0);
    else
        ChangeVisualTime(mTimeOfDay);
}

VQMPercentage cVQM24HourClock::GetTimePercentage() const
{
    // The quotient stays from 0 to just under 1, since the time of day is kept below 86400; 43200
    // gives 0.5.
    return VQMPercentage(float(mTimeOfDay) / float(kSecondsPerDay));
}

void cVQM24HourClock::SetTimePercentage(VQMPercentage fraction)
{
    // The value is cut to less than a day while still a double, so a huge fraction cannot overflow
    // the cast to int64. A fraction of -0.25 gives -21600, which Wrap turns into 64800, or 18:00.
    const double seconds =
        std::fmod(std::trunc(double(fraction.GetFraction()) * kSecondsPerDay), kSecondsPerDay);
    // An infinite fraction also ends up here, as fmod of infinity is NaN, and leaves the time
    // alone.
    if (std::isnan(seconds))
        return;
    mTimeOfDay = Wrap(int64(seconds), kSecondsPerDay);
}

VQMPercentage cVQM24HourClock::GetVisualTimePercentage() const
{
    return VQMPercentage(float(mVisualTime) / float(kSecondsPerDay));
}

void cVQM24HourClock::SetHour(int32 hour)
{
    // An hour of 25 becomes 1 and -1 becomes 23. Naming the present hour keeps its minutes, while
    // another hour starts at minute 0. The visual time is left for the next step of OnIdle.
    const uint32 newHour = Wrap(hour, kHoursPerDay);
    if (newHour == GetHour())
        return;
    mTimeOfDay = newHour * kSecondsPerHour;
    Post(kHourChangedMessage, newHour, 0);
    Post(kMinuteChangedMessage, newHour, 0);
}

// Posts nothing, unlike SetHour. The seconds fall to 0 and the hour takes no carry: 75 gives
// minute 15 of the same hour.
void cVQM24HourClock::SetMinute(int32 minute)
{
    mTimeOfDay = GetHour() * kSecondsPerHour + Wrap(minute, 60) * kSecondsPerMinute;
}

void cVQM24HourClock::SetSeconds(int32 seconds)
{
    // Hour and minute stay as they are; -1 gives second 59 of the same minute.
    mTimeOfDay = GetHour() * kSecondsPerHour + GetMinute() * kSecondsPerMinute + Wrap(seconds, 60);
}

// Event 0 is the start of night and 1 its end. Any other event answers 0, which cannot be told
// from midnight.
uint32 cVQM24HourClock::GetEventHour(int32 event) const
{
    if (event == 0)
        return mNightBeginsHour;
    return event == 1 ? mNightEndsHour : 0;
}

bool cVQM24HourClock::GetTimeMagnification(float& magnification) const
{
    magnification = mTimeMagnification;
    return true;
}

bool cVQM24HourClock::SetTimeMagnification(float magnification)
{
    // Written so that NaN falls to the minimum.
    if (!(magnification >= mMinTimeMagnification))
        magnification = mMinTimeMagnification;
    if (magnification > mMaxTimeMagnification)
        magnification = mMaxTimeMagnification;
    mTimeMagnification = magnification;
    return true;
}

void cVQM24HourClock::GetTimeMagnificationMinMax(float& minimum, float& maximum) const
{
    minimum = mMinTimeMagnification;
    maximum = mMaxTimeMagnification;
}

void cVQM24HourClock::SetTimeMagnificationMinMax(float minimum, float maximum)
{
    mMinTimeMagnification = minimum;
    // A maximum below the minimum, or NaN, becomes the minimum, so the limits do not cross. The
    // present magnification is not clamped again until SetTimeMagnification is called.
    mMaxTimeMagnification = maximum > minimum ? maximum : minimum;
}

bool cVQM24HourClock::Pause(bool pause)
{
    return ChangePauseCount(mPauseCount, pause, kPauseMessage);
}

bool cVQM24HourClock::HiddenPause(bool pause)
{
    return ChangePauseCount(mHiddenPauseCount, pause, kHiddenPauseMessage);
}

bool cVQM24HourClock::ChangePauseCount(int32& count, bool pause, uint32 message)
{
    // A resume without a matching pause is ignored, which keeps the count from going below 0 and
    // swallowing a later pause.
    if (!pause && count <= 0)
        return true;
    count += pause ? 1 : -1;
    // Only the steps from 0 to 1 and from 1 to 0 count as a change: after two pauses the first
    // resume is silent and the second posts. The message speaks for this count alone, as the other
    // one may still hold the clock.
    if (count == (pause ? 1 : 0))
    {
        UpdateStopwatch();
        Post(message, pause ? 1 : 0, 0);
    }
    return true;
}

void cVQM24HourClock::UpdateStopwatch()
{
    // A stopwatch already in the right state is left alone, so this may be called after any change
    // of the counts.
    const bool run = mPauseCount <= 0 && mHiddenPauseCount <= 0;
    if (run && !mIdleStopwatch.IsTimerRunning())
        mIdleStopwatch.Start();
    else if (!run && mIdleStopwatch.IsTimerRunning())
        mIdleStopwatch.Stop();
}

bool cVQM24HourClock::IsNightHour(uint32 hour) const
{
    // Hour and end of night are both measured from the start of night, so a night across midnight
    // needs no special case. With 20 and 4 the night lasts 8 hours: hour 23 lies 3 in and is
    // night, hour 4 lies 8 in and is day. Equal hours give a length of 0 and no night.
    return (hour + kHoursPerDay - mNightBeginsHour) % kHoursPerDay <
           (kHoursPerDay - mNightBeginsHour + mNightEndsHour) % kHoursPerDay;
}

void cVQM24HourClock::EnableDayNightTransitionNotifications(bool enable)
{
    if (enable == mbDayNightNotifications)
        return;
    mbDayNightNotifications = enable;
    // Switching on reports the present state at once, so a listener need not wait for the next
    // change; 0 stands for night and 1 for day.
    if (enable)
        Post(kDayNightMessage, IsNight() ? 0 : 1, 0);
}

bool cVQM24HourClock::OnIdle(uint32)
{
    if (mPauseCount > 0 || mHiddenPauseCount > 0)
        return true;
    unsigned long long microseconds = 0;
    mIdleStopwatch.GetElapsedTime(microseconds);
    // Real time keeps accumulating until it makes a whole step.
    const double gameSeconds = double(microseconds) * double(mTimeMagnification) / 1000000.0;
    // The negated test stops NaN as well. At a magnification of 100 a step falls due after 0.61
    // real seconds.
    if (!(gameSeconds >= kMinimumStep))
        return true;
    // The cap is tested before the cast, because a double too large for uint32 has no defined
    // conversion. At a magnification of 2000 one real second would be 2000 game seconds and counts
    // as 1200; the rest is dropped.
    const uint32 step = gameSeconds >= kMaximumStep ? kMaximumStep : uint32(gameSeconds);
    const uint32 oldHour = GetHour();
    const uint32 oldMinute = GetMinute();
    // Wraps past midnight: 86000 plus 600 gives 200.
    mTimeOfDay = (mTimeOfDay + step) % kSecondsPerDay;
    if (GetHour() != oldHour)
    {
        Post(kHourChangedMessage, GetHour(), 0);
        // A new hour is reported as minute 0, even if the step ended some minutes into it.
        Post(kMinuteChangedMessage, GetHour(), 0);
    }
    else if (GetMinute() / 5 != oldMinute / 5)
        Post(kMinuteChangedMessage, GetHour(), GetMinute());
    if (mVisualTimeMode == kVisualTimeFollows)
        ChangeVisualTime(mTimeOfDay);
    // Restarting only after a step lets short idle calls add up. The fraction of a second left
    // over from the step is lost here.
    mIdleStopwatch.Restart();
    return true;
}

void cVQM24HourClock::ChangeVisualTime(uint32 seconds)
{
    if (seconds == mVisualTime)
        return;
    // The old hour and minute must be taken before mVisualTime changes, since the getters work
    // from it.
    const uint32 oldHour = GetVisualHour();
    const uint32 oldMinute = GetVisualMinute();
    mVisualTime = seconds;
    const uint32 hour = GetVisualHour();
    if (hour == oldHour)
    {
        // Minutes are compared in blocks of five: 12:04 to 12:05 posts, 12:05 to 12:09 does not.
        if (GetVisualMinute() / 5 != oldMinute / 5)
            Post(kVisualMinuteChangedMessage, hour, GetVisualMinute());
        return;
    }
    Post(kVisualHourChangedMessage, hour, 0);
    Post(kVisualMinuteChangedMessage, hour, 0);
    // Night begins and ends on full hours, so it is tested only when the hour has changed. With
    // night from 20, going from 19 to 20 posts 0.
    const bool night = IsNightHour(hour);
    if (mbDayNightNotifications && night != IsNightHour(oldHour))
        Post(kDayNightMessage, night ? 0 : 1, 0);
}

void cVQM24HourClock::Post(uint32 type, uint32 data2, uint32 data3)
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    // A void pointer keeps no type, so the clock is first turned into the interface pointer; a
    // receiver of Void1 must cast it back to cIVQM24HourClock.
    cIVQM24HourClock* clock = this;
    message->SetType(type);
    message->SetVoid1(clock);
    message->SetData2(data2);
    message->SetData3(data3);
    message->SetIHBUnknown(clock);
    server->MessagePost(message, false);
}

bool cVQM24HourClock::DoMessage(cIHBMessage2* message)
{
    if (message->GetType() != cIHBCheatCodeManager::kCheatCodeEnteredMessage)
        return false;
    // The cast and the field layout used here hold only for the message type tested above.
    auto* standard = static_cast<cIHBMessage2Standard*>(message);
    DoCheatCode(uint32(standard->GetData1()), static_cast<const cIHBString*>(standard->GetVoid2()));
    return true;
}

void cVQM24HourClock::DoCheatCode(uint32 cheatID, const cIHBString* typed)
{
    if (!typed)
        return;
    const cJXCmdLine words(cJXString(*typed).ToChar());
    if (words.argc() < 2)
        return;
    if (cheatID == kCheatWhatTimeIzIt)
    {
        // A word without a number counts as 0 and so asks for midnight.
        SetHour(IntegerWord(words.argv(1)));
        return;
    }
    if (cheatID != kCheatStopwatch)
        return;
    const char* action = words.argv(1);
    // These go through the same count as other callers of Pause, so one typed resume undoes only
    // one pause.
    if (strcasecmp(action, "pause") == 0)
        Pause(true);
    else if (strcasecmp(action, "resume") == 0)
        Pause(false);
    else if (strcasecmp(action, "magnify") == 0 && words.argc() >= 3)
        SetTimeMagnification(float(IntegerWord(words.argv(2))));
}

// The order and widths of the fields must match Read. The hidden pause count, the minimum
// magnification and the visual time are not saved.
bool cVQM24HourClock::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kRecordVersion);
    stream.SetSint32(mPauseCount);
    stream.SetFloat32(mTimeMagnification);
    stream.SetFloat32(mMaxTimeMagnification);
    stream.SetUint32(mTimeOfDay);
    stream.SetUint32(mNightBeginsHour);
    stream.SetUint32(mNightEndsHour);
    return !stream.GetError();
}

bool cVQM24HourClock::Read(cIHBIStream& stream)
{
    // Everything is read before anything is applied, so a damaged record
    // leaves the clock as it was.
    uint16 version = 0;
    int32 pauseCount = 0;
    float magnification = 0.0f;
    float maxMagnification = 0.0f;
    uint32 timeOfDay = 0;
    uint32 nightBegins = 0;
    uint32 nightEnds = 0;
    stream.GetUint16(version);
    stream.GetSint32(pauseCount);
    stream.GetFloat32(magnification);
    stream.GetFloat32(maxMagnification);
    stream.GetUint32(timeOfDay);
    // These fields are read only to move the stream on to the night hours behind them.
    if (version <= 1)
    {
        // The stopwatch that older records carry: units, elapsed, running.
        uint8 units = 0;
        uint64 elapsed = 0;
        uint8 running = 0;
        stream.GetUint8(units);
        stream.GetUint64(elapsed);
        stream.GetUint8(running);
    }
    stream.GetUint32(nightBegins);
    stream.GetUint32(nightEnds);
    if (stream.GetError())
        return false;
    // A negative count is taken as not paused.
    mPauseCount = pauseCount > 0 ? pauseCount : 0;
    // The stored maximum has to be in place first, or the stored magnification would be clamped to
    // the old one.
    SetTimeMagnificationMinMax(mMinTimeMagnification, maxMagnification);
    SetTimeMagnification(magnification);
    mTimeOfDay = timeOfDay % kSecondsPerDay;
    SetEventHours(nightBegins, nightEnds);
    // Before Init the stopwatch stays untouched, as Init sets it from the counts itself.
    if (mbInitialised)
        UpdateStopwatch();
    return true;
}
