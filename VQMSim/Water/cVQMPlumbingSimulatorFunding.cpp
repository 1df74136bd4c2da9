// What the department's funding does: pipe decay and bursts, producer wear,
// and the search for the least funded and most worn producers.
#include "VQM000App/City/cIVQMCity.h"
#include "VQMDisasters/cIVQMDisasterLayer.h"
#include "VQMDisasters/cIVQMDisasterManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Water/cVQMPlumbingSimulator.h"

#include <algorithm>
#include <utility>

// Each funding pass shifts a distress level, turns it into a target number of distressed pipes and
// draws a number of bursts from that target. The pipes are then taken from a shuffled copy:
// RepairOrDistressPipes sets or clears flags from its front until the count meets the target, and
// BurstPipes afterwards picks flagged pipes from its back, so the flags must be settled first.
// Producers age separately: AgeWaterProducer adds to a wear value kept as a property on the
// building, and FindWaterBuildings reads that property back against the same two limits.
void cVQMPlumbingSimulator::ApplyPipeFunding(float funding)
{
    // The curve is read in percent, so funding of 1.0 is looked up at 100. A positive output
    // lowers the distress, a negative one raises it.
    mfPipeDistress -= mPipeRepairByFunding.GetOutputValue(funding * 100.0f);
    // Distress stays within 0 and 1. The negated comparison in the second test also catches a NaN,
    // and a city with no pipes starts again from 0.
    if (mfPipeDistress > 1.0f)
        mfPipeDistress = 1.0f;
    else if (!(mfPipeDistress >= 0.0f) || mnPipeCount == 0)
        mfPipeDistress = 0.0f;
    // With 200 pipes and a distress of 0.25 the target is 50; a burst factor of 0.125 then gives
    // 50 * 0.125 * 2 = 12.5, cut to a bound of 12.
    const auto target = Truncate<int32>(float(mnPipeCount) * mfPipeDistress);
    const auto bound = Truncate<int32>(float(target) * mfBurstFactor * 2.0f);
    const int32 bursts = mRandom.RandomSint32RangeGaussianFast(0, std::max(bound, 0));
    // With no burst drawn and the count already on target neither helper would change a pipe, so
    // the copy and the shuffle are spared.
    if (bursts == 0 && int64(mnDistressedPipeCount) == target)
        return;
    // The copy is shuffled because UpdatePipesAndConnections walks mPipes by an index kept between
    // slices, and a new order there would make it skip or repeat pipes.
    std::vector<cIVQMPipeOccupant*> pipes = mPipes;
    // A uniform shuffle.
    for (size_t i = pipes.size(); i > 1; --i)
        std::swap(pipes[i - 1], pipes[mRandom.RandomUint32Uniform(uint32(i))]);
    RepairOrDistressPipes(pipes, uint32(target));
    BurstPipes(pipes, bursts);
}

void cVQMPlumbingSimulator::RepairOrDistressPipes(std::vector<cIVQMPipeOccupant*>& pipes, uint32 target)
{
    for (cIVQMPipeOccupant* pipe : pipes)
    {
        cIVQMNetworkOccupant* piece = pipe->AsNetworkOccupant();
        const bool distressed = piece->HasNetworkFlag(kNetworkFlagDistressed);
        // Only one of the two branches can apply during a call, as the count moves toward the
        // target and stops there. With 50 distressed and a target of 47, the first three flagged
        // pipes in the list are cleared.
        if (mnDistressedPipeCount < target && !distressed)
        {
            piece->SetNetworkFlag(kNetworkFlagDistressed);
            ++mnDistressedPipeCount;
        }
        else if (mnDistressedPipeCount > target && distressed)
        {
            piece->ClearNetworkFlag(kNetworkFlagDistressed);
            --mnDistressedPipeCount;
        }
        if (mnDistressedPipeCount == target)
            break;
    }
}

void cVQMPlumbingSimulator::BurstPipes(std::vector<cIVQMPipeOccupant*>& pipes, int32 bursts)
{
    cIVQMDisasterLayer* layer = WL::spDisasterLayer;
    cIVQMDisasterManager* manager = layer ? layer->GetDisasterManager(kPipeBurstDisaster) : nullptr;
    // Walking from the back prefers pipes the repair loop has not just changed at the front. Only
    // distressed pipes that have not burst yet qualify, so fewer pipes than asked may burst.
    for (auto pipe = pipes.rbegin(); pipe != pipes.rend() && bursts > 0; ++pipe)
    {
        cIVQMNetworkOccupant* piece = (*pipe)->AsNetworkOccupant();
        if (!piece->HasNetworkFlag(kNetworkFlagDistressed) || piece->HasNetworkFlag(kNetworkFlagBurst))
            continue;
        uint32 x = 0, z = 0;
        piece->GetOccupiedCell(x, z);
        if (manager)
            manager->AttemptDisasterStart(int32(x), int32(z));
        // The pipe is flagged and counted even when no disaster manager was found to start the
        // visible event.
        piece->SetNetworkFlag(kNetworkFlagBurst);
        ++mnBurstPipeCount;
        --bursts;
    }
}

