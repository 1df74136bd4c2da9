/*
 * Answers what the pole planner needs to know about a cell: whether a pole may stand there, at
 * which point it would stand, which pole or wire is there already, and which cell of a drag step
 * is its main one. The occupant queries share one pattern: fill a list through ListCellOccupants,
 * read it, then give it back to the occupant manager. Without a manager the list stays empty and
 * the cell counts as holding nothing. The step lookups only read the dragged cells, steps and
 * anchor points, and return -1 when no cell fits.
 */
#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Occupants/VQMUndergroundOccupants.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/PowerLines/cVQMPowerLineTool.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

// Where poles may stand and what already stands in a cell.

namespace
{
// Types 14 and 15 are kept by the zone manager for cells no one develops.
bool PowerLineCutByZone(int32 zone)
{
    return zone != 0 && zone != 14 && zone != 15;
}
} // namespace

// Both corners belong to the area, so passing the same cell twice asks for that one cell. The
// caller must hand the filled list to ReleaseOccupantList when it is done reading.
void cVQMPowerLineTool::ListCellOccupants(int x1, int z1, int x2, int z2, ilist<cIVQMOccupant*>& occupants)
{
    if (!mpOccupantManager)
        return;
    const int min[2] = {x1, z1};
    const int max[2] = {x2, z2};
    mpOccupantManager->GetOccupantsByStandardCityCells(occupants, min, max, uint32(0),
                                                       std::numeric_limits<uint32>::max());
}

cVQMPowerLineTool::eCellPlacement cVQMPowerLineTool::CellIsOKForPlacement(int x, int z)
{
    // The zone is asked first and ends the check, so a zoned cell reports kCellZoned even with a
    // building on it. PlanCell depends on this: a zone cuts the line, while the other obstacles
    // may be spanned.
    if (WL::spZoneManager && PowerLineCutByZone(WL::spZoneManager->GetZoneType(x, z)))
        return kCellZoned;
    eCellPlacement placement = kCellFree;
    ilist<cIVQMOccupant*> occupants;
    ListCellOccupants(x, z, x, z, occupants);
    for (cIVQMOccupant* occupant : occupants)
    {
        const uint32 type = occupant->GetType();
        cJXAutoRefCount<cIHBUnknown> underground;
        // A network piece that answers the underground interface leaves the cell free. When
        // several occupants count, the last one in the list decides the reason.
        if (type == cIVQMOccupant::kTypeNetwork &&
            !occupant->QueryInterface(VQMUnderground::kIIDUndergroundPiece, underground.AsPPVoidParam()))
            placement = kCellSurfaceNetwork;
        else if (type == cIVQMOccupant::kTypeBuilding)
            placement = kCellBuildingOrLot;
    }
    if (mpOccupantManager)
        mpOccupantManager->ReleaseOccupantList(occupants);
    if (placement == kCellFree && mpLotManager && mpLotManager->GetLot(x, z, false))
        placement = kCellBuildingOrLot;
    return placement;
}

// The pole stands in the middle of the cell: with a width of 16, cell 3 gives 3 * 16 + 8 = 56. On
// land the highest of the four corners sets the height, so on a slope the point lies below none of
// them.
void cVQMPowerLineTool::ComputePolePosition(int x, int z, float* pos)
{
    const float width = mpTerrain ? mpTerrain->CellWidth() : mCellSize;
    pos[0] = float(x) * width + width / 2;
    pos[2] = float(z) * width + width / 2;
    pos[1] = 0;
    // The water level is read at the cell's centre, so pos[0] and pos[2] must be filled before
    // this.
    if (mpTerrain && mpTerrain->CellHasWater(uint32(x), uint32(z)))
        pos[1] = mpTerrain->GetWaterLevel(pos[0], pos[2]);
    else if (mpTerrain)
    {
        float corners[4] = {};
        mpTerrain->GetCellCornerAltitudes(uint32(x), uint32(z), corners);
        pos[1] = *std::max_element(std::begin(corners), std::end(corners));
    }
    pos[1] += 0.5f;
}

