/*
 * Decides which edges of a levelled lot need a retaining wall and keeps the lot's wall in line
 * with that. GetLotWallEdgeFlags examines the cells beyond each edge and the terrain along it, and
 * yields one hash per edge. AddWall turns the hashes into a new occupant; UpdateRetainingWalls
 * compares them with the stored ones and rebuilds only the edges that differ. A lot's wall is
 * found through the occupant manager by the lot's cell, not through a pointer kept in the lot.
 */
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Occupants/cVQMLotRetainingWallOccupant.h"
#include "VQMLib/Utility/VQMTruncateToInt64.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotConfiguration.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <list>

namespace
{
constexpr uint32 kWallPatternFirstBit = 0x80000000u;

bool IsLevelled(cIVQMLot* lot)
{
    return lot && (lot->GetFlags() & cIVQMLot::kFlagLevelled) != 0;
}

// Adds the bit of every cell beyond the edge that holds a standing lot;
// needsWall becomes true when any cell lacks a levelled lot.
uint32 WallPatternBeyondEdge(cIVQMLotManager& lots, const VQMRect<int>& cells, bool& needsWall)
{
    // The first cell gets the top bit and each later one the next lower. Three cells with standing
    // lots in the first and third give 0x80000000 + 0x20000000 = 0xA0000000.
    uint32 pattern = 0, bit = kWallPatternFirstBit;
    for (int x = cells.x1; x <= cells.x2; ++x)
        for (int z = cells.z1; z <= cells.z2; ++z)
        {
            cIVQMLot* lot = lots.GetLot(x, z, false);
            // The two tests are independent. An empty cell asks for a wall but adds no bit, a
            // standing lot that is not levelled does both, and a levelled lot that is destroyed
            // does neither.
            if (!IsLevelled(lot))
                needsWall = true;
            if (lot && lot->GetState() != cIVQMLot::kDestroyed)
                pattern += bit;
            bit = bit == 1 ? kWallPatternFirstBit : bit >> 1;
        }
    return pattern;
}

// The pattern mixed with the heights along the edge, in wrapping 32-bit
// arithmetic.
uint32 WallHashAlongEdge(cITRNTerrain& terrain, const VQMRect<int>& vertices, uint32 hash, float& maxHeight)
{
    for (int i = vertices.x1; i <= vertices.x2; ++i)
        for (int j = vertices.z1; j <= vertices.z2; ++j)
        {
            // Vertex (3, 4) at height 250.4 adds 3 * 4 * 250 + 1 = 3001. Heights are rounded
            // first, so a change that rounds to the same integer leaves the hash, and thus the
            // wall's model, alone.
            const float h = terrain.GetAltitudeAtVertex(i, j);
            maxHeight = std::max(maxHeight, h);
            hash += uint32(i) * uint32(j) * uint32(cVQMLotRetainingWallOccupant::NearestInt(h)) + 1u;
        }
    return hash;
}
} // namespace

int32 cVQMLotRetainingWallOccupant::NearestInt(float v)
{
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4. The value is clamped while still
    // 64 bits wide, so 3e9 ends as 2147483647 and does not wrap.
    const int64 nearest = VQMTruncateToInt64(std::nearbyint(double(v)));
    return int32(
        std::clamp<int64>(nearest, std::numeric_limits<int32>::min(), std::numeric_limits<int32>::max()));
}

