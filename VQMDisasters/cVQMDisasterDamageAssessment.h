#pragma once
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "VQMDisasters/cIVQMDisasterLayer.h"

#include <map>

class cIVQMOccupant;

// What the disasters running together cost the city: the occupants they
// removed, and how long the fire and police units worked on the scene
// against how long the disasters lasted.
class cVQMDisasterDamageAssessment
{
public:
    // Removals tallied when no property prices them.
    static constexpr int64 kDamageCostPerNetworkTile = 10;
    // The occupant property that prices a removal.
    static constexpr uint32 kRemovalCostProperty = 0x8A1C3E72;

    // Dispatch types, as the dispatch manager tells them.
    static bool IsFireDispatch(uint32 type) { return type == 1 || type == 5; }
    static bool IsPoliceDispatch(uint32 type) { return type == 0 || type == 6; }

    // Clears the tallies and starts the clocks.
    void Start();
    // Stops the clocks and writes the effectiveness of both services.
    void End();

    // Counts one occupant the city lost; nothing before the city is
    // established.
    void OnOccupantRemoved(cIVQMOccupant* occupant);
    // Runs the dispatch's clock while its units work on the scene.
    void OnDispatch(uint32 message, uint32 type, uint32 dispatchID);

    const cIVQMDisasterLayer::tDisasterCost& Cost() const { return mCost; }

private:
    using tTimers = std::map<uint32, cJXTimer>;

    void ResetCost();
    void CountBuilding(cIVQMOccupant* occupant, int64 cost);
    // The seconds the map's timers ran, each stopped first.
    static float StopAll(tTimers& timers);
    // Time worked per dispatch over the time the disasters lasted; 0 when
    // either is missing.
    static float Effectiveness(float worked, uint32 dispatches, float elapsed);

    cIVQMDisasterLayer::tDisasterCost mCost;
    cJXTimer mDisasterTimer{cJXTimer::kSeconds};
    tTimers mFireTimers;
    tTimers mPoliceTimers;
};
