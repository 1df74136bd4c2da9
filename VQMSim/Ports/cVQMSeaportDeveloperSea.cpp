// The seaport developer's sea: which water reaches the city's edges,
// whether each seaport reaches it, and the ground under a new seaport.
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cIVQMPropOccupant.h"
#include "VQMLib/Utility/cVQMMapUtilities.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Ports/cVQMLotPropFilter.h"
#include "VQMSim/Ports/cVQMSeaportDeveloper.h"

namespace
{
// The flood fill's view of the map: water cells not yet marked with the
// edge being filled from.
struct tSeaFill
{
    // A reference to the developer's own map, so marks land there directly. The vector must not be
    // resized during a fill.
    std::vector<uint8>& map;
    int width;
    uint8 edge;

    // Cells lie row by row: with a width of 64, cell (3, 2) is at 3 + 2 * 64 = 131. There is no
    // range check, so callers stay inside the map.
    uint8& At(int x, int z) { return map[size_t(x) + size_t(z) * size_t(width)]; }
};

int ReadSeaCell(int x, int z, void* context)
{
    return static_cast<tSeaFill*>(context)->At(x, z);
}

// Adds the edge's bit instead of storing a value, so a cell keeps its water bit and the bits of
// other edges. Water touching two edges ends up with both.
void MarkSeaCell(int x, int z, int, void* context)
{
    auto* fill = static_cast<tSeaFill*>(context);
    fill->At(x, z) |= fill->edge;
}

// Refusing cells that already carry the bit is what brings the fill to an end.
bool IsUnmarkedWater(int x, int z, int, void* context)
{
    auto* fill = static_cast<tSeaFill*>(context);
    const uint8 cell = fill->At(x, z);
    return (cell & cIVQMSeaportDeveloper::kSeaAccessWater) && !(cell & fill->edge);
}
} // namespace

// Cells outside the map read as 0, neither water nor linked to an edge, so callers may ask about
// any coordinates.
uint8 cVQMSeaportDeveloper::GetCellSeaAccess(int x, int z)
{
    if (x < 0 || z < 0 || x >= mWidth || z >= mHeight)
        return 0;
    return mSeaAccess[size_t(x) + size_t(z) * size_t(mWidth)];
}

// All water has to be marked before the first fill, as the fills spread through water cells only.
// Each edge has its own bit and its own pass, and a corner cell is tried for both edges it lies
// on. Without a terrain the map is empty and no loop body runs.
void cVQMSeaportDeveloper::BuildWaterAccessMap()
{
    mbSeaPresent = false;
    cITRNTerrainMap* terrain = WL::spTerrainMap;
    mWidth = terrain ? int(terrain->CellCountX()) : 0;
    mHeight = terrain ? int(terrain->CellCountZ()) : 0;
    mSeaAccess.assign(size_t(mWidth) * size_t(mHeight), 0);
    for (int z = 0; z < mHeight; ++z)
        for (int x = 0; x < mWidth; ++x)
            if (terrain->CellHasWater(uint32(x), uint32(z)))
                mSeaAccess[size_t(x) + size_t(z) * size_t(mWidth)] = kSeaAccessWater;
    for (int x = 0; x < mWidth; ++x)
        FillFromEdge(x, 0, kSeaAccessNorth);
    for (int x = 0; x < mWidth; ++x)
        FillFromEdge(x, mHeight - 1, kSeaAccessSouth);
    for (int z = 0; z < mHeight; ++z)
        FillFromEdge(0, z, kSeaAccessWest);
    for (int z = 0; z < mHeight; ++z)
        FillFromEdge(mWidth - 1, z, kSeaAccessEast);
}

void cVQMSeaportDeveloper::FillFromEdge(int x, int z, uint8 edge)
{
    // Cells of a run already filled carry the edge's bit: only the run's
    // first cell starts a fill.
    const uint8 cell = GetCellSeaAccess(x, z);
    if (!(cell & kSeaAccessWater) || (cell & edge))
        return;
    // Water counts as sea once it touches an edge of the city; an inland lake never gets here.
    mbSeaPresent = true;
    tSeaFill fill{mSeaAccess, mWidth, edge};
    cVQMMapUtilities::FloodFill(x, z, edge, 0, 0, mWidth, mHeight, ReadSeaCell, &fill, MarkSeaCell, &fill,
                                IsUnmarkedWater, &fill);
}

// The lot's own rectangle must contain a water cell that carries an edge bit; water merely next to
// the lot doesn't count. The bounds are clamped to the map, so an empty map gives false.
bool cVQMSeaportDeveloper::CalculateWaterAccessible(cIVQMLot* lot) const
{
    if (!lot)
        return false;
    VQMRect<int> cells;
    lot->GetBoundingRect(cells);
    for (int z = std::max(cells.z1, 0); z <= std::min(cells.z2, mHeight - 1); ++z)
        for (int x = std::max(cells.x1, 0); x <= std::min(cells.x2, mWidth - 1); ++x)
            if (mSeaAccess[size_t(x) + size_t(z) * size_t(mWidth)] & kSeaAccessEdges)
                return true;
    return false;
}

