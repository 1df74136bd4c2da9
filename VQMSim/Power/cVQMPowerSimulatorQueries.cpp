// What other components read of the power simulator.
#include "VQM000App/City/cIVQMCity.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Power/cVQMPowerSimulator.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

#include <algorithm>
#include <numeric>

// Answers questions about cells, plants, consumption, funding and strikes from the figures the
// simulator keeps and from the properties and budget items of each plant. Nearly all of it only
// reads; the exception passes a new funding share to the plant's department. A plant's present
// output is worked out on request, as capacity times funding efficiency times condition. Budget
// questions go through GetGenerationItem, which fails without a plant or a budget simulator.
// Missing data mostly gives 0 or false, and plants handed out carry a reference that the caller
// must release.
void cVQMPowerSimulator::PositionToCell(float x, float z, int& cellX, int& cellZ) const
{
    cellX = mpCity ? Truncate<int>(x / mpCity->CellWidthX()) : 0;
    cellZ = mpCity ? Truncate<int>(z / mpCity->CellWidthZ()) : 0;
}

// Gives the cell's low corner, not its middle. With cells 16 wide, cell 3 starts at 48, and
// position 50 falls back into cell 3.
void cVQMPowerSimulator::CellToPosition(int cellX, int cellZ, float& x, float& z) const
{
    x = mpCity ? float(cellX) * mpCity->CellWidthX() : 0.0f;
    z = mpCity ? float(cellZ) * mpCity->CellWidthZ() : 0.0f;
}

// The simulator's cells are the city's standard cells one to one, so both conversions are plain
// copies.
void cVQMPowerSimulator::CellToStandardCityCell(int x, int z, int& standardX, int& standardZ)
{
    standardX = x;
    standardZ = z;
}

void cVQMPowerSimulator::StandardCityCellToCell(int standardX, int standardZ, int& x, int& z)
{
    x = standardX;
    z = standardZ;
}

// The figure is the sum of the yearly amounts per source type in mAnnualProduction, added with
// wrapping.
int32 cVQMPowerSimulator::GetAnnualConsumption()
{
    return std::accumulate(mAnnualProduction.begin(), mAnnualProduction.end(), int32(0), WrapAdd<int32>);
}

int32 cVQMPowerSimulator::GetAnnualConsumptionByPowerType(int type)
{
    return type >= 0 && type < kPowerSourceTypeCount ? mAnnualProduction[size_t(type)] : 0;
}

int32 cVQMPowerSimulator::GetPowerPlantCount(PowerSourceType type)
{
    return type >= 0 && type < kPowerSourceTypeCount ? mPlantCountByType[size_t(type)] : 0;
}

// The table is indexed x first, then z. Each column's own length is checked, so a table that has
// not been sized yet answers 0.
int32 cVQMPowerSimulator::GetMonthlyConsumption(int x, int z)
{
    if (x < 0 || z < 0 || size_t(x) >= mConsumption.size() || size_t(z) >= mConsumption[size_t(x)].size())
        return 0;
    return mConsumption[size_t(x)][size_t(z)];
}

// Plants are appended to whatever the list already holds, each with a reference for the caller to
// release. The result is true even when there are none.
bool cVQMPowerSimulator::GetPowerPlants(ilist<cIVQMOccupant*>& plants)
{
    for (const PowerPlantNode& node : mPlants)
    {
        node.plant->AddRef();
        plants.push_back(node.plant);
    }
    return true;
}

// A start day of 0 means there is no strike and gives -1. A result of 0 means the strike began
// today, or that no city clock is at hand.
int32 cVQMPowerSimulator::GetStrikeLength()
{
    if (mnStrikeStartDay == 0)
        return -1;
    cIVQMSimulator* clock = mpCity ? mpCity->GetSimulator() : nullptr;
    return clock ? int32(clock->GetSimDateNumber() - mnStrikeStartDay) : 0;
}

// A lot that needs no power counts as powered. An occupant without a lot does not.
bool cVQMPowerSimulator::IsOccupantPowered(cIVQMOccupant* occupant)
{
    cIVQMLotManager* lots = WL::spLotManager;
    const cIVQMLot* lot = lots && occupant ? lots->GetOccupantLot(occupant) : nullptr;
    if (!lot)
        return false;
    return lot->GetHasPower() || !lot->GetNeedsPower();
}

bool cVQMPowerSimulator::GetOccupantPowerConsumed(cIVQMOccupant* occupant, uint32& consumed)
{
    return occupant &&
           cKZPropertyHelp::GetPropertyValue(occupant->AsPropertyHolder(), kPropConsumption, consumed);
}

bool cVQMPowerSimulator::GetOccupantMaxPowerProduced(cIVQMOccupant* occupant, uint32& capacity)
{
    return occupant &&
           cKZPropertyHelp::GetPropertyValue(occupant->AsPropertyHolder(), kPropCapacity, capacity);
}

// Fails only when the plant has no capacity property. A missing delivered figure is reported as 0
// and still succeeds.
bool cVQMPowerSimulator::GetOccupantPowerProduced(cIVQMOccupant* occupant, uint32& current, uint32& delivered)
{
    uint32 capacity = 0;
    if (!GetOccupantMaxPowerProduced(occupant, capacity))
        return false;
    current = uint32(GetCurrentPowerProduced(occupant));
    delivered = 0;
    cKZPropertyHelp::GetPropertyValue(occupant->AsPropertyHolder(), kPropDelivered, delivered);
    return true;
}

// The fallback is a copy that also receives the result: the lookup overwrites it when the property
// is there.
float cVQMPowerSimulator::GetPropertyFloat(cIVQMOccupant* occupant, uint32 id, float fallback) const
{
    cKZPropertyHelp::GetPropertyValue(occupant->AsPropertyHolder(), id, fallback);
    return fallback;
}

