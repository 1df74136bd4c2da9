/*
 * Clears power lines out of a rectangle that has been zoned. Poles standing in it are collected
 * for removal and each of their neighbours gets a new line, while a wire that only passes over is
 * cut and ended on both sides. Both repairs look along the old wire cells for the nearest free
 * cell outside the rectangle and then use the tool's normal line placing. The old poles are
 * removed last, because the repairs still read their connections. A zone type of 0 changes
 * nothing.
 */
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMNetworks/Pieces/cVQMNetworkRoutines.h"
#include "VQMNetworks/PowerLines/cVQMPowerLineTool.h"

#include <algorithm>

// Zoned cells cut power lines: poles and wires move out of them.

namespace
{
// Compared in 64 bits: a rectangle may reach past the map's edge with
// negative corners, and a cell is never below them.
bool PowerLineCellOutside(const VQMRect<int>& rect, const VQMPoint<uint32>& cell)
{
    // The corners belong to the rectangle. With x1 at -1, cell 0 is inside; compared as unsigned
    // numbers, -1 would become 4294967295 and leave every cell outside.
    const int64 x = cell.x, z = cell.z;
    return x < rect.x1 || x > rect.x2 || z < rect.z1 || z > rect.z2;
}

// The result is empty when the object is null or is not a pole, so callers can use it as a test.
cJXAutoRefCount<cIVQMPowerPoleOccupant> PowerLinePoleOf(cIHBUnknown* object)
{
    cJXAutoRefCount<cIVQMPowerPoleOccupant> pole;
    if (object)
        object->QueryInterface(cIVQMPowerPoleOccupant::kIID, pole.AsPPVoidParam());
    return pole;
}

// Both poles of the wire cell, the caller's references taken over.
std::pair<cJXAutoRefCount<cIVQMPowerPoleOccupant>, cJXAutoRefCount<cIVQMPowerPoleOccupant>>
PowerLineWireCellPoles(cIVQMPowerLineOccupant* wireCell)
{
    cIVQMPowerPoleOccupant* a = nullptr;
    cIVQMPowerPoleOccupant* b = nullptr;
    bool primary = false;
    wireCell->GetConnectedPoles(a, b, primary);
    std::pair<cJXAutoRefCount<cIVQMPowerPoleOccupant>, cJXAutoRefCount<cIVQMPowerPoleOccupant>> poles{a, b};
    if (a)
        a->Release();
    if (b)
        b->Release();
    return poles;
}
} // namespace

bool cVQMPowerLineTool::UpdateOnZoneChange(VQMRect<int> rect, uint32 zoneType)
{
    if (zoneType == 0)
        return true;
    // The repairs go through CreatePowerPole and PlacePoles, which would otherwise build only a
    // preview.
    mbPlaceForReal = true;
    tPoleRefs removed;
    tWireCellRefs repairs;
    ilist<cIVQMOccupant*> occupants;
    ListCellOccupants(rect.x1, rect.z1, rect.x2, rect.z2, occupants);
    for (cIVQMOccupant* occupant : occupants)
    {
        if (cJXAutoRefCount<cIVQMPowerPoleOccupant> pole = PowerLinePoleOf(occupant))
        {
            float position[3] = {};
            occupant->GetPosition(position);
            int x = 0, z = 0;
            mpOccupantManager->PositionToStandardCityCell(position[0], position[2], x, z);
            // The list can hold a pole whose own cell lies outside the rectangle. Such a pole
            // stays.
            if (x < rect.x1 || x > rect.x2 || z < rect.z1 || z > rect.z2)
                continue;
            // The repair reads the pole's connections and wire cells, so the pole is only noted
            // here and loses them after all repairs.
            RepairPoleInRect(rect, pole);
            removed.push_back(pole);
            continue;
        }
        cJXAutoRefCount<cIVQMPowerLineOccupant> wireCell;
        if (!occupant->QueryInterface(cIVQMPowerLineOccupant::kIID, wireCell.AsPPVoidParam()))
            continue;
        const auto [a, b] = PowerLineWireCellPoles(wireCell);
        if (!SharesPole(repairs, a, b))
            repairs.push_back(wireCell);
    }
    if (mpOccupantManager)
        mpOccupantManager->ReleaseOccupantList(occupants);
    // Wires are repaired after the whole list has been read, when removed is complete and
    // RepairWireCell can tell which connections were already dealt with.
    for (const cJXAutoRefCount<cIVQMPowerLineOccupant>& wireCell : repairs)
        RepairWireCell(rect, wireCell, removed);
    for (const cJXAutoRefCount<cIVQMPowerPoleOccupant>& pole : removed)
    {
        // The connections are broken before the pole leaves the manager. The references in removed
        // keep it alive until then, although the occupant list has been given back.
        pole->BreakAllConnectionsAtDestination(true);
        if (mpOccupantManager)
            mpOccupantManager->RemoveOccupant(pole->AsOccupant(), true, 0);
    }
    ReleasePoleInfos();
    return true;
}

// Several wire cells of one connection lead to one repair.
bool cVQMPowerLineTool::SharesPole(const tWireCellRefs& wireCells, cIVQMPowerPoleOccupant* a,
                                   cIVQMPowerPoleOccupant* b)
{
    for (const cJXAutoRefCount<cIVQMPowerLineOccupant>& listed : wireCells)
    {
        const auto poles = PowerLineWireCellPoles(listed);
        for (cIVQMPowerPoleOccupant* pole : {a, b})
            if (pole && (pole == poles.first || pole == poles.second))
                return true;
    }
    return false;
}

