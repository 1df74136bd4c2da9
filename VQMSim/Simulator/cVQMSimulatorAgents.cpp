#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Halberd/cIHBFrameWorkPacing.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"
#include "VQMLib/Utility/cVQMDailyReseed.h"
#include "VQMLib/Utility/cVQMLimitTimer.h"
#include "VQMSim/Simulator/cVQMSimulator.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace
{
// Frame rate while paused, when only idle agents run.
constexpr uint32 kPausedFramesPerSecond = 30;
// The least a tick may spend, however long the frame took.
constexpr int64 kMinimumTickBudget = 15;
constexpr uint32 kMinutesPerHour = 60;
constexpr uint32 kHoursPerDay = 24;

// Clears the in-tick flag however the loop is left.
class cInTickScope
{
public:
    explicit cInTickScope(bool& inTick) : mInTick(inTick) { mInTick = true; }
    ~cInTickScope() { mInTick = false; }
    cInTickScope(const cInTickScope&) = delete;
    cInTickScope& operator=(const cInTickScope&) = delete;

private:
    bool& mInTick;
};
} // namespace

bool cVQMSimulator::EnabledFor(uint32 flags) const
{
    return (flags & (mbCityEstablished ? kAgentRunsEstablished : kAgentRunsUnestablished)) != 0;
}

void cVQMSimulator::ResetCursors()
{
    for (tInterval& interval : mIntervals)
        interval.cursor = interval.agents.end();
}

bool cVQMSimulator::AddAgent(cIHBMessageTarget2* target, int interval, const cIHBString& name, uint32 flags)
{
    if (!target || !IsValidInterval(interval))
        return true;
    tInterval& agents = mIntervals[size_t(interval)];
    if (FindAgent(agents, target) != agents.agents.end())
        return true;
    tAgent agent{target, EnabledFor(flags), cJXString(name), flags};
    agents.agents.try_emplace(tAgentKey{agent.name.ToChar(), mnAgentsAdded++}, std::move(agent));
    return true;
}

cVQMSimulator::tAgents::iterator cVQMSimulator::FindAgent(tInterval& interval,
                                                          const cIHBMessageTarget2* target)
{
    return std::find_if(interval.agents.begin(), interval.agents.end(),
                        [target](const auto& entry) { return entry.second.target == target; });
}

bool cVQMSimulator::RemoveAgent(cIHBMessageTarget2* target, int interval)
{
    if (!IsValidInterval(interval))
        return false;
    tInterval& agents = mIntervals[size_t(interval)];
    const auto found = FindAgent(agents, target);
    if (found == agents.agents.end())
        return false;
    if (agents.cursor == found)
        ++agents.cursor;
    agents.agents.erase(found);
    return true;
}

bool cVQMSimulator::RemoveAgent(cIHBMessageTarget2* target)
{
    bool removed = false;
    for (int interval = 0; interval < kIntervalCount; ++interval)
        removed |= RemoveAgent(target, interval);
    return removed;
}

bool cVQMSimulator::RemoveAllAgents()
{
    for (int interval = 0; interval < kIntervalCount; ++interval)
        RemoveAllAgents(interval);
    return true;
}

bool cVQMSimulator::RemoveAllAgents(int interval)
{
    if (!IsValidInterval(interval))
        return true;
    tInterval& agents = mIntervals[size_t(interval)];
    // Emptied through a local, so an agent released here that calls back
    // finds the interval already empty.
    tAgents removed;
    removed.swap(agents.agents);
    agents.cursor = agents.agents.end();
    return true;
}

void cVQMSimulator::EnumerateAgentsByName(std::vector<cJXString>& names)
{
    names.clear();
    for (const tInterval& interval : mIntervals)
        for (const auto& entry : interval.agents)
        {
            const cJXString& name = entry.second.name;
            if (std::none_of(names.begin(), names.end(),
                             [&](const cJXString& known) { return known.IsEqual(name, true); }))
                names.push_back(name);
        }
}

bool cVQMSimulator::GetAgentEnabled(const cIHBString& name)
{
    for (const tInterval& interval : mIntervals)
        for (const auto& [target, agent] : interval.agents)
            if (agent.enabled && agent.name.IsEqual(name, false))
                return true;
    return false;
}

void cVQMSimulator::SetAgentEnabled(const cIHBString& name, bool enabled)
{
    for (tInterval& interval : mIntervals)
        for (auto& [target, agent] : interval.agents)
            if (agent.name.IsEqual(name, false))
                agent.enabled = enabled;
}

void cVQMSimulator::SetCityEstablished(bool established)
{
    if (established == mbCityEstablished)
        return;
    mbCityEstablished = established;
    for (tInterval& interval : mIntervals)
        for (auto& [target, agent] : interval.agents)
            agent.enabled = EnabledFor(agent.flags);
}

