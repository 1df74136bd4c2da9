// How pipes, producers and consumers mark their cells as they come and go.
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMSim/Budget/VQMBuildingTypeLine.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Budget/cIVQMLineItem.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Water/cVQMPlumbingSimulator.h"

#include <algorithm>
#include <cmath>

namespace
{
// The pipe's edges toward x - 1, z - 1, x + 1 and z + 1 and their bits.
constexpr std::array<std::pair<int, uint8>, 4> kPipeEdges = {{{2, cVQMPlumbingSimulator::kCellRight},
                                                              {1, cVQMPlumbingSimulator::kCellUp},
                                                              {0, cVQMPlumbingSimulator::kCellLeft},
                                                              {3, cVQMPlumbingSimulator::kCellDown}}};

// Only the presence of the property matters, not its value. An occupant without a property holder
// is not a preview.
bool IsPreview(cIVQMOccupant* occupant)
{
    const cIKZPropertyHolder* holder = occupant->AsPropertyHolder();
    return holder && holder->GetProperty(cVQMPlumbingSimulator::kPropPreview);
}

// The result, and not the amount, decides whether callers treat a building as a consumer.
bool GetConsumption(cIVQMOccupant* building, int32& consumption)
{
    return cKZPropertyHelp::GetPropertyValue(building->AsPropertyHolder(),
                                             cVQMPlumbingSimulator::kPropConsumption, consumption);
}
} // namespace

// Insertion and removal use the same filters, so what was ignored when it came is ignored when it
// goes, as long as its type, flags and properties are unchanged. Nothing is recorded before the
// city data exists.
void cVQMPlumbingSimulator::DoOccupantInserted(cIVQMOccupant* occupant)
{
    cJXAutoRefCount<cIVQMPipeOccupant> pipe;
    if (!mbHaveCityData || !occupant || IsPreview(occupant))
        return;
    if (occupant->GetType() == cIVQMOccupant::kTypeBuilding)
        DoBuildingChanged(occupant, true);
    else if (IsPipe(occupant, pipe))
        DoPipeChanged(pipe, occupant, true);
}

void cVQMPlumbingSimulator::DoOccupantRemoved(cIVQMOccupant* occupant)
{
    cJXAutoRefCount<cIVQMPipeOccupant> pipe;
    if (!mbHaveCityData || !occupant || IsPreview(occupant))
        return;
    if (occupant->GetType() == cIVQMOccupant::kTypeBuilding)
        DoBuildingChanged(occupant, false);
    else if (IsPipe(occupant, pipe))
        DoPipeChanged(pipe, occupant, false);
}

// The pipe is handed out through the reference, and it may be set even when the result is false,
// as for a test piece. Callers must go by the result.
bool cVQMPlumbingSimulator::IsPipe(cIVQMOccupant* occupant, cJXAutoRefCount<cIVQMPipeOccupant>& pipe) const
{
    if (occupant->GetType() != cIVQMOccupant::kTypeNetwork)
        return false;
    pipe = Face<cIVQMPipeOccupant>(occupant);
    cIVQMNetworkOccupant* piece = pipe ? pipe->AsNetworkOccupant() : nullptr;
    // A piece placed only to test a drag is no pipe of the city.
    return piece && !piece->HasNetworkFlag(kNetworkFlagTest);
}