// Each neighbour of a pole in the zone gets a line from a new pole on the
// first free wire cell outside it.
void cVQMPowerLineTool::RepairPoleInRect(const VQMRect<int>& rect, cIVQMPowerPoleOccupant* pole)
{
    int x = 0, z = 0;
    pole->GetCell(x, z);
    std::vector<VQMPoint<uint32>> cells;
    for (int index = 0; index < pole->GetNumberOfConnections(); ++index)
    {
        if (!pole->GetWireCells(index, cells) || cells.size() < 2)
            continue;
        const cJXAutoRefCount<cIVQMPowerPoleOccupant> far =
            PowerLinePoleOf(pole->GetConnectionOccupant(index));
        const int count = int(cells.size());
        // The wire cells may be listed from either end, so the front cell is compared with the
        // pole's own to find the direction that leads away from it.
        if (cells.front().x == uint32(x) && cells.front().z == uint32(z))
            FindNewPolePosition(rect, 1, count, 1, cells, far);
        else
            FindNewPolePosition(rect, count - 1, 0, -1, cells, far);
    }
}

// A wire over the zone is cut, and each side gets a new pole on its nearest
// free wire cell outside the zone.
void cVQMPowerLineTool::RepairWireCell(const VQMRect<int>& rect, cIVQMPowerLineOccupant* wireCell,
                                       const tPoleRefs& removed)
{
    const auto [a, b] = PowerLineWireCellPoles(wireCell);
    const auto isRemoved = [&removed](cIVQMPowerPoleOccupant* pole)
    { return std::find(removed.begin(), removed.end(), pole) != removed.end(); };
    cVQMPowerPoleOccupant* drawing = AsPowerPole(a);
    cVQMPowerPoleOccupant* other = AsPowerPole(b);
    // A connection with a removed pole at one end already got its new line from RepairPoleInRect.
    if (!drawing || !other || isRemoved(a) || isRemoved(b))
        return;
    std::vector<VQMPoint<uint32>> cells;
    // The cells are copied out before the connection is removed from both poles, as they are what
    // the search below walks along.
    if (!drawing->GetWireCells(other, cells) || cells.size() < 2)
        return;
    uint32 x = 0, z = 0;
    wireCell->GetCell(x, z);
    const auto found =
        std::find_if(cells.begin(), cells.end(),
                     [x, z](const VQMPoint<uint32>& cell) { return cell.x == x && cell.z == z; });
    if (found == cells.end())
        return;
    const int index = int(found - cells.begin());
    drawing->RemoveConnection(other, false);
    other->RemoveConnection(drawing, false);
    // With 7 cells, the wire cell at index 3 and cells 2 to 4 in the zone, the first search walks
    // up from 3 and takes 5 for b, and the second walks down and takes 1 for a, if both are free.
    // The order of the cells from a to b matters here.
    FindNewPolePosition(rect, index, int(cells.size()), 1, cells, b);
    FindNewPolePosition(rect, index, -1, -1, cells, a);
}

void cVQMPowerLineTool::FindNewPolePosition(const VQMRect<int>& rect, int start, int end, int step,
                                            const std::vector<VQMPoint<uint32>>& cells,
                                            cIVQMPowerPoleOccupant* farPole)
{
    if (start == end || step == 0)
        return;
    int candidate = -1;
    // The end index is not itself tried, and the search stops at the first cell that fits. The
    // rectangle is tested on its own because CellIsOKForPlacement knows only the zones the manager
    // reports.
    for (int index = start; index != end && index >= 0 && size_t(index) < cells.size() && candidate < 0;
         index += step)
        if (PowerLineCellOutside(rect, cells[index]) &&
            CellIsOKForPlacement(int(cells[index].x), int(cells[index].z)) == kCellFree)
            candidate = index;
    // If no cell fits, this side is left without a new pole or line.
    if (candidate < 0)
        return;
    const VQMPoint<uint32> cell = cells[candidate];
    int farX = 0, farZ = 0;
    if (farPole)
        farPole->GetCell(farX, farZ);
    const VQMPoint<uint32> farCell{uint32(farX), uint32(farZ)};
    tPoleInfo replacement;
    replacement.mCellX = cell.x;
    replacement.mCellZ = cell.z;
    if (farPole)
        replacement.mDirectionsMask =
            uint8(1u << cVQMNetworkRoutines::Get0To3Direction(cell.x, cell.z, farCell.x, farCell.z));
    CreatePowerPole(replacement);
    // The new pole is inserted before the line is planned, so that CreatePowerPole finds it in its
    // cell and reuses it instead of making a second one.
    if (replacement.mbCreated && replacement.mpPole && mpOccupantManager)
        mpOccupantManager->InsertOccupant(replacement.mpPole->AsOccupant(), 0);
    replacement.mpPole = nullptr;
    // Without a far pole the new one stands alone, and farCell, which is then just (0, 0), must
    // not be used.
    if (!farPole)
        return;
    // The planner forces a pole at each anchor and measures diagonals from them, so both ends of
    // the new line must replace the old anchors before it is placed.
    mAnchorPoints = {cell, farCell};
    PlaceLineBetween(cell, farCell, true);
}
