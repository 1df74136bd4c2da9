// Sending aircraft: a station's hosted aircraft or a given one, to a point
// high over the dispatch location, with the station's efficiency.
#include "VQMAutomata/Aircraft/cVQMAircraftManager.h"

#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMAutomata/Aircraft/cVQMAircraft.h"
#include "VQMAutomata/Automaton/cIVQMAutomaton.h"
#include "VQMAutomata/Automaton/tDispatchLocation.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Utility/ilist.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Protection/cIVQMFireProtectionSimulator.h"
#include "VQMSim/Protection/cIVQMPoliceSimulator.h"

#include <algorithm>
#include <optional>

namespace
{
// A location of another kind gives null, and so does an occupant location that holds no occupant.
cIVQMOccupant* StationOf(const tDispatchLocation& from)
{
    return from.kind == tDispatchLocation::kOccupant ? from.occupant : nullptr;
}

// The station's efficiency when the simulator counts it among its stations.
template <class tSimulator, class tIsStation>
std::optional<float> EfficiencyOf(tSimulator* simulator, tIsStation isStation, cIVQMOccupant* station)
{
    // The simulator is held across both calls and let go on every return. An empty result means
    // that there is no simulator or that it does not count the station; an efficiency of 0 is a
    // real value and must not be confused with it.
    cJXAutoRefCount<tSimulator> held(simulator);
    if (!held || !(held->*isStation)(station))
        return std::nullopt;
    return held->GetStationEfficiency(station);
}

std::optional<float> PoliceEfficiency(cIVQMOccupant* station)
{
    // Without a city the simulator is null, which EfficiencyOf turns into an empty result.
    cIVQMCity* city = WL::spCity;
    return EfficiencyOf(city ? city->GetPoliceSimulator() : nullptr, &cIVQMPoliceSimulator::IsPoliceStation,
                        station);
}

std::optional<float> FireEfficiency(cIVQMOccupant* station)
{
    cIVQMCity* city = WL::spCity;
    return EfficiencyOf(city ? city->GetFireProtectionSimulator() : nullptr,
                        &cIVQMFireProtectionSimulator::IsFireStation, station);
}

// Also what a station gets that neither simulator counts.
constexpr float kUnknownStationEfficiency = 1.0f;
} // namespace

cIVQMAutomaton* cVQMAircraftManager::Dispatch(uint32, const tDispatchLocation& from,
                                              const tDispatchLocation& to, uint32, uint8,
                                              const cHBPersistResourceKey&, uint8)
{
    cIVQMOccupant* station = StationOf(from);
    if (!station)
        return nullptr;
    // The police simulator is asked first, and its answer settles both the efficiency and the
    // mission. A fire station at 0.6 gets nothing from the police and 0.6 from the fire simulator.
    // A police station at 0 is still sent on police work, because the presence of a value is
    // tested and not its size.
    const std::optional<float> police = PoliceEfficiency(station);
    const float efficiency = police ? *police : FireEfficiency(station).value_or(kUnknownStationEfficiency);
    cIVQMAutomaton* aircraft = FindAircraftOnStationLot(station);
    cQ3DVector3 destination;
    // Both checks come before SendAircraft, so a failed dispatch leaves the aircraft's destination
    // and states untouched.
    if (!aircraft || !DispatchDestination(to, destination))
        return nullptr;
    return SendAircraft(aircraft, destination, efficiency, police.has_value());
}

cIVQMAutomaton* cVQMAircraftManager::Dispatch(cIVQMAutomaton* automaton, const tDispatchLocation& from,
                                              const tDispatchLocation& to, uint32, uint8)
{
    cQ3DVector3 destination;
    if (!automaton || !DispatchDestination(to, destination))
        return nullptr;
    const cIVQMOccupant* occupant = automaton->AsOccupant();
    // Here the aircraft's own group picks the mission, not the station. A police aircraft sent
    // from a fire station finds no police efficiency and flies with 1.
    const bool police = occupant && occupant->IsOccupantGroup(kPoliceAircraftGroup);
    float efficiency = kUnknownStationEfficiency;
    if (cIVQMOccupant* station = StationOf(from))
        efficiency = (police ? PoliceEfficiency(station) : FireEfficiency(station)).value_or(efficiency);
    return SendAircraft(automaton, destination, efficiency, police);
}

cIVQMAutomaton* cVQMAircraftManager::FindAircraftOnStationLot(cIVQMOccupant* station)
{
    cIVQMLotManager* lots = WL::spLotManager;
    cIVQMLot* lot = lots ? lots->GetOccupantLot(station) : nullptr;
    if (!lot)
        return nullptr;
    ilist<cIVQMOccupant*> occupants;
    lot->GetLotOccupants(occupants);
    // The returned pointer carries no reference of its own; the entry in mHostedAircraft keeps the
    // aircraft alive.
    cIVQMAutomaton* found = nullptr;
    // The outer walk goes over the hosted pairs and not the lot, so the lowest serial, the
    // earliest pair, wins whatever the order of the lot's occupants.
    for (const auto& [serial, entry] : mHostedAircraft)
        if (std::ranges::find(occupants, entry.occupant.operator->()) != occupants.end())
        {
            found = entry.aircraft;
            break;
        }
    // The list's references are given back here, so the search above must leave its loop with
    // break and not return.
    for (cIVQMOccupant* occupant : occupants)
        if (occupant)
            occupant->Release();
    return found;
}

bool cVQMAircraftManager::DispatchDestination(const tDispatchLocation& to, cQ3DVector3& point)
{
    if (!TranslateDispatchLocation(to, point))
        return false;
    // Whatever height the translation gave is replaced. Ground at 270 gives 470; a point outside
    // the terrain takes the sea level instead, so a sea at 250 gives 450. Without a terrain map
    // the height is 200.
    float ground = 0.0f;
    if (cITRNTerrainMap* terrain = WL::spTerrainMap)
        ground = terrain->LocationIsInBounds(point.x, point.z) ? terrain->GetAltitude(point.x, point.z)
                                                               : terrain->GetSeaLevel();
    point.y = ground + kDispatchHeight;
    return true;
}

cIVQMAutomaton* cVQMAircraftManager::SendAircraft(cIVQMAutomaton* aircraft, const cQ3DVector3& destination,
                                                  float efficiency, bool police)
{
    // The destination and efficiency are set before any state is pushed, so they are in place when
    // the states begin.
    aircraft->SetDestination(&destination.x);
    // An automaton that is no cVQMAircraft has no efficiency to set but is sent all the same.
    if (auto* flying = dynamic_cast<cVQMAircraft*>(aircraft))
        flying->SetDispatchEfficiency(efficiency);
    if (police)
    {
        // Pushed in reverse order of execution: the flight goes on top of the work at the scene,
        // so the aircraft arrives before its ten seconds there begin.
        aircraft->PushState(kStateWorkAtScene, nullptr, kPoliceSceneMilliseconds, false, 0, 0, nullptr);
        aircraft->PushState(kStateFlyToDestination, nullptr, -1.0f, false, 0, 0, nullptr);
    }
    else
        aircraft->PushState(kStateFightFire, nullptr, -1.0f, false, 0, 0, nullptr);
    return aircraft;
}
