/*
 * Chooses the lot width and depth, the range of depths and the block length for a zoned rectangle.
 * DetermineLotSize first picks the growth developer that suits the centre best, then scores the
 * lot templates of its purpose and wealth by how near their capacity per tract comes to the
 * demand. The depth range and the block length are worked out from the chosen size, so they come
 * last. When no developer or template fits, the size stays at two by two.
 */
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQM000App/Occupants/cIVQMLotConfigurationManager.h"
#include "VQMLib/Utility/cIVQMDemand.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Growth/cIVQMGrowthDeveloper.h"
#include "VQMSim/Lots/cIVQMLotConfiguration.h"
#include "VQMSim/Zoning/cVQMZoneDeveloper.h"
#include "VQMSim/Zoning/cZoneDeveloperLotFilter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

// The developer whose demand and desirability size the lots of a zoning.
struct cVQMZoneDeveloper::tLotSizeChoice
{
    // Null when there is no simulator or the zone has no candidate developer; the other values
    // then keep their defaults.
    cIVQMGrowthDeveloper* developer = nullptr;
    int16 desirability = 0;
    int32 demand = 0;
    // Medium and high density commercial lots are two cells deep.
    bool shallow = false;
};

namespace
{
constexpr uint32 kResidentialLotDevelopers[] = {0x1010, 0x1020, 0x1030};
constexpr uint32 kCommercialLotDevelopers[] = {0x3110, 0x3120, 0x3130, 0x3320, 0x3330};
constexpr int32 kLotSizeResidencePurpose = 1;
constexpr uint32 kDefaultZonedLotSize = 2;
constexpr uint32 kShallowLotDepth = 2;
constexpr uint32 kMaxSizedLotWidth = 3;

std::vector<uint32> LotSizeCandidateDevelopers(int32 zone)
{
    // The order of a list matters, because a complete tie is won by the earlier entry. Zones
    // outside 1 to 6 get no candidates and so end up with the default lot size.
    if (zone >= 1 && zone <= 3)
        return {std::begin(kResidentialLotDevelopers), std::end(kResidentialLotDevelopers)};
    if (zone >= 4 && zone <= 6)
        return {std::begin(kCommercialLotDevelopers), std::end(kCommercialLotDevelopers)};
    return {};
}

uint32 LotSizeZoneDensity(int32 zone)
{
    // Zones 1 to 3 and 4 to 6 each run from low to high density: zone 5 gives (5 - 1) % 3 + 1 = 2.
    // Zones 7 to 9 count as density 3, and 0 means that the zone has none.
    if (zone >= 1 && zone <= 6)
        return uint32((zone - 1) % 3 + 1);
    return zone >= 7 && zone <= 9 ? 3 : 0;
}

int32 LotSizeDeveloperDemand(cIVQMGrowthDeveloper* developer)
{
    const cIVQMDemand* demand = developer->GetSourceDemand();
    // The fraction of the demand is cut off, and a developer without a demand source counts as 0.
    return demand ? int32(demand->QueryActiveDemandValue()) : 0;
}

// The growth stage of the last tract of the growth list that is more
// desirable than the zoning's centre; 1 when there is none.
uint32 LotSizeGrowthStageLimit(cIVQMGrowthDeveloper* developer, int16 desirability)
{
    uint32 limit = 1;
    cIVQMSimGrid<int16>* map = developer->GetDesirabilityMap();
    if (!map || !developer->GrowthAndDeclineListsAreValid())
        return limit;
    // The walk stops at the first tract that is out of bounds or no more desirable than the
    // centre; later items aren't looked at. With tracts of 90, 70 and 40 at stages 5, 4 and 2 and
    // a centre of 60, the limit is 4.
    for (const cIVQMGrowthDeveloper::GrowthItem& item : developer->GetGrowthList())
    {
        if (!map->TractIsInBounds(item.mX, item.mZ) || map->GetTractValue(item.mX, item.mZ) <= desirability)
            break;
        limit = uint32(item.mStage);
    }
    return limit;
}

std::vector<cIVQMLotConfiguration*>
LotTemplatesByAscendingID(const cIVQMLotConfigurationManager::ConfigurationSet& set)
{
    std::vector<cIVQMLotConfiguration*> sorted(set.begin(), set.end());
    std::sort(sorted.begin(), sorted.end(),
              [](cIVQMLotConfiguration* a, cIVQMLotConfiguration* b) { return a->GetID() < b->GetID(); });
    return sorted;
}

// The capacity range of the buildings of the developer's kind that the
// template's primary building may be; false when none is.
bool LotTemplateCapacityRange(cIVQMLotConfiguration* configuration, cIVQMGrowthDeveloper* developer,
                              uint32& low, uint32& high)
{
    cIVQMBuildingDevelopmentSimulator* buildings = WL::spBuildingDevelopmentSim;
    const cVQMLotConfigurationObject* primary = configuration->GetPrimaryBuildingConfigurationObject();
    // Without the simulator or a primary building the range is left unset, so the caller must
    // check the result before using it.
    if (!buildings || !primary)
        return false;
    const int32 purpose = developer->GetPurpose();
    const int32 wealth = developer->GetWealth();
    bool matched = false;
    // The primary object may name several families, and the range spans the matching buildings of
    // them all.
    for (const uint32 family : primary->mIDs)
    {
        std::vector<uint32> types;
        buildings->GetBuildingTypesByFamily(types, family);
        for (const uint32 type : types)
        {
            const cIVQMBuildingOccupant::BuildingProfile* profile = buildings->GetBuildingProfilePtr(type);
            if (!profile || profile->mPurpose != purpose || profile->mWealth != wealth)
                continue;
            // The first match sets both ends outright. Taking the minimum with the caller's
            // initial 0 would pin the low end to 0.
            low = matched ? std::min<uint32>(low, profile->mCapacity) : profile->mCapacity;
            high = matched ? std::max<uint32>(high, profile->mCapacity) : profile->mCapacity;
            matched = true;
        }
    }
    return matched;
}

// How far the template's capacity per tract is from the demand; a float
// beyond the integers saturates rather than wraps.
int64 LotTemplateCapacityScore(uint32 low, uint32 high, uint32 sx, uint32 sz, int32 tractShift, int32 demand)
{
    // A tract has 2^shift cells on each side, so shift 2 gives 16 cells. Capacities 10 to 30
    // average 20; on a lot of 2 by 2 that makes 20 * 16 / 4 = 80 per tract, and against a demand
    // of 100 the score is 20.
    const float tractCells = std::ldexp(1.0f, 2 * std::clamp(tractShift, 0, 30));
    const float perTract = float((low + high) / 2) * (tractCells / float(sz * sx));
    // Half the integer range leaves room for both the conversion from float and the subtraction of
    // the demand, neither of which may overflow.
    const float bound = float(std::numeric_limits<int64>::max() / 2);
    const int64 capacity = int64(std::clamp(perTract, -bound, bound));
    return std::llabs(capacity - demand);
}
} // namespace