bool cVQMSimulator::WorkBudgetSpent() const
{
    return mWorkTimer.GetElapsedTime() >= mTickBudget;
}

bool cVQMSimulator::OnTick(uint32)
{
    mCalibrator.Tick();
    cVQMLimitTimer::SetMillisecondsPerCycle(mCalibrator.GetMillisecondsPerCycle());
    // What the last tick handed back to the main loop's rest was still its
    // own time, not the frame's.
    const uint32 sinceLastTick = mFrameTimer.GetElapsedTime();
    const uint32 frameTime = sinceLastTick - std::min(sinceLastTick, mGivenBack);
    mGivenBack = 0;
    mFrameTimer.Restart();
    const uint32 framesPerSecond = IsPaused() || IsHiddenPaused() ? kPausedFramesPerSecond : mFramesPerSecond;
    mTickBudget = uint32(std::max(kMinimumTickBudget, int64(1000 / framesPerSecond) - int64(frameTime)));
    // An agent that pumps messages may bring a nested tick: it only paces.
    if (mbInitialized && !mbInTick)
        RunSimulationLoop();
    mFrameTimer.Restart();
    return true;
}

void cVQMSimulator::RunSimulationLoop()
{
    const cInTickScope inTick(mbInTick);
    mWorkTimer.Restart();
    do
    {
        if (IsHiddenPaused())
            return;
        if (IsPaused())
        {
            SimulateIdleTime();
            // Idle agents have had their turn this tick.
            break;
        }
        const bool opening = !mIntervals[kIntervalSimulationBegin].agents.empty();
        SimulateTimePassage();
        const bool servedAgents = SimulateAgents();
        // The round that opens a saved city is no time of its own: the city
        // had its idle turns for the day before it was saved.
        if (!IsHiddenPaused() && !(opening && mbOpenedFromRecord))
            SimulateIdleTime();
        if (!servedAgents)
            break;
    } while (!WorkBudgetSpent());
    GiveBackRestOfBudget();
}

// A round with no agent to serve leaves the rest of the budget to the main
// loop's rest rather than polling the clock until it is spent; the next tick
// comes when the budget would have run out, or when the next day is due if
// that is sooner, so that days keep their length.
void cVQMSimulator::GiveBackRestOfBudget()
{
    const uint32 elapsed = mWorkTimer.GetElapsedTime();
    if (elapsed >= mTickBudget)
        return;
    cJXAutoRefCount<cIHBFrameWorkPacing> pacing;
    cIHBFrameWork* framework = JXGetFramework();
    if (!framework || !framework->QueryInterface(cIHBFrameWorkPacing::kIID, pacing.AsPPVoidParam()))
        return;
    mGivenBack = std::min(mTickBudget - elapsed, MillisecondsUntilNextDay());
    pacing->RestBeforeNextPass(mGivenBack);
}

// Until the pacing allows the next day; no limit while the calendar stands
// still or once the day is already due.
uint32 cVQMSimulator::MillisecondsUntilNextDay() const
{
    const uint32 sinceDayBegan = mPacingTimer.GetElapsedTime();
    if (mPauseCount > 0 || mHiddenPauseCount > 0 || sinceDayBegan >= mMillisecondsPerDay)
        return std::numeric_limits<uint32>::max();
    return mMillisecondsPerDay - sinceDayBegan;
}

void cVQMSimulator::SimulateTimePassage()
{
    for (tInterval& interval : mIntervals)
        interval.began = false;
    // Time stands still until every simulation-begin agent has run.
    if (!mIntervals[kIntervalSimulationBegin].agents.empty() || !mIntervals[kIntervalReserved].agents.empty())
        return;
    const uint32 elapsed = mPacingTimer.GetElapsedTime();
    cHBDate next(mDate);
    ++next;
    const bool beginsWeek = next.WeekDay() == 1;
    const bool beginsMonth = next.DayOfMonth() == 1;
    const bool beginsYear = beginsMonth && next.Month() == 1;

    tInterval& minute = mIntervals[kIntervalMinute];
    tInterval& hour = mIntervals[kIntervalHour];
    if (minute.CycleComplete())
    {
        if (minute.agents.empty())
            minute.counter = kMinutesPerHour;
        else
        {
            minute.began = true;
            ++minute.counter;
        }
    }
    if (minute.counter >= kMinutesPerHour && hour.CycleComplete())
    {
        minute.counter = 0;
        if (hour.agents.empty())
            hour.counter = kHoursPerDay;
        else
        {
            hour.began = true;
            ++hour.counter;
        }
    }
    const bool calendarFree = mIntervals[kIntervalDay].CycleComplete() &&
                              (!beginsWeek || mIntervals[kIntervalWeek].CycleComplete()) &&
                              (!beginsMonth || mIntervals[kIntervalMonth].CycleComplete()) &&
                              (!beginsYear || mIntervals[kIntervalYear].CycleComplete());
    if (hour.counter >= kHoursPerDay && elapsed >= mMillisecondsPerDay && calendarFree)
        AdvanceDay();
}

