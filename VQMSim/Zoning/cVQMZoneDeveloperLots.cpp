/*
 * Looks up, creates and deletes the zone developer's lots, which are recorded twice: in a cell
 * table that tells which lot covers a cell, and in a list that owns a counted reference to each
 * lot. Lookups by cell, rectangle or neighbourhood read the table. A new lot goes through
 * CreateLotIfPossible, which tests its cells and then has CreateLot enter it in both records;
 * DeleteLot takes it out of both. While mbCommitMode is off, CreateLotIfPossible and DeleteLot
 * only record preview rectangles, and the cell test asks the preview whether a lot is there.
 */
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Occupants/cIVQMLotBaseTextureOccupant.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMSim/LotDevelopment/cIVQMLotDeveloper.h"
#include "VQMSim/Lots/cVQMLot.h"
#include "VQMSim/Traffic/cIVQMTrafficSimulator.h"
#include "VQMSim/Zoning/VQMZoneDeveloperRandom.h"
#include "VQMSim/Zoning/cVQMZoneDeveloper.h"

#include "Q3DLib/cQ3DVector3.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kZoneDeveloperCellMetres = 16;

bool IsResidentialCommercialOrIndustrialZone(int32 zone)
{
    return zone >= 1 && zone <= 9;
}

VQMRect<int> BoundsOf(const cIVQMLot* lot)
{
    VQMRect<int> cells;
    lot->GetBoundingRect(cells);
    return cells;
}

bool Overlaps(const VQMRect<int>& a, const VQMRect<int>& b)
{
    return a.x1 <= b.x2 && b.x1 <= a.x2 && a.z1 <= b.z2 && b.z1 <= a.z2;
}
} // namespace

bool cVQMZoneDeveloper::CellIsInCity(int x, int z) const
{
    return x >= 0 && z >= 0 && x < TableColumns() && z < TableRows();
}

// With originOnly, a lot is reported only for the one cell its GetLocation names, which lets a
// scan meet each lot at most once. The pointer comes back without an added reference.
cIVQMLot* cVQMZoneDeveloper::GetLot(int x, int z, bool originOnly)
{
    if (!CellIsInCity(x, z))
        return nullptr;
    cIVQMLot* lot = TableLot(x, z);
    if (!lot || !originOnly)
        return lot;
    int locationX = 0, locationZ = 0;
    lot->GetLocation(locationX, locationZ);
    return locationX == x && locationZ == z ? lot : nullptr;
}

cIVQMLot* cVQMZoneDeveloper::GetLot(const cQ3DVector3& position)
{
    if (!mpCity || !mpCity->LocationIsInBounds(position.x, position.z))
        return nullptr;
    int x = 0, z = 0;
    mpCity->PositionToCell(position.x, position.z, x, z);
    return GetLot(x, z, false);
}

uint32 cVQMZoneDeveloper::GetLotsInCellRect(LotList& out, int x1, int z1, int x2, int z2, bool originOnly)
{
    // Earlier contents of the list are dropped, even when nothing is found. The ranges include
    // both ends and are clipped to the table.
    out.clear();
    if (mLotTable.empty())
        return 0;
    x1 = std::max(x1, 0);
    z1 = std::max(z1, 0);
    x2 = std::min(x2, TableColumns() - 1);
    z2 = std::min(z2, TableRows() - 1);
    if (x1 > x2 || z1 > z2)
        return 0;
    if (originOnly)
    {
        for (int z = z1; z <= z2; ++z)
            for (int x = x1; x <= x2; ++x)
                if (cIVQMLot* lot = GetLot(x, z, true))
                    out.emplace_back(lot);
        return uint32(out.size());
    }
    // A lot's cells inside the rectangle form a rectangle: only its corner
    // nearest the origin has no cell of the lot above it or to its left.
    for (int x = x1; x <= x2; ++x)
    {
        for (int z = z1; z <= z2; ++z)
        {
            cIVQMLot* lot = TableLot(x, z);
            // The z > z1 and x > x1 tests make cells outside the rectangle count as absent. A lot
            // on x 3 to 5, z 2 to 4, asked for with x 4 to 8, z 3 to 8, is added at (4, 3) alone:
            // (4, 4) sees it above and (5, 3) sees it to the left.
            if (lot && !(z > z1 && TableLot(x, z - 1) == lot) && !(x > x1 && TableLot(x - 1, z) == lot))
                out.emplace_back(lot);
        }
    }
    return uint32(out.size());
}

uint32 cVQMZoneDeveloper::GetLotsSurroundingLot(const cIVQMLot* lot, LotList& out, int sides)
{
    return lot ? GetLotsSurroundingRect(BoundsOf(lot), out, sides) : 0;
}

