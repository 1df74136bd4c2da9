/*
 * Decides where boats can go and numbers the connected stretches of navigable water. A cell is
 * tested for depth, foreign lots, bridges and power poles. The bodies are then found by scanning
 * the grid and flood filling from each navigable cell that has no number yet, with a cache of cell
 * states shared by the scan and the fill so that the costly tests are not repeated.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Water/cTRNSurfaceWater.h"
#include "VQMAutomata/Helpers/SpiralIterator.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cVQMOccupantTypeFilter.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMNetworks/PowerLines/cIVQMPowerPoleOccupant.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

#include <cfloat>
#include <deque>

namespace
{
enum : uint8
{
    kCellUnknown = 0,
    kCellNavigable = 1,
    kCellBlocked = 2,
};

// Metres a cell's square is drawn in by when its occupants are asked for.
constexpr float kCellInset = 0.1f;

// Carries the wanted cell into the callback and the answer back out.
struct PoleSearch
{
    int x;
    int z;
    bool found;
};

// Returning true goes on to the next occupant and false ends the walk, so found stays set once a
// pole matches.
bool StopAtPoleInCell(cIVQMOccupant* occupant, void* data)
{
    auto& search = *static_cast<PoleSearch*>(data);
    cIVQMPowerPoleOccupant* pole = nullptr;
    if (!occupant || !occupant->QueryInterface(cIVQMPowerPoleOccupant::kIID, reinterpret_cast<void**>(&pole)))
        return true;
    int x = 0, z = 0;
    pole->GetCell(x, z);
    // The query added a reference, which is given back as soon as the cell is known.
    pole->Release();
    // An occupant's box can reach into the cell although the pole stands in another one, so the
    // pole's own cell decides.
    search.found = x == search.x && z == search.z;
    return !search.found;
}
} // namespace

// Tests the square of cells within radius of (x, z), going outwards: radius 0 is one cell, radius
// 1 is nine. One failing cell is enough to refuse. Depth and lot are tested before the bridge, so
// a high bridge over shallow water still blocks.
bool cTRNSurfaceWater::IsNavigable(int x, int z, int radius, cIVQMLot* lot) const
{
    if (!mbInitialised)
        return false;
    SpiralIterator cells(x, z, x - radius, z - radius, x + radius, z + radius);
    int cx = 0, cz = 0;
    while (cells.GetNext(cx, cz))
    {
        if (!WL::spCity || !WL::spCity->CellIsInBounds(cx, cz) || !HasDraftClearance(cx, cz) ||
            IsOnForeignLot(cx, cz, lot))
            return false;
        // The first bridge met decides for the whole square.
        if (const int bridge = BridgeClearance(cx, cz); bridge >= 0)
            return bridge == 1;
        if (HasPowerPoleInCell(cx, cz))
            return false;
    }
    return true;
}

bool cTRNSurfaceWater::IsNavigable(cQ3DVector3 position, int radius, cIVQMLot* lot) const
{
    if (!WL::spCity)
        return false;
    int x = 0, z = 0;
    WL::spCity->PositionToCell(position.x, position.z, x, z);
    return IsNavigable(x, z, radius, lot);
}

// Without a lot to compare with, no cell is foreign; a cell that has no lot is not foreign either.
bool cTRNSurfaceWater::IsOnForeignLot(int x, int z, const cIVQMLot* lot) const
{
    cIVQMLotManager* lots = WL::spLotManager;
    if (!lot || !lots)
        return false;
    const cIVQMLot* there = lots->GetLot(x, z, false);
    return there && there != lot;
}

// Returns -1 for no bridge, 0 for a bridge that blocks and 1 for one that lets boats pass. With a
// ceiling at 270 and water at 250, the 20 between them is compared with kMinBridgeClearance. A
// bridge that gives no ceiling blocks.
int cTRNSurfaceWater::BridgeClearance(int x, int z) const
{
    cIVQMTrafficNetworkMap* map = WL::spTrafficNetworkMap;
    cIVQMNetworkOccupant* piece = map ? map->FindNetworkOccupant(x, z, kBridgeNetworkMask, true) : nullptr;
    if (!piece || !(piece->GetNetworkFlag() & kNetworkFlagBridge))
        return -1;
    float ceiling = 0.0f;
    if (!piece->GetPassageCeiling(ceiling))
        return 0;
    return ceiling - WaterLevel(VertexIndex(x, z)) >= kMinBridgeClearance ? 1 : 0;
}

// Asked of every cell when the bodies of water are found again, and keeps
// nothing: the occupants are borrowed, without a reference each.
bool cTRNSurfaceWater::HasPowerPoleInCell(int x, int z) const
{
    cIVQMOccupantManager* occupants = WL::spOccupantManager;
    if (!occupants || !WL::spCity)
        return false;
    // The box has no limit in height, so poles are found at whatever altitude they stand.
    float min[3] = {0.0f, -FLT_MAX, 0.0f}, max[3] = {0.0f, FLT_MAX, 0.0f};
    WL::spCity->CellCornerToPosition(x, z, min[0], min[2]);
    WL::spCity->CellCornerToPosition(x + 1, z + 1, max[0], max[2]);
    // Drawn in, so that the occupants of the cells around, touching its
    // edges, are not walked.
    for (const int axis : {0, 2})
    {
        // A cell from 48 to 64 is asked for as 48.1 to 63.9.
        min[axis] += kCellInset;
        max[axis] -= kCellInset;
    }
    PoleSearch search{x, z, false};
    // Holds the filter for the length of the call and releases it afterwards.
    const cJXAutoRefCount<cIVQMOccupantFilter> poles(
        new cVQMOccupantTypeFilter(cIVQMOccupant::kTypePowerPole));
    occupants->LendOccupantsByBBox(StopAtPoleInCell, &search, min, max, poles);
    return search.found;
}

// Rebuilds the grid from nothing. Tract value 0 means no body, so numbers start at 1, and tract
// coordinates are used directly as cell coordinates.
void cTRNSurfaceWater::UpdateBodiesOfWater()
{
    if (!mpBodiesOfWater || !mbInitialised)
        return;
    mpBodiesOfWater->SetTractValues(0);
    const int countX = mpBodiesOfWater->GetTractCountX();
    const int countZ = mpBodiesOfWater->GetTractCountZ();
    // Each cell is judged once: the test asks the network map and the occupant manager.
    std::vector<uint8> navigable(size_t(countX) * size_t(countZ), kCellUnknown);
    uint16 nextID = 1;
    for (int x = 0; x < countX; ++x)
        for (int z = 0; z < countZ; ++z)
        {
            // Stored column by column: with countZ 64, cell (2, 5) is entry 133. The fill must use
            // the same layout.
            uint8& state = navigable[size_t(x) * size_t(countZ) + size_t(z)];
            if (state == kCellUnknown)
                state = IsNavigable(x, z, 0, nullptr) ? kCellNavigable : kCellBlocked;
            // A cell reached by an earlier fill already has its number and is passed over.
            if (state == kCellNavigable && mpBodiesOfWater->GetTractValue(x, z) == 0)
                FloodFillBodyOfWater(x, z, nextID++, navigable);
        }
}

// Spreads through the four side neighbours only, so waters that touch just at a corner become
// separate bodies. Cells judged here are remembered for the caller's scan.
void cTRNSurfaceWater::FloodFillBodyOfWater(int x, int z, uint16 id, std::vector<uint8>& navigable)
{
    const int countX = mpBodiesOfWater->GetTractCountX();
    const int countZ = mpBodiesOfWater->GetTractCountZ();
    auto joins = [&](int cx, int cz)
    {
        // The bounds come first, as the reads after them need a valid cell.
        if (cx < 0 || cz < 0 || cx >= countX || cz >= countZ || mpBodiesOfWater->GetTractValue(cx, cz) != 0)
            return false;
        uint8& state = navigable[size_t(cx) * size_t(countZ) + size_t(cz)];
        if (state == kCellUnknown)
            state = IsNavigable(cx, cz, 0, nullptr) ? kCellNavigable : kCellBlocked;
        return state == kCellNavigable;
    };
    std::deque<VQMPoint<int>> queue;
    mpBodiesOfWater->SetTractValue(x, z, id);
    queue.push_back({x, z});
    while (!queue.empty())
    {
        const VQMPoint<int> cell = queue.front();
        queue.pop_front();
        for (const VQMPoint<int> next :
             {VQMPoint<int>{cell.x - 1, cell.z}, VQMPoint<int>{cell.x + 1, cell.z},
              VQMPoint<int>{cell.x, cell.z - 1}, VQMPoint<int>{cell.x, cell.z + 1}})
            if (joins(next.x, next.z))
            {
                // Numbered when queued rather than when taken out, so that a cell reached from two
                // sides is queued once.
                mpBodiesOfWater->SetTractValue(next.x, next.z, id);
                queue.push_back(next);
            }
    }
}