bool cVQMPowerSimulator::GetGenerationItem(cIVQMOccupant* plant, cIVQMBudgetSimulator::BudgetItem& item) const
{
    return plant && mpBudgetSimulator &&
           mpBudgetSimulator->GetBudgetItemForPurpose(plant->AsPropertyHolder(), kGenerationPurpose, item);
}

// Rounds toward zero. A capacity of 5000 at an efficiency of 0.45 gives 2250.
int32 cVQMPowerSimulator::GetCurrentPowerProduced(cIVQMOccupant* plant)
{
    uint32 capacity = 0;
    if (!GetOccupantMaxPowerProduced(plant, capacity))
        return 0;
    return Truncate<int32>(float(capacity) * GetCurrentPlantEfficiencyPercent(plant));
}

float cVQMPowerSimulator::GetCurrentPlantEfficiencyPercent(cIVQMOccupant* plant)
{
    cIVQMBudgetSimulator::BudgetItem item;
    if (!GetGenerationItem(plant, item))
        return 0.0f;
    const float funding =
        mTuning.fundingEfficiency.GetOutputValue(item.localFunding.GetFraction() * 100.0f) * 0.01f;
    return funding * GetCurrentPlantConditionPercent(plant);
}

// The curve is read from the plant's own property on every call and evaluated at its wear. A
// missing or unreadable curve gives 0, which also brings the plant's output to 0.
float cVQMPowerSimulator::GetCurrentPlantConditionPercent(cIVQMOccupant* plant)
{
    cIKZProperty* property = plant ? plant->AsPropertyHolder()->GetProperty(kPropConditionCurve) : nullptr;
    cVQMResponseCurve condition;
    if (!property || !condition.SetResponseCurveData(property))
        return 0.0f;
    return condition.GetOutputValue(GetPropertyFloat(plant, kPropWear, 0.0f));
}

float cVQMPowerSimulator::GetFundingPercent()
{
    return mpDepartment ? mpDepartment->GetFundingPercentage().GetFraction() : 0.0f;
}

bool cVQMPowerSimulator::GetMonthlyPowerGenerationCost(cIVQMOccupant* plant, int64& cost)
{
    cIVQMBudgetSimulator::BudgetItem item;
    if (!GetGenerationItem(plant, item))
        return false;
    cost = item.monthlyCost;
    return true;
}

bool cVQMPowerSimulator::GetPowerPlantFundingPercentage(cIVQMOccupant* plant, VQMPercentage& funding)
{
    cIVQMBudgetSimulator::BudgetItem item;
    if (!GetGenerationItem(plant, item))
        return false;
    funding = item.localFunding;
    return true;
}

// The item is only a local value, so the new share has to be set through the department. It
// applies to this plant's generation purpose alone.
bool cVQMPowerSimulator::SetPowerPlantFundingPercentage(cIVQMOccupant* plant, const VQMPercentage& funding)
{
    cIVQMBudgetSimulator::BudgetItem item;
    if (!GetGenerationItem(plant, item))
        return false;
    cIVQMDepartmentBudget* department = mpBudgetSimulator->GetDepartmentBudget(item.departmentID);
    if (!department)
        return false;
    department->SetLocalFundingPercent(plant->AsPropertyHolder(), funding, kGenerationPurpose);
    return true;
}

// Finds two plants in one pass: the one with the lowest local funding and the one nearest its wear
// limit. They may be the same plant. The result is always true, and outputs for which no plant was
// found are not written, so callers must preset them.
bool cVQMPowerSimulator::FindPowerPlants(cIVQMOccupant** leastFunded, VQMPercentage& funding,
                                         cIVQMOccupant** mostWorn, int& wornPercent)
{
    cIVQMOccupant* leastFundedPlant = nullptr;
    cIVQMOccupant* mostWornPlant = nullptr;
    // Starting at 2.0, twice full funding, lets a plant at 100 percent or somewhat above still be
    // chosen. Ties keep the plant listed first.
    float lowestFunding = 2.0f;
    float highestWear = 0.0f;
    for (const PowerPlantNode& node : mPlants)
    {
        cIVQMOccupant* plant = node.plant;
        cIVQMBudgetSimulator::BudgetItem item;
        if (GetGenerationItem(plant, item) && mpDepartment &&
            mpDepartment->IsLocallyFundedObjectInDepartment(plant->AsPropertyHolder(), kGenerationPurpose) &&
            item.localFunding.GetFraction() < lowestFunding)
        {
            lowestFunding = item.localFunding.GetFraction();
            leastFundedPlant = plant;
        }
        // Wear is measured against the larger of the two limits. With limits of 80 and 120, a wear
        // of 60 counts as 0.5.
        const float limit = std::max(GetPropertyFloat(plant, kPropDistressWear, kDefaultWearLimit),
                                     GetPropertyFloat(plant, kPropFailureWear, kDefaultWearLimit));
        const float wear = GetPropertyFloat(plant, kPropWear, 0.0f) / limit;
        // A plant with no wear never passes this test, so a city of new plants reports no worn
        // one.
        if (wear > highestWear)
        {
            highestWear = wear;
            mostWornPlant = plant;
        }
    }
    if (leastFunded && leastFundedPlant)
    {
        // Each plant handed out gets its own reference, so one that is both least funded and most
        // worn must be released twice.
        leastFundedPlant->AddRef();
        *leastFunded = leastFundedPlant;
        funding = VQMPercentage(lowestFunding);
    }
    if (mostWorn && mostWornPlant)
    {
        mostWornPlant->AddRef();
        *mostWorn = mostWornPlant;
        // The fraction is cut off, not rounded: 0.758 is reported as 75.
        wornPercent = int(highestWear * 100.0f);
    }
    return true;
}
