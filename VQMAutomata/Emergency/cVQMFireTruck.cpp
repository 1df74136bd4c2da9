/*
 * Decides when a fire truck has a crew on the street. SetDispatchState takes the old crew in and
 * then, by the state reached, may put out a new one; DoHandlingEventTick counts the fires and
 * spills and moves the truck between states 2 and 5 until none are left and it goes home. The
 * nearby counts depend on the effective radius, which comes from the source fire station. While
 * the player drives, a state change leaves the crew alone. The crew is held by reference and also
 * listed in the pedestrian manager, so it has to leave both.
 */
#include "VQMAutomata/Emergency/cVQMFireTruck.h"

#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMAutomata/Emergency/cVQMZellFireCrew.h"
#include "VQMAutomata/Managers/cIVQMAutomataManager.h"
#include "VQMAutomata/States/tAutomataState.h"
#include "VQMDisasters/cIVQMDisasterInstanceFire.h"
#include "VQMDisasters/cIVQMDisasterLayer.h"
#include "VQMDisasters/cIVQMDisasterManager.h"
#include "VQMDisasters/cIVQMDisasterManagerFire.h"
#include "VQMDisasters/cIVQMDisasterManagerToxic.h"
#include "VQMLib/Occupants/cVQMActiveFireOccupantFilter.h"
#include "VQMLib/Occupants/cVQMActiveToxicOccupantFilter.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Utility/VQMHeldReference.h"
#include "VQMLib/Utility/VQMRect.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Protection/cIVQMFireProtectionSimulator.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace
{
// The toxic spills are counted by cell, over three times the radius.
constexpr float kSpillCellsPerMetre = 3.0f / 16.0f;
// A city is at most 256 cells a side: no spill lies further off.
constexpr float kSpillMostCells = 256.0f;

// The disaster layer's manager of the type, asked for the interface.
template <class tManager> cJXAutoRefCount<tManager> DisasterManager()
{
    // Stays null when the layer, the manager or the interface is missing, so callers test it
    // before use.
    cJXAutoRefCount<tManager> manager;
    cIVQMDisasterLayer* disasters = WL::spDisasterLayer;
    cIVQMDisasterManager* found = disasters ? disasters->GetDisasterManager(tManager::kDisasterID) : nullptr;
    if (found)
        found->QueryInterface(tManager::kIID, manager.AsPPVoidParam());
    return manager;
}
} // namespace

cVQMFireTruck::cVQMFireTruck(cVQMTrafficAutomataManager* manager, const cHBPersistResourceKey& modelKey)
    : cVQMEmergencyVehicle(manager, modelKey), mpActiveFireFilter(new cVQMActiveFireOccupantFilter),
      mpActiveToxicFilter(new cVQMActiveToxicOccupantFilter)
{
}

cVQMFireTruck::~cVQMFireTruck() = default;

bool cVQMFireTruck::QueryInterface(uint32 iid, void** out)
{
    if (iid != kCLSID || !out)
        return cVQMEmergencyVehicle::QueryInterface(iid, out);
    *out = this;
    AddRef();
    return true;
}

bool cVQMFireTruck::Shutdown()
{
    // The crew was made with a pointer to this truck, so it goes before the truck shuts down.
    ReleaseFireCrew();
    return cVQMEmergencyVehicle::Shutdown();
}

// A non-null result also proves that the fire simulator exists; GetEffectiveRadius and
// CreateFireCrew rely on that and use it without a test of their own.
cIVQMOccupant* cVQMFireTruck::SourceFireStation() const
{
    cIVQMFireProtectionSimulator* fire = WL::spFireProtectionSim;
    cIVQMOccupant* source = GetSourceOccupant();
    return fire && source && fire->IsFireStation(source) ? source : nullptr;
}

float cVQMFireTruck::GetEffectiveRadius() const
{
    cIVQMOccupant* station = SourceFireStation();
    return station ? WL::spFireProtectionSim->GetStationDispatchRadius(station) : kDefaultEffectiveRadius;
}