uint32 cVQMZoneDeveloper::GetLotsSurroundingLot(int x, int z, LotList& out, int sides)
{
    return GetLotsSurroundingLot(GetLot(x, z, false), out, sides);
}

bool cVQMZoneDeveloper::AppendOnce(LotList& out, cIVQMLot* lot)
{
    if (std::find(out.begin(), out.end(), lot) != out.end())
        return false;
    out.emplace_back(lot);
    return true;
}

// The bits of sides are 1 for the z1 edge, 2 for x2, 4 for z2 and 8 for x1. Lots are added to what
// the list already holds, and the count covers just the new ones.
uint32 cVQMZoneDeveloper::GetLotsSurroundingRect(const VQMRect<int>& rect, LotList& out, int sides)
{
    const int countX = TableColumns();
    const int countZ = TableRows();
    if (rect.x1 < 1)
        sides &= ~8;
    if (rect.z1 < 1)
        sides &= ~1;
    if (rect.x2 + 1 >= countX)
        sides &= ~2;
    if (rect.z2 + 1 >= countZ)
        sides &= ~4;
    const bool allSides = (sides & 15) == 15;
    uint32 appended = 0;
    for (int z = rect.z1 - 1; z <= rect.z2 + 1; ++z)
    {
        const bool edgeRow = z == rect.z1 - 1 || z == rect.z2 + 1;
        // The two outer rows are walked cell by cell; rows between them jump from the left column
        // to the right one. For x1 = 4 and x2 = 6 the step is 4, from 3 to 7.
        for (int x = rect.x1 - 1; x <= rect.x2 + 1; x += edgeRow ? 1 : rect.x2 - rect.x1 + 2)
        {
            if (!CellIsInCity(x, z))
                continue;
            if (!allSides && ((z == rect.z1 - 1 && !(sides & 1)) || (x == rect.x2 + 1 && !(sides & 2)) ||
                              (z == rect.z2 + 1 && !(sides & 4)) || (x == rect.x1 - 1 && !(sides & 8))))
                continue;
            cIVQMLot* lot = TableLot(x, z);
            // A lot that covers part of the rectangle itself is not a neighbour; this also drops
            // the lot whose own bounds were passed in.
            if (lot && !Overlaps(BoundsOf(lot), rect) && AppendOnce(out, lot))
                ++appended;
        }
    }
    return appended;
}

// Vertices run one past the cells: for x 2 to 4, z 5 to 6, side 2 gives the line from (5, 5) to
// (5, 7). If several bits are set, the first of 1, 2, 4, 8 wins; with none of them, out is left as
// it was.
void cVQMZoneDeveloper::GetVerticesAtEdgeOfLot(const VQMRect<int>& r, int sides, VQMRect<int>& out) const
{
    if (sides & 1)
        out = {r.x1, r.z1, r.x2 + 1, r.z1};
    else if (sides & 2)
        out = {r.x2 + 1, r.z1, r.x2 + 1, r.z2 + 1};
    else if (sides & 4)
        out = {r.x1, r.z2 + 1, r.x2 + 1, r.z2 + 1};
    else if (sides & 8)
        out = {r.x1, r.z1, r.x1, r.z2 + 1};
}

bool cVQMZoneDeveloper::GetNeighborCellsAtEdgeOfLot(const VQMRect<int>& r, int sides, VQMRect<int>& out) const
{
    const int countX = TableColumns();
    const int countZ = TableRows();
    // An inverted rectangle stands for no cells, so a side at the table's edge, or no side at all,
    // makes the final test return false.
    out = {0, 0, -1, -1};
    if (sides & 1)
    {
        if (r.z1 >= 1)
            out = {r.x1, r.z1 - 1, r.x2, r.z1 - 1};
    }
    else if (sides & 2)
    {
        if (r.x2 < countX - 1)
            out = {r.x2 + 1, r.z1, r.x2 + 1, r.z2};
    }
    else if (sides & 4)
    {
        if (r.z2 < countZ - 1)
            out = {r.x1, r.z2 + 1, r.x2, r.z2 + 1};
    }
    else if (sides & 8)
    {
        if (r.x1 >= 1)
            out = {r.x1 - 1, r.z1, r.x1 - 1, r.z2};
    }
    return out.x1 <= out.x2 && out.z1 <= out.z2;
}

cIVQMLot* cVQMZoneDeveloper::GetRandomLot()
{
    const uint32 countX = uint32(TableColumns());
    const uint32 countZ = uint32(TableRows());
    if (countX == 0 || countZ == 0)
        return nullptr;
    for (int tries = 0; tries < kRandomLotTries; ++tries)
    {
        // Cells are drawn, not lots, so a lot of six cells is six times as likely as a lot of one.
        // A sparse table can use up the tries and give null although lots exist.
        const uint32 x = ZoneDeveloperRandom().RandomUint32Uniform(countX);
        const uint32 z = ZoneDeveloperRandom().RandomUint32Uniform(countZ);
        if (cIVQMLot* lot = TableLot(int(x), int(z)))
            return lot;
    }
    return nullptr;
}

