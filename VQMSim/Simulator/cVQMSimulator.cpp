/*
 * Keeps the game clock's calendar, speed and three counted pauses, and ties the clock to the
 * framework, message server, command server and cheat codes. Init reads the tuning, applies a
 * speed and joins those services behind one hidden pause; the message that the city is initialised
 * lifts that pause, and Shutdown leaves the services and puts date and speed back to their
 * starting state. Pause and speed changes go out through Post, so listeners need not poll.
 * DoMessage is the way in for the city's announcement, the date command and typed cheats.
 */
#include "VQMSim/Simulator/cVQMSimulator.h"

#include "HBFrame/Halberd/HBMessageSubscriptions.h"
#include "HBFrame/Halberd/cIHBCheatCodeManager.h"
#include "HBFrame/Halberd/cIHBCommandParameterSet.h"
#include "HBFrame/Halberd/cIHBCommandServer.h"
#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"
#include "HBFrame/Jaxell/Objects/cJXCmdLine.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQMAutomata/Managers/cIVQMAutomataManager.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/cVQMLimitTimer.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"

#include <algorithm>
#include <cstdlib>

namespace
{
// Indexed by speed, 0 to 2: a 30-day month takes at least 150 seconds at slow, 30 at medium and 3
// at fast.
constexpr std::array<uint32, 3> kDefaultMillisecondsPerDay = {5000, 1000, 100};
// Faster speeds ask for fewer frames, which leaves more time in each for simulation: 1000 / 30 is
// 33 milliseconds at slow, 1000 / 15 is 66 at fast.
constexpr std::array<uint32, 3> kFramesPerSecondBySpeed = {30, 20, 15};
// Paused, slow, medium, fast, and held (emergency pause or driving).
constexpr std::array<float, 5> kDefaultTimeDilation = {0.0f, 1.0f, 1.5f, 2.0f, 1.0f};
constexpr uint32 kStartMonth = 1, kStartDay = 1, kStartYear = 2000;

// The words "GetSimulationDate" answers, by parameter index.
enum eDateWord
{
    kDateYear,
    kDateMonth,
    kDateDayOfMonth,
    kDateDayOfWeek,
    kDateDayOfYear,
    kDateNumber,
};
// The order must match eDateWord, because DoGetSimulationDate passes a word's position here to
// DateValue as the enumerator.
constexpr const char* kDateWords[] = {"year",        "month",       "day of month",
                                      "day of week", "day of year", "number"};

uint32 DateValue(const cIHBDate& date, int word)
{
    switch (word)
    {
    case kDateYear:
        return date.Year();
    case kDateMonth:
        return date.Month();
    case kDateDayOfMonth:
        return date.DayOfMonth();
    case kDateDayOfWeek:
        return date.WeekDay();
    case kDateDayOfYear:
        return date.DayOfYear();
    default:
        return date.DayNumber();
    }
}

// The test switch -UnpacedSim: days pass as fast as their work allows
// instead of at the speed's pace, so that a test that waits for months of a
// city is not held to the clock. A player's game never has it.
bool IsSimUnpaced()
{
    cIHBFrameWork* framework = JXGetFramework();
    const cIHBCmdLine* line = framework ? framework->CommandLine() : nullptr;
    return line && line->GetIndexOfSwitch(cJXString("UnpacedSim"), 0) >= 0;
}

bool DebugFunctionalityEnabled()
{
    return WL::spVQM && WL::spVQM->GetDebugFunctionalityEnabled();
}

// What a typed cheat number may be: a frame rate whose budget is still a
// millisecond, and date words that the calendar can count in 32 bits.
constexpr int64 kMaxCheatFramesPerSecond = 1000;
// Only a coarse bound: a month of 13 passes the clamp, and it is left to the date's Set to refuse
// it.
constexpr int64 kMaxCheatMonthOrDay = 99;
constexpr int64 kMaxCheatYear = 9999;

// A word typed with a cheat as a decimal number clamped into 0 to high;
// text that is no number gives 0.
uint32 CheatNumber(const char* word, int64 high)
{
    // strtoll saturates on overflow, so an overlong number ends at high rather than wrapping. With
    // high at 1000, "5000" gives 1000, "-5" gives 0 and "12abc" gives 12.
    return uint32(std::clamp<int64>(std::strtoll(word, nullptr, 10), 0, high));
}
} // namespace