void cVQMFireTruck::GetFireCount(int& total, int& nearby)
{
    total = 0;
    auto manager = DisasterManager<cIVQMDisasterManagerFire>();
    if (cIVQMDisasterInstanceFire* instance = manager ? manager->GetFireInstance() : nullptr)
    {
        total = int(instance->GetFireCount());
        // The instance comes with a reference, which is given back once the count is read.
        instance->Release();
    }
    nearby = 0;
    cIVQMOccupantManager* occupants = WL::spOccupantManager;
    if (!occupants)
        return;
    const float r = GetEffectiveRadius();
    // The search box is a square on the ground without limit in height: at x = 100 with a radius
    // of 16 it runs from 84 to 116, so a fire in a corner can count at about 22.6 metres.
    const float min[3] = {mPosition.x - r, -FLT_MAX, mPosition.z - r};
    const float max[3] = {mPosition.x + r, FLT_MAX, mPosition.z + r};
    ilist<cIVQMOccupant*> fires;
    if (!occupants->GetOccupantsByBBox(fires, min, max, mpActiveFireFilter, 0xFFFFFFFF))
        return;
    nearby = int(fires.size());
    occupants->ReleaseOccupantList(fires);
}

void cVQMFireTruck::GetToxicSpillCount(int& total, int& nearby)
{
    total = 0;
    nearby = 0;
    auto manager = DisasterManager<cIVQMDisasterManagerToxic>();
    if (!manager)
        return;
    total = int(manager->GetToxicCount());
    int x = 0;
    int z = 0;
    if (cIVQMCity* city = WL::City())
        city->PositionToCell(mPosition.x, mPosition.z, x, z);
    // The station's radius comes from its data: held to a city's cells while
    // still a float, and a radius that is no number reaches nothing.
    const float reachCells = GetEffectiveRadius() * kSpillCellsPerMetre;
    if (std::isnan(reachCells))
        return;
    // A radius of 20 metres gives 3.75 and is cut to 3 cells each way; 2000 gives 375 and is held
    // at 256; a negative one becomes 0. The NaN test has to come first, since clamp lets NaN
    // through and converting it to int is undefined.
    const int reach = int(std::clamp(reachCells, 0.0f, kSpillMostCells));
    VQMRect<int32> cells{x - reach, z - reach, x + reach, z + reach};
    nearby = int(manager->GetToxicCountInCellRect(cells));
}

cVQMZellFireCrew* cVQMFireTruck::MakeFireCrew()
{
    return new cVQMZellFireCrew(this);
}

// Expects no crew to be held: assigning over one would leave it listed in the pedestrian manager.
// CreateFireCrew returns early when there is one, and SetDispatchState releases it first.
void cVQMFireTruck::DeployFireCrew(float competence)
{
    mpFireCrew = MakeFireCrew();
    mpFireCrew->SetCompetence(VQMPercentage(competence));
    if (cIVQMAutomataManager* pedestrians = WL::spPedestrianManager)
        pedestrians->AddAutomaton(mpFireCrew);
    mpFireCrew->SetupFireCrew();
}

void cVQMFireTruck::CreateFireCrew()
{
    if (mpFireCrew)
        return;
    cIVQMOccupant* station = SourceFireStation();
    DeployFireCrew(station ? WL::spFireProtectionSim->GetStationEfficiency(station) : 1.0f);
}

void cVQMFireTruck::ReleaseFireCrew()
{
    if (!mpFireCrew)
        return;
    // Removed from the manager while the truck still holds its reference, so the crew lives
    // through the call.
    if (cIVQMAutomataManager* pedestrians = WL::spPedestrianManager)
        pedestrians->RemoveAutomaton(mpFireCrew, false);
    mpFireCrew = nullptr;
}

// The base may leave the state unchanged, so the field is read afterwards, not the argument.
// Unless the player drives, the old crew is released first, so states other than 1 and 5 end with
// no crew.
void cVQMFireTruck::SetDispatchState(cIVQMDispatchManager::tDispatchState state)
{
    cVQMEmergencyVehicle::SetDispatchState(state);
    if (PlayerDriveOnStack())
        return;
    ReleaseFireCrew();
    if (mDispatchState == 1)
    {
        // A crew member calls for help beside the blocked truck.
        DeployFireCrew(0.0f);
        return;
    }
    if (mDispatchState != 5)
        return;
    int total = 0;
    int fires = 0;
    int spills = 0;
    GetFireCount(total, fires);
    GetToxicSpillCount(total, spills);
    if (fires > 0 || spills > 0)
        CreateFireCrew();
}

