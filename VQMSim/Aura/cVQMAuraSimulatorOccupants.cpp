// The park, landmark, building and network effects of occupants as they
// come and go, and the landmark grids rebuilt after an old record.
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/cVQMMapUtilities.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Aura/cVQMAuraSimulator.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Simulator/VQMMakeSimGrid.h"

#include <cmath>
#include <vector>

namespace
{
// A [strength, radius] pair of the holder's; false when it has fewer than
// two values.
bool AuraEffectPair(const cIKZPropertyHolder* holder, uint32 property, float& strength, float& radius)
{
    std::vector<int32> pair;
    // Both outputs are written only on success, so DoOccupantChanged can reuse the same two
    // variables for its next pair; after a false return they still hold the earlier values and
    // must not be used.
    if (!cKZPropertyHelp::GetPropertyValue(holder, property, pair) || pair.size() < 2)
        return false;
    strength = float(pair[0]);
    radius = float(pair[1]);
    return true;
}

// Adds one effect around a tract, or does nothing without a grid. The radius is divided by the
// tract size so that it reaches equally far on fine and coarse grids: a radius of 64 spans 16
// tracts of size 4, but 8 tracts of size 8.
template <class T>
void AddAuraRadiusEffect(cIVQMSimGrid<T>* grid, int32 tractX, int32 tractZ, float strength, float radius)
{
    if (!grid)
        return;
    cVQMMapUtilities::AddRadiusEffect(grid->GetGridData(), grid->GetTractCountX(), grid->GetTractCountZ(),
                                      tractX, tractZ, radius / float(grid->GetTractSize()), strength, 0.0f);
}

// The middle cell of a lot's span; of an even span, the one nearer the
// position.
int32 AuraLotMiddleCell(int32 first, int32 last, float position, float cellWidth)
{
    const int32 n = last - first + 1;
    int32 middle = first + n / 2;
    // An even span has no middle cell, so the position is compared with the span's two outer
    // edges. For cells 4 to 7, n is 4 and middle starts at 6; a position nearer the edge at 4 than
    // the one at 8 moves it to 5, and a tie keeps 6. Cells 4 to 6 give 5 at once.
    if (n % 2 == 0 &&
        std::abs(position - float(first + n) * cellWidth) > std::abs(position - float(first) * cellWidth))
        --middle;
    return middle;
}
} // namespace

// The presence of the property is enough, whatever its value; an occupant without a property
// holder is not ignored.
bool cVQMAuraSimulator::IsOccupantIgnored(cIVQMOccupant* occupant)
{
    const cIKZPropertyHolder* holder = occupant->AsPropertyHolder();
    return holder && holder->HasProperty(kPropIgnored);
}

// Insertion and removal share one path and differ in the sign. A removal can cancel its insertion
// only if position, lot and properties give the same tract, strength and radius both times.
void cVQMAuraSimulator::DoOccupantChanged(cIVQMOccupant* occupant, bool inserted)
{
    float position[3] = {};
    occupant->GetPosition(position);
    // This comes before the holder check, so a network piece needs no properties for it. A removal
    // has no counterpart here.
    if (inserted && occupant->GetType() == cIVQMOccupant::kTypeNetwork)
        AddTransientEffect(position[0], position[2], kTransientAuraNetworkPiece);
    const cIKZPropertyHolder* holder = occupant->AsPropertyHolder();
    if (!holder)
        return;
    const float sign = inserted ? 1.0f : -1.0f;
    float strength = 0.0f, radius = 0.0f;
    // The park effect grid also supplies the tract shift for landmarks, so without it neither
    // effect is applied.
    if (mpParkEffectGrid &&
        (holder->HasProperty(kPropParkEffect) || holder->HasProperty(kPropLandmarkEffect)))
    {
        int32 cellX = 0, cellZ = 0;
        EffectCell(occupant, cellX, cellZ);
        // Shifting turns a cell into its tract: with a shift of 2, cell 13 lies in tract 3.
        const int32 tractX = cellX >> mpParkEffectGrid->GetTractShift(),
                    tractZ = cellZ >> mpParkEffectGrid->GetTractShift();
        if (AuraEffectPair(holder, kPropParkEffect, strength, radius))
            AddAuraRadiusEffect<int16>(mpParkEffectGrid, tractX, tractZ, sign * strength, radius);
        AddLandmarkEffect(occupant, tractX, tractZ, sign);
    }
    // Unlike the park and landmark effects, this one is centred on the occupant's own position and
    // not on the middle of its lot.
    if (AuraEffectPair(holder, kPropBuildingEffect, strength, radius) && mpBuildingEffectGrid)
    {
        int tractX = 0, tractZ = 0;
        mpBuildingEffectGrid->PositionToTract(position[0], position[2], tractX, tractZ);
        AddAuraRadiusEffect<int8>(mpBuildingEffectGrid, tractX, tractZ, sign * strength, radius);
    }
}

