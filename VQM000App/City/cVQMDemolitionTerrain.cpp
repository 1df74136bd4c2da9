/*
 * Sets terrain vertices to a target height, or with commit false leaves the heights alone and
 * counts the vertices that differ. ModifyTerrainHeight clips the request, gathers immovable
 * occupants and hands over to one of two passes. The area pass works on the whole rectangle or not
 * at all, while the vertex pass skips blocked vertices one by one. Both ask HasOtherLockedLot
 * about lots other than the caller's own. Rectangles come in two kinds, cells and vertices, and
 * must not be mixed.
 */
#include "VQM000App/City/cVQMDemolition.h"

#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Occupants/cVQMOccupantImmovabilityFilter.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Heights closer than this count as equal.
constexpr float kTerrainHeightTolerance = 0.05f;
// Half-width 14.5: vertex 1 sits at 16 and claims 1.5 to 30.5. A box filling cell 0, from 0 to 16,
// thus blocks vertices 0 and 1 but not vertex 2, whose square starts at 17.5.
constexpr float kTerrainVertexHalfSquare = 16.0f - 1.5f;
constexpr float kTerrainCellSize = 16.0f;

bool BoxOverlapsVertexSquare(int x, int z, const float* min, const float* max)
{
    const float centreX = kTerrainCellSize * float(x);
    const float centreZ = kTerrainCellSize * float(z);
    return centreX - kTerrainVertexHalfSquare <= max[0] && centreX + kTerrainVertexHalfSquare >= min[0] &&
           centreZ - kTerrainVertexHalfSquare <= max[2] && centreZ + kTerrainVertexHalfSquare >= min[2];
}
} // namespace

uint32 cVQMDemolition::ModifyTerrainHeight(bool commit, bool vertexMode, int x1, int z1, int x2, int z2,
                                           float height, cIVQMLot* lot, uint32 terrainFlags, int64*)
{
    if (!mpTerrain)
        return 0;
    const VQMRect<int> search = TerrainSearchRect(x1, z1, x2, z2);
    const VQMRect<int> vertices = ClipToVertices(x1, z1, x2, z2);
    ilist<cIVQMOccupant*> immovables;
    // The area pass needs to know only whether an immovable exists, so one is enough; the vertex
    // pass tests its vertices against the full list.
    CollectImmovables(search, vertexMode ? std::numeric_limits<uint32>::max() : 1, immovables);
    uint32 count = 0;
    if (!vertexMode)
    {
        if (immovables.empty())
            count = ModifyTerrainArea(commit, vertices, search, height, lot, terrainFlags);
    }
    else
        count = ModifyTerrainVertices(commit, vertices, search, height, lot, terrainFlags, immovables);
    // Released last, because the vertex pass still reads the occupants' bounding boxes.
    for (cIVQMOccupant* occupant : immovables)
        occupant->Release();
    return count;
}

VQMRect<int> cVQMDemolition::TerrainSearchRect(int x1, int z1, int x2, int z2) const
{
    // Vertex v is a corner of cells v - 1 and v, so vertices 5 to 7 touch cells 4 to 7. In a city
    // 64 cells wide, vertex 64 gives cell 63.
    return {std::max(x1 - 1, 0), std::max(z1 - 1, 0), x2 >= mCellCountX ? mCellCountX - 1 : x2,
            z2 >= mCellCountZ ? mCellCountZ - 1 : z2};
}

// Vertices run one past the last cell; nothing outside the city is read or
// written.
VQMRect<int> cVQMDemolition::ClipToVertices(int x1, int z1, int x2, int z2) const
{
    // A request wholly outside comes out inverted, for example 70 to 64, and the loops over it
    // then do nothing.
    return {std::max(x1, 0), std::max(z1, 0), std::min(x2, mCellCountX), std::min(z2, mCellCountZ)};
}

