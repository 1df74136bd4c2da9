// Stations along the way: a bus passing a bus stop, a train passing its
// station, halts there once, as it leaves the network onto the station's
// lot for a moment.
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQMAutomata/Paths/VQMPathKey.h"
#include "VQMAutomata/States/tAutomataState.h"
#include "VQMAutomata/TrafficAutomaton/cVQMTrafficAutomaton.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

#include <algorithm>

namespace
{
// The piece's own cell, then the cells across edges 0 (-x), 1 (-z), 2 (+x)
// and 3 (+z).
constexpr int kCellsByThePiece[5][2] = {{0, 0}, {-1, 0}, {0, -1}, {1, 0}, {0, 1}};

// The stop takes any path from the entry edge; only where every such path
// leaves by the planned exit does the way ahead stay as it was chosen, so
// stops are made on straight runs, never in a junction.
bool OnlyWayOnIsThePlannedExit(cIVQMNetworkOccupant& piece, uint32 key)
{
    for (uint8 edge = 0; edge < 4; ++edge)
        if (edge != VQMPathKey::Exit(key) &&
            piece.PathConnectionExists(int(VQMPathKey::Type(key)), VQMPathKey::Entry(key), edge))
            return false;
    return true;
}
} // namespace

void cVQMTrafficAutomaton::StopBesideStation()
{
    const tAutomataState* top = GetState();
    const bool busy = top && (top->type == kStateStationStop || top->type == kStatePlayerDrive);
    if (!mpNetworkOccupant || busy || GetMarkedForRemove())
        return;
    cIVQMLot* station = StationLotBeside(*mpNetworkOccupant);
    if (station == mpStationPassed.operator->())
        return;
    if (!station)
    {
        mpStationPassed = nullptr;
        return;
    }
    if (!OnlyWayOnIsThePlannedExit(*mpNetworkOccupant, mPathKey))
        return;
    mpStationPassed = station;
    VQMRect<int> cells;
    station->GetBoundingRect(cells);
    HandleExitNetwork(mpNetworkOccupant, mPathKey, station, cells);
}

cIVQMLot* cVQMTrafficAutomaton::StationLotBeside(cIVQMNetworkOccupant& piece)
{
    cIVQMLotManager* lots = WL::spLotManager;
    if (!lots)
        return nullptr;
    uint32 x = 0;
    uint32 z = 0;
    piece.GetOccupiedCell(x, z);
    for (const auto& [dx, dz] : kCellsByThePiece)
    {
        cIVQMLot* lot = lots->GetLot(int(x) + dx, int(z) + dz, false);
        if (lot && IsStation(lot))
            return lot;
    }
    return nullptr;
}

bool cVQMTrafficAutomaton::LotBuildingInGroups(cIVQMLot* lot, std::span<const uint32> groups)
{
    cIVQMBuildingOccupant* building = lot ? lot->GetBuilding() : nullptr;
    const cIVQMOccupant* occupant = building ? building->AsOccupant() : nullptr;
    return occupant && std::any_of(groups.begin(), groups.end(),
                                   [occupant](uint32 group) { return occupant->IsOccupantGroup(group); });
}
