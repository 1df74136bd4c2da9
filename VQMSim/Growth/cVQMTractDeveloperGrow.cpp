/*
 * Grows one tract for one developer, either by moving new occupants into vacant or under-used
 * buildings or by building on the tract's lots. Grow sets up the demand once and then runs passes.
 * A pass lists the lots, tries the take-over, filters the lot configurations, collects candidates
 * from same-size, merged and split lots, then scores, sorts and builds them. The steps talk
 * through shared members such as mExistingLots, mPossibleConfigurations, mCandidates and
 * mBuiltCapacity, so their order matters. Refusals travel as Outcome values, which are merged into
 * one answer and counted by row.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQM000App/Occupants/cIVQMLotConfigurationManager.h"
#include "VQMLib/Utility/cIVQMDemand.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkManager.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMSim/Aura/cIVQMAuraSimulator.h"
#include "VQMSim/Growth/VQMTractNetworkPiece.h"
#include "VQMSim/Growth/cIVQMGrowthDeveloper.h"
#include "VQMSim/Growth/cVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Growth/cVQMGrowthDeveloper.h"
#include "VQMSim/Growth/cVQMLotSizesFilter.h"
#include "VQMSim/Growth/cVQMTractDeveloper.h"
#include "VQMSim/LandValue/cIVQMLandValueSimulator.h"
#include "VQMSim/LotDevelopment/cIVQMLotDeveloper.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotConfiguration.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Power/cIVQMPowerSimulator.h"
#include "VQMSim/Protection/cIVQMFireProtectionSimulator.h"
#include "VQMSim/Traffic/cIVQMTrafficSimulator.h"
#include "VQMSim/Water/cIVQMPlumbingSimulator.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace
{
using Outcome = cIVQMTractDeveloper::Outcome;
using CandidateLot = cVQMTractDeveloper::CandidateLot;

constexpr int32 kPurposeResidential = 1;
constexpr int32 kPurposeAgriculture = 5;
// Both ends belong to the range, so purposes 6, 7 and 8 count as industrial and 5, agriculture,
// does not.
constexpr int32 kPurposeFirstIndustrial = 6;
constexpr int32 kPurposeLastIndustrial = 8;
// Categories are a separate numbering from purposes: they are compared with the developer's
// GetType, purposes with its GetPurpose. Residential is 1 in both, but industry is category 3 and
// purposes 6 to 8, so the two must not be mixed.
constexpr int32 kCategoryResidential = 1;
constexpr int32 kCategoryIndustrial = 3;
// Days a livable lot stands before its building may be replaced.
constexpr int kDaysBeforeRebuild = 180;
// Lot manager answers that mean the lot's ground could hold a lot.
constexpr int kLotCheckOccupied = 7;

// A service answers for a cell only through its simulator's grid: without
// the simulator or before it has the grid, the cell counts as unserved.
template <class T> T ServiceValueAt(cIVQMSimGrid<T>* grid, int x, int z)
{
    return grid ? grid->GetCellValue(x, z) : T(0);
}

// A powered-grid value of 2 or more: the cell is powered.
constexpr uint8 kPoweredCellValue = 2;

bool CellHasPower(int x, int z)
{
    cIVQMPowerSimulator* power = WL::spPowerSim;
    return power && ServiceValueAt(power->GetPoweredGrid(), x, z) >= kPoweredCellValue;
}

bool CellHasWater(int x, int z)
{
    cIVQMPlumbingSimulator* plumbing = WL::spPlumbingSim;
    return plumbing && plumbing->IsCellWatered(x, z);
}

bool CellHasFireCoverage(int x, int z)
{
    cIVQMFireProtectionSimulator* fire = WL::spFireProtectionSim;
    return fire && ServiceValueAt(fire->GetFireProtectionGrid(), x, z) != 0;
}

bool CellHasPark(int x, int z)
{
    cIVQMAuraSimulator* aura = WL::spAuraSim;
    return aura && ServiceValueAt(aura->GetParkMap(), x, z) != 0;
}

// Keeps the numerically larger outcome, so the order of the enum's values decides which refusal is
// reported when several lots or configurations fail for different reasons. Reordering the enum
// changes the results here.
Outcome Better(Outcome a, Outcome b)
{
    return std::max(a, b);
}

bool IsIndustrialPurpose(int32 purpose)
{
    return purpose >= kPurposeFirstIndustrial && purpose <= kPurposeLastIndustrial;
}

// A lot without a configuration counts as stage 0, which never raises a maximum taken over several
// lots.
uint32 StageOf(const cIVQMLot* lot)
{
    cIVQMLotConfiguration* configuration = lot->GetLotConfiguration();
    return configuration ? configuration->GetGrowthStage() : 0;
}

// The lot manager's check of a lot's ground as an outcome.
Outcome LotCheckOutcome(int check)
{
    switch (check)
    {
    case 1:
        return Outcome::kLotNotReady;
    case 2:
        return Outcome::kWrongZone;
    case 3:
        return Outcome::kNoLot;
    default:
        return Outcome::kUnknownFailure;
    }
}
// Where a lot stands and how.
struct LotGround
{
    uint8 w = 0;
    uint8 d = 0;
    int x = 0;
    int z = 0;
    float slope = 0.0f;
    int zone = 0;
};

// Reads size, place, slope and zone once per lot, so that the loops over configurations need not
// ask again. The zone is that of the lot's own location cell, and 0 without a zone manager.
LotGround GroundOf(cIVQMLot* lot)
{
    LotGround ground;
    lot->GetSize(ground.w, ground.d);
    lot->GetLocation(ground.x, ground.z);
    ground.slope = lot->GetSlope();
    cIVQMZoneManager* zones = WL::spZoneManager;
    ground.zone = zones ? zones->GetZoneType(ground.x, ground.z) : 0;
    return ground;
}

// Whether a configuration of a size that suits the lot fits its zone's
// density and its slope.
Outcome FitsGround(cIVQMLotConfiguration* configuration, const LotGround& ground)
{
    // The zone is tested before the slope, so a configuration that fails both is reported as
    // kWrongZone. Both slope limits are inclusive: a lot exactly at the minimum or maximum still
    // fits.
    if (!cVQMBuildingDevelopmentSimulator::GrowthStageFitsInZone(configuration->GetGrowthStage(),
                                                                 ground.zone))
        return Outcome::kWrongZone;
    if (ground.slope < configuration->GetMinimumSlope() || ground.slope > configuration->GetMaximumSlope())
        return Outcome::kTooSteep;
    return Outcome::kSuccess;
}
} // namespace

// Runs a fussy first pass and then relaxed ones while they keep succeeding. Returns the capacity
// gained over all passes, by take-over and by building, and adds the outcomes of the passes to the
// caller's list.
int32 cVQMTractDeveloper::Grow(const GrowthProfile& profile, std::list<Outcome>& outcomes,
                               bool& tractChangeable)
{
    BeginGrow(profile);
    cIVQMSimGrid<int16>* desirability = mpDeveloper ? mpDeveloper->GetDesirabilityMap() : nullptr;
    const int32 tractSize = desirability ? desirability->GetTractSize() : 1;
    // The budget is tested after a pass and before it is lowered, so a tract size of 4 gives a
    // budget of 17 and at most 18 passes. Without a desirability map the size is 1, the budget 2
    // and the limit 3 passes.
    int32 budget = tractSize * tractSize + 1;
    bool first = true;
    while (true)
    {
        bool stop = false;
        const Outcome outcome = RunPass(first, stop, outcomes);
        if (budget <= 0)
            break;
        --budget;
        // The first pass is followed by a second even when it failed, because the second drops the
        // demand for big buildings. From then on a pass must succeed to earn another one, and stop
        // ends the loop in either case.
        const bool again = first ? !stop : (outcome == Outcome::kSuccess && !stop);
        first = false;
        if (!again)
            break;
    }
    RecordGrowthAttempt();
    ClearCandidateList();
    mExistingLots.clear();
    mSuitability.clear();
    // Emptied after the candidates and the containers keyed by lot, so that none of them still
    // refers to a lot when its entry here goes.
    mHeldLots.clear();
    tractChangeable = mbTractChangeable;
    return mBuiltCapacity;
}

// Sets what stays fixed for the whole attempt, unlike ResetPass, which clears what each pass works
// out anew. mBuiltCapacity and mbTractChangeable are reset here and not per pass, so they add up
// over the passes.
void cVQMTractDeveloper::BeginGrow(const GrowthProfile& profile)
{
    mpDeveloper = profile.mpDeveloper;
    mTractX = profile.mX;
    mTractZ = profile.mZ;
    mMaxStage = profile.mStage;
    mPurpose = mpDeveloper ? mpDeveloper->GetPurpose() : 0;
    mConstructionProfile = {};
    if (mpDeveloper)
        mpDeveloper->GetConstructionInfo(mConstructionProfile);
    cIVQMSimGrid<uint16>* capacity = mpDeveloper ? mpDeveloper->GetCapacityMap() : nullptr;
    mTractCapacity = capacity ? capacity->GetTractValue(mTractX, mTractZ) : 0;
    cIVQMDemand* demand = mpDeveloper ? mpDeveloper->GetSourceDemand() : nullptr;
    const float active = demand ? demand->QueryActiveDemandValue() : 0.0f;
    // The fraction is dropped and the result is at least 1: a demand of 35.9 becomes 35, while 0.7
    // or -20 becomes 1. The larger mMaxDemand is derived from this value and serves as the upper
    // bound when sizes are tested.
    mDemand = std::max(int32(std::trunc(active)), 1);
    mMaxDemand = int32(float(mDemand) * mTuning.mMaxDemandFactor);
    mBuiltCapacity = 0;
    mSubdivisionCapacity = 0;
    mpChosenConfiguration = nullptr;
    mbTractChangeable = false;
    mOutcomeStats = {};
    StartGrowthAttempt();
}

void cVQMTractDeveloper::ResetPass(bool first)
{
    mExistingLots.clear();
    mPossibleConfigurations.clear();
    ClearCandidateList();
    mSuitability.clear();
    mHeldLots.clear();
    // The first pass is fussy and accepts only configurations that can hold the whole demand;
    // later passes take smaller ones too.
    mbNotFussy = !first;
    mChosenBuildingType = 0;
    mRefusedLandValue = 0;
    mWantedCapacityMin = mWantedCapacityMax = -1;
}

// Does one full round from listing to building. Setting stop tells Grow to end whatever the
// outcome is; otherwise Grow decides from the returned outcome.
cIVQMTractDeveloper::Outcome cVQMTractDeveloper::RunPass(bool first, bool& stop, std::list<Outcome>& outcomes)
{
    ResetPass(first);
    stop = false;
    ListExistingLots();
    // The take-over comes before any building, and its success ends the attempt. When it fails it
    // leaves mCandidates empty, which the listing steps below need, since they fill the same list.
    const Outcome takeOver = TakeOverAbandoned();
    Outcome best = takeOver;
    if (takeOver == Outcome::kSuccess)
    {
        AppendOutcome(outcomes, Outcome::kSuccess);
        stop = true;
        return takeOver;
    }
    // Without a usable configuration there is nothing to build, so the reason the take-over was
    // refused stands as the answer of the pass.
    if (ListPossibleLotConfigurations() != Outcome::kSuccess)
        return best;
    // The three listings add to one list in this order, and the later sort is stable, so on equal
    // scores a same-size lot comes before a merged one and a merged one before a split one.
    // Agriculture never splits lots.
    best = Better(best, ListCandidateLots_Existing());
    best = Better(best, ListCandidateLots_Aggregation());
    if (mPurpose != kPurposeAgriculture)
        best = Better(best, ListCandidateLots_Subdivision());
    if (mCandidates.empty())
    {
        // An empty list must not be reported as a success, because after the first pass Grow would
        // take that as a reason to run again.
        if (best == Outcome::kSuccess)
            best = Outcome::kNoLot;
        Count(kRowGrow, best);
        AppendOutcome(outcomes, best);
        return best;
    }
    return BuildCandidates(stop, outcomes);
}

// Tries the candidates from the lowest score up and returns at the first success. The remaining
// candidates are dropped, because the building may have changed their lots; the next pass lists
// everything afresh.
cIVQMTractDeveloper::Outcome cVQMTractDeveloper::BuildCandidates(bool& stop, std::list<Outcome>& outcomes)
{
    ScoreCandidateLots();
    SortCandidateLots();
    Outcome last = Outcome::kUnknownFailure;
    // Building may return records to the pool, so walk a copy.
    const std::vector<CandidateLot*> candidates = mCandidates;
    for (CandidateLot* candidate : candidates)
    {
        last = mPurpose == kPurposeAgriculture ? BuildFarm(*candidate) : Build(*candidate);
        AppendOutcome(outcomes, last);
        if (last == Outcome::kNotEnoughConstructionResources)
        {
            // Lack of construction resources ends the pass at once, as the other candidates are
            // not tried. After the fussy pass Grow still runs a relaxed one; after a relaxed pass
            // it ends.
            stop = mbNotFussy;
            return last;
        }
        if (mBuiltCapacity >= mDemand)
        {
            stop = true;
            return last;
        }
        if (last == Outcome::kSuccess)
        {
            // Agriculture and industry, purposes 5 to 8, get one successful building per attempt.
            // Other purposes may go on with further passes until the demand is met or a pass
            // fails.
            stop = mPurpose >= kPurposeAgriculture && mPurpose <= kPurposeLastIndustrial;
            return last;
        }
    }
    return last;
}

void cVQMTractDeveloper::ListExistingLots()
{
    cIVQMLotManager* lots = WL::spLotManager;
    if (!lots)
        return;
    const VQMRect<int> cells = TractCells(mpDeveloper, mTractX, mTractZ);
    for (int x = cells.x1; x <= cells.x2; ++x)
    {
        for (int z = cells.z1; z <= cells.z2; ++z)
        {
            cIVQMLot* lot = lots->GetLot(x, z, false);
            // A lot spanning several cells is met once per cell. The insert succeeds only the
            // first time, so a lot of 2 by 3 cells is listed and held once, not six times.
            if (lot && mExistingLots.insert(lot).second)
                HoldLot(lot);
        }
    }
}

void cVQMTractDeveloper::HoldLot(cIVQMLot* lot)
{
    mHeldLots.emplace_back(lot);
}

// Collects lots whose building can serve this developer as it stands, and reoccupies them only if
// together they cover enough of the demand. Otherwise it drops the candidates, touches no lot and
// returns the merged refusal.
cIVQMTractDeveloper::Outcome cVQMTractDeveloper::TakeOverAbandoned()
{
    const int32 category = int32(mpDeveloper->GetType());
    const uint32 type = mpDeveloper->GetSubType();
    const int32 wealth = mpDeveloper->GetWealth();
    Outcome result = Outcome::kNothingToReoccupy;
    int32 total = 0;
    const int32 builtBefore = mBuiltCapacity;
    for (cIVQMLot* lot : mExistingLots)
    {
        const int32 state = lot->GetState();
        const auto* building = ProfileOf(lot->GetBuildingType(false));
        const int32 buildingWealth = building ? building->mWealth : 0;
        // A lot is under-used when the building is good enough for this developer but the people
        // in it are poorer. With developer wealth 2, a building of wealth 3 with occupants of
        // wealth 1 qualifies; a building of wealth 1 does not.
        const bool underUsed = state == cIVQMLot::kOccupied && buildingWealth >= wealth &&
                               lot->GetOccupantWealth() < wealth && mTuning.mbAllowTakeover;
        if ((state != cIVQMLot::kVacant && !underUsed) ||
            int32(cVQMGrowthDeveloper::ConvertZoneToType(lot->GetZoneType())) != category)
            continue;
        if (lot->GetCapacity(type, true) == 0)
        {
            result = Better(result, Count(kRowTakeOverAbandoned, Outcome::kResidentHasDifferentPurpose));
            continue;
        }
        const Outcome suitable = IsLotSuitable(lot, false);
        // A historical lot is accepted here, while the listings for new buildings refuse it,
        // because a take-over keeps the building and only changes its occupants.
        if (suitable != Outcome::kHistorical && suitable != Outcome::kSuccess)
        {
            result = Better(result, suitable);
            continue;
        }
        CandidateLot* candidate = NewCandidateFromLot(kKindRefurbish, lot);
        FindExistingCapacity(*candidate);
        // For an occupied lot FindExistingCapacity books the capacity as existing and leaves the
        // abandoned part at 0. The value then falls back to the free capacity and, if there is
        // none, to the whole capacity, since the present occupants will be moved out. A full lot
        // of 40 thus counts as 40.
        int32 capacity = candidate->mAbandonedCapacity;
        if (capacity == 0)
            capacity = lot->GetAvailableCapacity(type, true);
        if (capacity == 0 && state == cIVQMLot::kOccupied)
            capacity = lot->GetCapacity(type, true);
        candidate->mAbandonedCapacity = capacity;
        // Must start as kSuccess: PassesTakeOverCaps leaves it alone when it skips the test, and a
        // lot without capacity never reaches that call. Only a real service refusal is merged into
        // the result below.
        uint32 refused = Outcome::kSuccess;
        if (capacity > 0 && PassesTakeOverCaps(lot, *candidate, refused))
        {
            mCandidates.push_back(candidate);
            total += capacity;
        }
        else
        {
            if (refused != Outcome::kSuccess)
                result = Better(result, Outcome(refused));
            DeleteCandidateLot(candidate);
        }
    }
    // The total must be strictly above the threshold. With a demand of 100, nothing built yet and
    // a factor of 0.5, lots for 50 are not enough and lots for 51 are.
    if (!mCandidates.empty() &&
        int32(float(mDemand - builtBefore) * mTuning.mTakeoverThresholdFactor) < total)
    {
        ReoccupyCandidates(builtBefore);
        return Count(kRowTakeOverAbandoned, Outcome::kSuccess);
    }
    ClearCandidateList();
    if (result == Outcome::kNothingToReoccupy)
        Count(kRowTakeOverAbandoned, result);
    return result;
}

// Returns true without testing when there is no simulator, the caps are switched off or the lot
// has no configuration, and outcome then keeps the caller's value.
bool cVQMTractDeveloper::PassesTakeOverCaps(cIVQMLot* lot, const CandidateLot& candidate, uint32& outcome)
{
    cIVQMBuildingDevelopmentSimulator* simulator = WL::spBuildingDevelopmentSim;
    cIVQMLotConfiguration* configuration = lot->GetLotConfiguration();
    if (!simulator || simulator->CheatIgnoreCaps() || !configuration)
        return true;
    const auto* building = ProfileOf(lot->GetBuildingType(false));
    // Power and water limits come from the developer that matches the standing building's own
    // purpose and wealth, as that building needs the supply. The current developer stands in when
    // the building has no profile or no such developer exists.
    cIVQMGrowthDeveloper* supplier =
        building ? simulator->GetDeveloper(building->mPurpose, building->mWealth) : nullptr;
    outcome = TestServiceCaps(supplier ? supplier : mpDeveloper, candidate.mX, candidate.mZ,
                              configuration->GetGrowthStage());
    if (outcome == Outcome::kSuccess)
        return true;
    Count(kRowTakeOverAbandoned, Outcome(outcome));
    return false;
}

// Takes lots in score order until the total passes the limit. The test follows the take-over, so
// the last lot may overshoot: with a limit of 100 and lots of 60, 50 and 40, the first two are
// taken, 110 in all, and the third is left.
void cVQMTractDeveloper::ReoccupyCandidates(int32 builtBefore)
{
    ScoreCandidateLots();
    SortCandidateLots();
    const int32 limit = int32(float(mMaxDemand - builtBefore) * mTuning.mTakeoverLimitFactor);
    int32 taken = 0;
    cIVQMLotDeveloper* developer = WL::spLotDeveloper;
    const uint32 type = mpDeveloper->GetSubType();
    for (CandidateLot* candidate : mCandidates)
    {
        if (developer)
        {
            // An occupied lot is vacated first, so that ReoccupyBuilding finds it abandoned as it
            // does the lots that were vacant from the start.
            if (candidate->mpLot->GetState() == cIVQMLot::kOccupied)
                developer->AbandonBuilding(candidate->mpLot, cIVQMLot::kKickedOut);
            developer->ReoccupyBuilding(candidate->mpLot, type);
        }
        mBuiltCapacity += candidate->mAbandonedCapacity;
        taken += candidate->mAbandonedCapacity;
        if (taken > limit)
            break;
    }
    ClearCandidateList();
}

// A cap is the highest stage that does without the service: with a power cap of 3, stage 3 needs
// no power and stage 4 does. Power and water caps are read from the supplier, fire and park caps
// from the current developer. The first missing service is the one reported.
cIVQMTractDeveloper::Outcome cVQMTractDeveloper::TestServiceCaps(cIVQMGrowthDeveloper* supplier, int x, int z,
                                                                 uint32 stage)
{
    cIVQMBuildingDevelopmentSimulator* simulator = WL::spBuildingDevelopmentSim;
    const uint8 g = uint8(stage);
    const bool ignorePower = simulator && simulator->CheatIgnorePower();
    const bool ignorePlumbing = simulator && simulator->CheatIgnorePlumbing();
    if (uint8(supplier->GetPowerSupplyCap()) < g && !ignorePower && !CellHasPower(x, z))
        return Outcome::kNoPower;
    if (uint8(supplier->GetWaterSupplyCap()) < g && !ignorePlumbing && !CellHasWater(x, z))
        return Outcome::kNoWater;
    if (uint8(mpDeveloper->GetFireCoverageCap()) < g && !CellHasFireCoverage(x, z))
        return Outcome::kNoFireCoverage;
    if (uint8(mpDeveloper->GetParkCap()) < g && !CellHasPark(x, z))
        return Outcome::kNoPark;
    return Outcome::kSuccess;
}

// The full test is made for new buildings, the short one for take-overs. Full results are kept for
// the pass, since merging asks about the same lot for many cells and configurations. Short results
// are not kept: they skip tests and would answer a later full question wrongly. A result found in
// the cache is not counted again.
cIVQMTractDeveloper::Outcome cVQMTractDeveloper::IsLotSuitable(cIVQMLot* lot, bool full)
{
    if (full)
    {
        const auto found = mSuitability.find(lot);
        if (found != mSuitability.end())
            return found->second;
    }
    const Outcome result = TestLotSuitability(lot, full);
    if (full)
        mSuitability[lot] = result;
    return Count(kRowIsLotSuitable, result);
}

cIVQMTractDeveloper::Outcome cVQMTractDeveloper::TestLotSuitability(cIVQMLot* lot, bool full)
{
    int x = 0, z = 0;
    lot->GetLocation(x, z);
    cIVQMZoneManager* zones = WL::spZoneManager;
    const int zone = zones ? zones->GetZoneType(x, z) : 0;
    if (!cVQMBuildingDevelopmentSimulator::BuildingFitsInZone(mConstructionProfile.mZoneType, zone))
        return Outcome::kWrongZone;
    // Applies to the full test only, so a recent building can still be taken over. At 179 days the
    // lot is refused, at 180 it may be rebuilt.
    if (full && lot->IsInLivableState() && lot->GetDaysSinceLastStateChange() < kDaysBeforeRebuild)
        return Outcome::kJustBuiltRecently;
    const uint8 low = mConstructionProfile.mLandValueMin;
    const uint8 high = mConstructionProfile.mLandValueMax;
    // Limits of 0 and 0 mean that the developer has no land value range. Otherwise both ends are
    // allowed: with 20 to 60, the values 20 and 60 pass and 61 is refused.
    if ((low != 0 || high != 0) && WL::spLandValueSim)
    {
        const uint8 value = WL::spLandValueSim->GetLandValue(x, z);
        if (value < low || value > high)
        {
            mRefusedLandValue = value;
            return Outcome::kWrongLandValue;
        }
    }
    const int32 state = lot->GetState();
    if (state == 2 || state > 4)
        return Outcome::kLotNotReady;
    VQMRect<int> rect;
    lot->GetBoundingRect(rect);
    cIVQMLotManager* lots = WL::spLotManager;
    // The rectangle includes its last cells, hence the + 1: x1 = 10 and x2 = 12 is a width of 3.
    const int check = lots ? lots->CanCreateLot(rect.x1, rect.z1, rect.x2 - rect.x1 + 1,
                                                rect.z2 - rect.z1 + 1, false, false, nullptr)
                           : 0;
    if (check != kLotCheckOccupied && check != cIVQMLotManager::kLotCanBeCreated)
        return LotCheckOutcome(check);
    const Outcome resident = TestResident(lot, full);
    return resident != Outcome::kSuccess ? resident : TestAccess(lot);
}

// Decides whether the building on the lot may give way. A lot without capacity has no resident to
// respect and passes at once.
cIVQMTractDeveloper::Outcome cVQMTractDeveloper::TestResident(cIVQMLot* lot, bool full)
{
    if (!lot->HasCapacity())
        return Outcome::kSuccess;
    const uint32 type = lot->GetBuildingType(false);
    if (type == 0)
        return Outcome::kLotNotReady;
    const auto* found = ProfileOf(type);
    const cIVQMBuildingOccupant::BuildingProfile building =
        found ? *found : cIVQMBuildingOccupant::BuildingProfile{};
    const int32 wealth = mConstructionProfile.mWealth;
    if (building.mPurpose == kPurposeAgriculture ||
        (building.mPurpose == 7 && mConstructionProfile.mPurpose == kPurposeFirstIndustrial))
        return Outcome::kResidentHasDifferentPurpose;
    if (full)
    {
        const bool otherPurpose = building.mPurpose != mConstructionProfile.mPurpose;
        // With take-over allowed, a poorer building may be replaced whatever its purpose, an
        // equally wealthy one only by the same purpose and a richer one not at all. Without it,
        // wealth and purpose must both match.
        const bool refused = mTuning.mbAllowTakeover
                                 ? building.mWealth > wealth || (building.mWealth == wealth && otherPurpose)
                                 : building.mWealth != wealth || otherPurpose;
        if (refused)
            return Outcome::kResidentHasDifferentWealth;
    }
    if (lot->IsHistorical())
        return Outcome::kHistorical;
    if (cIVQMLotConfiguration* configuration = lot->GetLotConfiguration())
    {
        const uint32 stage = configuration->GetGrowthStage();
        // Replacing a building of the same wealth must allow a higher stage, while a change of
        // wealth may keep the stage. With mMaxStage 5, an existing stage 5 is refused for equal
        // wealth and accepted for a different one.
        const bool fits = building.mWealth == wealth ? stage < mMaxStage : stage <= mMaxStage;
        if (!fits)
            return Outcome::kNotBiggerThanExistingStage;
    }
    return Outcome::kSuccess;
}

// Industry asks for access by its purpose, housing needs a trip length other than 0 at the lot's
// location, and other purposes need plain road access. Without the traffic simulator or its map,
// housing is refused as kPoorRoads.
cIVQMTractDeveloper::Outcome cVQMTractDeveloper::TestAccess(cIVQMLot* lot)
{
    bool access = false;
    if (IsIndustrialPurpose(mPurpose))
        access = lot->HasOrganicRoadAccess(mPurpose);
    else if (mPurpose == kPurposeResidential)
    {
        int x = 0, z = 0;
        lot->GetLocation(x, z);
        cIVQMSimGrid<uint8>* trips = WL::spTrafficSim ? WL::spTrafficSim->GetTripLengthMap() : nullptr;
        access = trips && trips->GetCellValue(x, z) != 0;
    }
    else
        access = lot->HasRoadAccess();
    return access ? Outcome::kSuccess : Outcome::kPoorRoads;
}

cIVQMTractDeveloper::Outcome cVQMTractDeveloper::ListPossibleLotConfigurations()
{
    cIVQMLotConfigurationManager* manager = WL::spLotConfigurationManager;
    if (!manager)
        return Count(kRowListPossibleLotConfigurations, Outcome::kNoLotConfiguration);
    const int32 wealth = mpDeveloper->GetWealth();
    auto& filter = mFilters[{wealth, mPurpose}];
    // One filter is made and registered for each pair of wealth and purpose, and later calls with
    // that pair reuse it instead of registering another.
    if (!filter)
    {
        filter = std::make_unique<cVQMLotSizesFilter>(wealth, mPurpose);
        manager->RegisterLotConfigurationFilter(filter.get());
    }
    cIVQMLotConfigurationManager::ConfigurationSet found;
    // The manager answers how many it found: none is a failure.
    if (!manager->GetLotConfigurationsByFilter(found, filter.get()) && found.empty())
        return Outcome::kNoLotConfiguration;
    // The manager's set has no order of its own; visit by configuration ID.
    const ConfigurationSet ordered(found.begin(), found.end());
    Outcome best = Outcome::kUnknownFailure;
    for (cIVQMLotConfiguration* configuration : ordered)
    {
        const Outcome outcome =
            Count(kRowListPossibleLotConfigurations, IsLotConfigurationSuitable(configuration));
        best = Better(best, outcome);
        if (outcome == Outcome::kSuccess)
            mPossibleConfigurations.insert(configuration);
    }
    manager->ClearLotConfigurationSet(found);
    return best;
}

cIVQMTractDeveloper::Outcome
cVQMTractDeveloper::IsLotConfigurationSuitable(cIVQMLotConfiguration* configuration)
{
    Outcome result = Outcome::kSuccess;
    const uint8 stage = configuration->GetGrowthStage();
    if (!configuration->IsCompatibleWithPurposeType(mPurpose))
        result = Outcome::kWrongPurpose;
    else if (!configuration->IsCompatibleWithWealthType(mpDeveloper->GetWealth()))
        result = Outcome::kWrongWealth;
    else if (stage > mMaxStage)
        result = Outcome::kStageTooBig;
    else if (!IsStyleAllowed(configuration))
        result = Outcome::kWrongStyle;
    else if (!configuration->GetPrimaryBuildingConfigurationObject())
        result = Outcome::kUnknownFailure;
    else
    {
        // Stage 1 buildings count as having no minimum, so a small demand does not rule them out
        // as too big.
        const int32 lowest = stage == 1 ? 0 : configuration->GetMinBuildingCapacity();
        const int32 highest = configuration->GetMaxBuildingCapacity();
        // With a demand of 50, a building for at most 40 is refused in the fussy pass and allowed
        // later. With a tract capacity of 100 and a maximum demand of 75, a building for at least
        // 180 is too big, since 180 is above 175.
        if (!mbNotFussy && highest < mDemand)
            result = Outcome::kNoBuildingBigEnough;
        else if (lowest > mTractCapacity + mMaxDemand)
            result = Outcome::kAllBuildingsTooBig;
    }
    return Count(kRowIsLotConfigurationSuitable, result);
}

// The walk shared by same-size building and splitting. For each suitable lot it tests size, then
// zone and slope, and calls makeSite for the configurations that pass. When makeSite returns true
// the lot is settled and the walk moves to the next lot; false lets further configurations be
// tried.
cIVQMTractDeveloper::Outcome cVQMTractDeveloper::ListSitesOnSuitableLots(OutcomeRow row, bool markChangeable,
                                                                         const SizeTest& sizeTest,
                                                                         const SiteMaker& makeSite)
{
    Outcome result = Outcome::kUnknownFailure;
    for (cIVQMLot* lot : mExistingLots)
    {
        const Outcome suitable = IsLotSuitable(lot, true);
        // The tract counts as changeable as soon as one lot in the right zone is not occupied,
        // even if that lot is refused for another reason.
        if (markChangeable && suitable != Outcome::kWrongZone && lot->GetState() != cIVQMLot::kOccupied)
            mbTractChangeable = true;
        if (suitable != Outcome::kSuccess)
        {
            result = Better(result, suitable);
            continue;
        }
        const LotGround ground = GroundOf(lot);
        for (cIVQMLotConfiguration* configuration : mPossibleConfigurations)
        {
            uint32 cw = 0, cd = 0;
            configuration->GetSize(cw, cd);
            Outcome refused = sizeTest(ground.w, ground.d, cw, cd);
            if (refused == Outcome::kSuccess)
                refused = FitsGround(configuration, ground);
            if (refused != Outcome::kSuccess)
                result = Better(result, Count(row, refused));
            else if (makeSite(lot, configuration, result))
                break;
        }
    }
    return result;
}

cIVQMTractDeveloper::Outcome cVQMTractDeveloper::ListCandidateLots_Existing()
{
    const auto sameSize = [](uint32 w, uint32 d, uint32 cw, uint32 cd)
    { return cw != w || cd != d ? Outcome::kNoLotConfiguration : Outcome::kSuccess; };
    // Returns true after the first compatible configuration, so a lot gives at most one candidate
    // of this kind per pass. The networks are counted before the compatibility test, which
    // receives the filled candidate.
    const auto buildNew = [this](cIVQMLot* lot, cIVQMLotConfiguration* configuration, Outcome& result)
    {
        CandidateLot* candidate = NewCandidateFromLot(kKindBuildNew, lot);
        FindNetworks(*candidate);
        const Outcome outcome = IsLotConfigurationCompatible(configuration, *candidate, false);
        result = Better(result, outcome);
        if (outcome != Outcome::kSuccess)
        {
            DeleteCandidateLot(candidate);
            return false;
        }
        mCandidates.push_back(candidate);
        Count(kRowListExisting, outcome);
        return true;
    };
    return ListSitesOnSuitableLots(kRowListExisting, true, sameSize, buildNew);
}

// Looks for configurations at least as wide and deep as the lot and larger in one direction, which
// must then spread over neighbouring lots. The suitability of the lots is left to
// IsAggregationLegal, which sees them all.
cIVQMTractDeveloper::Outcome cVQMTractDeveloper::ListCandidateLots_Aggregation()
{
    Outcome result = Outcome::kUnknownFailure;
    for (cIVQMLot* lot : mExistingLots)
    {
        const LotGround ground = GroundOf(lot);
        const uint32 w = ground.w, d = ground.d;
        for (cIVQMLotConfiguration* configuration : mPossibleConfigurations)
        {
            uint32 cw = 0, cd = 0;
            configuration->GetSize(cw, cd);
            Outcome refused = Outcome::kSuccess;
            if (cw < w || cd < d || (cw == w && cd == d))
                refused = Outcome::kNoLotConfiguration;
            else
                refused = FitsGround(configuration, ground);
            if (refused != Outcome::kSuccess)
            {
                Count(kRowListAggregation, refused);
                result = Better(result, Outcome::kNoLotConfiguration);
                continue;
            }
            const Outcome a = TryAggregation(lot, configuration, 0);
            result = Better(result, a == Outcome::kSuccess ? a : Outcome::kNoLotConfiguration);
            // The wider site is tried with either end of its width on the lot's own edge. A lot
            // facing 0 at x = 10 and 2 wide covers 9 to 10; a width of 3 is tried at 8 to 10 and,
            // moved by dw = 1, at 9 to 11.
            const int32 dw = int32(cw) - int32(w);
            if (dw > 0)
                result = Better(result, TryAggregation(lot, configuration, dw));
        }
    }
    return result;
}

cIVQMTractDeveloper::Outcome
cVQMTractDeveloper::TryAggregation(cIVQMLot* lot, cIVQMLotConfiguration* configuration, int32 dw)
{
    CandidateLot* candidate = NewCandidateFromLot(kKindAggregate, lot);
    // The site no longer stands for a single lot. With the pointer cleared, its rectangle comes
    // from position, size and facing, and its lots are gathered in mLots by IsAggregationLegal.
    candidate->mpLot = nullptr;
    uint32 cw = 0, cd = 0;
    configuration->GetSize(cw, cd);
    candidate->mSizeX = uint8(cw);
    candidate->mSizeZ = uint8(cd);
    constexpr int kShift[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    const int facing = candidate->mFacing & 3;
    // Size and shift must be set before FindNetworks, because GetBoundingRect keeps the first
    // valid rectangle it works out and later changes would go unnoticed.
    candidate->mX += kShift[facing][0] * dw;
    candidate->mZ += kShift[facing][1] * dw;
    FindNetworks(*candidate);
    if (IsAggregationLegal(*candidate) &&
        IsLotConfigurationCompatible(configuration, *candidate, false) == Outcome::kSuccess)
    {
        mCandidates.push_back(candidate);
        return Count(kRowListAggregation, Outcome::kSuccess);
    }
    DeleteCandidateLot(candidate);
    return Outcome::kUnknownFailure;
}

cIVQMTractDeveloper::Outcome cVQMTractDeveloper::ListCandidateLots_Subdivision()
{
    // Only along the width, into equal pieces of the lot's depth.
    const auto splits = [](uint32 w, uint32 d, uint32 cw, uint32 cd)
    {
        // The test for 0 comes first and guards the remainder. A lot 6 wide can be split into
        // widths of 2 or 3, but not 4, which leaves a rest.
        const bool fits = cw != 0 && cw < w && w % cw == 0 && cd == d;
        return fits ? Outcome::kSuccess : Outcome::kNoLot;
    };
    const auto subdivide = [this](cIVQMLot* lot, cIVQMLotConfiguration* configuration, Outcome& result)
    {
        CandidateLot* candidate = NewCandidateFromLot(kKindSubdivide, lot);
        uint32 cw = 0, cd = 0;
        configuration->GetSize(cw, cd);
        // The count needs the lot's full width, so it is taken before mSizeX becomes the width of
        // one piece: 6 / 2 gives 3, while the other order would give 1.
        candidate->mPieceCount = uint8(candidate->mSizeX / cw);
        candidate->mSizeX = uint8(cw);
        candidate->mSizeZ = uint8(cd);
        FindNetworks(*candidate);
        if (IsLotConfigurationCompatible(configuration, *candidate, false) == Outcome::kSuccess)
        {
            mCandidates.push_back(candidate);
            result = Count(kRowListSubdivision, Outcome::kSuccess);
        }
        else
            DeleteCandidateLot(candidate);
        // Returning false keeps the walk going, so one lot may yield several candidates with
        // different piece widths.
        return false;
    };
    return ListSitesOnSuitableLots(kRowListSubdivision, false, splits, subdivide);
}

// Checks that the site lies in the city, is fully covered by lots of one zone type and cuts
// through none of them. It also fills mLots, which scoring and the capacity sum need later. On
// failure mLots may be partly filled, and TryAggregation then deletes the candidate.
bool cVQMTractDeveloper::IsAggregationLegal(CandidateLot& candidate)
{
    GetBoundingRect(candidate);
    const VQMRect<int>& rect = candidate.mRect;
    const cIVQMCity* city = WL::City();
    cIVQMLotManager* lots = WL::spLotManager;
    if (!city || !lots || rect.x1 < 0 || rect.z1 < 0 || rect.x2 >= city->CellCountX() ||
        rect.z2 >= city->CellCountZ())
        return false;
    bool facingFound = false;
    bool zoneSeen = false;
    int firstZone = 0;
    for (int x = rect.x1; x <= rect.x2; ++x)
    {
        for (int z = rect.z1; z <= rect.z2; ++z)
        {
            cIVQMLot* lot = lots->GetLot(x, z, false);
            if (!lot)
                return false;
            const Outcome suitable = IsLotSuitable(lot, true);
            // At least one suitable lot must face the way the site does. The others may face
            // elsewhere or lack road access, because the merged lot is reached through that one;
            // any other refusal rules the site out.
            if (suitable == Outcome::kSuccess && lot->GetFacing() == candidate.mFacing)
                facingFound = true;
            else if (suitable != Outcome::kSuccess && suitable != Outcome::kPoorRoads)
                return false;
            if (!zoneSeen)
            {
                zoneSeen = true;
                firstZone = lot->GetZoneType();
            }
            else if (lot->GetZoneType() != firstZone)
            {
                Count(kRowIsAggregationLegal, Outcome::kWrongZone);
                return false;
            }
            if (candidate.mLots.insert(lot).second)
                HoldLot(lot);
        }
    }
    if (!facingFound)
    {
        Count(kRowIsAggregationLegal, Outcome::kPoorRoads);
        return false;
    }
    // One lot alone is no merger. Each lot must also lie wholly inside: for a site with x from 8
    // to 10, a lot covering 7 to 8 would be cut in two, so the site is refused.
    bool inside = candidate.mLots.size() >= 2;
    for (cIVQMLot* lot : candidate.mLots)
    {
        VQMRect<int> cells;
        lot->GetBoundingRect(cells);
        inside = inside && cells.x1 >= rect.x1 && cells.z1 >= rect.z1 && cells.x2 <= rect.x2 &&
                 cells.z2 <= rect.z2;
    }
    if (!inside)
    {
        Count(kRowIsAggregationLegal, Outcome::kNoLot);
        return false;
    }
    Count(kRowIsAggregationLegal, Outcome::kSuccess);
    return true;
}

// Works out the rectangle once and keeps it; a negative coordinate marks it as not yet known.
// Position, size and facing must therefore be final before the first call.
void cVQMTractDeveloper::GetBoundingRect(CandidateLot& candidate)
{
    VQMRect<int>& r = candidate.mRect;
    if (r.x1 >= 0 && r.z1 >= 0 && r.x2 >= 0 && r.z2 >= 0)
        return;
    if (candidate.mFacing == -1 && candidate.mpLot)
    {
        candidate.mFacing = candidate.mpLot->GetFacing();
        candidate.mpLot->GetSize(candidate.mSizeX, candidate.mSizeZ);
        candidate.mpLot->GetLocation(candidate.mX, candidate.mZ);
        candidate.mpLot->GetBoundingRect(r);
        return;
    }
    const int x = candidate.mX, z = candidate.mZ, sx = candidate.mSizeX, sz = candidate.mSizeZ;
    // The position is a corner on the front edge, and width and depth run from it in directions
    // set by the facing. For facings 1 and 3 the width runs along z. At x = 10, z = 5, width 2 and
    // depth 3, facing 0 gives x 9 to 10 and z 5 to 7, facing 1 gives x 8 to 10 and z 4 to 5.
    switch (candidate.mFacing)
    {
    case 0:
        r = {x - sx + 1, z, x, z + sz - 1};
        break;
    case 1:
        r = {x - sz + 1, z - sx + 1, x, z};
        break;
    case 2:
        r = {x, z - sz + 1, x + sx - 1, z};
        break;
    default:
        r = {x, z, x + sz - 1, z + sx - 1};
        break;
    }
}

// Counts network cells along the four sides just outside the site, without the corners. Sides are
// numbered like facings, so side 0 lies in front of a lot facing 0. The counters are added to and
// not reset, so a second call on the same candidate would double them.
void cVQMTractDeveloper::FindNetworks(CandidateLot& candidate)
{
    GetBoundingRect(candidate);
    VQMRect<int> r = candidate.mRect;
    // A split is judged by the surroundings of the whole lot, not of its first piece. r is a copy,
    // so the candidate's own rectangle stays that of one piece.
    if (candidate.mKind == kKindSubdivide && candidate.mpLot)
        candidate.mpLot->GetBoundingRect(r);
    const cIVQMCity* city = WL::City();
    if (!city)
        return;
    // A side on the city's edge has no cells beyond it and is skipped, here and for the other
    // three sides.
    if (r.z1 > 0)
        for (int x = r.x1; x <= r.x2; ++x)
            CountNetworkPiece(candidate, 0, x, r.z1 - 1);
    if (r.x2 < city->CellCountX() - 1)
        for (int z = r.z1; z <= r.z2; ++z)
            CountNetworkPiece(candidate, 1, r.x2 + 1, z);
    if (r.z2 < city->CellCountZ() - 1)
        for (int x = r.x1; x <= r.x2; ++x)
            CountNetworkPiece(candidate, 2, x, r.z2 + 1);
    if (r.x1 > 0)
        for (int z = r.z1; z <= r.z2; ++z)
            CountNetworkPiece(candidate, 3, r.x1 - 1, z);
}

void cVQMTractDeveloper::CountNetworkPiece(CandidateLot& candidate, int side, int x, int z)
{
    cJXAutoRefCount<cIVQMNetworkOccupant> piece = FindTractNetworkPiece(x, z);
    if (!piece)
        return;
    using Type = cIVQMNetworkManager::eNetworkType;
    // The tests are independent, so a piece that is of several types raises several counters.
    // Streets and dirt roads are counted here but carry no weight in ScoreCandidateLots.
    if (piece->IsOfType(Type::kStreet) || piece->IsOfType(Type::kDirtRoad))
        ++candidate.mStreets[side];
    if (piece->IsOfType(Type::kRoad) || piece->IsOfType(Type::kOneWayRoad))
        ++candidate.mRoads[side];
    if (piece->IsOfType(Type::kAvenue))
        ++candidate.mAvenues[side];
    if (piece->IsOfType(Type::kRail))
        ++candidate.mRails[side];
}

// Sums the capacity for this developer over the candidate's lots, once; a negative value means not
// yet known. For a merged site mLots must already be filled.
void cVQMTractDeveloper::FindExistingCapacity(CandidateLot& candidate)
{
    if (candidate.mExistingCapacity >= 0 && candidate.mAbandonedCapacity >= 0)
        return;
    candidate.mExistingCapacity = candidate.mAbandonedCapacity = 0;
    candidate.mMaxStage = candidate.mMaxWealth = 0;
    const uint32 type = mpDeveloper->GetSubType();
    auto add = [&](cIVQMLot* lot)
    {
        // A vacant lot's capacity goes to the abandoned sum and that of any other lot to the
        // existing sum, which lets scoring weigh the two differently.
        const int32 capacity = lot->GetCapacity(type, true);
        (lot->GetState() == cIVQMLot::kVacant ? candidate.mAbandonedCapacity : candidate.mExistingCapacity) +=
            capacity;
        candidate.mMaxStage = std::max(candidate.mMaxStage, int32(StageOf(lot)));
        if (const auto* building = ProfileOf(lot->GetBuildingType(false)))
            candidate.mMaxWealth = std::max(candidate.mMaxWealth, building->mWealth);
    };
    if (candidate.mKind == kKindAggregate)
        std::for_each(candidate.mLots.begin(), candidate.mLots.end(), add);
    else if (candidate.mpLot)
        add(candidate.mpLot);
}

// A lower score is better, as the list is sorted upwards. Housing is pushed back by networks
// alongside and industry is drawn to them: a home site with 2 rail cells and 1 road cell gets 21
// from them, one with 3 road cells gets 3 and comes first.
void cVQMTractDeveloper::ScoreCandidateLots()
{
    const int32 category = int32(mpDeveloper->GetType());
    float rails = 0.0f, avenues = 0.0f, roads = 0.0f;
    if (category == kCategoryResidential)
        rails = 10.0f, avenues = 2.0f, roads = 1.0f;
    else if (category == kCategoryIndustrial)
        rails = -5.0f, avenues = -1.0f, roads = -1.0f;
    for (CandidateLot* candidate : mCandidates)
    {
        float score = 0.0f;
        // Refurbished lots skip this part: nothing is torn down, and their abandoned capacity was
        // already set by TakeOverAbandoned.
        if (candidate->mKind != kKindRefurbish)
        {
            FindExistingCapacity(*candidate);
            score = float(candidate->mExistingCapacity) * mTuning.mExistingCapacityWeight +
                    float(candidate->mAbandonedCapacity) * mTuning.mAbandonedCapacityWeight;
            if (candidate->mKind == kKindSubdivide)
                score += mTuning.mSubdivisionPenalty;
            else if (candidate->mKind == kKindAggregate)
                score += float(int32(candidate->mLots.size()) - 1) * mTuning.mAggregationPenalty;
        }
        for (int side = 0; side < 4; ++side)
            score += float(candidate->mRails[side]) * rails + float(candidate->mAvenues[side]) * avenues +
                     float(candidate->mRoads[side]) * roads;
        candidate->mScore = score;
    }
}

void cVQMTractDeveloper::SortCandidateLots()
{
    // Being stable, the sort leaves candidates with equal scores in the order they were listed, so
    // ties do not depend on the sorting method.
    std::stable_sort(mCandidates.begin(), mCandidates.end(), &cVQMTractDeveloper::CompareCandidateLots);
}

bool cVQMTractDeveloper::CompareCandidateLots(const CandidateLot* a, const CandidateLot* b)
{
    return a->mScore < b->mScore;
}
