/*
 * Chooses the cells for a mission that covers a stretch of network. A random network piece within
 * the target distances of the active automaton gives the seed, and a recursive walk spreads from
 * it to neighbouring cells that carry the wanted flags. The set mRemainingCells is both the result
 * and the record of where the walk has been. One budget, passed by reference, is shared by all
 * branches, so the first branches can use it up.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQMAdvisors/Situations/cVQMCitySituationManager.h"
#include "VQMAdvisors/Situations/cVQMOccupantFilterByNetworkFlags.h"
#include "VQMAutomata/Automaton/cIVQMAutomaton.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"

#include <algorithm>
#include <cfloat>

namespace
{
// The steps of the walk's four directions: -x, -z, +x, +z.
constexpr int kStepX[4] = {-1, 0, 1, 0};
constexpr int kStepZ[4] = {0, -1, 0, 1};

// Whether a network piece on the cell carries any of the flags.
bool CarriesNetwork(int x, int z, uint32 networkFlags)
{
    cIVQMTrafficNetworkMap* map = WL::spTrafficNetworkMap;
    for (tVQMTrafficTileInfo* tile = map ? map->GetTileInfoAtCell(x, z) : nullptr; tile; tile = tile->next)
        if (tile->piece && tile->piece->HasAnyNetworkFlag(networkFlags))
            return true;
    return false;
}
} // namespace

void cVQMCitySituationManager::InitNetworkCoverageCells()
{
    if (!WL::spOccupantManager)
        return;
    const float maxD = mpActiveSituation->GetMaxTargetDistance();
    const float minD = mpActiveSituation->GetMinTargetDistance();
    const uint32 networkFlags = mpActiveSituation->GetCoverageNetworkType();
    cQ3DVector3 centre;
    mpActiveAutomaton->GetPosition(&centre.x);
    cJXAutoRefCount<cVQMOccupantFilterByNetworkFlags> filter(
        new cVQMOccupantFilterByNetworkFlags(networkFlags, minD * minD, centre));
    const float min[3] = {centre.x - maxD, -FLT_MAX, centre.z - maxD};
    const float max[3] = {centre.x + maxD, FLT_MAX, centre.z + maxD};
    cIVQMOccupant* chosen = random_occupant_in_box(min, max, filter, kNoCountLimit);
    cJXAutoRefCount<cIVQMNetworkOccupant> piece;
    if (!chosen || !chosen->QueryInterface(cIVQMNetworkOccupant::kIID, piece.AsPPVoidParam()) || !piece)
        return;
    uint32 x = 0;
    uint32 z = 0;
    piece->GetOccupiedCell(x, z);
    if (!is_city_cell(int64(x), int64(z)))
        return;
    const tCell seed{uint16(x), uint16(z)};
    mRemainingCells.insert(seed);
    const int32 drawn = mRandom.RandomSint32RangeUniform(int32(mpActiveSituation->GetCoverageCellsMin()),
                                                         int32(mpActiveSituation->GetCoverageCellsMax()));
    // The seed is not charged to the budget, so a budget of 12 gives at most 13 cells.
    uint32 budget = uint32(std::clamp(drawn, kNetworkWalkMinCells, kNetworkWalkMaxCells));
    const uint32 start = mRandom.RandomUint32Uniform(4);
    for (uint32 i = 0; i < 4 && budget != 0; ++i)
        WalkCoverageNetwork(seed, uint8((start + i) & 3), networkFlags, budget);
}

// The nesting is as deep as the budget, which the caller holds to a few
// dozen cells.
void cVQMCitySituationManager::WalkCoverageNetwork(tCell cell, uint8 direction, uint32 networkFlags,
                                                   uint32& budget)
{
    if (budget == 0)
        return;
    // Kept as int so that a step off the low edge gives -1, which is_city_cell turns down before
    // the cast to uint16 could wrap it to 65535.
    const int x = cell.x + kStepX[direction & 3];
    const int z = cell.z + kStepZ[direction & 3];
    if (!is_city_cell(x, z) || !CarriesNetwork(x, z, networkFlags))
        return;
    const tCell next{uint16(x), uint16(z)};
    // A cell already in the set ends the branch at no cost, which keeps a loop in the network from
    // being walked again and again.
    if (!mRemainingCells.insert(next).second || --budget == 0)
        return;
    // Straight on is tried first: heading 2 goes on with 2, 3, 0, 1. Heading 0 leads back to the
    // cell just left, which is already in the set.
    for (uint8 i = 0; i < 4; ++i)
        WalkCoverageNetwork(next, uint8((direction + i) & 3), networkFlags, budget);
}