bool cVQMLotRetainingWallOccupant::GetLotWallEdgeFlags(cIVQMLot*, float altitude, const VQMRect<int>& rect,
                                                       int hashes[4], float& maxHeight)
{
    // Both outputs are set before the first return, so they are usable even when the answer is
    // false.
    maxHeight = altitude + kHeightMargin;
    std::fill(hashes, hashes + kEdgeCount, 0);
    cIVQMLotManager* lots = WL::spLotManager;
    cITRNTerrain* terrain = WL::spTerrain;
    if (!lots || !terrain)
        return false;
    bool walled = false;
    for (int edge = 0; edge < kEdgeCount; ++edge)
    {
        VQMRect<int> cells;
        if (!lots->GetNeighborCellsAtEdgeOfLot(rect, 1 << edge, cells))
            continue; // the city's border
        bool needsWall = false;
        const uint32 pattern = WallPatternBeyondEdge(*lots, cells, needsWall);
        // An edge that needs no wall keeps hash 0, and its terrain does not raise maxHeight.
        if (!needsWall)
            continue;
        VQMRect<int> vertices;
        lots->GetVerticesAtEdgeOfLot(rect, 1 << edge, vertices);
        const uint32 hash = WallHashAlongEdge(*terrain, vertices, pattern, maxHeight);
        // 0 means "no wall", so a hash that wraps to it must not lose the wall.
        hashes[edge] = int(hash == 0 ? 1u : hash);
        walled = true;
    }
    return walled;
}

uint32 cVQMLotRetainingWallOccupant::GetRetainingWallType(cIVQMLot* lot)
{
    cIVQMLotConfiguration* configuration = lot ? lot->GetLotConfiguration() : nullptr;
    if (!configuration)
        return 0;
    const std::vector<uint32>& walls = configuration->GetRetainingWallIDArray();
    // Tested before the draw, since an empty list has no valid index.
    if (walls.empty())
        return 0;
    return walls[Random().RandomUint32Uniform(uint32(walls.size()))];
}

bool cVQMLotRetainingWallOccupant::AddRetainingWallOccupant(cIVQMLot* lot, bool add)
{
    if (!lot)
        return false;
    return add ? AddWall(lot) : RemoveWall(lot);
}

bool cVQMLotRetainingWallOccupant::AddWall(cIVQMLot* lot)
{
    cIVQMOccupantManager* occupants = WL::spOccupantManager;
    if (!IsLevelled(lot) || !occupants)
        return false;
    VQMRect<int> rect;
    lot->GetBoundingRect(rect);
    const float altitude = lot->GetAltitude();
    int hashes[kEdgeCount] = {};
    float maxHeight = 0.0f;
    // When no edge needs a wall, no occupant is made and the lot's flags stay untouched.
    if (!GetLotWallEdgeFlags(lot, altitude, rect, hashes, maxHeight))
        return false;
    cJXAutoRefCount<cVQMLotRetainingWallOccupant> wall(new cVQMLotRetainingWallOccupant);
    const uint32 type = GetRetainingWallType(lot);
    cIVQMBuildingDevelopmentSimulator* simulator = WL::spBuildingDevelopmentSim;
    // Type 0 skips the loading and still gives a wall. For any other type a failed load ends here,
    // and the reference held in wall frees the new object.
    if (type != 0 && (!simulator || !simulator->LoadLotRetainingWallProperties(wall, type)))
        return false;
    wall->SetEdgeFlags(EdgeFlagsOf(hashes));
    // The centre of the rectangle, whose last cell is included; 8 is half of kCellSize. Cells 10
    // to 12 span 160 to 208, so the centre is 8 * 22 + 8 = 184 and the size below is 16 * 2 + 16 =
    // 48.
    const float position[3] = {8.0f * float(rect.x1 + rect.x2) + 8.0f, altitude,
                               8.0f * float(rect.z1 + rect.z2) + 8.0f};
    wall->SetPosition(position);
    const float size[3] = {kCellSize * float(rect.x2 - rect.x1) + kCellSize, maxHeight - altitude,
                           kCellSize * float(rect.z2 - rect.z1) + kCellSize};
    wall->SetSize(size);
    wall->SetLot(lot);
    wall->SetEdgeHashArray(hashes);
    wall->SetRetainingWallType(type);
    // Init posts kMsgCreated and the insertion follows, so the fields are all filled in before
    // this point.
    wall->Init();
    occupants->InsertOccupant(wall->AsOccupant(), 0);
    lot->SetFlags(lot->GetFlags() | cIVQMLot::kFlagRetainingWall);
    return false;
}

