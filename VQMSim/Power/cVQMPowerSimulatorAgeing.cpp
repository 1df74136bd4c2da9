// Plant wear and failure, and the monthly step with the decay of the poles.
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMDemolition.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Pollution/cIVQMPollutionSimulator.h"
#include "VQMSim/Power/cVQMPowerSimulator.h"

#include <algorithm>

namespace
{
// Wear at which a plant counts as aged.
constexpr float kAgedWear = 0.8f;
} // namespace

// Clears the flag that DoMonthlySimulation raises, so plants age once per request. FloodFromPlants
// calls this after its floods, when the delivered amounts have been written for the current cycle.
// The three counters start from zero here and AgePowerPlant fills them again.
void cVQMPowerSimulator::AgePlants()
{
    mnOverworkedPlants = mnAgedPlants = mnDistressedPlants = 0;
    mbAgePlants = false;
    // A failing plant's demolition removes it from the list.
    std::vector<cJXAutoRefCount<cIVQMOccupant>> plants;
    for (const PowerPlantNode& node : mPlants)
        plants.push_back(node.plant);
    for (cIVQMOccupant* plant : plants)
        AgePowerPlant(plant);
}

// New wear is the old wear plus the plant's own rate scaled by two curves, one for funding and one
// for load. With wear 0.5, a rate of 0.01 and curve outputs of 1 and 2, the plant ends at 0.52.
void cVQMPowerSimulator::AgePowerPlant(cIVQMOccupant* plant)
{
    cIKZPropertyHolder* holder = plant->AsPropertyHolder();
    uint32 capacity = 0, failureCause = 0;
    int32 delivered = 0;
    cKZPropertyHelp::GetPropertyValue(holder, kPropCapacity, capacity);
    cKZPropertyHelp::GetPropertyValue(holder, kPropDelivered, delivered);
    cKZPropertyHelp::GetPropertyValue(holder, kPropFailureCause, failureCause);
    const float distressWear = GetPropertyFloat(plant, kPropDistressWear, kDefaultWearLimit);
    const float failureWear = GetPropertyFloat(plant, kPropFailureWear, kDefaultWearLimit);

    const auto effective = Truncate<int32>(float(capacity) * GetCurrentPlantEfficiencyPercent(plant));
    // A load above 1 means more was delivered than the plant can now give: 120 against an
    // effective 100 is 1.2. An effective capacity of zero gives load 0 instead of a division by
    // zero.
    const float load = delivered > 0 && effective > 0 ? float(delivered) / float(effective) : 0.0f;
    const float wear = GetPropertyFloat(plant, kPropWear, 0.0f) +
                       mTuning.fundingWearSpeed.GetOutputValue(GetFundingPercent()) *
                           GetPropertyFloat(plant, kPropWearRate, 0.0f) *
                           mTuning.loadWearSpeed.GetOutputValue(load);
    cKZPropertyHelp::SetPropertyValue(holder, kPropWear, wear);
    mnOverworkedPlants += load > 1.0f ? 1 : 0;
    mnAgedPlants += wear >= kAgedWear ? 1 : 0;
    // Both limits are tested because each plant sets its own and either may be the lower.
    if (wear < failureWear && wear < distressWear)
        return;
    cIVQMLot* lot = LotUnder(plant);
    if (!lot)
        return;
    // Failure needs a cause as well as the wear. A plant past its failure limit with cause 0 goes
    // on to the distress test, and a failing plant is not counted as distressed.
    if (wear >= failureWear && failureCause != 0)
        FailPlant(plant, lot, failureCause);
    else if (wear >= distressWear)
    {
        ++mnDistressedPlants;
        lot->SetCondition(cIVQMLot::BuildingCondition(2));
    }
}

// Looks up the lot at the cell under the plant's position. On null, AgePowerPlant keeps the new
// wear but neither distresses nor fails the plant.
cIVQMLot* cVQMPowerSimulator::LotUnder(cIVQMOccupant* plant) const
{
    cIVQMLotManager* lots = WL::spLotManager;
    if (!lots || !mpCity)
        return nullptr;
    float position[3] = {};
    plant->GetPosition(position);
    int x = 0, z = 0;
    mpCity->PositionToCell(position[0], position[2], x, z);
    return lots->GetLot(x, z, false);
}

void cVQMPowerSimulator::FailPlant(cIVQMOccupant* plant, cIVQMLot* lot, uint32 cause)
{
    // The plant may go with its lot: it is kept until done with.
    const cJXAutoRefCount<cIVQMOccupant> keep(plant);
    // Type, position and radiation figures are read before the demolition, so the steps after it
    // do not depend on the plant still standing.
    uint32 type = 0;
    cKZPropertyHelp::GetPropertyValue(plant->AsPropertyHolder(), kPropSourceType, type);
    float position[3] = {};
    plant->GetPosition(position);
    const float amount = GetPropertyFloat(plant, kPropRadiationAmount, 0.0f);
    const float radius = GetPropertyFloat(plant, kPropRadiationRadius, 0.0f);
    if (mpDemolition)
        mpDemolition->DemolishLots(true, {cJXAutoRefCount<cIVQMLot>(lot)}, cIVQMDemolition::kPrivilegeSystem,
                                   cause | kFailureDemolitionBits, false, nullptr, nullptr, nullptr);
    cIVQMPollutionSimulator* pollution = WL::spPollutionSim;
    if (radius > 0.0f && pollution)
        pollution->AddRadiationToCity(position, amount, radius);
    if (type == kNuclear)
        Post(kMsgNuclearPlantFailed, 0, plant);
}

void cVQMPowerSimulator::DoMonthlySimulation()
{
    mfOrdinanceFactor = ReadOrdinanceFactor();
    AdvanceMonthSlot();
    // DoIdle starts a new cycle from this flag once the running one has come to rest.
    mbDirty = true;
    mbAgePlants = true;
    ApplyPoleFunding(GetFundingPercent());
}

void cVQMPowerSimulator::ApplyPoleFunding(float funding)
{
    // A positive curve output repairs the poles and a negative one lets them decay; the share
    // stays between 0 and 1.
    mfPoleDistress =
        std::clamp(mfPoleDistress - mTuning.poleRepair.GetOutputValue(funding * 100.0f), 0.0f, 1.0f);
    // The fraction is dropped: 50 poles at a distress of 0.25 give a target of 12.
    const auto target = uint32(float(mnPoleCount) * mfPoleDistress);
    if (target == mnDistressedPoleCount)
        return;
    // A shuffled copy picks the poles at random and leaves the order of mPoles alone.
    std::vector<cIVQMPowerPoleOccupant*> poles = mPoles;
    std::shuffle(poles.begin(), poles.end(), mRandom);
    for (cIVQMPowerPoleOccupant* pole : poles)
    {
        if (mnDistressedPoleCount == target)
            break;
        const bool distressed = pole->GetDistressed();
        if (distressed && mnDistressedPoleCount > target)
        {
            pole->SetDistressed(false);
            --mnDistressedPoleCount;
        }
        else if (!distressed && mnDistressedPoleCount < target)
        {
            pole->SetDistressed(true);
            ++mnDistressedPoleCount;
        }
    }
}