// Goes by the map as last built, so BuildWaterAccessMap has to run before the check is requested.
// The props change per port, but the advisors get one message however many ports are cut off.
void cVQMSeaportDeveloper::CheckSeaAccess()
{
    bool anyCutOff = false;
    for (const auto& portLot : GetPortLots())
    {
        cIVQMLot* lot = LotOf(*portLot);
        // A port without a lot also counts as cut off; SetLotPropsState then returns without doing
        // anything.
        if (CalculateWaterAccessible(lot))
            continue;
        anyCutOff = true;
        SetLotPropsState(lot, kPropSeaAccessProp, kSeaAccessPropCutOff);
    }
    if (anyCutOff)
        SendAdvisorMessage(kNoSeaAccessEvent);
}

void cVQMSeaportDeveloper::SetLotPropsState(cIVQMLot* lot, uint32 property, uint32 state)
{
    cIVQMOccupantManager* occupants = WL::spOccupantManager;
    if (!lot || !occupants)
        return;
    VQMRect<int> cells;
    lot->GetBoundingRect(cells);
    const int min[2] = {cells.x1, cells.z1};
    const int max[2] = {cells.x2, cells.z2};
    cJXAutoRefCount<cVQMLotPropFilter> filter(new cVQMLotPropFilter(lot, property));
    ilist<cIVQMOccupant*> props;
    occupants->GetOccupantsByStandardCityCells(props, min, max, filter, 0xFFFFFFFF);
    for (cIVQMOccupant* occupant : props)
    {
        // Declared inside the loop so each occupant gets a fresh pointer, whose reference is
        // dropped at the end of the pass.
        cJXAutoRefCount<cIVQMPropOccupant> prop;
        if (occupant->QueryInterface(cIVQMPropOccupant::kIID, prop.AsPPVoidParam()))
            prop->SetState(state);
        // The list's entries come with a reference each, released here whether or not the occupant
        // turned out to be a prop.
        occupant->Release();
    }
}

void cVQMSeaportDeveloper::ShapeGround(const cPortLot& portLot, cIVQMLot& lot)
{
    const cPortTypeConfig& type = portLot.GetType();
    cITRNTerrain* terrain = WL::spTerrain;
    VQMRect<int> cells;
    lot.GetBoundingRect(cells);
    // The table spans the rectangle's corner-to-corner differences, as the
    // data describe it: one row or column short of the lot's cells.
    const int spanX = cells.x2 - cells.x1, spanZ = cells.z2 - cells.z1;
    // A lot from (10, 20) to (15, 23) covers 6 by 4 cells but spans 5 and 3, so its table needs 15
    // entries. Comparing products accepts 3 by 5 as well as 5 by 3; the check inside the loop
    // sorts out the orientation. A mismatch leaves the ground untouched.
    if (!terrain || type.GetAltitudes().empty() || spanX <= 0 || spanZ <= 0 ||
        uint64(type.GetAltitudeRows()) * type.GetAltitudeColumns() != uint64(spanX) * uint64(spanZ))
        return;
    const int facing = lot.GetFacing();
    for (int z = cells.z1; z < cells.z2; ++z)
        for (int x = cells.x1; x < cells.x2; ++x)
        {
            int row = 0, column = 0;
            // Facings 1 and 3 run the table's rows along z, the others along x; 1 and 2 also count
            // from the far corner. For that lot, vertex (10, 20) reads row 2, column 4 under
            // facing 1, row 4, column 2 under facing 2, and row 0, column 0 otherwise.
            switch (facing)
            {
            case 1:
                row = cells.z2 - 1 - z, column = cells.x2 - 1 - x;
                break;
            case 2:
                row = cells.x2 - 1 - x, column = cells.z2 - 1 - z;
                break;
            case 3:
                row = z - cells.z1, column = x - cells.x1;
                break;
            default:
                row = x - cells.x1, column = z - cells.z1;
                break;
            }
            // The table is stored row by row: row 2, column 4 of a table 5 columns wide is entry
            // 14, the last of 15.
            const uint64 index = uint64(row) * type.GetAltitudeColumns() + uint64(column);
            // A table laid out for the other orientation is not written past.
            if (row < 0 || column < 0 || uint32(row) >= type.GetAltitudeRows() ||
                uint32(column) >= type.GetAltitudeColumns())
                continue;
            // Each cell's value goes to its corner nearest the origin, in whole metres.
            terrain->SetAltitudeAtVertex(x, z, float(type.GetAltitudes()[index]));
        }
}
