// The tract developer's work besides growth: letting a tract's buildings
// decline and filling its lots to the share its desirability allows.
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Growth/cIVQMGrowthDeveloper.h"
#include "VQMSim/Growth/cVQMTractDeveloper.h"
#include "VQMSim/LotDevelopment/cIVQMLotDeveloper.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

#include <algorithm>
#include <cmath>

namespace
{
// A building must stand this many days in its state before it declines.
constexpr int kDeclineSettledDays = 59;
// Desirability counts as a percentage of capacity.
constexpr float kDesirabilityShare = 0.01f;

// The tract's own generator, so that a tract fills the same way each time.
uint32 PopulationSeed(int32 tractX, int32 tractZ)
{
    return (uint32(tractX) << 20) + (uint32(tractZ) << 4);
}
} // namespace

int32 cVQMTractDeveloper::Decline(const GrowthProfile& profile)
{
    cIVQMGrowthDeveloper* developer = profile.mpDeveloper;
    cIVQMLotManager* lots = WL::spLotManager;
    cIVQMLotDeveloper* lotDeveloper = WL::spLotDeveloper;
    if (!developer || !lots || !lotDeveloper)
        return 0;
    const uint32 type = developer->GetSubType();
    const VQMRect<int> cells = TractCells(developer, profile.mX, profile.mZ);
    int32 total = 0;
    for (int x = cells.x1; x <= cells.x2; ++x)
    {
        for (int z = cells.z1; z <= cells.z2; ++z)
        {
            // A lot of several cells is met again, vacant by then.
            cIVQMLot* lot = lots->GetLot(x, z, false);
            if (!lot || lot->GetState() != cIVQMLot::kOccupied ||
                lot->GetDaysSinceLastStateChange() <= kDeclineSettledDays ||
                lot->GetOccupantWealth() != developer->GetWealth())
                continue;
            const auto* building = ProfileOf(lot->GetBuildingType(false));
            if (!building || building->mPurpose != developer->GetPurpose())
                continue;
            total += lot->GetCapacity(type, false);
            lotDeveloper->AbandonBuilding(lot, cIVQMLot::kNegativeDemand);
        }
    }
    return total;
}

void cVQMTractDeveloper::UpdatePopulation(const GrowthProfile& profile)
{
    cIVQMGrowthDeveloper* developer = profile.mpDeveloper;
    cIVQMLotManager* lots = WL::spLotManager;
    cIVQMSimGrid<int16>* desirability = developer ? developer->GetDesirabilityMap() : nullptr;
    if (!lots || !desirability)
        return;
    const VQMRect<int> cells = TractCells(developer, profile.mX, profile.mZ);
    cIVQMLotManager::LotList tractLots;
    lots->GetLotsInCellRect(tractLots, cells.x1, cells.z1, cells.x2, cells.z2, true);
    if (tractLots.empty())
        return;
    const double base =
        double(float(desirability->GetTractValue(profile.mX, profile.mZ)) * kDesirabilityShare);
    cJXRandom random(PopulationSeed(profile.mX, profile.mZ));
    const uint32 type = developer->GetSubType();
    for (cIVQMLot* lot : tractLots)
    {
        if (!lot->HasCapacity() || lot->GetOccupantWealth() != developer->GetWealth())
            continue;
        const uint16 capacity = lot->GetAvailableCapacity(type, false);
        if (capacity == 0)
            continue;
        const double spread =
            random.RandomDoubleRangeUniform(-mTuning.mOccupancyVariation, mTuning.mOccupancyVariation);
        float share = std::max(float((spread + 1.0) * base), 0.0f);
        // A full lot is never quite full.
        if (share >= 1.0f)
            share = float(1.0 - random.RandomDoubleRangeUniform(mTuning.mFullOccupancyDeficitMin,
                                                                mTuning.mFullOccupancyDeficitMax));
        lot->SetPopulation(type, uint16(std::nearbyint(float(capacity) * share)));
    }
}