cIVQMLotRetainingWallOccupant*
cVQMLotRetainingWallOccupant::FindWall(cIVQMLot* lot, cJXAutoRefCount<cIVQMOccupant>& occupant)
{
    // Cleared first, so the caller holds no stale occupant when nothing is found.
    occupant = nullptr;
    cIVQMOccupantManager* occupants = WL::spOccupantManager;
    int x = 0, z = 0;
    lot->GetLocation(x, z);
    cIVQMOccupant* found = nullptr;
    if (!occupants || !occupants->GetFirstOccupantByStandardCityCell(found, x, z, kTypeLotRetainingWall) ||
        !found)
        return nullptr;
    // The lookup's reference passes to the caller's smart pointer: one is added here and the
    // lookup's own is released.
    occupant = found;
    found->Release();
    cJXAutoRefCount<cIVQMLotRetainingWallOccupant> wall;
    // The occupant holds the wall, so the pointer outlives the query's count.
    occupant->QueryInterface(cIVQMLotRetainingWallOccupant::kIID, wall.AsPPVoidParam());
    // A plain pointer, valid only while the caller keeps occupant. It is null if the occupant does
    // not offer the wall interface.
    return wall;
}

bool cVQMLotRetainingWallOccupant::RemoveWall(cIVQMLot* lot)
{
    cJXAutoRefCount<cIVQMOccupant> occupant;
    FindWall(lot, occupant);
    // A non-null occupant means that FindWall has already found the manager to be there. The lot's
    // flag is cleared below even if no wall was found.
    const bool removed = occupant && WL::spOccupantManager->RemoveOccupant(occupant, true, 0);
    lot->SetFlags(lot->GetFlags() & ~cIVQMLot::kFlagRetainingWall);
    return removed;
}

void cVQMLotRetainingWallOccupant::UpdateRetainingWalls(cIVQMLot* lot)
{
    if (!IsLevelled(lot))
        return;
    cJXAutoRefCount<cIVQMOccupant> occupant;
    cIVQMLotRetainingWallOccupant* wall = FindWall(lot, occupant);
    // AddWall checks for itself whether any edge needs a wall, so this may well add nothing.
    if (!wall)
    {
        AddWall(lot);
        return;
    }
    int before[kEdgeCount] = {}, after[kEdgeCount] = {};
    wall->GetEdgeHashArray(before);
    VQMRect<int> rect;
    lot->GetBoundingRect(rect);
    float maxHeight = 0.0f;
    GetLotWallEdgeFlags(lot, lot->GetAltitude(), rect, after, maxHeight);
    bool changed = false;
    for (int edge = 0; edge < kEdgeCount; ++edge)
    {
        // Hashes 7 and 9 remove the old model and add a new one, 7 and 0 only remove, 0 and 9 only
        // add. Removal comes first because models are found by edge, and a new one for the same
        // edge could be mistaken for the old.
        if (before[edge] == after[edge])
            continue;
        changed = true;
        if (before[edge] != 0)
            AddRetainingWallModel(occupant, wall, edge, false, false);
        if (after[edge] != 0)
            AddRetainingWallModel(occupant, wall, edge, true, true);
    }
    // The next update compares against these values, so edges rebuilt now are left alone until
    // something beyond them changes.
    if (changed)
        wall->SetEdgeHashArray(after);
}

void cVQMLotRetainingWallOccupant::UpdateSurroundingRetainingWalls(cIVQMLot* lot)
{
    cIVQMLotManager* lots = WL::spLotManager;
    if (!lot || !lots)
        return;
    // Bits 0 to 3, one for each edge: 1 + 2 + 4 + 8.
    constexpr int kAllEdges = 15;
    // The list holds counted references, which keep the neighbours alive while their walls are
    // rebuilt. Those that are not levelled are passed over by UpdateRetainingWalls.
    std::list<cJXAutoRefCount<cIVQMLot>> around;
    lots->GetLotsSurroundingLot(lot, around, kAllEdges);
    for (const auto& neighbour : around)
        UpdateRetainingWalls(neighbour);
}