// Inserting a pipe that is already listed refreshes its direction bits without counting it twice,
// and removing an unlisted one only clears its cells.
void cVQMPlumbingSimulator::DoPipeChanged(cIVQMPipeOccupant* pipe, cIVQMOccupant* occupant, bool inserted)
{
    cIVQMNetworkOccupant* piece = pipe->AsNetworkOccupant();
    VQMRect<int> cells;
    occupant->GetBoundingCityCells(cells);
    // The rectangle is clipped to the city. The lower bound is raised to 0 first, so the unsigned
    // comparison never sees a negative index.
    for (int32 z = std::max(cells.z1, 0); z <= cells.z2 && uint32(z) < mnCellCountZ; ++z)
        for (int32 x = std::max(cells.x1, 0); x <= cells.x2 && uint32(x) < mnCellCountX; ++x)
        {
            uint8& state = CellState(x, z);
            // The old pipe bits go first in both cases; otherwise a pipe that lost a connection
            // would keep the direction. Bits outside kCellPipeBits, which describe other things in
            // the cell, are preserved.
            state &= uint8(~kCellPipeBits);
            if (!inserted)
                continue;
            state |= kCellPipe;
            for (const auto& [edge, bit] : kPipeEdges)
                if (piece->ConnectsToNeighbor(edge, cIVQMNetworkManager::kPipe))
                    state |= bit;
        }
    const auto listed = std::find(mPipes.begin(), mPipes.end(), pipe);
    if (inserted && listed == mPipes.end())
    {
        // The list holds its own reference, given back on removal. That lets the other passes use
        // the raw pointers in mPipes without taking references.
        pipe->AddRef();
        mPipes.push_back(pipe);
        ++mnPipeCount;
    }
    else if (!inserted && listed != mPipes.end())
    {
        // A pipe leaves with its flags still set, so the totals must drop with it or
        // ApplyPipeFunding would aim at a wrong count. The tests against 0 keep the counters from
        // wrapping.
        if (piece->HasNetworkFlag(kNetworkFlagDistressed) && mnDistressedPipeCount > 0)
            --mnDistressedPipeCount;
        if (piece->HasNetworkFlag(kNetworkFlagBurst) && mnBurstPipeCount > 0)
            --mnBurstPipeCount;
        mPipes.erase(listed);
        // Released last, since the flags above are read through the piece and the reference may be
        // what keeps it alive.
        pipe->Release();
        --mnPipeCount;
    }
    ChargePipes();
    mbDirty = true;
}

// The expense is recomputed from the full count, so repeated changes add up no rounding errors.
// 250 pipes at 0.5 give 125; in the default rounding mode a half goes to the even number, so 5
// pipes give 2.
void cVQMPlumbingSimulator::ChargePipes()
{
    cIVQMLineItem* line = mpDepartment ? mpDepartment->GetLineItem(kPipeLineItem) : nullptr;
    if (line)
        line->SetFullExpenses(int64(std::nearbyint(float(mnPipeCount) * mfPipeUnitCost)));
}

void cVQMPlumbingSimulator::PositionCell(cIVQMOccupant* occupant, int32& x, int32& z) const
{
    float position[3] = {};
    occupant->GetPosition(position);
    // Without a grid or a city the cell stays at -1, -1, which callers sort out with InCity before
    // they touch a cell.
    x = z = -1;
    if (mpBackGrid)
        mpBackGrid->PositionToTract(position[0], position[2], x, z);
    else if (mpCity)
        mpCity->PositionToCell(position[0], position[2], x, z);
}

// Every building goes through the consumer and budget steps, which skip those that do not concern
// them. Only one with a capacity property goes on to the producer list, so a building can be both
// consumer and producer.
void cVQMPlumbingSimulator::DoBuildingChanged(cIVQMOccupant* building, bool inserted)
{
    int32 x = 0, z = 0;
    PositionCell(building, x, z);
    ChangeConsumer(building, x, z, inserted);
    ChangeBudget(building, inserted);
    if (!BuildingProperty(building, kPropCapacity))
        return;
    if (inserted)
        InsertProducer(building, x, z);
    else
        RemoveProducer(building);
    mbDirty = true;
}

void cVQMPlumbingSimulator::ChangeConsumer(cIVQMOccupant* building, int32 x, int32 z, bool inserted)
{
    int32 consumption = 0;
    if (!GetConsumption(building, consumption))
        return;
    // The demand changes even if the building's cell is outside the city; only the cell mark is
    // skipped then. The amount is widened before it is negated, so the smallest int32 value cannot
    // overflow.
    mnWaterDemand = WrapAdd(mnWaterDemand, inserted ? int64(consumption) : -int64(consumption));
    if (!InCity(x, z))
        return;
    if (inserted)
        CellState(x, z) |= kCellConsumer;
    // Buildings whose positions share a cell share its bit.
    else if (!OtherConsumerInCell(building, x, z))
        CellState(x, z) &= uint8(~kCellConsumer);
}

