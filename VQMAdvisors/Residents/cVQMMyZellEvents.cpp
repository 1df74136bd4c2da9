/*
 * Applies life events to a resident and runs its daily and monthly upkeep. DoScriptCommand() turns
 * command numbers from the scripts into calls that change mRecord, while simulate_day() and
 * simulate_month() handle job search, commute checks, ageing and timers before or after handing on
 * to the advisor base class. The state kNotInCity gates all three: LeaveCity() sets it, and from
 * then on commands, days and months are ignored.
 */
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "KZLua/cIKZLua.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQMAdvisors/Residents/cVQMMyZell.h"
#include "VQMAdvisors/Residents/cVQMMyZellDispatch.h"
#include "VQMAdvisors/Scripting/cStackPosSaver.h"
#include "VQMAutomata/Controllers/cIVQMAutomataControllerManager.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Residents/cIVQMResidentialSimulator.h"

namespace nsMyZellEvents
{
constexpr uint32 kLeaveCity = 0x0A57DE1F;
constexpr uint32 kFindNewResidence = 0x6A47E79B;
constexpr uint32 kSpawn = 0x6A495F7F;
constexpr uint32 kIncreaseWealth = 0x6A4A5E9E;
constexpr uint32 kQuitJob = 0x6A5E6860;
constexpr uint32 kRetire = 0xAA4934B4;
constexpr uint32 kDie = 0xEA4D269C;
constexpr const char* kDiedGroup = "my_zell_died";
constexpr const char* kGameTable = "game";
constexpr const char* kIdleOffsetFunction = "myzell_get_idle_animation_offset";
constexpr int32 kLastWealth = 3;
} // namespace nsMyZellEvents

void cVQMMyZell::DoScriptCommand(int32 command)
{
    using namespace nsMyZellEvents;
    if (mRecord.state == kNotInCity)
        return;
    // The cast lets numbers with the top bit set, such as 0xAA4934B4, match their labels; as int32
    // they arrive negative.
    switch (uint32(command))
    {
    case kLeaveCity:
        LeaveCity();
        break;
    case kFindNewResidence:
        FindNewResidence();
        break;
    case kSpawn:
        Spawn();
        break;
    case kIncreaseWealth:
        IncreaseWealth();
        break;
    case kQuitJob:
        QuitJob();
        break;
    case kRetire:
        QuitJob();
        // Retirement also stops the daily job search, since count_unemployed_day() passes over
        // retired residents.
        mRecord.retired = true;
        if (mRecord.dispatch)
            mTrackHandle = mRecord.dispatch->GetTrackingHandle();
        break;
    case kDie:
        Die();
        break;
    default:
        break;
    }
}

void cVQMMyZell::Spawn()
{
    mRecord.retired = false;
    // The record is reused for a successor: the home and wealth stay, while the generation goes up
    // from the 1 that MoveIn() gave it and the composed name is dropped.
    ++mRecord.generation;
    mComposedName = nullptr;
    cIVQMResidentialSimulator* residents = WL::spResidentialSim;
    if (residents)
        mRecord.age = residents->GetAverageNewAgeByWealth(mRecord.wealth);
    QuitJob();
    StartGhostEffect();
    send_residents_changed();
}

void cVQMMyZell::IncreaseWealth()
{
    // Only wealth 1 and 2 can rise, to 2 and 3; any other value leaves job and home untouched.
    if (mRecord.wealth < 1 || mRecord.wealth >= nsMyZellEvents::kLastWealth)
        return;
    ++mRecord.wealth;
    QuitJob();
    FindNewResidence();
}

void cVQMMyZell::Die()
{
    cIVQMCity* city = WL::spCity;
    if (cIVQMAutomataControllerManager* controllers = city ? city->GetAutomataControllerManager() : nullptr)
    {
        const cJXString group(nsMyZellEvents::kDiedGroup);
        controllers->AddControllersFromOccupantGroup(group, nullptr, mRecord.homePosition);
    }
    // The effects come before LeaveCity(), which gives up the residence and takes the resident out
    // of the city.
    StartGhostEffect();
    LeaveCity();
}