cVQMSimulator::cVQMSimulator()
    : cJXSystemService(kServiceID, kServicePriority), mMillisecondsPerDayTable(kDefaultMillisecondsPerDay),
      mFramesPerSecondTable(kFramesPerSecondBySpeed), mTimeDilation(kDefaultTimeDilation)
{
    GetSimStartDate(mDate);
    // A default-constructed map iterator belongs to no map, and CycleComplete compares the cursor
    // with its map's end, so the cursors need a real position before an interval is used.
    ResetCursors();
    cVQMLimitTimer::SetMillisecondsPerCycle(mCalibrator.GetMillisecondsPerCycle());
}

cVQMSimulator::~cVQMSimulator() = default;

// The two interfaces added here sit at different offsets in the object, so each needs its own cast
// before it goes into the untyped pointer. Other IDs return the base's answer directly, without
// the AddRef below.
bool cVQMSimulator::QueryInterface(uint32 iid, void** out)
{
    if (iid == cIVQMSimulator::kIID)
        *out = static_cast<cIVQMSimulator*>(this);
    else if (iid == cIHBSerializable::kIID)
        *out = static_cast<cIHBSerializable*>(this);
    else
        return cJXSystemService::QueryInterface(iid, out);
    AddRef();
    return true;
}

// Several bases declare AddRef and Release; both forward to cJXSystemService so that one count
// serves the object whichever interface is held.
uint32 cVQMSimulator::AddRef()
{
    return cJXSystemService::AddRef();
}

uint32 cVQMSimulator::Release()
{
    return cJXSystemService::Release();
}

uint32 cVQMSimulator::GetHBCLSID() const
{
    return kCLSID;
}

// A repeated call changes nothing and still returns true. The hidden pause count is assigned
// directly, so no pause message is posted for it.
bool cVQMSimulator::Init()
{
    if (mbInitialized)
        return true;
    mbInitialized = true;
    // The clock stands still until the city announces it is initialised.
    mHiddenPauseCount = 1;
    cJXSystemService::Init();
    // Must come before the speed is applied below, since DoSetSimSpeed copies its day length out
    // of this table. The unpaced switch follows it because reading the tuning would overwrite the
    // zeros.
    ReadSimulatorTunableValues();
    if (IsSimUnpaced())
        mMillisecondsPerDayTable.fill(0);
    // Set before subscribing: SubscribeToMessages does nothing without this pointer.
    mMessageServer2 = WL::spMS2;
    SubscribeToMessages(true);
    RegisterCommand(true);
    ResetCursors();
    // A speed that is already chosen goes straight to DoSetSimSpeed. SetSimSpeed would see no
    // change and skip it, leaving the day length and frame rate at values that don't come from the
    // tables just read.
    if (mSpeed == kSpeedUnset)
        SetSimSpeed(0);
    else
        DoSetSimSpeed(mSpeed);
    mPacingTimer.Restart();
    mFrameTimer.Restart();
    if (cIHBFrameWork* framework = JXGetFramework())
    {
        framework->AddSystemService(this);
        framework->AddToTick(this);
    }
    RegisterCheatCodes(true);
    return true;
}

bool cVQMSimulator::Shutdown()
{
    if (!mbInitialized)
        return true;
    mbInitialized = false;
    RegisterCheatCodes(false);
    // With the start date and the unset speed restored, a later Init begins at 1 January 2000 and
    // at slow unless something sets them in between.
    GetSimStartDate(mDate);
    mSpeed = kSpeedUnset;
    RemoveAllAgents();
    // Unsubscribing needs the server, so the pointer is dropped only afterwards. From then on Post
    // falls back to the global server.
    SubscribeToMessages(false);
    mMessageServer2 = nullptr;
    RegisterCommand(false);
    if (cIHBFrameWork* framework = JXGetFramework())
    {
        framework->RemoveFromTick(this);
        framework->RemoveSystemService(this);
    }
    cJXSystemService::Shutdown();
    return true;
}