// At most one step is taken per tick. When the last work nearby is gone in state 5, this tick sets
// 2, which withdraws the crew; the next sends the truck home if the city has no fire or spill
// left, and otherwise lets it wait. New work nearby in state 2 with no crew out goes back to 5.
bool cVQMFireTruck::DoHandlingEventTick(float)
{
    int fires = 0;
    int nearbyFires = 0;
    int spills = 0;
    int nearbySpills = 0;
    GetFireCount(fires, nearbyFires);
    GetToxicSpillCount(spills, nearbySpills);
    const bool workNearby = nearbyFires > 0 || nearbySpills > 0;
    if (mDispatchState == 2 && !mpFireCrew && workNearby)
        SetDispatchState(5);
    else if (!workNearby && mDispatchState == 5)
        SetDispatchState(2);
    else if (mDispatchState == 2 && fires == 0 && spills == 0)
        ReturnToSourceOccupant();
    return true;
}

void cVQMFireTruck::HandleCrewFinished()
{
    const tAutomataState* top = GetState();
    if (top && top->type == kStatePlayerDrive)
        return;
    // Released here as well because SetDispatchState leaves the crew alone when player drive lies
    // lower in the stack.
    ReleaseFireCrew();
    SetDispatchState(2);
}

bool cVQMFireTruck::HandleExitState(const tAutomataState* state)
{
    if (state && state->type == kStatePlayerDrive)
        ReleaseFireCrew();
    return cVQMEmergencyVehicle::HandleExitState(state);
}

// A true result keeps DoEnRouteTick from ending the route. Once the straight run is set,
// kFlagIgnorePaths makes that tick drive in a straight line and makes the test here fail, so the
// next arrival goes to the base method.
bool cVQMFireTruck::ChooseNewDestination()
{
    const bool applies = CheckAutomataFlag(kFlagEmergency) && CheckAutomataFlag(kFlagSpecialRoute) &&
                         !CheckAutomataFlag(kFlagIgnorePaths) && mpNetworkOccupant && mRoute.empty() &&
                         !mLookahead.empty() && CloseEnoughToDispatchDestination();
    if (!applies)
        return cVQMEmergencyVehicle::ChooseNewDestination();
    cIVQMNetworkOccupant* last = mLookahead.back().piece;
    cIVQMPathInfo* paths = last ? last->GetPathInfo() : nullptr;
    cQ3DVector3 point;
    uint32 key = kNoPathKey;
    // Without a point the truck keeps going and asks again next tick.
    if (paths && paths->GetDispatchDestination(cIVQMPathInfo::tPathType(1), mDispatchDestination, point, key))
    {
        SetPath(last, GetPathKey(), nullptr, false);
        SetAutomataFlag(kFlagIgnorePaths, true);
        SetDestination(&point.x);
        SetAutomataFlag(kFlagReachedDestination, false);
    }
    return true;
}

bool cVQMFireTruck::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kFireTruckRecordVersion);
    if (!cVQMEmergencyVehicle::Write(stream))
        return false;
    VQMWriteHBSerializable(stream, static_cast<cIVQMAutomaton*>(mpFireCrew));
    return !stream.GetError();
}

bool cVQMFireTruck::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    // The tests run left to right, so the base record is read only after a matching version.
    if (!stream.GetUint16(version) || version != kFireTruckRecordVersion ||
        !cVQMEmergencyVehicle::Read(stream))
        return false;
    cJXAutoRefCount<cIVQMAutomaton> automaton;
    if (!VQMReadHeldReference(stream, automaton) || stream.GetError())
        return false;
    // Another kind of automaton in the crew's place leaves the truck without
    // one.
    cJXAutoRefCount<cVQMZellFireCrew> crew;
    if (automaton)
        automaton->QueryInterface(cVQMZellFireCrew::kIID, crew.AsPPVoidParam());
    mpFireCrew = crew;
    return true;
}