void cVQMPlumbingSimulator::AgeWaterProducer(WaterProducer& producer)
{
    cIVQMOccupant* building = producer.occupant;
    const float funding = DepartmentFunding();
    float wear = GetPropertyFloat(building, kPropWear, 0.0f);
    const float rate = GetPropertyFloat(building, kPropWearRate, 0.0f);
    int32 delivered = 0;
    cKZPropertyHelp::GetPropertyValue(building->AsPropertyHolder(), kPropDelivered, delivered);
    const float distressWear = GetPropertyFloat(building, kPropDistressWear, kDefaultWearLimit);
    const float failureWear = GetPropertyFloat(building, kPropFailureWear, kDefaultWearLimit);
    // The load is the share of its production the producer delivered, as stored by
    // RecordProducerShares: 300 of 1200 gives 0.25. The test on production prevents a division by
    // zero.
    const float load =
        delivered > 0 && producer.production > 0 ? float(delivered) / float(producer.production) : 0.0f;
    // The factors are multiplied, so a building without a wear rate falls back to 0 and gains no
    // wear at any load or funding.
    wear += mWearByLoad.GetOutputValue(load) * (mWearByFunding.GetOutputValue(funding) * rate);
    cKZPropertyHelp::SetPropertyValue(building->AsPropertyHolder(), kPropWear, wear);
    if (wear < failureWear && wear < distressWear)
        return;
    // Reached once either limit is met, with failure taking precedence. With limits of 60 for
    // distress and 90 for failure, wear of 75 sets condition 2 and wear of 95 sets condition 4.
    int32 x = 0, z = 0;
    float position[3] = {};
    building->GetPosition(position);
    if (mpCity)
        mpCity->PositionToCell(position[0], position[2], x, z);
    cIVQMLotManager* lots = WL::spLotManager;
    // A producer is never demolished: its condition curve lowers its output.
    if (cIVQMLot* lot = lots && mpCity ? lots->GetLot(x, z, false) : nullptr)
        lot->SetCondition(cIVQMLot::BuildingCondition(wear >= failureWear ? 4 : 2));
}

// An output is written only if its pointer was passed and a producer was found, so the caller must
// set defaults first. A returned building carries an added reference that the caller has to
// release.
bool cVQMPlumbingSimulator::FindWaterBuildings(cIVQMOccupant** leastFunded, VQMPercentage& funding,
                                               cIVQMOccupant** mostWorn, int& wornPercent)
{
    // The starting ratio of 0 means a producer without wear is never reported as the most worn.
    // Both comparisons are strict, so the earlier producer in the list wins a tie.
    float bestFunding = 2.0f, bestRatio = 0.0f;
    cIVQMOccupant *lowest = nullptr, *worst = nullptr;
    for (const WaterProducer& producer : mProducers)
    {
        cIVQMOccupant* building = producer.occupant;
        cIVQMBudgetSimulator::BudgetItem item;
        if (GetWaterItem(building, item) && mpDepartment &&
            mpDepartment->IsLocallyFundedObjectInDepartment(building->AsPropertyHolder(), kWaterPurpose) &&
            item.localFunding.GetFraction() < bestFunding)
        {
            lowest = building;
            bestFunding = item.localFunding.GetFraction();
        }
        // Wear is measured against the higher limit: with 50 for distress and 80 for failure, wear
        // of 60 gives 0.75 and is reported as 75 percent.
        const float limit = std::max(GetPropertyFloat(building, kPropDistressWear, kDefaultWearLimit),
                                     GetPropertyFloat(building, kPropFailureWear, kDefaultWearLimit));
        const float ratio = GetPropertyFloat(building, kPropWear, 0.0f) / limit;
        if (ratio > bestRatio)
        {
            worst = building;
            bestRatio = ratio;
        }
    }
    if (mostWorn && worst)
    {
        worst->AddRef();
        *mostWorn = worst;
        wornPercent = Truncate<int32>(bestRatio * 100.0f);
    }
    if (leastFunded && lowest)
    {
        lowest->AddRef();
        *leastFunded = lowest;
        funding = VQMPercentage(bestFunding);
    }
    return true;
}