void cVQMSimulator::GetSimStartDate(cIHBDate& date)
{
    GetSimStartDateStatic(date);
}

void cVQMSimulator::GetSimStartDateStatic(cIHBDate& date)
{
    date.Set(kStartMonth, kStartDay, kStartYear);
}

cIHBDate* cVQMSimulator::GetSimDate()
{
    // This is the clock's own date, not a copy: a caller that keeps the pointer sees the date move
    // on, and writing through it changes the calendar.
    return &mDate;
}

void cVQMSimulator::GetSimDate(int* year, int* month, int* dayOfMonth, int* dayOfYear, int* weekDay)
{
    if (year)
        *year = int(mDate.Year());
    if (month)
        *month = int(mDate.Month());
    if (dayOfMonth)
        *dayOfMonth = int(mDate.DayOfMonth());
    if (dayOfYear)
        *dayOfYear = int(mDate.DayOfYear());
    if (weekDay)
        *weekDay = int(mDate.WeekDay());
}

uint32 cVQMSimulator::GetSimDateNumber()
{
    return mDate.DayNumber();
}

// Posts only when the count leaves or reaches 0, with 1 for paused and 0 for running. Two pauses
// and two resumes take the count 0, 1, 2, 1, 0 and post twice, at the first and last step.
void cVQMSimulator::ChangePauseCount(int32& count, int32 change, uint32 message)
{
    // A resume without a pause would leave the count owing a pause.
    if (change < 0 && count <= 0)
        return;
    const int32 before = count;
    count += change;
    if (before == 0)
        Post(message, 1, 0);
    else if (count == 0)
        Post(message, 0, 0);
}

void cVQMSimulator::Pause()
{
    ChangePauseCount(mPauseCount, 1, kMsgPauseChanged);
}

void cVQMSimulator::HiddenPause()
{
    ChangePauseCount(mHiddenPauseCount, 1, kMsgHiddenPauseChanged);
}

// Also counts as one player pause, so IsPaused holds too. Clearing user control then makes Resume
// and SetSimSpeed refuse.
void cVQMSimulator::EmergencyPause()
{
    Pause();
    mbUserControl = false;
    ChangePauseCount(mEmergencyPauseCount, 1, kMsgEmergencyPauseChanged);
}

void cVQMSimulator::Resume()
{
    if (mbUserControl)
        ChangePauseCount(mPauseCount, -1, kMsgPauseChanged);
}

void cVQMSimulator::HiddenResume()
{
    ChangePauseCount(mHiddenPauseCount, -1, kMsgHiddenPauseChanged);
}

void cVQMSimulator::EmergencyResume()
{
    // Without this check an unmatched call would go on to lift a pause the player set.
    if (mEmergencyPauseCount <= 0)
        return;
    // Control has to return first, because Resume does nothing without it and the player pause
    // taken by EmergencyPause would remain.
    mbUserControl = true;
    Resume();
    ChangePauseCount(mEmergencyPauseCount, -1, kMsgEmergencyPauseChanged);
}

bool cVQMSimulator::IsPaused()
{
    return mPauseCount > 0;
}

bool cVQMSimulator::IsHiddenPaused()
{
    return mHiddenPauseCount > 0;
}

bool cVQMSimulator::IsEmergencyPaused()
{
    return mEmergencyPauseCount > 0;
}

bool cVQMSimulator::IsAnyPaused()
{
    return IsPaused() || IsHiddenPaused() || IsEmergencyPaused();
}

int cVQMSimulator::GetSimSpeed()
{
    return mSpeed;
}

// False means only that the player has no control at present. Choosing the current speed again
// returns true but neither restarts the day nor posts a message.
bool cVQMSimulator::SetSimSpeed(int speed)
{
    if (!mbUserControl)
        return false;
    if (speed != mSpeed)
        DoSetSimSpeed(speed);
    return true;
}

