// The raw flammability of occupants and tracts, renewed as occupants come,
// go and change.
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMSim/Flammability/cVQMFlammabilitySimulator.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Simulator/VQMSimNumbers.h"

#include <algorithm>
#include <cmath>

namespace
{
// Turns the flammability property of buildings, props and flora into the raw value of the tracts
// they cover, and republishes those tracts at once. An added occupant is merged into the stored
// value, while a removal or change has the tract worked out again from the occupants found there.
// Other occupant types are turned away before any grid is touched.
bool BurnsAtAll(uint32 type)
{
    return type == cIVQMOccupant::kTypeBuilding || type == cIVQMOccupant::kTypeProp ||
           type == cIVQMOccupant::kTypeFlora;
}
} // namespace

uint8 cVQMFlammabilitySimulator::Scaled(float value, float factor)
{
    // Rounded to the nearest, ties to even; NaN counts as nothing.
    const float scaled = std::nearbyint(value * factor);
    // Written as a negated test because every comparison with NaN is false; testing for at most 0
    // would let NaN through to the cast, whose result would be undefined.
    if (!(scaled > 0.0f))
        return 0;
    return scaled > 255.0f ? 255 : uint8(scaled);
}

uint8 cVQMFlammabilitySimulator::GetOccupantRawFlammability(cIVQMOccupant* occupant) const
{
    const uint32 type = occupant->GetType();
    if (!BurnsAtAll(type))
        return 0;
    float factor = 1.0f;
    // Flora skips the lot lookup and so never takes the condition factor. At the default 1.1 a
    // building of 200 on such a lot gives 220, and one of 240 is held at 255.
    if (type != cIVQMOccupant::kTypeFlora && mpLotManager)
        if (const cIVQMLot* lot = mpLotManager->GetOccupantLot(occupant);
            lot && lot->GetCondition() == kRaisingCondition)
            factor = mfConditionFactor;
    int32 value = 0;
    cKZPropertyHelp::GetPropertyValue(occupant->AsPropertyHolder(), kPropFlammability, value);
    return Scaled(float(value), factor);
}

uint8 cVQMFlammabilitySimulator::ComputeTractRawFlammability(int32 x, int32 z) const
{
    if (!mpOccupantManager)
        return 0;
    // Both corners are inclusive: with a tract size of 4, tract 3 covers cells 12 to 15.
    const int32 min[2] = {x * mnTractSize, z * mnTractSize};
    const int32 max[2] = {min[0] + mnTractSize - 1, min[1] + mnTractSize - 1};
    // Buildings hide the props on their tract, and props the flora.
    for (uint32 type : {cIVQMOccupant::kTypeBuilding, cIVQMOccupant::kTypeProp, cIVQMOccupant::kTypeFlora})
    {
        ilist<cIVQMOccupant*> occupants;
        mpOccupantManager->GetOccupantsByStandardCityCells(occupants, min, max, type, ~0u);
        uint8 largest = 0;
        for (cIVQMOccupant* occupant : occupants)
            largest = std::max(largest, GetOccupantRawFlammability(occupant));
        mpOccupantManager->ReleaseOccupantList(occupants);
        // A type hides the later ones only with a value above 0; a building that gives 0 lets the
        // props count. The list is released before this return, so no path keeps it.
        if (largest > 0)
            return largest;
    }
    return 0;
}

void cVQMFlammabilitySimulator::DoOccupantUpdate(cIVQMOccupant* occupant, bool adding)
{
    if (!occupant || !mpRawFlammabilityGrid || !mpFlammabilityGrid || !BurnsAtAll(occupant->GetType()))
        return;
    const uint8 raw = GetOccupantRawFlammability(occupant);
    // Adding 0 cannot raise a maximum. A removal or change must go on even at 0, since the tract
    // may still hold a larger value from before.
    if (adding && raw == 0)
        return;
    VQMRect<int> cells;
    occupant->GetBoundingCityCells(cells);
    // The grids hold one tract a cell.
    const int32 x1 = std::max(cells.x1, 0), z1 = std::max(cells.z1, 0);
    // The rectangle's ends are inclusive. An occupant wholly outside the city leaves the start
    // past the end, and the loops do nothing.
    const int32 x2 = std::min(cells.x2, mnCellCountX - 1), z2 = std::min(cells.z2, mnCellCountZ - 1);
    for (int32 x = x1; x <= x2; ++x)
        for (int32 z = z1; z <= z2; ++z)
        {
            if (!InGrids(x, z))
                continue;
            const uint8 tract = mpRawFlammabilityGrid->GetTractValue(x, z);
            // A maximum can be raised but not undone: adding 120 to a tract of 80 stores 120, but
            // taking it away needs a fresh look at what remains.
            mpRawFlammabilityGrid->SetTractValue(
                x, z, adding ? std::max(tract, raw) : ComputeTractRawFlammability(x, z));
            PublishTract(x, z);
        }
}

void cVQMFlammabilitySimulator::PublishTract(int32 x, int32 z)
{
    // Leaves out the water factor, which the tract gets at its next daily step.
    mpFlammabilityGrid->SetTractValue(
        x, z, Scaled(float(mpRawFlammabilityGrid->GetTractValue(x, z)), mfFlammabilityFactor));
}

void cVQMFlammabilitySimulator::DoLotConditionChanged(cIHBUnknown* object)
{
    const auto lot = VQMSimNumbers::Face<cIVQMLot>(object);
    cIVQMBuildingOccupant* building = lot ? lot->GetBuilding() : nullptr;
    // Passed as a change, not an addition, because the new condition may lower the value as well
    // as raise it.
    if (building)
        DoOccupantUpdate(building->AsOccupant(), false);
}

bool cVQMFlammabilitySimulator::IsOccupantIgnored(cIVQMOccupant* occupant)
{
    // The property's presence alone decides, whatever its value; a null occupant is not ignored.
    const cIKZPropertyHolder* holder = occupant ? occupant->AsPropertyHolder() : nullptr;
    return holder && holder->GetProperty(kPropIgnored);
}