void cVQMZoneDeveloper::DetermineLotSize(const VQMRect<int>& rect)
{
    const tLotSizeChoice choice = ChooseLotSizeDeveloper(rect);
    // Set before the search, so these values hold whenever no template is accepted below.
    mLotWidth = kDefaultZonedLotSize;
    mLotDepth = kDefaultZonedLotSize;
    cIVQMLotConfigurationManager* manager = WL::spLotConfigurationManager;
    cIVQMLotConfigurationManager::ConfigurationSet set;
    std::vector<cIVQMLotConfiguration*> configurations;
    if (choice.developer && manager)
    {
        const cJXAutoRefCount<cZoneDeveloperLotFilter> filter(
            new cZoneDeveloperLotFilter(choice.developer->GetPurpose(), choice.developer->GetWealth(),
                                        LotSizeGrowthStageLimit(choice.developer, choice.desirability)));
        manager->GetLotConfigurationsByFilter(set, filter);
        // Equal scores keep the lower ID, whatever order the set has.
        configurations = LotTemplatesByAscendingID(set);
    }
    cIVQMSimGrid<int16>* map = choice.developer ? choice.developer->GetDesirabilityMap() : nullptr;
    // Without a map the shift is 0, which makes a tract a single cell.
    const int32 shift = map ? map->GetTractShift() : 0;
    // The largest value lets the first template that passes the checks win, whatever its score.
    int64 best = std::numeric_limits<int64>::max();
    for (cIVQMLotConfiguration* configuration : configurations)
    {
        uint32 sx = 0, sz = 0, low = 0, high = 0;
        configuration->GetSize(sx, sz);
        // Only templates one to three cells wide and two or three deep can set the size. This also
        // keeps a zero size out of the division in the score.
        if (sx == 0 || sx > kMaxSizedLotWidth || (sz != 2 && sz != 3) ||
            (choice.shallow && sz != kShallowLotDepth))
            continue;
        if (!LotTemplateCapacityRange(configuration, choice.developer, low, high))
            continue;
        const int64 score = LotTemplateCapacityScore(low, high, sx, sz, shift, choice.demand);
        // An equal score doesn't replace the earlier template, and it is this together with the
        // sorting that gives the lower ID precedence.
        if (score >= best)
            continue;
        best = score;
        mLotWidth = sx;
        mLotDepth = sz;
    }
    // The full list is passed, so templates turned down above for their size or capacity can still
    // widen the depth range.
    SetLotDepthRange(configurations);
    SetBlockLength(choice, LotSizeZoneDensity(mZoneType));
    // The sorted list holds plain pointers taken from the set, so the set is cleared only after
    // their last use.
    if (manager)
        manager->ClearLotConfigurationSet(set);
}

