/*
 * Turns a button held still on the start cell into a flood selection. DoCursorUpdate watches the
 * hold time, stores the region that FloodFillRegion finds by a breadth-first search, lets the zone
 * developer replace it with a parcelled one, and starts a new dry run. While mpFloodRegion is set,
 * the dry run uses it instead of the rectangle.
 */
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/CityView/ZoneTool/cVQMViewInputControlZone.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

#include <cstdlib>
#include <deque>
#include <vector>

namespace
{
constexpr VQMPoint<int> kFloodNeighbourSteps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
} // namespace

void cVQMViewInputControlZone::DoCursorUpdate()
{
    if (!(mCurrentCell == mStartCell))
    {
        // Leaving the start cell drops the flood and restarts the wait, so coming back needs the
        // full hold again.
        mHoldTime = 0.0f;
        mpFloodRegion.reset();
        return;
    }
    // Exactly 750 is not yet enough. An existing region stops the flood from being computed again
    // on later calls.
    if (mHoldTime <= kFloodHoldMilliseconds || mpFloodRegion)
        return;
    mpFloodRegion = FloodFillRegion(mStartCell);
    if (!mpFloodRegion)
        return;
    if (mZone != cIVQMZoneManager::kUnzoned)
    {
        VQMCellRegion<int>* parcelled = nullptr;
        HighlightParcels(*mpFloodRegion, &mStartCell, &parcelled);
        // The unique pointer takes ownership of the developer's region and deletes the flood that
        // was its input.
        if (parcelled)
            mpFloodRegion.reset(parcelled);
    }
    ComputeAndMarkSelectedArea();
}

std::unique_ptr<VQMCellRegion<int>> cVQMViewInputControlZone::FloodFillRegion(VQMPoint<int> start)
{
    tCellSet visited;
    std::vector<VQMPoint<int>> taken;
    std::deque<VQMPoint<int>> frontier;
    if (IsInsideCity(start) && TestCell(start, start, kFloodReach, visited))
    {
        taken.push_back(start);
        frontier.push_back(start);
    }
    while (!frontier.empty())
    {
        const VQMPoint<int> cell = frontier.front();
        frontier.pop_front();
        for (const VQMPoint<int>& step : kFloodNeighbourSteps)
        {
            // With a reach of 8 and a start at x 20, x can run from 13 to 27, so a flood covers at
            // most 15 by 15 cells.
            const VQMPoint<int> next{cell.x + step.x, cell.z + step.z};
            if (!IsInsideCity(next) || !TestCell(next, start, kFloodReach, visited))
                continue;
            taken.push_back(next);
            frontier.push_back(next);
        }
    }
    if (taken.empty())
        return nullptr;
    VQMRect<int> bounds{start.x, start.z, start.x, start.z};
    for (const VQMPoint<int>& cell : taken)
        bounds.UnionRect(bounds, {cell.x, cell.z, cell.x, cell.z});
    auto region = std::make_unique<VQMCellRegion<int>>(bounds);
    for (const VQMPoint<int>& cell : taken)
        region->SetRectInclusion({cell.x, cell.z, cell.x, cell.z}, true);
    return region;
}

bool cVQMViewInputControlZone::TestCell(const VQMPoint<int>& cell, const VQMPoint<int>& start, int reach,
                                        tCellSet& visited)
{
    // Cells are recorded before the other tests, so a refused cell is not examined again from
    // another neighbour.
    if (!visited.insert({cell.x, cell.z}).second)
        return false;
    if (std::abs(cell.x - start.x) >= reach || std::abs(cell.z - start.z) >= reach)
        return false;
    return MayFloodCell(cell);
}

bool cVQMViewInputControlZone::MayFloodCell(const VQMPoint<int>& cell)
{
    if (!mpZoneManager)
        return false;
    const ZoneType zone = mpZoneManager->GetZoneType(cell.x, cell.z);
    // The range check comes first because the type is used as a shift count. Type 11 has its bit
    // set in the mask and is skipped; type 3 is taken.
    if (mZone == cIVQMZoneManager::kUnzoned)
        return zone < 0 || zone >= cIVQMZoneManager::kZoneTypeCount || !(kDezoneFloodSkipMask >> zone & 1);
    return zone == cIVQMZoneManager::kUnzoned && mpLotManager &&
           mpLotManager->CanCreateLot(cell.x, cell.z, 1, 1, true, false, nullptr) ==
               cIVQMLotManager::kLotCanBeCreated;
}

bool cVQMViewInputControlZone::IsInsideCity(const VQMPoint<int>& cell) const
{
    const cIVQMCity* city = WL::spCity;
    return city && cell.x >= 0 && cell.z >= 0 && cell.x < city->CellCountX() && cell.z < city->CellCountZ();
}