void cVQMSimulator::AdvanceDay()
{
    mIntervals[kIntervalHour].counter = 0;
    // Restarted now, not by the day's length, so a late day does not
    // shorten the next.
    mPacingTimer.Restart();
    ++mDate;
    const uint32 dayNumber = mDate.DayNumber();
    const uint32 dayOfYear = mDate.DayOfYear();
    // Before any of the day's work draws a number; the cell iterators draw
    // from the C library's generator.
    cVQMDailyReseed::BeginDay(dayNumber);
    std::srand(cVQMDailyReseed::SeedFor(dayNumber, kCLSID));
    auto begin = [&](int interval, uint32 counter)
    {
        mIntervals[size_t(interval)].began = true;
        mIntervals[size_t(interval)].counter = counter;
        Post(kIntervalMessage + uint32(interval), dayNumber, counter);
    };
    begin(kIntervalDay, dayOfYear);
    if (mDate.WeekDay() == 1)
        begin(kIntervalWeek, (dayOfYear - 1) / 7 + 1);
    if (mDate.DayOfMonth() == 1)
        begin(kIntervalMonth, mDate.Month());
    if (mDate.DayOfMonth() == 1 && mDate.Month() == 1)
        begin(kIntervalYear, mDate.Year());
}

bool cVQMSimulator::SendAgentMessage(cIHBMessageTarget2* target, int interval)
{
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
    message->SetType(kIntervalMessage + uint32(interval));
    message->SetData1(mDate.DayNumber());
    message->SetData2(0);
    message->SetData3(mIntervals[size_t(interval)].counter);
    return target->DoMessage(message);
}

void cVQMSimulator::ServeCursor(int interval)
{
    tInterval& agents = mIntervals[size_t(interval)];
    tAgent& agent = agents.cursor->second;
    if (!agent.enabled)
    {
        ++agents.cursor;
        return;
    }
    // Held for the call: the agent may remove itself.
    const cJXAutoRefCount<cIHBMessageTarget2> target = agent.target;
    const bool done = SendAgentMessage(target, interval);
    if (done && !agents.CycleComplete() && agents.cursor->second.target == target)
        ++agents.cursor;
}

void cVQMSimulator::BeginNewInterval(int interval)
{
    tInterval& agents = mIntervals[size_t(interval)];
    if (agents.agents.empty())
        return;
    // Whoever the previous cycle did not reach runs to completion first.
    while (!agents.CycleComplete())
        ServeCursor(interval);
    agents.cursor = agents.agents.begin();
}

bool cVQMSimulator::SimulateAgents()
{
    bool served = false;
    for (int interval = kIntervalMinute; interval <= kIntervalYear; ++interval)
        if (mIntervals[size_t(interval)].began)
        {
            BeginNewInterval(interval);
            served = true;
        }
    int interval = kIntervalSimulationBegin;
    while (interval < kIntervalIdle)
    {
        tInterval& agents = mIntervals[size_t(interval)];
        if (agents.CycleComplete() && (interval != kIntervalSimulationBegin || agents.agents.empty()))
            ++interval;
        else
        {
            if (agents.CycleComplete())
                agents.cursor = agents.agents.begin();
            const cJXAutoRefCount<cIHBMessageTarget2> target = agents.cursor->second.target;
            ServeCursor(interval);
            served = true;
            // Simulation-begin agents are served once, whatever they answer;
            // a disabled one goes too, since time stands still while any is
            // left.
            if (interval == kIntervalSimulationBegin)
                RemoveAgent(target, interval);
        }
        if (WorkBudgetSpent())
            return served;
    }
    return served;
}

void cVQMSimulator::SimulateIdleTime()
{
    tInterval& idle = mIntervals[kIntervalIdle];
    if (IsHiddenPaused() || idle.agents.empty())
        return;
    if (idle.CycleComplete())
        idle.cursor = idle.agents.begin();
    const uint32 allowanceCap = mTickBudget / 3;
    for (uint32 elapsed = mWorkTimer.GetElapsedTime(); elapsed < mTickBudget;
         elapsed = mWorkTimer.GetElapsedTime())
    {
        const cJXAutoRefCount<cIHBMessageTarget2> target = idle.cursor->second.target;
        const bool enabled = idle.cursor->second.enabled;
        ++idle.cursor;
        if (enabled)
        {
            cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
            message->SetType(kIntervalMessage + kIntervalIdle);
            message->SetData1(mDate.DayNumber());
            message->SetData2(IsPaused() ? 1 : 0);
            message->SetData3(std::min(mTickBudget - elapsed, allowanceCap));
            target->DoMessage(message);
        }
        if (idle.CycleComplete())
            return;
    }
}