cVQMZoneDeveloper::tLotSizeChoice cVQMZoneDeveloper::ChooseLotSizeDeveloper(const VQMRect<int>& rect) const
{
    tLotSizeChoice choice;
    choice.shallow = mZoneType == 5 || mZoneType == 6;
    if (!mpBuildingDevelopmentSim)
        return choice;
    // Bounds are inclusive and the division drops the fraction: cells 4 to 7 have their centre at
    // 5.
    const int centreX = (rect.x1 + rect.x2) / 2;
    const int centreZ = (rect.z1 + rect.z2) / 2;
    for (const uint32 type : LotSizeCandidateDevelopers(mZoneType))
    {
        cIVQMGrowthDeveloper* developer = mpBuildingDevelopmentSim->GetDeveloper(type);
        if (!developer)
            continue;
        const int16 desirability = developer->EstimateDesirability(centreX, centreZ);
        const int32 demand = LotSizeDeveloperDemand(developer);
        // The first developer found is taken without comparison, so a negative desirability isn't
        // measured against the default 0. After that higher desirability wins, and demand counts
        // only when desirability is equal.
        if (choice.developer && !(desirability > choice.desirability ||
                                  (desirability == choice.desirability && demand > choice.demand)))
            continue;
        choice.developer = developer;
        choice.desirability = desirability;
        choice.demand = demand;
    }
    return choice;
}

void cVQMZoneDeveloper::SetLotDepthRange(const std::vector<cIVQMLotConfiguration*>& configurations)
{
    // The chosen depth starts the range, so it lies within it even when no template matches.
    mMinLotDepth = mLotDepth;
    mMaxLotDepth = mLotDepth;
    for (cIVQMLotConfiguration* configuration : configurations)
    {
        uint32 sx = 0, sz = 0;
        configuration->GetSize(sx, sz);
        // Only widths that divide the chosen one count: for width 2, templates 1 and 2 wide. The
        // zero test must come first, as it guards the remainder.
        if (sx == 0 || mLotWidth % sx != 0)
            continue;
        mMinLotDepth = std::min(mMinLotDepth, sz);
        mMaxLotDepth = std::max(mMaxLotDepth, sz);
    }
    // The maximum is never below the minimum, so this unsigned difference can't wrap.
    if (mMaxLotDepth - mMinLotDepth >= 2)
        return;
    // A narrow range is widened to span exactly two. Depths 3 to 4 become 2 to 4, and 2 to 2
    // becomes 1 to 3. In the first case the maximum is at least 3, so taking 2 away stays
    // positive. The maximum is then set again from the new minimum, so this order matters.
    mMinLotDepth = mMinLotDepth > 2 ? mMaxLotDepth - 2 : 1;
    mMaxLotDepth = mMinLotDepth + 2;
}

void cVQMZoneDeveloper::SetBlockLength(const tLotSizeChoice& choice, uint32 density)
{
    // A zone without a density leaves the block length as it was.
    if (density < 1 || density > 3)
        return;
    if (!choice.developer || choice.developer->GetPurpose() != kLotSizeResidencePurpose)
    {
        // Commercial and industrial blocks don't depend on the lot depth: densities 1, 2 and 3
        // give 7, 6 and 5. A zoning for which no developer was found is treated the same way.
        mBlockLength = int32(8 - density);
        return;
    }
    // Residential blocks shorten as density rises: lots 3 deep give 9, 7 and 6. The middle one is
    // 7.5 with its fraction cut off.
    if (density == 1)
        mBlockLength = int32(3 * mLotDepth);
    else if (density == 2)
        mBlockLength = int32(2.5 * mLotDepth);
    else
        mBlockLength = int32(2 * mLotDepth);
}