cIVQMLot* cVQMZoneDeveloper::GetOccupantLot(cIVQMOccupant* occupant)
{
    if (!occupant)
        return nullptr;
    float position[3] = {};
    occupant->GetPosition(position);
    // Rounding down rather than toward zero matters below zero: -5 metres gives cell -1, which
    // GetLot turns down, where truncation would give cell 0. A position of 40 metres gives cell 2.
    return GetLot(int(std::floor(position[0] / kZoneDeveloperCellMetres)),
                  int(std::floor(position[2] / kZoneDeveloperCellMetres)), false);
}

cVQMSafeListIterator<cIVQMLot*>* cVQMZoneDeveloper::GetSafeLotIterator()
{
    return mLotList.GetIterator();
}

cIVQMNetworkOccupant* cVQMZoneDeveloper::GetNetwork(int x, int z, uint32 flags) const
{
    if (!mpOccupantManager)
        return nullptr;
    const int cell[2] = {x, z};
    ilist<cIVQMOccupant*> occupants;
    mpOccupantManager->GetOccupantsByStandardCityCells(occupants, cell, cell, cIVQMOccupant::kTypeNetwork,
                                                       0xFFFFFFFF);
    cIVQMNetworkOccupant* found = nullptr;
    for (cIVQMOccupant* occupant : occupants)
    {
        cJXAutoRefCount<cIVQMNetworkOccupant> piece;
        if (occupant && occupant->QueryInterface(cIVQMNetworkOccupant::kIID, piece.AsPPVoidParam()) &&
            piece && piece->HasAnyNetworkFlag(flags))
        {
            // The occupant manager keeps the piece alive.
            found = piece;
            break;
        }
    }
    mpOccupantManager->ReleaseOccupantList(occupants);
    return found;
}

bool cVQMZoneDeveloper::IsCellWater(int x, int z) const
{
    return mpTerrain && mpTerrain->CellHasWater(uint32(x), uint32(z));
}

// Previewed lots do not enter the table, so the preview's own record is what keeps a second
// previewed lot off the same cells.
bool cVQMZoneDeveloper::DoesCellHaveLot(int x, int z) const
{
    if (!mbCommitMode)
        return DoesCellHavePreviewedLot(x, z);
    return CellIsInCity(x, z) && TableLot(x, z) != nullptr;
}

// The first test that fails names the reason. Zones are checked in commit mode only; mZoneType 0
// accepts any of zones 1 to 9, another value just that zone.
int cVQMZoneDeveloper::CanCreateLotOnCell(int x, int z, bool skipZoneCheck, bool allowWater)
{
    if (!CellIsInCity(x, z) || (mpWorkRegion && !mpWorkRegion->IsCellIncluded(x, z)))
        return kOutsideCity;
    if (!allowWater && IsCellWater(x, z))
        return kWater;
    if (mbCommitMode && !skipZoneCheck && mpZoneManager)
    {
        const int32 zone = mpZoneManager->GetZoneType(x, z);
        if (mZoneType == 0 ? !IsResidentialCommercialOrIndustrialZone(zone) : zone != mZoneType)
            return kWrongZone;
    }
    if (GetNetwork(x, z, kSurfaceNetworkMask))
        return kNetworkInTheWay;
    return DoesCellHaveLot(x, z) ? kLotAlreadyThere : kLotCanBeCreated;
}

int cVQMZoneDeveloper::CanCreateLot(int x, int z, int width, int depth, bool skipZoneCheck, bool allowWater,
                                    cIVQMLotConfiguration* configuration)
{
    if (width <= 0)
        return kLotCanBeCreated;
    const bool water = allowWater || (configuration && configuration->IsCompatibleWithWater());
    // The lowest code of all cells wins, so this relies on kLotCanBeCreated ranking above each
    // refusal. An empty size tests no cell and passes.
    int result = kLotCanBeCreated;
    for (int cellX = x; cellX < x + width; ++cellX)
        for (int cellZ = z; cellZ < z + depth; ++cellZ)
            result = std::min(result, CanCreateLotOnCell(cellX, cellZ, skipZoneCheck, water));
    return result;
}

// True does not promise a lot: in a preview out stays null, so callers test the pointer before
// using it.
bool cVQMZoneDeveloper::CreateLotIfPossible(int x, int z, int width, int depth, int facing, cIVQMLot*& out,
                                            bool skipZoneCheck, bool allowWater, cIVQMLotConfiguration*)
{
    out = nullptr;
    if (CanCreateLot(x, z, width, depth, skipZoneCheck, allowWater, nullptr) != kLotCanBeCreated)
        return false;
    if (facing == -1)
        facing = FacingTowardRoad(VQMRect<int>{x, z, x + width - 1, z + depth - 1}, {});
    // A zoning preview only shows where the lot would go.
    if (!mbCommitMode)
    {
        RecordPreviewLot(mPreviewLots, {x, z, x + width - 1, z + depth - 1}, facing);
        return true;
    }
    return CreateLot(x, z, width, depth, facing, out);
}

