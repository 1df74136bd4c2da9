/*
 * Builds the set of cells a coverage mission must visit, marks them on the map and retires them as
 * the player passes. InitCoverageCells gathers cells by coverage type into mRemainingCells, starts
 * a marker for them and places a target occupant. CheckCellCoverage then calls cover_cell and
 * UpdateCoverageTarget while the mission runs, and FreeCoverageCells stops the markers at the end.
 * Cells enter mRemainingCells through add_cell in the collectors shown here, which keeps them
 * inside the city.
 */
#include "Q3DLib/cQ3DVector3.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQM000App/Water/cITRNSurfaceWater.h"
#include "VQMAdvisors/Situations/cVQMCitySituationManager.h"
#include "VQMAutomata/Automaton/cIVQMAutomaton.h"
#include "VQMEffects/cIVQMVisualEffect.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cVQMPropOccupantAutomataController.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

#include <algorithm>
#include <climits>

namespace
{
constexpr uint32 kCoverageRectParam = 12;

const char* MarkerName(uint32 type)
{
    return type == cIVQMCitySituationAdvice::kCoverageWater ? "mission_selection_water_yellow"
                                                            : "mission_selection_yellow";
}

// Works in 64 bits because a difference of 65535 squared is 4294836225, more than a 32-bit int can
// hold.
int64 DistanceSquared(const cVQMCitySituationManager::tCell& a, const cVQMCitySituationManager::tCell& b)
{
    const int64 dx = int64(a.x) - b.x;
    const int64 dz = int64(a.z) - b.z;
    return dx * dx + dz * dz;
}
} // namespace

// Returns whether there is anything to cover, which decides in bind_situation whether the mission
// can be offered.
bool cVQMCitySituationManager::InitCoverageCells()
{
    mRemainingCells.clear();
    if (!mpActiveSituation || !mpActiveAutomaton)
        return false;
    const uint32 type = mpActiveSituation->GetCoverageType();
    collect_coverage_cells(type);
    mTotalCells = uint32(mRemainingCells.size());
    mCoveredCount = 0;
    // Without an effects manager no markers or target are set up here, but the cells still count
    // and the mission can still be bound.
    if (mTotalCells != 0 && WL::spEffectsManager)
    {
        // Must run before UpdateCoverageTarget, which searches outwards from the mCoverageCentre
        // set here.
        mark_coverage_cells(type);
        UpdateCoverageTarget();
    }
    return mTotalCells != 0;
}

void cVQMCitySituationManager::collect_coverage_cells(uint32 type)
{
    switch (type)
    {
    case cIVQMCitySituationAdvice::kCoverageZone:
    case cIVQMCitySituationAdvice::kCoverageOpenLand:
    case cIVQMCitySituationAdvice::kCoverageWater:
        InitZoneCoverageCells();
        break;
    case cIVQMCitySituationAdvice::kCoverageLot:
        InitLotCoverageCells();
        break;
    case cIVQMCitySituationAdvice::kCoverageRect:
        collect_rect_cells(mpActiveSituation->GetCoverageRect());
        break;
    case cIVQMCitySituationAdvice::kCoverageNetwork:
        InitNetworkCoverageCells();
        break;
    case cIVQMCitySituationAdvice::kCoverageList:
        collect_listed_cells(mpActiveSituation->GetCellCoverageList());
        break;
    // An unknown type collects nothing, so InitCoverageCells returns false.
    default:
        break;
    }
}

// A cell outside the city is dropped: a script's rectangle may reach far
// past it, and every cell kept gets a marker.
bool cVQMCitySituationManager::is_city_cell(int64 x, int64 z)
{
    cIVQMCity* city = WL::spCity;
    return city && x >= 0 && z >= 0 && x < city->CellCountX() && z < city->CellCountZ();
}

void cVQMCitySituationManager::add_cell(int x, int z)
{
    // The range test has to see the full int. Narrowed first, -1 would become 65535 and a larger
    // value could wrap round to a valid cell.
    if (is_city_cell(x, z))
        mRemainingCells.insert(tCell{uint16(x), uint16(z)});
}

