// How occupants make cells conduct, consume and produce.
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMNetworks/PowerLines/cIVQMPowerLineOccupant.h"
#include "VQMNetworks/PowerLines/cIVQMPowerPoleOccupant.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Budget/cIVQMLineItem.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Power/cVQMPowerSimulator.h"

#include <algorithm>

namespace
{
// The value starts at 0, so that is the answer when the lookup writes nothing.
uint32 PowerProperty(cIVQMOccupant* occupant, uint32 id)
{
    uint32 value = 0;
    cKZPropertyHelp::GetPropertyValue(occupant->AsPropertyHolder(), id, value);
    return value;
}

} // namespace

// Succeeds only for poles and power lines; on failure x and z are left untouched. With
// countPreviews off, a preview piece is treated like any other occupant that is no line or pole,
// so callers fall through to their next test.
bool cVQMPowerSimulator::LineOrPoleCell(cIVQMOccupant* occupant, bool countPreviews, int& x, int& z)
{
    if (occupant->GetType() == cIVQMOccupant::kTypePowerPole)
    {
        const auto pole = Face<cIVQMPowerPoleOccupant>(occupant);
        if (!pole || (!countPreviews && pole->IsPreview()))
            return false;
        pole->GetCell(x, z);
        return true;
    }
    if (occupant->GetType() == cIVQMOccupant::kTypePowerLine)
    {
        const auto line = Face<cIVQMPowerLineOccupant>(occupant);
        if (!line || (!countPreviews && line->IsPreview()))
            return false;
        uint32 cellX = 0, cellZ = 0;
        line->GetCell(cellX, cellZ);
        x = int(cellX);
        z = int(cellZ);
        return true;
    }
    return false;
}

// A pole without an occupant or without the property costs 0. AddPole and RemovePole both ask
// here, so the running total stays balanced as long as the property does not change in between.
int64 cVQMPowerSimulator::PoleUpkeep(cIVQMPowerPoleOccupant* pole)
{
    int64 upkeep = 0;
    if (cIVQMOccupant* occupant = pole->AsOccupant())
        cKZPropertyHelp::GetPropertyValue(occupant->AsPropertyHolder(), kPropPoleUpkeep, upkeep);
    return upkeep;
}

// Widens the rectangle by the conduct radius on every side and clips it to the city. With a radius
// of 2 in a city of 64 by 64 cells, the single cell (1, 10) becomes x 0 to 3 and z 8 to 12.
void cVQMPowerSimulator::ExpandRectToIncludeNeighborhood(VQMRect<int>& rect) const
{
    const int32 lastX = mpCity ? mpCity->CellCountX() - 1 : 0;
    const int32 lastZ = mpCity ? mpCity->CellCountZ() - 1 : 0;
    rect.x1 = std::max(rect.x1 - mnConductRadius, 0);
    rect.z1 = std::max(rect.z1 - mnConductRadius, 0);
    rect.x2 = std::min(rect.x2 + mnConductRadius, lastX);
    rect.z2 = std::min(rect.z2 + mnConductRadius, lastZ);
}

void cVQMPowerSimulator::GetNeighborhoodOfPoint(int x, int z, VQMRect<int>& rect) const
{
    rect = {x, z, x, z};
    ExpandRectToIncludeNeighborhood(rect);
}

void cVQMPowerSimulator::SetNeighborhoodWires(int x, int z)
{
    VQMRect<int> rect;
    GetNeighborhoodOfPoint(x, z, rect);
    MapSetRect(mWireMap, MapSide(), rect);
}

// The rectangle is taken by value because it is widened here; the caller's copy stays as it was.
void cVQMPowerSimulator::SetRectWires(VQMRect<int> rect)
{
    ExpandRectToIncludeNeighborhood(rect);
    MapSetRect(mWireMap, MapSide(), rect);
}

// A network piece conducts only if it carries the conducting flag. Pieces with the test flag count
// only when anyTestFlag is set. The cell is written on success alone.
bool cVQMPowerSimulator::ConductingPiece(cIVQMOccupant* occupant, bool anyTestFlag, uint32& x,
                                         uint32& z) const
{
    if (occupant->GetType() != cIVQMOccupant::kTypeNetwork)
        return false;
    const auto piece = Face<cIVQMNetworkOccupant>(occupant);
    if (!piece || !piece->HasNetworkFlag(kNetworkFlagConducts) ||
        (!anyTestFlag && piece->HasNetworkFlag(kNetworkFlagTest)))
        return false;
    piece->GetOccupiedCell(x, z);
    return true;
}

