/*
 * Drives the advisors from messages. A city that is ready, or becomes established, posts the first
 * tick; on_tick then steps the advisors when a step is due and posts the next tick, so the chain
 * lives only as long as each tick renews it. Cheats and advice links enter here too: cheats are
 * turned into messages or a script reload, and links run either on their advice or as a Lua chunk.
 */
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/cJXCmdLine.h"
#include "HBFrame/Jaxell/Text/JXNumber.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Time/cHBDate.h"
#include "KZLua/cIKZLua.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQMAdvisors/Advice/cIVQMAdvice.h"
#include "VQMAdvisors/System/cVQMAdvisorSystem.h"
#include "VQMAdvisors/UI/cVQMAdvisorUIImageWinProc.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

#include <cstdio>
#include <cstring>

namespace
{
// Characters of the two hexadecimal numbers that lead an advice link.
constexpr size_t kLinkNumbersLength = 16;
constexpr size_t kLinkAdvisorLength = 8;
constexpr int kMonthlyStepDay = 28;
} // namespace

void cVQMAdvisorSystem::post_message(uint32 type, cIHBUnknown* object, uint32 data)
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(type);
    message->SetData1(data);
    if (object)
        message->SetIHBUnknown(object);
    server->MessagePost(message, false);
}

// The tick is posted, not called: on_tick ends most of its paths here, so a direct call would
// recurse without end.
void cVQMAdvisorSystem::tick_self()
{
    post_message(kMsgTick, nullptr, 0);
}

bool cVQMAdvisorSystem::DoMessage(cIHBMessage2* message)
{
    cJXAutoRefCount<cIHBMessage2Standard> standard;
    // A message without the standard interface is dropped, since the handlers read their data
    // through it.
    if (!message || !message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam()))
        return true;
    switch (message->GetType())
    {
    case kMsgTick:
        on_tick();
        break;
    case kMsgPostCityInit:
        on_post_city_init(standard);
        break;
    case kMsgCityEstablished:
        on_city_established();
        break;
    case kMsgCheatEntered:
        on_cheat(standard);
        break;
    default:
        break;
    }
    return true;
}

bool cVQMAdvisorSystem::DoMessage(cHBMessage&)
{
    return true;
}

void cVQMAdvisorSystem::on_tick()
{
    // Without an interpreter no advisor can run: the chain stops, as it
    // does for a city not yet established.
    const cIVQMCity* city = WL::spCity;
    // A missing city does not stop the chain, only one that exists and is not established.
    // on_city_established posts a new tick later.
    if (!mpLua || (city && !city->GetEstablished()))
        return;
    cIVQMSimulator* simulator = WL::spSimulator;
    cIHBDate* today = simulator ? simulator->GetSimDate() : nullptr;
    if (!today)
    {
        // With no simulator or date yet there is nothing to step, but the chain must be kept alive
        // until there is.
        tick_self();
        return;
    }
    const int32 day = int32(today->DayNumber());
    // With 100 as the last day, a tick on day 101 records 101, publishes the date and steps the
    // advisors. Further ticks on 101 only post the next one while the game runs; while it is
    // paused they step again once the timer allows it.
    if (day > mLastProcessedDay)
    {
        mLastProcessedDay = day;
        if (cJXDate(*today).DayOfMonth() == kMonthlyStepDay)
        {
            if (mpLua)
            {
                mpLua->GetGCCount();
                mpLua->GetGCThreshold();
                mpLua->SetGCThreshold(0);
            }
            // Runs before publish_date, so the date globals are not yet those of this day during
            // the monthly step.
            simulate_all_advisors(1);
        }
        publish_date(uint32(day));
    }
    else if (!simulator->IsAnyPaused() || mTimer.GetElapsedTime() < kPausedStepMilliseconds)
    {
        tick_self();
        return;
    }
    simulate_all_advisors(0);
    // Restarted after the step, so the paused wait counts from the end of the last step and not
    // from its start.
    mTimer.Restart();
    tick_self();
}

// Day number 0 stands for a default date, while g_date still receives the 0 itself.
void cVQMAdvisorSystem::publish_date(uint32 dayNumber)
{
    const cJXDate date(dayNumber == 0 ? cJXDate() : [dayNumber] {
        cJXDate set;
        set.Set(dayNumber);
        return set;
    }());
    cHBDate start;
    if (cIVQMSimulator* simulator = WL::spSimulator)
        simulator->GetSimStartDate(start);
    SetGlobalValue("g_year", double(date.Year()));
    SetGlobalValue("g_month", double(date.Month()));
    SetGlobalValue("g_day", double(date.DayOfMonth()));
    SetGlobalValue("g_date", double(dayNumber));
    // Both years are widened before subtracting, so a date in the year before the start gives -1
    // and does not wrap. A game begun in 2000 gives 3 in 2003.
    SetGlobalValue("g_year_count", double(int64(date.Year()) - int64(start.Year())));
}