// The building itself is excluded because it may still be listed while it is being removed. Others
// count only if their own position falls in this cell, as that is where ChangeConsumer sets the
// bit.
bool cVQMPlumbingSimulator::OtherConsumerInCell(cIVQMOccupant* building, int32 x, int32 z) const
{
    if (!mpOccupantManager)
        return false;
    const int cell[2] = {x, z};
    ilist<cIVQMOccupant*> buildings;
    mpOccupantManager->GetOccupantsByStandardCityCells(buildings, cell, cell, cIVQMOccupant::kTypeBuilding,
                                                       ~0u);
    bool found = false;
    for (cIVQMOccupant* other : buildings)
    {
        int32 consumption = 0, otherX = 0, otherZ = 0;
        // Once a match is found the loop merely runs out, and the list is released in one place
        // after it.
        if (found || other == building || !GetConsumption(other, consumption))
            continue;
        PositionCell(other, otherX, otherZ);
        found = otherX == x && otherZ == z;
    }
    mpOccupantManager->ReleaseOccupantList(buildings);
    return found;
}

void cVQMPlumbingSimulator::ChangeBudget(cIVQMOccupant* building, bool inserted)
{
    const auto face = Face<cIVQMBuildingOccupant>(building);
    cIVQMBudgetSimulator::BudgetItem item;
    if (!face || !GetWaterItem(building, item))
        return;
    cIKZPropertyHolder* holder = building->AsPropertyHolder();
    cIVQMLineItem* line = nullptr;
    // A successful lookup may still leave the line null. The totals are then skipped, but the
    // building's monthly cost is stored all the same. The simulator can be dereferenced because
    // GetWaterItem returns false without one.
    if (!VQMBuildingTypeLine(*mpBudgetSimulator, holder, face->GetBuildingType(), item, line))
        return;
    if (line)
    {
        // Removal applies the opposite sign, so inserting and removing a building at the same cost
        // cancel out on the line.
        line->AddToFullExpenses(inserted ? item.monthlyCost : -item.monthlyCost);
        // The line counts the buildings on it.
        line->SetSecondaryInfoField(line->GetSecondaryInfoField() + (inserted ? 1 : -1));
    }
    cKZPropertyHelp::SetPropertyValue(holder, kPropMonthlyCost, item.monthlyCost);
}

// The item is filled in only if a building and a budget simulator exist, so it must not be read
// after a false result.
bool cVQMPlumbingSimulator::GetWaterItem(cIVQMOccupant* building,
                                         cIVQMBudgetSimulator::BudgetItem& item) const
{
    return building && mpBudgetSimulator &&
           mpBudgetSimulator->GetBudgetItemForPurpose(building->AsPropertyHolder(), kWaterPurpose, item);
}

void cVQMPlumbingSimulator::InsertProducer(cIVQMOccupant* building, int32 x, int32 z)
{
    cIVQMLotManager* lots = WL::spLotManager;
    cIVQMLot* lot = lots && InCity(x, z) ? lots->GetLot(x, z, false) : nullptr;
    // Without a lot in the city its water is never counted; no reference is
    // kept.
    if (!lot)
        return;
    WaterProducer producer;
    producer.x = x;
    producer.z = z;
    VQMRect<int> cells;
    // The lot's rectangle is stored with the producer, so RemoveProducer can clear the same cells
    // later without asking for the lot again.
    lot->GetBoundingRect(cells);
    producer.x1 = cells.x1;
    producer.z1 = cells.z1;
    producer.x2 = cells.x2;
    producer.z2 = cells.z2;
    cKZPropertyHelp::GetPropertyValue(building->AsPropertyHolder(), kPropCapacity, producer.capacity);
    producer.occupant = building;
    // New producers go to the front and are therefore the first to seed a network. A list keeps
    // its elements in place, so mpCurrentProducer stays valid when others are added.
    mProducers.push_front(std::move(producer));
    // The local variable has been moved from, so the stored element is used.
    SetProducerLot(mProducers.front(), true);
    cKZPropertyHelp::SetPropertyValue(building->AsPropertyHolder(), kPropWear, 0.0f);
}

void cVQMPlumbingSimulator::RemoveProducer(cIVQMOccupant* building)
{
    const auto found = FindProducer(building);
    if (found == mProducers.end())
        return;
    // The order matters: the lot's cells are read from the entry, and mpCurrentProducer must let
    // go of it, before the erase destroys it.
    SetProducerLot(*found, false);
    if (mpCurrentProducer == &*found)
        mpCurrentProducer = nullptr;
    mProducers.erase(found);
}