void cVQMMyZell::LeaveCity()
{
    MoveOut();
    HideLocation();
    // SetResidence() reads this state as a first move-in. The dispatch object is kept and only
    // shut down, and that first move-in calls Init() on it again.
    mRecord.state = kNotInCity;
    if (mRecord.dispatch)
        mRecord.dispatch->Shutdown();
    mRecord.carModelKey = {};
    mRecord.pedestrianModelKey = {};
    release_pylon();
    send_residents_changed();
}

void cVQMMyZell::PickIdleOffset()
{
    // Stays -1 when Lua, the table or the function is missing, the call fails or the result is no
    // number, and -1 is then passed on to the dispatch.
    int32 offset = -1;
    if (mpLua && ActivateLuaContext())
    {
        nsIHBLua5::cStackPosSaver saver(mpLua);
        mpLua->GetGlobal(nsMyZellEvents::kGameTable);
        if (mpLua->Type(-1) == cIHBLua5Thread::kTypeTable)
        {
            mpLua->PushString(nsMyZellEvents::kIdleOffsetFunction);
            // The pushed name is on top, so the table is now at -2; GetTable replaces the name
            // with the value found. The script table pushed next is the one argument of the call.
            mpLua->GetTable(-2);
            if (mpLua->Type(-1) == cIHBLua5Thread::kTypeFunction)
            {
                mpLua->GetRef(mScriptTableRef);
                if (mpLua->CallProtected(1, 1) == 0 && mpLua->IsNumber(-1))
                    offset = int32(mpLua->ToNumber(-1));
            }
        }
    }
    if (mRecord.dispatch)
        mRecord.dispatch->SetModelOffset(kModelWalking, offset, false);
}

namespace nsMyZellEvents
{
bool ModalWindowUp()
{
    cIHBWin* window = WL::spWinVQMAppWin;
    cIHBWinMgr* manager = window ? window->GetWindowManager() : nullptr;
    return manager && manager->IsModal();
}
} // namespace nsMyZellEvents

void cVQMMyZell::simulate_day()
{
    // A day that falls while a modal window is up does nothing for this resident.
    if (mRecord.state == kNotInCity || nsMyZellEvents::ModalWindowUp())
        return;
    count_unemployed_day();
    if (mbCheckCommutePending)
    {
        CheckCommute();
        mbCheckCommutePending = false;
    }
    ActivateLuaContext();
    simulate_balloons(false);
    cVQMAdvisor::simulate_day();
    update_trip_day();
    expire_pylon();
}

void cVQMMyZell::simulate_month()
{
    if (mRecord.state == kNotInCity || nsMyZellEvents::ModalWindowUp())
        return;
    // birthMonth is the month counter modulo 12 at move-in: someone who came in month 27 has 3 and
    // turns a year older in months 39 and 51.
    if (GetMonthCounter() % 12 == mRecord.birthMonth)
        ++mRecord.age;
    if (mRecord.job || mJobCity)
        CheckCommute();
    UpdateVariables();
    step_histories();
    ActivateLuaContext();
    cVQMAdvisor::simulate_month();
}

void cVQMMyZell::count_unemployed_day()
{
    // FindNewJob() stands last so that it runs only for a resident at home, not retired and
    // without work. This is the daily job search, and a day on which it succeeds is not counted.
    if (!mRecord.job && !mJobCity && !mRecord.retired && mRecord.state == kAtHome && !FindNewJob())
        ++mRecord.unemployedDays;
}

void cVQMMyZell::expire_pylon()
{
    constexpr uint32 kPylonSeconds = 6;
    if (!mRecord.pylon || !mRecord.pylonTimer.IsTimerRunning())
        return;
    // While the pylon is dragged its timer is stopped, so later calls return at the first test
    // until the timer is started again.
    if (mRecord.pylon->GetDragState())
        mRecord.pylonTimer.Stop();
    else if (mRecord.pylonTimer.GetElapsedTime() >= kPylonSeconds)
    {
        release_pylon();
        mRecord.pylonTimer.Stop();
    }
}