// Lines, poles and buildings wire their cells plus the conduct radius around them, while a
// conducting network piece wires just its own cell. Bits are only set here, never cleared, so
// occupants can be applied in any order and more than once.
void cVQMPowerSimulator::SetConductorWires(cIVQMOccupant* occupant, bool countPreviews)
{
    int x = 0, z = 0;
    uint32 pieceX = 0, pieceZ = 0;
    if (LineOrPoleCell(occupant, countPreviews, x, z))
        SetNeighborhoodWires(x, z);
    else if (ConductingPiece(occupant, countPreviews, pieceX, pieceZ))
        MapSetRect(mWireMap, MapSide(), {int(pieceX), int(pieceZ), int(pieceX), int(pieceZ)});
    else if (occupant->GetType() == cIVQMOccupant::kTypeBuilding)
    {
        VQMRect<int> cells;
        occupant->GetBoundingCityCells(cells);
        SetRectWires(cells);
    }
}

// Previews are left out, so a line or pole being planned changes nothing. Lines, poles and
// conducting pieces always ask for a new grid pass; a building does so only when InsertBuilding
// files it as a plant.
void cVQMPowerSimulator::DoOccupantInserted(cIVQMOccupant* occupant)
{
    if (!mbRegistered || !occupant)
        return;
    int x = 0, z = 0;
    uint32 pieceX = 0, pieceZ = 0;
    if (LineOrPoleCell(occupant, false, x, z))
    {
        SetNeighborhoodWires(x, z);
        // LineOrPoleCell has already made the same conversion successfully, so the pole handed to
        // AddPole is not null.
        if (occupant->GetType() == cIVQMOccupant::kTypePowerPole)
            AddPole(Face<cIVQMPowerPoleOccupant>(occupant));
        mbDirty = true;
    }
    else if (ConductingPiece(occupant, false, pieceX, pieceZ))
    {
        MapSetRect(mWireMap, MapSide(), {int(pieceX), int(pieceZ), int(pieceX), int(pieceZ)});
        mbDirty = true;
    }
    else if (occupant->GetType() == cIVQMOccupant::kTypeBuilding)
        InsertBuilding(occupant);
}

// The list owns one reference per pole, which RemovePole or DoCityInitialized gives back. Count,
// upkeep and list must change together.
void cVQMPowerSimulator::AddPole(cIVQMPowerPoleOccupant* pole)
{
    pole->AddRef();
    mPoles.push_back(pole);
    ++mnPoleCount;
    mnPoleUpkeep = WrapAdd(mnPoleUpkeep, PoleUpkeep(pole));
}

// A building is either a consumer or a plant, whichever figure is larger. Consumption 20 with
// capacity 5 makes a consumer of the full 20, not of 15; consumption 5 with capacity 100 makes a
// plant. Equal figures make neither, but the cells still conduct.
void cVQMPowerSimulator::InsertBuilding(cIVQMOccupant* occupant)
{
    SetConductorWires(occupant, false);
    const auto consumption = int32(PowerProperty(occupant, kPropConsumption));
    const auto capacity = int32(PowerProperty(occupant, kPropCapacity));
    if (consumption > 0 && consumption > capacity)
        AddConsumer(occupant, consumption);
    else if (capacity > 0 && capacity > consumption)
        AddPlant(occupant);
}

// Takes the middle of the bounding box on the ground plane, where index 0 is x and index 2 is z.
// With cells 16 wide, a box from 160 to 192 has its middle at 176 and so lies in cell 11.
void cVQMPowerSimulator::CentreCell(cIVQMOccupant* occupant, int& x, int& z) const
{
    float min[3] = {}, max[3] = {};
    occupant->GetBoundingBox(min, max);
    const float widthX = mpCity ? mpCity->CellWidthX() : 16.0f;
    const float widthZ = mpCity ? mpCity->CellWidthZ() : 16.0f;
    x = Truncate<int>(0.5f * (min[0] + max[0]) / widthX);
    z = Truncate<int>(0.5f * (min[2] + max[2]) / widthZ);
}