void cVQMPlumbingSimulator::SetProducerLot(const WaterProducer& producer, bool set)
{
    for (int32 z = std::max(producer.z1, 0); z <= producer.z2 && uint32(z) < mnCellCountZ; ++z)
        for (int32 x = std::max(producer.x1, 0); x <= producer.x2 && uint32(x) < mnCellCountX; ++x)
            CellState(x, z) =
                set ? uint8(CellState(x, z) | kCellProducerLot) : uint8(CellState(x, z) & ~kCellProducerLot);
}

// Buildings are matched by pointer. The end of the list means the building was never recorded, for
// example because it had no lot when it was inserted.
std::list<cVQMPlumbingSimulator::WaterProducer>::iterator
cVQMPlumbingSimulator::FindProducer(cIVQMOccupant* building)
{
    return std::find_if(mProducers.begin(), mProducers.end(),
                        [building](const WaterProducer& producer) { return producer.occupant == building; });
}

const cVQMPlumbingSimulator::WaterProducer* cVQMPlumbingSimulator::ProducerOf(cIVQMOccupant* building) const
{
    const auto found =
        std::find_if(mProducers.begin(), mProducers.end(),
                     [building](const WaterProducer& producer) { return producer.occupant == building; });
    return found == mProducers.end() ? nullptr : &*found;
}

// Covers the whole lot under the box's near corner, or the box itself where there is no lot.
void cVQMPlumbingSimulator::FillGridAtOccupant(cIVQMSimGrid<uint8>* grid, cIVQMOccupant* occupant,
                                               uint8 value) const
{
    float min[3] = {}, max[3] = {};
    occupant->GetBoundingBox(min, max);
    VQMRect<int> cells;
    grid->PositionToTract(min[0], min[2], cells.x1, cells.z1);
    cIVQMLotManager* lots = WL::spLotManager;
    if (cIVQMLot* lot = lots ? lots->GetLot(cells.x1, cells.z1, false) : nullptr)
        lot->GetBoundingRect(cells);
    else
    {
        // Up to, not including, the tract of the box's far corner.
        grid->PositionToTract(max[0], max[2], cells.x2, cells.z2);
        // With corners in tracts 10 and 12, the fill covers 10 and 11.
        --cells.x2;
        --cells.z2;
    }
    // The area is clipped to the grid, and the value is combined with what each tract holds, so
    // marks from overlapping buildings add up.
    for (int32 x = std::max(cells.x1, 0); x <= cells.x2 && x < grid->GetTractCountX(); ++x)
        for (int32 z = std::max(cells.z1, 0); z <= cells.z2 && z < grid->GetTractCountZ(); ++z)
            grid->SetTractValue(x, z, uint8(grid->GetTractValue(x, z) | value));
}

// Gives SpreadWater the summed need of the consumers listed for the cell, before the ordinance
// factor is applied. Without an occupant manager the need is 0, and such a cell is watered at no
// cost.
int32 cVQMPlumbingSimulator::BuildingConsumption(int32 x, int32 z) const
{
    if (!mpOccupantManager)
        return 0;
    const int cell[2] = {x, z};
    ilist<cIVQMOccupant*> buildings;
    mpOccupantManager->GetOccupantsByStandardCityCells(buildings, cell, cell, cIVQMOccupant::kTypeBuilding,
                                                       ~0u);
    int32 total = 0;
    for (cIVQMOccupant* building : buildings)
    {
        int32 consumption = 0;
        if (GetConsumption(building, consumption))
            total = WrapAdd(total, consumption);
    }
    mpOccupantManager->ReleaseOccupantList(buildings);
    return total;
}

cIKZProperty* cVQMPlumbingSimulator::BuildingProperty(cIVQMOccupant* building, uint32 id)
{
    const cIKZPropertyHolder* holder = building->AsPropertyHolder();
    return holder ? holder->GetProperty(id) : nullptr;
}

// The fallback parameter doubles as the output, so it comes back unchanged when the lookup writes
// nothing to it.
float cVQMPlumbingSimulator::GetPropertyFloat(cIVQMOccupant* occupant, uint32 id, float fallback)
{
    cKZPropertyHelp::GetPropertyValue(occupant->AsPropertyHolder(), id, fallback);
    return fallback;
}
