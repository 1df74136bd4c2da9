#pragma once
#include "VQMAutomata/Watercraft/cVQMWatercraft.h"
#include "VQMAutomata/Watercraft/cVQMWatercraftManager.h"
#include "fuzz/FuzzOccupantRecords.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/FuzzSavedRecord.h"

#include <cstddef>
#include <cstdint>

// The watercraft's records: the manager's in every version and the boat's.
// A boat saves only its automaton; its stations, plan and tow are rebuilt by
// its manager after loading.
namespace nFuzzWatercraftRecords
{
class cFuzzBoat : public cVQMWatercraft
{
public:
    cFuzzBoat() : cVQMWatercraft(nullptr, {}) {}
};

// A loaded boat waits for its Init, stands still and has no plan.
inline void CheckBoat(const cFuzzBoat& boat)
{
    nFuzzOccupantRecords::CheckOccupant(boat);
    FuzzRequire(boat.GetSpeed() == 0.0f && boat.GetTurn() == 0.0f && boat.GetLookahead().empty());
}

// A loaded manager keeps only entries whose lot and prop came back, routes
// from a lot with a ferry type it knows, and none of the boats the tables
// held: those are made again.
inline void CheckTerminal(const cVQMWatercraftManager::FerryTerminalInformation& terminal)
{
    FuzzRequire(terminal.mTerminalProp && !terminal.mDockedFerry && !terminal.mWaitingFerry);
    for (const cVQMWatercraftManager::FerryRouteInformation& route : terminal.mRoutes)
    {
        const cIVQMTrafficSimulator::FerryRouteInfo& info = route.mRouteInfo;
        FuzzRequire(info.mpLotA && !route.mFerry);
        FuzzRequire(info.mFerryType == cIVQMTrafficSimulator::kFerryTypePassenger ||
                    info.mFerryType == cIVQMTrafficSimulator::kFerryTypeCar);
    }
}

inline void CheckManager(const cVQMWatercraftManager& manager)
{
    FuzzRequire(const_cast<cVQMWatercraftManager&>(manager).GetAutomataCount() ==
                manager.GetAutomata().size());
    for (const auto& [lot, prop] : manager.GetLaunchProps())
        FuzzRequire(lot && prop);
    for (const auto& [source, boat] : manager.GetMarinaBoats())
        FuzzRequire(source && !boat);
    for (const auto& [lot, terminal] : manager.GetFerryTerminals())
    {
        FuzzRequire(lot != nullptr);
        CheckTerminal(terminal);
    }
    FuzzRequire(manager.GetEdgeBoats().empty());
}

inline constexpr nFuzzSavedRecord::Loader kLoaders[] = {
    {"watercraft manager", &nFuzzSavedRecord::LoadSaveLoad<cVQMWatercraftManager, &CheckManager>},
    {"boat", &nFuzzSavedRecord::LoadSaveLoad<cFuzzBoat, &CheckBoat>},
};

inline void LoadFuzzedRecords(const uint8_t* data, size_t size)
{
    nFuzzSavedRecord::WithFuzzedRecord(data, size, kLoaders);
}
} // namespace nFuzzWatercraftRecords
