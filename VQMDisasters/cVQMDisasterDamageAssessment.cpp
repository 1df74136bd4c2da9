/*
 * Tallies what a run of disasters costs the city and how busy its fire and police units were.
 * Start clears the record and starts the disaster clock, OnOccupantRemoved and OnDispatch add to
 * it while disasters run, and End turns the clocks into one ratio per service. Working time is
 * kept in one timer per dispatch ID, in a separate map for each service.
 */
#include "VQMDisasters/cVQMDisasterDamageAssessment.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMDispatchManager.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Protection/cIVQMFireProtectionSimulator.h"
#include "VQMSim/Protection/cIVQMPoliceSimulator.h"

#include <utility>

namespace
{
// Residential, commercial, industrial and civic, in the record's order.
constexpr uint32 kCategoryFlags[4] = {0x1, 0x2, 0x4, 0x20};
// Landmarks, rewards and the like, listed by name.
constexpr uint32 kSpecialFlags = 0x400 | 0x800000 | 0x1000000;
} // namespace

void cVQMDisasterDamageAssessment::Start()
{
    ResetCost();
    mFireTimers.clear();
    mPoliceTimers.clear();
    mDisasterTimer.Reset();
    mDisasterTimer.SetUnits(cJXTimer::kSeconds);
    mDisasterTimer.Start();
}

void cVQMDisasterDamageAssessment::End()
{
    mDisasterTimer.Stop();
    float elapsed = 0.0f;
    mDisasterTimer.GetElapsedTime(elapsed);
    // Both maps are stopped before the simulators are looked up, so no timer runs on when one is
    // missing and the ratios stay as they were.
    const float fireWorked = StopAll(mFireTimers);
    const float policeWorked = StopAll(mPoliceTimers);
    cIVQMFireProtectionSimulator* fire = WL::spFireProtectionSim;
    cIVQMPoliceSimulator* police = WL::spPoliceSim;
    if (!fire || !police)
        return;
    mCost.fireDispatchEffectiveness = Effectiveness(fireWorked, fire->GetTotalDispatchCount(), elapsed);
    mCost.policeDispatchEffectiveness = Effectiveness(policeWorked, police->GetTotalDispatchCount(), elapsed);
}

void cVQMDisasterDamageAssessment::OnOccupantRemoved(cIVQMOccupant* occupant)
{
    cIVQMCity* city = WL::City();
    if (!occupant || !city || !city->GetEstablished())
        return;
    int64 cost = 0;
    const bool priced =
        cKZPropertyHelp::GetPropertyValue(occupant->AsPropertyHolder(), kRemovalCostProperty, cost);
    // The flat price applies only to network pieces without the property; a property that says 0
    // still counts as a price.
    if (!priced && occupant->GetType() == cIVQMOccupant::kTypeNetwork)
        cost = kDamageCostPerNetworkTile;
    if (occupant->GetType() == cIVQMOccupant::kTypeBuilding)
        CountBuilding(occupant, cost);
    mCost.cost += cost;
}

void cVQMDisasterDamageAssessment::OnDispatch(uint32 message, uint32 type, uint32 dispatchID)
{
    tTimers* timers = IsFireDispatch(type) ? &mFireTimers : IsPoliceDispatch(type) ? &mPoliceTimers : nullptr;
    if (!timers)
        return;
    // A dispatch keeps the timer it already has; a new one counts in seconds, the unit of the
    // disaster clock it is later divided by.
    cJXTimer& timer = timers->try_emplace(dispatchID, cJXTimer::kSeconds).first->second;
    if (message == cIVQMDispatchManager::kMsgWorkingStarted)
    {
        if (!timer.IsTimerRunning())
            timer.Start();
    }
    else if (timer.IsTimerRunning())
        timer.Stop();
}

void cVQMDisasterDamageAssessment::ResetCost()
{
    // The last run's ratios outlive the reset and can be read until End writes new ones.
    const float fire = mCost.fireDispatchEffectiveness;
    const float police = mCost.policeDispatchEffectiveness;
    mCost = {};
    mCost.fireDispatchEffectiveness = fire;
    mCost.policeDispatchEffectiveness = police;
}

void cVQMDisasterDamageAssessment::CountBuilding(cIVQMOccupant* occupant, int64 cost)
{
    cJXAutoRefCount<cIVQMBuildingOccupant> building;
    if (!occupant->QueryInterface(cIVQMBuildingOccupant::kIID, building.AsPPVoidParam()) || !building)
        return;
    ++mCost.damagedBuildings;
    const uint32 flags = building->GetBuildingProfile().mCategoryFlags;
    // A building counts in every category it is flagged for. Flags 0x3 with a cost of 500 add one
    // building and 500 to both residential and commercial, yet only 500 to the total, so the
    // categories can sum to more than it.
    for (int i = 0; i < 4; ++i)
    {
        if (!(flags & kCategoryFlags[i]))
            continue;
        ++mCost.categories[i].count;
        mCost.categories[i].cost += cost;
    }
    if (!(flags & kSpecialFlags))
        return;
    cIVQMDisasterLayer::tSpecialBldgInfo special;
    building->GetName(special.name);
    special.cost = cost;
    mCost.specialBuildings.push_back(std::move(special));
}

float cVQMDisasterDamageAssessment::StopAll(tTimers& timers)
{
    float total = 0.0f;
    for (auto& [id, timer] : timers)
    {
        timer.Stop();
        float seconds = 0.0f;
        timer.GetElapsedTime(seconds);
        total += seconds;
    }
    return total;
}

float cVQMDisasterDamageAssessment::Effectiveness(float worked, uint32 dispatches, float elapsed)
{
    // A disaster over within the clock's first tick leaves nothing to divide by.
    if (dispatches == 0 || elapsed <= 0.0f)
        return 0.0f;
    // Two dispatches that worked 30 and 60 seconds in a 90-second disaster give 90 / (2 * 90) =
    // 0.5.
    return worked / (float(dispatches) * elapsed);
}
