/*
 * Chooses the connected or compact area of cells that a zone, open land or water mission must
 * cover. Seeds are tried in a spiral outward from the active automaton, between the minimum and
 * maximum target distance, and each seed of the right zone is grown into a blob by one of two
 * fills. The first blob whose count lies within the wanted limits becomes mRemainingCells; if none
 * does, that set is left as it was. A tZoneFill carries the grid, the limits and the running blob
 * between the search and the fills.
 */
#include "Q3DLib/cQ3DVector3.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQM000App/Water/cITRNSurfaceWater.h"
#include "VQMAdvisors/Situations/cVQMCitySituationManager.h"
#include "VQMAutomata/Automaton/cIVQMAutomaton.h"
#include "VQMAutomata/Helpers/SpiralIterator.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// How far round a cell a ship must find water.
constexpr int kNavigableRadius = 2;

// A coordinate in metres held to within a cell of the city, so that no
// distance turns into a cell index beyond an int; fmax turns a NaN into the
// low side.
float HeldNearCity(const cIVQMCity& city, float metres, bool alongX)
{
    // In a city 64 cells of 16 m wide, -5000 is held to -16 and 5000 to 1024, one step outside on
    // either side.
    const float cell = alongX ? city.CellWidthX() : city.CellWidthZ();
    const float span = float(alongX ? city.CellCountX() : city.CellCountZ()) * cell;
    return std::fmin(std::fmax(metres, -cell), span);
}

// Both edges count as inside, to match the inclusive rectangles of cells_around: 4 to 6 holds 4, 5
// and 6.
bool Holds(const VQMRect<int>& rect, int x, int z)
{
    return x >= rect.x1 && x <= rect.x2 && z >= rect.z1 && z <= rect.z2;
}

// The four neighbours in the order the fill takes them.
void Neighbours(const cVQMCitySituationManager::tCell& cell, cVQMCitySituationManager::tCell (&out)[4])
{
    // At x or z 0 the subtraction wraps to 65535. The upper bound test in FloodFillIsGoodCell then
    // turns the neighbour down.
    out[0] = {uint16(cell.x - 1), cell.z};
    out[1] = {cell.x, uint16(cell.z - 1)};
    out[2] = {uint16(cell.x + 1), cell.z};
    out[3] = {cell.x, uint16(cell.z + 1)};
}
} // namespace

VQMRect<int> cVQMCitySituationManager::cells_around(const cQ3DVector3& position, float distance)
{
    cIVQMCity& city = *WL::spCity;
    int x1 = 0;
    int z1 = 0;
    int x2 = 0;
    int z2 = 0;
    city.PositionToCell(HeldNearCity(city, position.x - distance, true),
                        HeldNearCity(city, position.z - distance, false), x1, z1);
    city.PositionToCell(HeldNearCity(city, position.x + distance, true),
                        HeldNearCity(city, position.z + distance, false), x2, z2);
    // The clipping keeps the corners on valid cells. A position wholly beyond one side can leave
    // the low corner above the high one, a rectangle that holds nothing.
    return {std::max(x1, 0), std::max(z1, 0), std::min(x2, city.CellCountX() - 1),
            std::min(z2, city.CellCountZ() - 1)};
}

void cVQMCitySituationManager::InitZoneCoverageCells()
{
    cIVQMCity* city = WL::spCity;
    cIVQMZoneManager* zones = WL::spZoneManager;
    tZoneFill fill;
    fill.zoneGrid = zones ? zones->GetZoneGrid() : nullptr;
    if (!city || !fill.zoneGrid || city->CellCountX() <= 0 || city->CellCountZ() <= 0)
        return;
    const uint32 type = mpActiveSituation->GetCoverageType();
    // Only the zone mission names its own zone; open land and water are both looked for among
    // unzoned cells.
    fill.zone = type == cIVQMCitySituationAdvice::kCoverageZone ? int32(mpActiveSituation->GetCoverageZone())
                                                                : cIVQMZoneManager::kUnzoned;
    fill.cellsX = city->CellCountX();
    fill.cellsZ = city->CellCountZ();
    const uint32 cellsTotal = uint32(fill.cellsX) * uint32(fill.cellsZ);
    const uint32 wantedMax = mpActiveSituation->GetCoverageCellsMax();
    // A maximum of 0, or one larger than the city, means the whole city.
    fill.maximum = wantedMax >= 1 && wantedMax <= cellsTotal ? wantedMax : cellsTotal;
    // One allowance for the whole search, not for each seed. SpiralFillZone draws on it, so many
    // poor seeds cannot make the search run on without end; the water fill leaves it alone.
    fill.spiralSteps = kZoneSearchStepsPerCell * cellsTotal;
    // An empty blob is no area to cover, whatever the minimum says.
    const uint32 minimum = std::max(1u, std::min(mpActiveSituation->GetCoverageCellsMin(), fill.maximum));
    float maxD = mpActiveSituation->GetMaxTargetDistance();
    // Written as a negation so that a NaN also takes the fallback, the width of the city.
    if (!(maxD >= 1.0f))
        maxD = float(fill.cellsX) * city->CellWidthX();
    const float minD = mpActiveSituation->GetMinTargetDistance();

    cQ3DVector3 position;
    mpActiveAutomaton->GetPosition(&position.x);
    const VQMRect<int> outer = cells_around(position, maxD);
    // With no minimum distance the rectangle shrinks to the cell under the automaton, so that cell
    // is still not taken as a seed.
    const VQMRect<int> inner = cells_around(position, minD > 0.0f ? minD : 0.0f);
    int ax = 0;
    int az = 0;
    city->PositionToCell(HeldNearCity(*city, position.x, true), HeldNearCity(*city, position.z, false), ax,
                         az);
    SpiralIterator seeds(ax, az, outer.x1, outer.z1, outer.x2, outer.z2);
    int x = 0;
    int z = 0;
    while (seeds.GetNext(x, z))
    {
        if (Holds(inner, x, z) || int32(fill.zoneGrid->GetCellValue(x, z)) != fill.zone)
            continue;
        // The fill is reused from seed to seed, so what a rejected seed gathered must go first.
        fill.blob.clear();
        fill.count = 0;
        const tCell seed{uint16(x), uint16(z)};
        if (type == cIVQMCitySituationAdvice::kCoverageWater)
            FloodFillWaterZone(seed, fill);
        else
            SpiralFillZone(seed, fill, type == cIVQMCitySituationAdvice::kCoverageOpenLand);
        if (fill.count >= minimum && fill.count <= fill.maximum)
        {
            mRemainingCells = std::move(fill.blob);
            return;
        }
        if (fill.spiralSteps == 0)
            return;
    }
}