void cVQMSimulator::DoSetSimSpeed(int speed)
{
    // Also turns away kSpeedUnset, which is 3 and would index past the three-entry tables.
    if (speed < 0 || speed > 2)
        return;
    // Overwrites a rate typed with the FPS cheat, which therefore lasts until the next speed
    // change.
    mFramesPerSecond = mFramesPerSecondTable[speed];
    mSpeed = speed;
    mMillisecondsPerDay = mMillisecondsPerDayTable[speed];
    // Time already waited belongs to the old pace. Changing from slow to fast 4000 milliseconds
    // into a day would otherwise count as 40 fast days' worth of waiting.
    mPacingTimer.Restart();
    Post(kMsgSpeedChanged, uint64(speed), 0);
}

int32 cVQMSimulator::GetSimTime()
{
    return mSimTime;
}

void cVQMSimulator::SetSimTime(int32 time)
{
    mSimTime = time;
}

void cVQMSimulator::SetMaxMillisecondsPerTick(uint32 milliseconds)
{
    mTickBudget = milliseconds;
}

float cVQMSimulator::GetAnimationTimeDilation()
{
    const bool driving = WL::spVehicleManager && WL::spVehicleManager->IsDrivingMode();
    // Tested before the player's pause, which an emergency pause also raises; the other order
    // would freeze animation at factor 0 instead of using the held entry.
    if (IsEmergencyPaused() || driving)
        return mTimeDilation[4];
    if (IsPaused())
        return mTimeDilation[0];
    if (mSpeed == 2)
        return mTimeDilation[3];
    // An unset speed takes the slow entry as well.
    return mSpeed == 1 ? mTimeDilation[2] : mTimeDilation[1];
}

void cVQMSimulator::ReadSimulatorTunableValues()
{
    // Starts from the defaults each time, so zeros left by an earlier unpaced Init do not survive
    // when the exemplar is absent.
    mMillisecondsPerDayTable = kDefaultMillisecondsPerDay;
    const cJXAutoRefCount<cIKZResExemplar> exemplar =
        VQMLoadExemplar({cIKZResExemplar::kType, kTuningGroup, kTuningInstance});
    if (!exemplar)
        return;
    const cIKZPropertyHolder* properties = exemplar->AsIKZPropertyHolder();
    if (!properties)
        return;
    std::vector<uint32> milliseconds;
    // All or nothing: a list without exactly three entries is ignored, since each speed needs its
    // own day length.
    if (cKZPropertyHelp::GetPropertyValue(properties, kPropMillisecondsPerDay, milliseconds) &&
        milliseconds.size() == mMillisecondsPerDayTable.size())
        std::copy(milliseconds.begin(), milliseconds.end(), mMillisecondsPerDayTable.begin());
    // A shorter table replaces only the entries it has.
    mTimeDilation = kDefaultTimeDilation;
    std::vector<float> dilation;
    if (cKZPropertyHelp::GetPropertyValue(properties, kPropAnimationTimeDilation, dilation))
        std::copy_n(dilation.begin(), std::min(dilation.size(), mTimeDilation.size()), mTimeDilation.begin());
}

void cVQMSimulator::Post(uint32 type, uint64 data1, uint64 data3) const
{
    cIHBMessageServer2* server =
        mMessageServer2 ? static_cast<cIHBMessageServer2*>(mMessageServer2) : WL::spMS2;
    // Without a server the message is dropped, but the pause or speed change that caused it
    // stands.
    if (!server)
        return;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
    message->SetType(type);
    message->SetData1(data1);
    message->SetData2(0);
    message->SetData3(data3);
    server->MessagePost(message, false);
}

void cVQMSimulator::SubscribeToMessages(bool subscribe)
{
    if (mMessageServer2)
        HBSetNotifications(*mMessageServer2, this, {kMsgCityInitialized, kCmdGetSimulationDate}, subscribe);
}

void cVQMSimulator::RegisterCommand(bool add)
{
    cIHBCommandServer* server = WL::spCommandServer;
    if (!server)
        return;
    if (add)
        server->RegisterCommand(kCmdGetSimulationDate, "GetSimulationDate", nullptr);
    else
        server->UnregisterCommand(kCmdGetSimulationDate);
}