// The consumption is booked on one cell, the building's centre, however many cells it covers.
// RemoveConsumer must find the same cell and the same figure to undo it.
void cVQMPowerSimulator::AddConsumer(cIVQMOccupant* occupant, int32 consumption)
{
    int x = 0, z = 0;
    CentreCell(occupant, x, z);
    if (CellInCity(x, z) && size_t(x) < mConsumption.size() && size_t(z) < mConsumption[size_t(x)].size())
    {
        int16& cell = mConsumption[size_t(x)][size_t(z)];
        // The sum is taken in 16 unsigned bits and wraps: 30000 plus 10000 is stored as -25536.
        // Taking 10000 off again gives 30000, so adding and removing still cancel out.
        cell = int16(uint16(cell) + uint16(consumption));
    }
    // The city totals count the consumer even when its centre cell has no entry in the table.
    mnConsumerCount = WrapAdd(mnConsumerCount, 1);
    mnTotalRequirement = WrapAdd(mnTotalRequirement, consumption);
    // On a cell that already has power the lot is switched on at once, without waiting for another
    // grid pass.
    if (!IsPowered(x, z))
        return;
    cIVQMLotManager* lots = WL::spLotManager;
    if (cIVQMLot* lot = lots ? lots->GetOccupantLot(occupant) : nullptr)
        lot->SetHasPower(true);
}

// Mirrors AddConsumer, except that the two city totals stop at 0 while the cell's own figure may
// wrap. The lot's power flag is left alone.
void cVQMPowerSimulator::RemoveConsumer(cIVQMOccupant* occupant, int32 consumption)
{
    int x = 0, z = 0;
    CentreCell(occupant, x, z);
    if (CellInCity(x, z) && size_t(x) < mConsumption.size() && size_t(z) < mConsumption[size_t(x)].size())
    {
        int16& cell = mConsumption[size_t(x)][size_t(z)];
        cell = int16(uint16(cell) - uint16(consumption));
    }
    mnConsumerCount = std::max(WrapAdd(mnConsumerCount, -1), 0);
    mnTotalRequirement = std::max(WrapSubtract(mnTotalRequirement, consumption), 0);
}

// The type is compared unsigned, so a stored value with its top bit set is out of range too. The
// result -1 tells callers to leave the per-type counts alone.
int32 cVQMPowerSimulator::CountPlantType(cIVQMOccupant* occupant) const
{
    const uint32 type = PowerProperty(occupant, kPropSourceType);
    return type < uint32(kPowerSourceTypeCount) ? int32(type) : -1;
}

// A plant of a type out of range still joins the list and the total count, but no per-type count.
// The grid is marked for a new pass even if the budget registration then gives up.
void cVQMPowerSimulator::AddPlant(cIVQMOccupant* occupant)
{
    mPlants.push_back({0, occupant});
    ++mnPlantCount;
    if (const int32 type = CountPlantType(occupant); type >= 0)
        mPlantCountByType[size_t(type)] = WrapAdd(mPlantCountByType[size_t(type)], 1);
    mbDirty = true;
    RegisterPlantBudget(occupant);
}

// Ties a plant to its budget line: finds or creates the line, files the plant as a funded object,
// counts it on the line and writes its monthly cost back as a property. Without a budget
// simulator, a building interface, a generation item or a department, nothing is registered.
void cVQMPowerSimulator::RegisterPlantBudget(cIVQMOccupant* occupant)
{
    cIKZPropertyHolder* holder = occupant->AsPropertyHolder();
    cIVQMBudgetSimulator::BudgetItem item;
    const auto building = Face<cIVQMBuildingOccupant>(occupant);
    if (!mpBudgetSimulator || !building || !GetGenerationItem(occupant, item))
        return;
    cIVQMDepartmentBudget* department = mpBudgetSimulator->GetDepartmentBudget(item.departmentID);
    if (!department)
        return;
    cIVQMLineItem* line = nullptr;
    if (item.lineItemID == 0)
    {
        // The plant's own line, named by its building type.
        mpBudgetSimulator->ChangeBudgetItemLine(holder, item.index, building->GetBuildingType());
        // The local item was read before the change, so it is brought up to date by hand for the
        // line lookup that follows.
        item.lineItemID = building->GetBuildingType();
    }
    // Plants of the same building type share a line, so an existing one is used first. Only a
    // newly created line gets its display flag set.
    line = department->GetLineItem(item.lineItemID);
    if (!line && (line = department->CreateLineItemForBuildingType(item.lineItemID, true)))
        line->SetDisplayFlag(2, true);
    department->AddLocallyFundedObject(holder, kGenerationPurpose);
    // The line counts the plants on it.
    if (line)
        line->SetSecondaryInfoField(line->GetSecondaryInfoField() + 1);
    cKZPropertyHelp::SetPropertyValue(holder, kPropMonthlyCost, item.monthlyCost);
}