bool cVQMZoneDeveloper::CreateLot(int x, int z, int width, int depth, int facing, cIVQMLot*& out)
{
    out = nullptr;
    const VQMRect<int> cells{x, z, x + width - 1, z + depth - 1};
    // A lot's size is kept in a byte each way, and the table must hold it.
    if (width <= 0 || depth <= 0 || width > 255 || depth > 255 || !CellIsInCity(cells.x1, cells.z1) ||
        !CellIsInCity(cells.x2, cells.z2))
        return false;
    cVQMLot* lot = new cVQMLot(x, z, width, depth, facing);
    // This first reference belongs to the caller, who must release it. AddToLotList adds another
    // for the list; the table entries are plain pointers and hold none.
    lot->AddRef();
    out = lot;
    lot->Init();
    lot->SetState(cIVQMLot::kEmpty, 0, cIVQMLot::kUnknownCause);
    SetTableCells(cells, lot);
    AddToLotList(lot);
    if (mpLotDeveloper)
        mpLotDeveloper->SetEmptyLotBaseTexture(lot);
    return true;
}

void cVQMZoneDeveloper::AddToLotList(cIVQMLot* lot)
{
    lot->AddRef();
    mLotList.AddAfter(DesiredLotInsertionPoint(), lot);
}

void cVQMZoneDeveloper::SetTableCells(const VQMRect<int>& cells, cIVQMLot* lot)
{
    VisitTableCells(cells, [lot](cIVQMLot*& entry, int, int) { entry = lot; });
}

void cVQMZoneDeveloper::DeleteLot(cIVQMLot* lot)
{
    if (!lot)
        return;
    // A zoning preview keeps the lot and shows it as going.
    if (!mbCommitMode)
    {
        RecordPreviewLot(mPreviewDeletedLots, BoundsOf(lot), lot->GetFacing());
        return;
    }
    if (mpLotDeveloper)
    {
        mpLotDeveloper->RemoveBuildingZotProp(lot);
        cIVQMLotBaseTextureOccupant* texture = nullptr;
        if (mpLotDeveloper->GetLotBaseTextureOccupant(lot, texture, false) && texture)
        {
            if (mpOccupantManager)
                mpOccupantManager->RemoveOccupant(texture->AsOccupant(), true, 0);
            texture->Release();
        }
    }
    ClearTableCellsOf(lot);
    // A lot the list does not hold is not the manager's to release.
    if (!mLotList.Remove(lot))
        return;
    if (lot->GetUnit() && mpLotDeveloper)
        mpLotDeveloper->RemoveLotFromItsBusinessUnit(lot);
    // The list's reference goes last because the release may destroy the lot, which the calls
    // before it still use.
    lot->Shutdown();
    lot->Release();
}

void cVQMZoneDeveloper::ClearTableCellsOf(cIVQMLot* lot)
{
    VisitTableCells(BoundsOf(lot),
                    [lot](cIVQMLot*& entry, int, int)
                    {
                        if (entry == lot)
                            entry = nullptr;
                    });
}

void cVQMZoneDeveloper::DeleteLots(int x1, int z1, int x2, int z2)
{
    LotList lots;
    // The lots are gathered before the first is deleted, so the scan does not read a table that is
    // changing, and the counted references keep them alive meanwhile. A lot with a single cell in
    // the rectangle goes as a whole.
    GetLotsInCellRect(lots, x1, z1, x2, z2, false);
    for (const cJXAutoRefCount<cIVQMLot>& lot : lots)
        DeleteLot(lot);
}

// Call this in commit mode: DeleteLot shortens the list only then, and the closing loop counts on
// it.
void cVQMZoneDeveloper::ClearLotMap()
{
    DropMisplacedTableEntries();
    // Deleting a lot at its first cell empties its other cells, so the later visits pass null and
    // do nothing.
    VisitTableCells(WholeTable(), [this](cIVQMLot*& entry, int, int) { DeleteLot(entry); });
    // Whatever the table did not reach still holds the list's reference.
    while (mLotList.Count() > 0)
        DeleteLot(mLotList.Elements().front());
}

cVQMSafeListIterator<cIVQMLot*>* cVQMZoneDeveloper::DesiredLotInsertionPoint() const
{
    return mpTrafficSim ? mpTrafficSim->GetDesiredLotInsertionPoint() : nullptr;
}