void cVQMSimulator::RegisterCheatCodes(bool add)
{
    cIHBCheatCodeManager* cheats = WL::spCCM;
    if (!cheats)
        return;
    if (add)
    {
        // Remembered so that removal undoes exactly what was registered, even if the debug setting
        // changes in between.
        mbSimDateCheatRegistered = DebugFunctionalityEnabled();
        cheats->RegisterCheatCode(kCheatFPS, cJXString("FPS"));
        cheats->AddNotification2(this, kCheatFPS);
        if (mbSimDateCheatRegistered)
        {
            cheats->RegisterCheatCode(kCheatSimDate, cJXString("SimDate"));
            cheats->AddNotification2(this, kCheatSimDate);
        }
        return;
    }
    cheats->RemoveNotification2(this, kCheatFPS);
    cheats->UnregisterCheatCode(kCheatFPS);
    if (mbSimDateCheatRegistered)
    {
        cheats->RemoveNotification2(this, kCheatSimDate);
        cheats->UnregisterCheatCode(kCheatSimDate);
        mbSimDateCheatRegistered = false;
    }
}

bool cVQMSimulator::DoMessage(cIHBMessage2* message)
{
    auto* standard = static_cast<cIHBMessage2Standard*>(message);
    switch (message->GetType())
    {
    case kMsgCityInitialized:
        // The announcement is taken once. A second one would lower the hidden pause count again
        // and could lift a pause that someone else holds.
        if (mMessageServer2)
            mMessageServer2->RemoveNotification(this, kMsgCityInitialized);
        HiddenResume();
        break;
    case kCmdGetSimulationDate:
        DoGetSimulationDate(static_cast<cIHBCommandParameterSet*>(standard->GetVoid1()),
                            static_cast<cIHBCommandParameterSet*>(standard->GetVoid2()));
        break;
    case cIHBCheatCodeManager::kCheatCodeEnteredMessage:
        DoCheatCode(uint32(standard->GetData1()), static_cast<const cIHBString*>(standard->GetVoid2()));
        break;
    default:
        break;
    }
    return true;
}

// Answers each input word at the same index of the output: "year", "month" gives the year at 0 and
// the month at 1.
void cVQMSimulator::DoGetSimulationDate(cIHBCommandParameterSet* in, cIHBCommandParameterSet* out)
{
    if (!in || !out)
        return;
    for (uint32 index = 0; index < std::size(kDateWords); ++index)
    {
        const auto word =
            std::find_if(std::begin(kDateWords), std::end(kDateWords),
                         [&](const char* text) { return in->CompareParameterString(index, text, false); });
        // The first index that matches no word ends the answer, so words after a gap or an unknown
        // one stay unanswered.
        if (word == std::end(kDateWords))
            return;
        cJXVariant value;
        value.SetValUint32(DateValue(mDate, int(word - std::begin(kDateWords))));
        out->SetParameter(index, value);
    }
}

void cVQMSimulator::DoCheatCode(uint32 cheatID, const cIHBString* typed)
{
    if (!typed || (cheatID != kCheatFPS && cheatID != kCheatSimDate))
        return;
    const cJXCmdLine words(cJXString(*typed).ToChar());
    // Word 0 is the cheat's own name, so "FPS 25" has two words and its number is word 1.
    if (cheatID == kCheatFPS)
    {
        // The budget divides by it: a rate below 1 is no rate.
        if (words.argc() >= 2)
            if (const uint32 framesPerSecond = CheatNumber(words.argv(1), kMaxCheatFramesPerSecond);
                framesPerSecond >= 1)
                mFramesPerSecond = framesPerSecond;
        return;
    }
    // Month and day are required and the year is optional: "SimDate 3 15 2010" sets 15 March 2010,
    // while "SimDate 3 15" keeps the current year.
    if (words.argc() < 3)
        return;
    const uint32 year = words.argc() >= 4 ? CheatNumber(words.argv(3), kMaxCheatYear) : mDate.Year();
    // Built apart from mDate so that a refused date cannot leave the calendar half changed.
    cHBDate date;
    // A date that is no date leaves the calendar where it was.
    if (date.Set(CheatNumber(words.argv(1), kMaxCheatMonthOrDay),
                 CheatNumber(words.argv(2), kMaxCheatMonthOrDay), year) == 0)
        return;
    mDate.Copy(date);
    // Runs a time-passage step at once on the new date instead of waiting for the next tick.
    SimulateTimePassage();
}