// Wire bits are not cleared here, because another conductor may still reach the same cells. The
// affected area is only noted through PendRect.
void cVQMPowerSimulator::DoOccupantRemoved(cIVQMOccupant* occupant)
{
    if (!mbRegistered || !occupant)
        return;
    int x = 0, z = 0;
    uint32 pieceX = 0, pieceZ = 0;
    VQMRect<int> area;
    if (LineOrPoleCell(occupant, false, x, z))
    {
        GetNeighborhoodOfPoint(x, z, area);
        PendRect(area);
        if (occupant->GetType() == cIVQMOccupant::kTypePowerPole)
            RemovePole(Face<cIVQMPowerPoleOccupant>(occupant));
    }
    else if (ConductingPiece(occupant, false, pieceX, pieceZ))
        PendRect({int(pieceX), int(pieceZ), int(pieceX), int(pieceZ)});
    else if (occupant->GetType() == cIVQMOccupant::kTypeBuilding)
        RemoveBuilding(occupant);
}

// A pole that is not listed is ignored, so the count and upkeep cannot drop twice for the same
// pole.
void cVQMPowerSimulator::RemovePole(cIVQMPowerPoleOccupant* pole)
{
    const auto found = std::find(mPoles.begin(), mPoles.end(), pole);
    if (found == mPoles.end())
        return;
    // The upkeep is read before the Release, which may give up the last reference to the pole.
    mnPoleUpkeep = WrapSubtract(mnPoleUpkeep, PoleUpkeep(pole));
    (*found)->Release();
    mPoles.erase(found);
    --mnPoleCount;
    mbDirty = true;
}

// Uses the same comparison as InsertBuilding, so only buildings that were booked as consumers are
// taken off. The plant steps run for every building and return early for those with no budget item
// or no entry in the plant list.
void cVQMPowerSimulator::RemoveBuilding(cIVQMOccupant* occupant)
{
    const auto consumption = int32(PowerProperty(occupant, kPropConsumption));
    const auto capacity = int32(PowerProperty(occupant, kPropCapacity));
    if (consumption > 0 && consumption > capacity)
        RemoveConsumer(occupant, consumption);
    VQMRect<int> area;
    occupant->GetBoundingCityCells(area);
    ExpandRectToIncludeNeighborhood(area);
    PendRect(area);
    UnregisterPlantBudget(occupant);
    RemovePlant(occupant);
}

// Takes the plant off its budget line and lowers the line's plant count by one. The line itself
// stays, even when the count reaches 0.
void cVQMPowerSimulator::UnregisterPlantBudget(cIVQMOccupant* occupant)
{
    cIVQMBudgetSimulator::BudgetItem item;
    if (!mpBudgetSimulator || !GetGenerationItem(occupant, item))
        return;
    cIVQMDepartmentBudget* department = mpBudgetSimulator->GetDepartmentBudget(item.departmentID);
    cIVQMLineItem* line = department ? department->GetLineItem(item.lineItemID) : nullptr;
    if (!line)
        return;
    department->RemoveLocallyFundedObject(occupant->AsPropertyHolder(), kGenerationPurpose);
    line->SetSecondaryInfoField(line->GetSecondaryInfoField() - 1);
}

// Returns mPlants.end() for an occupant that is not a listed plant, so callers must check before
// using the result.
std::list<cVQMPowerSimulator::PowerPlantNode>::iterator cVQMPowerSimulator::FindPlant(cIVQMOccupant* occupant)
{
    return std::find_if(mPlants.begin(), mPlants.end(),
                        [occupant](const PowerPlantNode& node) { return node.plant == occupant; });
}