void cVQMCitySituationManager::collect_rect_cells(const cIVQMCitySituationAdvice::tCellRect& rect)
{
    cIVQMCity* city = WL::spCity;
    if (!city || rect.maxX < rect.minX || rect.maxZ < rect.minZ)
        return;
    // Cutting the far side to the city keeps a huge rectangle from running a huge loop: a maxX of
    // 5000 in a city 64 cells wide ends at 63. Both limits are inclusive.
    const int lastX = std::min<int>(rect.maxX, city->CellCountX() - 1);
    const int lastZ = std::min<int>(rect.maxZ, city->CellCountZ() - 1);
    for (int x = rect.minX; x <= lastX; ++x)
        for (int z = rect.minZ; z <= lastZ; ++z)
            add_cell(x, z);
}

void cVQMCitySituationManager::collect_listed_cells(const cIVQMCitySituationAdvice::tCells& cells)
{
    cIVQMCity* city = WL::spCity;
    if (!city)
        return;
    const int midX = city->CellCountX() / 2;
    const int midZ = city->CellCountZ() / 2;
    // The offsets are 16-bit: one below the middle wraps round as the
    // cell index does.
    for (const tCell& offset : cells)
        add_cell(uint16(midX + offset.x), uint16(midZ + offset.z));
}

// Uses the bounding rectangle of the lot that holds an occupant of the requested group. No
// occupant, lot manager or lot means no cells.
void cVQMCitySituationManager::InitLotCoverageCells()
{
    cIVQMOccupant* occupant = FindOccupantByGroup(mpActiveSituation->GetCoverageOccupantGroup());
    cIVQMLot* lot = occupant && mpLotManager ? mpLotManager->GetOccupantLot(occupant) : nullptr;
    if (!lot)
        return;
    const uint32 minimum = mpActiveSituation->GetCoverageCellsMin();
    const uint32 maximum = mpActiveSituation->GetCoverageCellsMax();
    VQMRect<int> rect;
    lot->GetBoundingRect(rect);
    uint32 count = 0;
    // A maximum of 0 means no limit. Otherwise cells are taken along z first: a lot of x 0 to 2
    // and z 0 to 1 with a maximum of 4 gives x 0 and 1 and leaves out x 2.
    for (int x = rect.x1; x <= rect.x2 && (maximum == 0 || count < maximum); ++x)
        for (int z = rect.z1; z <= rect.z2 && (maximum == 0 || count < maximum); ++z)
        {
            add_cell(x, z);
            ++count;
        }
    AddCellsToCoverage(rect, count, minimum);
}

// Grows the area beside the lot until the minimum is met, in whole lines along its longer side.
// For x 10 to 13 and z 20 to 21 with 8 cells and a minimum of 15, rows z 22 and 23 are added and
// the count ends at 16.
void cVQMCitySituationManager::AddCellsToCoverage(const VQMRect<int>& rect, uint32 count, uint32 minimum)
{
    cIVQMCity* city = WL::spCity;
    if (!city || count >= minimum)
        return;
    // A square lot compares equal and so grows by columns along x.
    const bool rows = (rect.z2 - rect.z1) < (rect.x2 - rect.x1);
    const int from = rows ? rect.x1 : rect.z1;
    const int to = rows ? rect.x2 : rect.z2;
    const int edge = rows ? city->CellCountZ() : city->CellCountX();
    auto add_line = [&](int at)
    {
        for (int along = from; along <= to; ++along)
        {
            rows ? add_cell(along, at) : add_cell(at, along);
            ++count;
        }
    };
    // Grows past the high side up to the city edge first; the low side is used only if the minimum
    // is still not met.
    for (int at = (rows ? rect.z2 : rect.x2) + 1; at < edge && count < minimum; ++at)
        add_line(at);
    for (int at = (rows ? rect.z1 : rect.x1) - 1; at >= 0 && count < minimum; --at)
        add_line(at);
}

// Needs at least one remaining cell: with none, the limits would keep their starting values and
// the centre arithmetic would overflow. InitCoverageCells checks the count first.
void cVQMCitySituationManager::mark_coverage_cells(uint32 type)
{
    int minX = INT_MAX;
    int minZ = INT_MAX;
    int maxX = INT_MIN;
    int maxZ = INT_MIN;
    for (const tCell& cell : mRemainingCells)
    {
        if (cJXAutoRefCount<cIVQMVisualEffect> marker = start_cell_marker(MarkerName(type), cell))
            mCellMarkers[cell] = marker;
        minX = std::min<int>(minX, cell.x);
        minZ = std::min<int>(minZ, cell.z);
        maxX = std::max<int>(maxX, cell.x);
        maxZ = std::max<int>(maxZ, cell.z);
    }
    // The middle of the bounding box, rounded down: x 10 to 13 gives 11. It need not be one of the
    // collected cells.
    mCoverageCentre = tCell{uint16(minX + (maxX - minX) / 2), uint16(minZ + (maxZ - minZ) / 2)};
}