void cVQMDemolition::CollectImmovables(const VQMRect<int>& cells, uint32 maxCount,
                                       ilist<cIVQMOccupant*>& list)
{
    // Without a manager the list stays empty, which the callers take as nothing in the way.
    if (!mpOccupantManager)
        return;
    cJXAutoRefCount<cVQMOccupantImmovabilityFilter> filter(new cVQMOccupantImmovabilityFilter);
    const int min[2] = {cells.x1, cells.z1};
    const int max[2] = {cells.x2, cells.z2};
    mpOccupantManager->GetOccupantsByStandardCityCells(list, min, max, filter.operator->(), maxCount);
}

uint32 cVQMDemolition::ModifyTerrainArea(bool commit, const VQMRect<int>& vertices,
                                         const VQMRect<int>& search, float height, cIVQMLot* lot,
                                         uint32 terrainFlags)
{
    uint32 count = 0;
    for (int x = vertices.x1; x <= vertices.x2; ++x)
        for (int z = vertices.z1; z <= vertices.z2; ++z)
            if (std::fabs(mpTerrain->GetAltitudeAtVertex(x, z) - height) > kTerrainHeightTolerance)
                ++count;
    // One locked lot of another owner anywhere in the touched cells stops the whole write.
    if (count == 0 || HasOtherLockedLot(search, lot))
        return count;
    if (commit)
    {
        VQMRect<int> rect = vertices;
        mpTerrain->SetAltitude(rect, height, false, terrainFlags);
        mpTerrain->RedisplayTerrain(true, true, rect, terrainFlags);
    }
    return count;
}

uint32 cVQMDemolition::ModifyTerrainVertices(bool commit, const VQMRect<int>& vertices,
                                             const VQMRect<int>& search, float height, cIVQMLot* lot,
                                             uint32 terrainFlags, const ilist<cIVQMOccupant*>& immovables)
{
    uint32 count = 0;
    for (int x = vertices.x1; x <= vertices.x2; ++x)
        for (int z = vertices.z1; z <= vertices.z2; ++z)
        {
            // The cheap water and height tests come first, sparing most lookups of lots and boxes
            // where the ground is already level. The lot test covers the four cells that meet at
            // the vertex.
            if (mpTerrain->IsWaterVertex(uint32(x), uint32(z)) ||
                std::fabs(mpTerrain->GetAltitudeAtVertex(x, z) - height) < kTerrainHeightTolerance ||
                HasOtherLockedLot({x - 1, z - 1, x, z}, lot) || IsUnderImmovable(x, z, immovables))
                continue;
            ++count;
            if (commit)
                mpTerrain->SetAltitudeAtVertex(x, z, height);
        }
    // Turns cells back into vertices: cells 4 to 7 have corners 4 to 8, hence the added 1.
    if (count > 0)
        mpTerrain->RedisplayTerrain(
            true, true, VQMRect<int>{search.x1, search.z1, search.x2 + 1, search.z2 + 1}, terrainFlags);
    return count;
}

bool cVQMDemolition::HasOtherLockedLot(const VQMRect<int>& cells, cIVQMLot* lot) const
{
    cIVQMLotManager* lots = WL::spLotManager;
    if (!lots)
        return false;
    cIVQMLotManager::LotList found;
    lots->GetLotsInCellRect(found, cells.x1, cells.z1, cells.x2, cells.z2, false);
    // With a null lot no lot is exempt, so any locked one counts.
    return std::any_of(found.begin(), found.end(),
                       [lot](cIVQMLot* other) { return other != lot && other->GetVerticesAreLocked(); });
}

bool cVQMDemolition::IsUnderImmovable(int x, int z, const ilist<cIVQMOccupant*>& immovables)
{
    return std::any_of(immovables.begin(), immovables.end(),
                       [x, z](cIVQMOccupant* occupant)
                       {
                           float min[3] = {};
                           float max[3] = {};
                           occupant->GetBoundingBox(min, max);
                           return BoxOverlapsVertexSquare(x, z, min, max);
                       });
}