void cVQMAdvisorSystem::simulate_all_advisors(int32 interval)
{
    // An advisor's step may add or remove advisors: walk a copy.
    const tAdvisors advisors = mAdvisors;
    for (const auto& [id, advisor] : advisors)
        if (advisor)
            advisor->Simulate(interval);
}

void cVQMAdvisorSystem::on_post_city_init(cIHBMessage2Standard* message)
{
    const cIVQMCity* city = static_cast<const cIVQMCity*>(message->GetVoid1());
    if (!city)
        city = WL::spCity;
    if (city && city->GetEstablished())
    {
        // The tick is only posted here; a city with no processed day gets its first step with
        // interval 1 directly below.
        tick_self();
        if (mLastProcessedDay <= 0)
            simulate_all_advisors(1);
    }
    mbLoadedFromSave = false;
}

void cVQMAdvisorSystem::on_city_established()
{
    PushEvent(int32(kEventCityEstablished), nullptr);
    tick_self();
    if (mLastProcessedDay <= 0)
        simulate_all_advisors(1);
}

void cVQMAdvisorSystem::on_cheat(cIHBMessage2Standard* message)
{
    const uint32 cheat = uint32(message->GetData1());
    if (cheat == kCheatLlama)
        cVQMAdvisorUIImageWinProc::mbLlamaCheatActive = !cVQMAdvisorUIImageWinProc::mbLlamaCheatActive;
    else if (cheat == kCheatAdvisors)
    {
        if (const cIHBString* text = static_cast<const cIHBString*>(message->GetVoid2()))
            do_advisor_cheat(*text);
    }
}

// The switches are tried in order and the first one present decides, so a command with several
// acts on one. The values of "trigger" and "print" are read as hexadecimal: "1F" is sent as 31.
void cVQMAdvisorSystem::do_advisor_cheat(const cIHBString& text)
{
    const cJXCmdLine command(text.ToChar());
    cJXString value;
    if (command.IsSwitchPresent(cJXString("guids"), value, true))
    {
        if (std::strcmp(value.ToChar(), "on") == 0 || std::strcmp(value.ToChar(), "off") == 0)
            post_message(kMsgShowGUIDs, nullptr, std::strcmp(value.ToChar(), "on") == 0 ? 1 : 0);
    }
    else if (command.IsSwitchPresent(cJXString("trigger"), value, true))
        post_message(kMsgForce, nullptr, JXAtoUint32HexA(value.ToChar()));
    else if (command.IsSwitchPresent(cJXString("print"), value, true))
        post_message(kMsgPrint, nullptr, JXAtoUint32HexA(value.ToChar()));
    else if (command.IsSwitchPresent(cJXString("refresh")))
        post_message(kMsgRefresh, nullptr, 0);
    else if (command.IsSwitchPresent(cJXString("reload")))
    {
        reload_data();
        update_advisors();
    }
}

void cVQMAdvisorSystem::run_link_chunk(const char* chunk)
{
    if (!mpLua)
        return;
    // The null entry hides any advice already on the stack, so the chunk runs for no advice. It
    // must be popped again below to uncover the earlier one.
    PushContextAdvice(nullptr);
    const int top = mpLua->GetTop();
    mpLua->DoBuffer(chunk, std::strlen(chunk), chunk);
    // Drops whatever the chunk left on the Lua stack, which callers expect to find unchanged.
    mpLua->SetTop(top);
    PopContextAdvice();
}

// "0000000500000007abc" hands "abc" to advice 7 of advisor 5, while "0000001D00000000f()" runs
// "f()" as Lua. Both numbers must be written with all eight digits, because the text after them is
// found by position. The result is false only when the two numbers cannot be read; a failing
// script does not change it.
bool cVQMAdvisorSystem::DoLink(const cIHBString& text)
{
    cJXString link(text);
    link.Trim();
    unsigned int advisorID = 0, sessionID = 0;
    if (std::sscanf(link.ToChar(), "%08x%08x", &advisorID, &sessionID) != 2)
        return false;
    const char* body = link.ToChar();
    const size_t length = link.Strlen();
    if (int32(advisorID) == kScriptLinkAdvisor)
    {
        run_link_chunk(length > kLinkNumbersLength ? body + kLinkNumbersLength : "");
        return true;
    }
    // A zero in either number names nothing, so no lookup is made for it.
    cIVQMAdvisor* advisor = advisorID != 0 ? GetAdvisor(int32(advisorID)) : nullptr;
    cIVQMAdvice* advice =
        advisor && sessionID != 0 ? advisor->GetAdviceBySessionID(int32(sessionID)) : nullptr;
    if (advice)
    {
        const cJXString rest(length > kLinkNumbersLength ? body + kLinkNumbersLength : "");
        advice->DoLink(rest);
        return true;
    }
    run_link_chunk(length > kLinkAdvisorLength ? body + kLinkAdvisorLength : "");
    return true;
}