// RemoveBuilding calls this for any building, so not finding it is normal. Returning early then
// keeps the counts right and avoids a needless grid pass.
void cVQMPowerSimulator::RemovePlant(cIVQMOccupant* occupant)
{
    const auto found = FindPlant(occupant);
    if (found == mPlants.end())
        return;
    mPlants.erase(found);
    --mnPlantCount;
    if (const int32 type = CountPlantType(occupant); type >= 0)
        mPlantCountByType[size_t(type)] = WrapAdd(mPlantCountByType[size_t(type)], -1);
    mbDirty = true;
}

// Pending areas are merged into one bounding rectangle. Cells 2 to 3 and cells 10 to 11 in both
// directions become 2 to 11, so the cells between them are covered as well. Without the flag set,
// the old rectangle has no meaning and is overwritten.
void cVQMPowerSimulator::PendRect(const VQMRect<int>& rect)
{
    if (mbPendingRect)
        mPendingRect.UnionRect(mPendingRect, rect);
    else
        mPendingRect = rect;
    mbPendingRect = true;
    mbDirty = true;
}

bool cVQMPowerSimulator::IsZoned(int x, int z) const
{
    return mpZoneManager && mpZoneManager->GetZoneType(x, z) != 0;
}

// Newly zoned cells conduct right away, judged by the zone at the rectangle's first corner. Bits
// of an area that lost its zone stay set for now; the pended rectangle marks them to be looked at
// again.
void cVQMPowerSimulator::CellChanged(const VQMRect<int>& rect)
{
    VQMRect<int> widened = rect;
    ExpandRectToIncludeNeighborhood(widened);
    if (IsZoned(rect.x1, rect.z1))
        MapSetRect(mWireMap, MapSide(), widened);
    PendRect(widened);
}

// Clears the bits whoever set them, so UpdateWireBits has to follow to put back those that other
// conductors still give.
void cVQMPowerSimulator::ResetWireBits(const VQMRect<int>& rect)
{
    MapClearRect(mWireMap, MapSide(), rect);
}

// Sets the wire bits again from the occupants and zones around the rectangle, then refreshes the
// supply grid. It clears nothing itself. The excluded occupant is passed over, so the bits can be
// built as if it were gone.
void cVQMPowerSimulator::UpdateWireBits(const VQMRect<int>& rect, cIVQMOccupant* excluded)
{
    if (mpOccupantManager)
    {
        // A conductor outside the rectangle can still wire cells inside it from up to one radius
        // away, so the search must reach beyond the edge. Twice the radius covers that.
        const int reach = 2 * mnConductRadius;
        const int min[2] = {rect.x1 - reach, rect.z1 - reach};
        const int max[2] = {rect.x2 + reach, rect.z2 + reach};
        ilist<cIVQMOccupant*> occupants;
        mpOccupantManager->GetOccupantsByStandardCityCells(occupants, min, max,
                                                           static_cast<cIVQMOccupantFilter*>(nullptr), ~0u);
        for (cIVQMOccupant* occupant : occupants)
            if (occupant != excluded)
                SetConductorWires(occupant, true);
        mpOccupantManager->ReleaseOccupantList(occupants);
    }
    // The lower bounds are clamped here, and CellInCity rejects cells past the far edges.
    for (int x = std::max(rect.x1, 0); x <= rect.x2; ++x)
        for (int z = std::max(rect.z1, 0); z <= rect.z2; ++z)
            if (CellInCity(x, z) && IsZoned(x, z))
                SetNeighborhoodWires(x, z);
    // This comes last because the supply values are read from the wire map just set.
    WriteSupplyValues(rect);
}

// The wire bit is asked first: a cell without it is written as unwired even if its powered bit is
// still set.
void cVQMPowerSimulator::WriteSupplyValues(const VQMRect<int>& rect)
{
    if (!mpSupplyGrid)
        return;
    for (int x = std::max(rect.x1, 0); x <= rect.x2; ++x)
        for (int z = std::max(rect.z1, 0); z <= rect.z2; ++z)
            if (CellInCity(x, z) && mpSupplyGrid->TractIsInBounds(x, z))
                mpSupplyGrid->SetTractValue(x, z,
                                            !IsWired(x, z)    ? kSupplyUnwired
                                            : IsPowered(x, z) ? kSupplyPowered
                                                              : kSupplyWired);
}
