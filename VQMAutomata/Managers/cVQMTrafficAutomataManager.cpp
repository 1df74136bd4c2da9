/*
 * Brings the traffic side of the automata manager up and down, and drives it once per animation
 * tick. Init and Shutdown are paired through one flag, so repeated calls of either do nothing.
 * Between them each tick updates the traffic effects, peoples the visible area, serves the pending
 * responses and then hands over to the base manager. The remaining queries sort automata by
 * occupant type and group, and test positions against the visible bounds.
 */
#include "VQMAutomata/Managers/cVQMTrafficAutomataManager.h"

#include "VQM000App/City/cIVQMCity.h"
#include "VQMAutomata/Automaton/cIVQMAutomaton.h"
#include "VQMAutomata/TrafficAutomaton/cVQMTrafficAutomaton.h"
#include "VQMAutomata/TrafficEffects/cVQMTrafficEffectManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Traffic/cIVQMTrafficSimulator.h"

#include <algorithm>
#include <chrono>

namespace
{
// Train groups by the path type they run on; any other train group runs on
// ordinary rail.
struct TrainPathType
{
    // Both groups of a row share its path type.
    uint32 groups[2];
    uint32 pathType;
};
constexpr TrainPathType kTrainPathTypes[] = {
    {{0x422E, 0x422F}, 7},
    {{0x422C, 0x422D}, 6},
    {{0x4208, 0x4217}, 4},
};
constexpr uint32 kRailPathType = 3;

// Repeats the groups of the path type table and adds those that fall back to ordinary rail, so a
// group added there belongs here too.
constexpr uint32 kTrainGroups[] = {0x4005, 0x4201, 0x4203, 0x4208, 0x4215, 0x4216, 0x4217,
                                   0x422C, 0x422D, 0x422E, 0x422F, 0x4230, 0x4233};

// A steady clock never steps back when the system time is changed. Its starting point is
// arbitrary, so only differences between two readings mean anything.
double SteadyMilliseconds()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

cVQMTrafficAutomataManager::cVQMTrafficAutomataManager()
    : mpTrafficEffects(std::make_unique<cVQMTrafficEffectManager>()), mMillisecondClock(SteadyMilliseconds)
{
}

// Defined here, where the effect manager is a complete type; the header only declares that class,
// and the unique_ptr needs the full definition to delete it.
cVQMTrafficAutomataManager::~cVQMTrafficAutomataManager() = default;

bool cVQMTrafficAutomataManager::Init()
{
    if (mbTrafficInitialized)
        return true;
    mbTrafficInitialized = true;
    cVQMAutomataManager::Init();
    // No cell has been scanned yet; -1, -1 stands for a pass that has not begun.
    mScanX = -1;
    mScanZ = -1;
    if (cIVQMCity* city = WL::City())
        mpTrafficSimulator = city->GetTrafficSimulator();
    mpTrafficEffects->StartTimer();
    return true;
}

bool cVQMTrafficAutomataManager::Shutdown()
{
    if (!mbTrafficInitialized)
        return true;
    // Assigning null gives up the counted reference, so the simulator is not kept alive by this
    // manager.
    mpTrafficSimulator = nullptr;
    mResponseList.clear();
    mpTrafficEffects->Shutdown();
    cVQMAutomataManager::Shutdown();
    mbTrafficInitialized = false;
    return true;
}

bool cVQMTrafficAutomataManager::DoAnimationTick(uint32 tick, float milliseconds)
{
    // Runs before the pause test, so effects are updated even while the simulation is paused or
    // the maximum count is zero.
    mpTrafficEffects->Update();
    if (mMaxCount > 0 && !sbSimSpeedPaused && !mbPaused)
    {
        // Only populating depends on the active flag; pending responses are still served when it
        // is off.
        if (mbActive)
            PopulateVisibleArea(milliseconds);
        if (!mResponseList.empty())
            UpdateResponseList(milliseconds);
    }
    return cVQMAutomataManager::DoAnimationTick(tick, milliseconds);
}

double cVQMTrafficAutomataManager::NowMs() const
{
    // With an empty clock function all readings are 0.0, so measured durations come out as zero.
    return mMillisecondClock ? mMillisecondClock() : 0.0;
}

bool cVQMTrafficAutomataManager::IsTrainGroup(uint32 group) const
{
    return std::find(std::begin(kTrainGroups), std::end(kTrainGroups), group) != std::end(kTrainGroups);
}

bool cVQMTrafficAutomataManager::IsTrafficAutomaton(cIVQMAutomaton* automaton) const
{
    if (!automaton || !automaton->AsOccupant())
        return false;
    const uint32 type = automaton->AsOccupant()->GetType();
    return type == kVehicleOccupantType || type == kPedestrianOccupantType;
}

uint32 cVQMTrafficAutomataManager::GetDefaultPathType(cVQMTrafficAutomaton* automaton) const
{
    if (!automaton || !automaton->IsTrain())
        return mDefaultPathType;
    const cIVQMOccupant* occupant = static_cast<cIVQMAutomaton*>(automaton)->AsOccupant();
    if (!occupant)
        return kRailPathType;
    // The first matching row wins: an occupant in group 0x422F gets path type 7, while one in
    // 0x4201 matches no row and falls through to 3.
    for (const TrainPathType& kind : kTrainPathTypes)
        for (uint32 group : kind.groups)
            if (occupant->IsOccupantGroup(group))
                return kind.pathType;
    return kRailPathType;
}

bool cVQMTrafficAutomataManager::IsAutomatonOnscreen(cVQMAutomaton* automaton)
{
    if (!automaton)
        return false;
    float position[3];
    automaton->GetPosition(position);
    // The rectangle holds minimum x, minimum z, maximum x, maximum z, and height is ignored. With
    // a minimum x of 100, an automaton at 52 still counts and one at 51 does not.
    return position[0] >= mVisibleRect[0] - kOnscreenMargin &&
           position[0] <= mVisibleRect[2] + kOnscreenMargin &&
           position[2] >= mVisibleRect[1] - kOnscreenMargin &&
           position[2] <= mVisibleRect[3] + kOnscreenMargin;
}

void cVQMTrafficAutomataManager::HandleNewBuilding(cIVQMOccupant* building)
{
    cVQMAutomataManager::HandleNewBuilding(building);
}

void cVQMTrafficAutomataManager::ScanExemplars()
{
    cVQMAutomataManager::ScanExemplars();
}

void cVQMTrafficAutomataManager::CreateAccident(cIVQMOccupant* occupant, int radius, uint32 lifetimeMs)
{
    mpTrafficEffects->CreateAccident(occupant, radius, lifetimeMs);
}