cJXAutoRefCount<cIVQMVisualEffect> cVQMCitySituationManager::start_cell_marker(const char* name,
                                                                               const tCell& cell)
{
    cJXAutoRefCount<cIVQMVisualEffect> marker = create_effect(name);
    if (marker)
    {
        // Low and high corners in cell units, not metres: cell 5, 7 gives 5, 7, 6, 8.
        const float edges[4] = {float(cell.x), float(cell.z), float(cell.x + 1), float(cell.z + 1)};
        marker->SetFloatParams(kCoverageRectParam, edges, 4);
        marker->Start(cIVQMVisualEffect::kTransitionSoft);
    }
    return marker;
}

// Also stops the shrink effects, since cover_cell stores them in the same map. mRemainingCells is
// left alone and is cleared by the next InitCoverageCells.
void cVQMCitySituationManager::FreeCoverageCells()
{
    for (auto& [cell, marker] : mCellMarkers)
        if (marker)
            marker->Stop(cIVQMVisualEffect::kTransitionHard);
    mCellMarkers.clear();
}

bool cVQMCitySituationManager::FindClosestTargetCell(const tCell& from, tCell& out) const
{
    // A remaining cell at the starting point is at distance 0, so the search can be skipped.
    if (mRemainingCells.count(from) != 0)
    {
        out = from;
        return true;
    }
    bool found = false;
    int64 best = 0;
    for (const tCell& cell : mRemainingCells)
    {
        const int64 distance = DistanceSquared(cell, from);
        // The strict comparison keeps the first of several equally distant cells. With no cells
        // left, out stays unwritten and the result is false.
        if (!found || distance < best)
        {
            out = cell;
            best = distance;
            found = true;
        }
    }
    return found;
}

void cVQMCitySituationManager::UpdateCoverageTarget()
{
    tCell cell;
    cIVQMCity* city = WL::spCity;
    // The search starts from the centre of the area, not from the player, so the target works its
    // way from the middle outwards.
    if (!city || !FindClosestTargetCell(mCoverageCentre, cell))
        return;
    float position[3] = {};
    city->CellCenterToPosition(cell.x, cell.z, position[0], position[2]);
    if (cITRNTerrainMap* terrain = WL::spTerrainMap)
        position[1] = terrain->GetAltitude(position[0], position[2]);
    // Lifts the target from the ground to the water surface; a negative depth is ignored so that
    // it never sinks below the terrain.
    if (cITRNSurfaceWater* water = WL::spSurfaceWater)
        position[1] += std::max(0.0f, water->GetWaterDepthForCell(cell.x, cell.z));
    // The occupant is created once and then moved, so mpCurrentTarget stays the same object while
    // cells are covered.
    if (mpCurrentTarget)
    {
        mpCurrentTarget->SetPosition(position);
        return;
    }
    cJXAutoRefCount<cVQMPropOccupantAutomataController> target(new cVQMPropOccupantAutomataController);
    target->SetPosition(position);
    SetTarget(target->AsOccupant());
}

// Call it only for a cell still in mRemainingCells, as CheckCellCoverage does; a second call for
// the same cell would count it twice.
void cVQMCitySituationManager::cover_cell(const tCell& cell)
{
    // The index adds an empty entry if the cell never got a marker, which is why the null test
    // follows here and in FreeCoverageCells.
    cJXAutoRefCount<cIVQMVisualEffect>& marker = mCellMarkers[cell];
    if (marker)
        marker->Stop(cIVQMVisualEffect::kTransitionHard);
    const bool water = mpActiveSituation->GetCoverageType() == cIVQMCitySituationAdvice::kCoverageWater;
    marker = start_cell_marker(
        water ? "mission_selection_water_yellow_shrink" : "mission_selection_yellow_shrink", cell);
    mRemainingCells.erase(cell);
    ++mCoveredCount;
}