// The last occupant of the cell that answers the interface and that
// accept keeps, with a reference.
template <class tFace, class tAccept>
bool cVQMPowerLineTool::FindLastInCell(int x, int z, tFace*& found, tAccept&& accept)
{
    found = nullptr;
    ilist<cIVQMOccupant*> occupants;
    ListCellOccupants(x, z, x, z, occupants);
    for (cIVQMOccupant* occupant : occupants)
    {
        tFace* candidate = nullptr;
        if (!occupant->QueryInterface(tFace::kIID, reinterpret_cast<void**>(&candidate)))
            continue;
        // After the swap, candidate holds the match kept before, or null for the first one, and
        // the release below drops it. A rejected candidate is released the same way, so exactly
        // one reference leaves with found.
        if (accept(occupant))
            std::swap(found, candidate);
        if (candidate)
            candidate->Release();
    }
    if (mpOccupantManager)
        mpOccupantManager->ReleaseOccupantList(occupants);
    return found != nullptr;
}

bool cVQMPowerLineTool::FindPoleOccupant(int x, int z, cIVQMPowerPoleOccupant*& pole)
{
    return FindLastInCell(x, z, pole,
                          [this, x, z](cIVQMOccupant* occupant)
                          {
                              // A pole may be listed for a cell it does not stand in, so its own
                              // position is turned back into a cell and compared.
                              float position[3] = {};
                              occupant->GetPosition(position);
                              int cellX = -1, cellZ = -1;
                              mpOccupantManager->PositionToStandardCityCell(position[0], position[2], cellX,
                                                                            cellZ);
                              return cellX == x && cellZ == z;
                          });
}

bool cVQMPowerLineTool::CellIsOccupiedByPowerLine(uint32 x, uint32 z, cIVQMPowerLineOccupant*& cell)
{
    return FindLastInCell(int(x), int(z), cell, [](cIVQMOccupant*) { return true; });
}

int cVQMPowerLineTool::GetPrimaryCell(int step, int anchorIndex)
{
    if (step < 0 || size_t(step) >= mDraggedSteps.size())
        return -1;
    const tDraggedStep& dragged = mDraggedSteps[step];
    if (mStraightStepCount != 0 && step < mStraightStepCount)
        return dragged.mFirst;
    if (anchorIndex < 0 || size_t(anchorIndex) >= mAnchorPoints.size())
        return -1;
    const VQMPoint<uint32>& anchor = mAnchorPoints[anchorIndex];
    for (int32 index = std::max(dragged.mFirst, 0);
         index <= dragged.mLast && size_t(index) < mDraggedCells.size(); ++index)
    {
        const VQMPoint<uint32>& cell = mDraggedCells[index];
        // In the diagonal part the main cell is the one exactly on the anchor's diagonal: from
        // anchor (10, 10), cell (7, 13) is 3 away both ways and fits, (7, 12) does not. The 64-bit
        // differences keep unsigned coordinates from wrapping.
        if (std::llabs(int64(anchor.x) - int64(cell.x)) == std::llabs(int64(anchor.z) - int64(cell.z)))
            return index;
    }
    return -1;
}

// Where the straight run from the start turns into the diagonal one.
int cVQMPowerLineTool::CornerCell() const
{
    // There is a corner only if straight steps are followed by at least one valid diagonal step.
    if (mStraightStepCount <= 0 || mStraightStepCount >= mValidStepCount ||
        size_t(mStraightStepCount) >= mDraggedSteps.size())
        return -1;
    const tDraggedStep& dragged = mDraggedSteps[mStraightStepCount];
    if (mAnchorPoints.empty())
        return dragged.mFirst;
    const VQMPoint<uint32>& anchor = mAnchorPoints.front();
    for (int32 index = std::max(dragged.mFirst, 0);
         index <= dragged.mLast && size_t(index) < mDraggedCells.size(); ++index)
        if (mDraggedCells[index].x == anchor.x || mDraggedCells[index].z == anchor.z)
            return index;
    return -1;
}