// Gives the cell an effect spreads from: the middle of the lot under the occupant, or the
// occupant's own cell where there is no lot. Without a city the outputs stay as the caller set
// them.
void cVQMAuraSimulator::EffectCell(cIVQMOccupant* occupant, int32& cellX, int32& cellZ) const
{
    float position[3] = {};
    occupant->GetPosition(position);
    if (!mpCity)
        return;
    mpCity->PositionToCell(position[0], position[2], cellX, cellZ);
    cIVQMLotManager* lots = WL::spLotManager;
    cIVQMLot* lot = lots ? lots->GetLot(cellX, cellZ, false) : nullptr;
    if (!lot)
        return;
    VQMRect<int> cells;
    lot->GetBoundingRect(cells);
    cellX = AuraLotMiddleCell(cells.x1, cells.x2, position[0], mpCity->CellWidthX());
    cellZ = AuraLotMiddleCell(cells.z1, cells.z2, position[2], mpCity->CellWidthZ());
}

void cVQMAuraSimulator::AddLandmarkEffect(cIVQMOccupant* occupant, int32 tractX, int32 tractZ, float sign)
{
    cIKZPropertyHolder* holder = occupant->AsPropertyHolder();
    float strength = 0.0f, radius = 0.0f;
    if (!AuraEffectPair(holder, kPropLandmarkEffect, strength, radius))
        return;
    cIVQMBudgetSimulator::BudgetItem item;
    cIVQMBudgetSimulator* budget = WL::spBudgetSim;
    // Department 0 collects the landmarks that have no budget item, or all of them while there is
    // no budget simulator.
    const uint32 department =
        budget && budget->GetBudgetItemForPurpose(holder, kLandmarkPurpose, item) ? item.departmentID : 0;
    auto found = mLandmarkDepartmentGrids.find(department);
    // A removal for a department without a grid has nothing to take back, so it returns before
    // making one.
    if (found == mLandmarkDepartmentGrids.end())
    {
        // A department's grid comes with its first landmark.
        if (sign < 0.0f)
            return;
        cIVQMSimGrid<int16>* made = VQMMakeSimGrid<int16>(kTractSize, department);
        if (!made)
            return;
        // Effects are added to what a tract already holds, so a new grid has to start from zero.
        made->SetTractValues(0);
        found = mLandmarkDepartmentGrids.emplace(department, made).first;
        // The map's entry holds a reference of its own; the one from the making is given back
        // here.
        made->Release();
    }
    AddAuraRadiusEffect<int16>(found->second, tractX, tractZ, sign * strength, radius);
}

void cVQMAuraSimulator::RebuildLandmarkGrids()
{
    if (!mbRebuildLandmarks)
        return;
    // Cleared before the lots are looked for, so the rebuild is tried once for each record that
    // asks for it, even when there is no lot manager or iterator.
    mbRebuildLandmarks = false;
    cIVQMLotManager* lots = WL::spLotManager;
    cVQMSafeListIterator<cIVQMLot*>* iterator = lots ? lots->GetSafeLotIterator() : nullptr;
    if (!iterator)
        return;
    cIVQMLot* lot = nullptr;
    while (iterator->GetNext(lot))
    {
        cIVQMBuildingOccupant* building = lot ? lot->GetBuilding() : nullptr;
        cIVQMOccupant* occupant = building ? building->AsOccupant() : nullptr;
        const cIKZPropertyHolder* holder = occupant ? occupant->AsPropertyHolder() : nullptr;
        if (!holder || !holder->HasProperty(kPropLandmarkEffect))
            continue;
        DoOccupantChanged(occupant, false);
        DoOccupantChanged(occupant, true);
    }
    iterator->Release();
}
