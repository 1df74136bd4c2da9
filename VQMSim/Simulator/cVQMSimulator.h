#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXSystemService.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Time/cHBDate.h"
#include "VQMLib/Utility/cVQMLimitTimerCalibrator.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

#include <array>
#include <map>
#include <string>

class cIHBCommandParameterSet;
class cIHBMessageServer2;

// The game clock of an open city and the scheduler of its simulators. Every
// agent belongs to one interval and gets that interval's message by a direct
// call, spread over frames within a per-frame budget; new days, weeks,
// months and years are also posted on message server 2. Main thread only.
class cVQMSimulator : public cIVQMSimulator,
                      public cIHBSerializable,
                      public cJXSystemService,
                      public cIHBMessageTarget2
{
public:
    static constexpr uint32 kCLSID = 0x2990C1E5;
    static constexpr uint32 kServiceID = 0x46956659;
    static constexpr int32 kServicePriority = -2000000;

    // Intervals; an interval's message is kIntervalMessage plus its number.
    enum eInterval : int
    {
        kIntervalSimulationBegin = 0,
        kIntervalReserved = 1,
        kIntervalMinute = 2,
        kIntervalHour = 3,
        kIntervalDay = 4,
        kIntervalWeek = 5,
        kIntervalMonth = 6,
        kIntervalYear = 7,
        kIntervalIdle = 10,
        kIntervalCount = 11,
    };
    static constexpr uint32 kIntervalMessage = 0x66956810;
    static constexpr uint32 kMsgNewDay = kIntervalMessage + kIntervalDay;
    static constexpr uint32 kMsgNewWeek = kIntervalMessage + kIntervalWeek;
    static constexpr uint32 kMsgNewMonth = kIntervalMessage + kIntervalMonth;
    static constexpr uint32 kMsgNewYear = kIntervalMessage + kIntervalYear;
    static constexpr uint32 kMsgPauseChanged = 0xAA7FB7E0;
    static constexpr uint32 kMsgHiddenPauseChanged = 0x4A7FB7E2;
    static constexpr uint32 kMsgEmergencyPauseChanged = 0x4A7FB807;
    static constexpr uint32 kMsgSpeedChanged = 0x4A7FB7E9;
    static constexpr uint32 kMsgCityInitialized = 0x26D31EC1;
    static constexpr uint32 kCmdGetSimulationDate = 0x8BAC4B43;
    static constexpr uint32 kCheatFPS = 0x0AC07E24;
    static constexpr uint32 kCheatSimDate = 0x8A78BEFF;

    // Agent flags: run before, and once, the city is established.
    static constexpr uint32 kAgentRunsUnestablished = 1;
    static constexpr uint32 kAgentRunsEstablished = 2;

    // The tuning exemplar and its properties.
    static constexpr uint32 kTuningGroup = 0xE7E2C2DB;
    static constexpr uint32 kTuningInstance = 0xE9590E52;
    static constexpr uint32 kPropMillisecondsPerDay = 0x89590E6D;
    static constexpr uint32 kPropAnimationTimeDilation = 0x89590E6E;

    static constexpr uint16 kRecordVersion = 4;

    cVQMSimulator();

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool Init() override;
    bool Shutdown() override;

    void GetSimStartDate(cIHBDate& date) override;
    static void GetSimStartDateStatic(cIHBDate& date);
    cIHBDate* GetSimDate() override;
    void GetSimDate(int* year, int* month, int* dayOfMonth, int* dayOfYear, int* weekDay) override;
    uint32 GetSimDateNumber() override;

    void Pause() override;
    void HiddenPause() override;
    void EmergencyPause() override;
    void Resume() override;
    void HiddenResume() override;
    void EmergencyResume() override;
    bool IsPaused() override;
    bool IsHiddenPaused() override;
    bool IsEmergencyPaused() override;
    bool IsAnyPaused() override;

    bool AddAgent(cIHBMessageTarget2* target, int interval, const cIHBString& name, uint32 flags) override;
    bool RemoveAgent(cIHBMessageTarget2* target, int interval) override;
    bool RemoveAgent(cIHBMessageTarget2* target) override;
    bool RemoveAllAgents() override;
    bool RemoveAllAgents(int interval) override;
    void EnumerateAgentsByName(std::vector<cJXString>& names) override;
    bool GetAgentEnabled(const cIHBString& name) override;
    void SetAgentEnabled(const cIHBString& name, bool enabled) override;

    int GetSimSpeed() override;
    bool SetSimSpeed(int speed) override;
    int32 GetSimTime() override;
    void SetSimTime(int32 time) override;
    void SetMaxMillisecondsPerTick(uint32 milliseconds) override;
    float GetAnimationTimeDilation() override;
    void SetCityEstablished(bool established) override;

    bool DoMessage(cIHBMessage2* message) override;
    bool OnTick(uint32 count) override;
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override;

    // One time-passage step, as each tick runs it before serving agents.
    void SimulateTimePassage();

protected:
    ~cVQMSimulator() override;

private:
    struct tAgent
    {
        cJXAutoRefCount<cIHBMessageTarget2> target;
        bool enabled = false;
        cJXString name;
        uint32 flags = 0;
    };
    // Agents run in order of name, those of one name in the order they were
    // added: a reopened city then serves them as the city that ran on did,
    // where an order by address changed with every opening.
    struct tAgentKey
    {
        std::string name;
        uint64 sequence = 0;
        auto operator<=>(const tAgentKey&) const = default;
    };
    using tAgents = std::map<tAgentKey, tAgent>;
    struct tInterval
    {
        tAgents agents;
        // The next agent of the current cycle; end when the cycle is complete.
        tAgents::iterator cursor;
        uint32 counter = 0;
        bool began = false;

        bool CycleComplete() const { return cursor == agents.end(); }
    };

    static bool IsValidInterval(int interval) { return interval >= 0 && interval < kIntervalCount; }
    static tAgents::iterator FindAgent(tInterval& interval, const cIHBMessageTarget2* target);
    bool EnabledFor(uint32 flags) const;
    void ResetCursors();
    // Serves every enabled agent left over from the previous cycle, then
    // starts the next at the first agent.
    void BeginNewInterval(int interval);
    // Sends the agent at the interval's cursor its message, moving on when
    // it is done or disabled.
    void ServeCursor(int interval);
    // Whether it served an agent or began a new cycle.
    bool SimulateAgents();
    // Serves each idle agent at most once, from where the last pass stopped.
    void SimulateIdleTime();
    void RunSimulationLoop();
    void GiveBackRestOfBudget();
    uint32 MillisecondsUntilNextDay() const;
    // One agent's answer to its interval's message.
    bool SendAgentMessage(cIHBMessageTarget2* target, int interval);
    void AdvanceDay();
    void DoSetSimSpeed(int speed);
    void ApplySpeedValues(int speed);
    bool WorkBudgetSpent() const;
    void ReadSimulatorTunableValues();
    void ChangePauseCount(int32& count, int32 change, uint32 message);
    void Post(uint32 type, uint64 data1, uint64 data3) const;
    void SubscribeToMessages(bool subscribe);
    void RegisterCommand(bool add);
    void RegisterCheatCodes(bool add);
    void DoGetSimulationDate(cIHBCommandParameterSet* in, cIHBCommandParameterSet* out);
    void DoCheatCode(uint32 cheatID, const cIHBString* typed);

    bool mbInitialized = false;
    std::array<tInterval, kIntervalCount> mIntervals;
    cHBDate mDate;
    // No speed chosen yet: starting takes the slowest.
    static constexpr int32 kSpeedUnset = 3;
    int32 mSpeed = kSpeedUnset;
    std::array<uint32, 3> mMillisecondsPerDayTable;
    std::array<uint32, 3> mFramesPerSecondTable;
    uint32 mMillisecondsPerDay = 100;
    uint32 mFramesPerSecond = 15;
    uint32 mTickBudget = 15;
    int32 mPauseCount = 0;
    int32 mHiddenPauseCount = 0;
    int32 mEmergencyPauseCount = 0;
    bool mbUserControl = true;
    bool mbCityEstablished = false;
    // Agents added so far, which orders agents of one name.
    uint64 mnAgentsAdded = 0;
    bool mbInTick = false;
    // The clock came from a saved city rather than a new one.
    bool mbOpenedFromRecord = false;
    int32 mSimTime = 0;
    // Wall-clock stopwatches: since the last day began, between ticks, and
    // within the current tick.
    cJXTimer mPacingTimer;
    cJXTimer mFrameTimer;
    cJXTimer mWorkTimer;
    // Milliseconds of the last tick's budget left to the main loop's rest.
    uint32 mGivenBack = 0;
    std::array<float, 5> mTimeDilation;
    // Keeps the limit timers' cycle coefficients current.
    cVQMLimitTimerCalibrator mCalibrator;
    cJXAutoRefCount<cIHBMessageServer2> mMessageServer2;
    bool mbCheatsRegistered = false;
    bool mbSimDateCheatRegistered = false;
};