bool cVQMCitySituationManager::zone_cell_belongs(int x, int z, const tZoneFill& fill,
                                                 bool withoutNetwork) const
{
    if (int32(fill.zoneGrid->GetCellValue(x, z)) != fill.zone)
        return false;
    // Without a terrain map no cell counts as water, and without a network map none counts as
    // built on.
    if (cITRNTerrainMap* terrain = WL::spTerrainMap; terrain && terrain->CellHasWater(uint32(x), uint32(z)))
        return false;
    cIVQMTrafficNetworkMap* network = WL::spTrafficNetworkMap;
    return !withoutNetwork || !network || !network->SafeGetTileInfoAtCell(x, z);
}

void cVQMCitySituationManager::SpiralFillZone(tCell seed, tZoneFill& fill, bool withoutNetwork) const
{
    // The rectangle starts as the whole city and closes in on the seed as unsuitable cells are
    // met. With the seed at (10, 10), a bad cell at (12, 9) sets x2 to 12 and z1 to 9; one at (12,
    // 10) moves x2 alone. A bad seed moves no edge.
    VQMRect<int> area{0, 0, fill.cellsX - 1, fill.cellsZ - 1};
    SpiralIterator cells(seed.x, seed.z, area.x1, area.z1, area.x2, area.z2);
    int x = 0;
    int z = 0;
    while (fill.count < fill.maximum && fill.spiralSteps != 0 && cells.GetNext(x, z))
    {
        --fill.spiralSteps;
        if (zone_cell_belongs(x, z, fill, withoutNetwork))
        {
            fill.blob.insert(tCell{uint16(x), uint16(z)});
            ++fill.count;
            continue;
        }
        // The area stops at the cell, on the far side of it from the seed.
        if (x > seed.x)
            area.x2 = x;
        if (x < seed.x)
            area.x1 = x;
        if (z > seed.z)
            area.z2 = z;
        if (z < seed.z)
            area.z1 = z;
        cells.Narrow(area.x1, area.z1, area.x2, area.z2);
    }
}

// Each good cell met counts, also one met again, so the count bounds the
// fill. Depth first on a stack of its own, neighbours pushed in reverse so
// that they come off in their order.
void cVQMCitySituationManager::FloodFillWaterZone(tCell seed, tZoneFill& fill) const
{
    // In open water with a maximum of 9, the seed and its four neighbours bring the count to 5.
    // The neighbour at x-1 is then counted again, followed by two new cells and the seed once
    // more, which makes 9 counts for 7 different cells.
    std::vector<tCell> pending{seed};
    while (!pending.empty())
    {
        const tCell cell = pending.back();
        pending.pop_back();
        if (!FloodFillIsGoodCell(cell, fill))
            continue;
        fill.blob.insert(cell);
        ++fill.count;
        tCell neighbours[4];
        Neighbours(cell, neighbours);
        for (const tCell& neighbour : neighbours)
            if (FloodFillIsGoodCell(neighbour, fill))
            {
                fill.blob.insert(neighbour);
                ++fill.count;
            }
        for (int i = 3; i >= 0; --i)
            pending.push_back(neighbours[i]);
    }
}

bool cVQMCitySituationManager::FloodFillIsGoodCell(const tCell& cell, const tZoneFill& fill) const
{
    cITRNSurfaceWater* water = WL::spSurfaceWater;
    // The count is part of the test, so once the maximum is reached every pending cell fails and
    // the stack drains. The bounds come before the grid and water lookups, which thus get city
    // cells only. With no water object nothing is good and the fill stays empty.
    return water && fill.count < fill.maximum && cell.x < fill.cellsX && cell.z < fill.cellsZ &&
           int32(fill.zoneGrid->GetCellValue(cell.x, cell.z)) == fill.zone &&
           water->IsNavigable(cell.x, cell.z, kNavigableRadius, nullptr);
}
