// The month's wear of the roads and rails by their funding, the transit
// workers' strike and the history series.
#include "HBFrame/Jaxell/Types/cJXRandomSuper.h"
#include "VQM000App/City/cIVQMHistoryWarehouse.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkManager.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Traffic/cVQMTrafficSimulator.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace
{
constexpr uint32 kHistoryRoadCongestion = 0xEA5BA01D;
constexpr uint32 kHistoryCommuteLength = 0x8A5D4116;
constexpr uint32 kHistoryTripCounts = 0xABB8FAAC; // + travel type
constexpr uint32 kHistoryFerryPassengers = 0xEC0BDBF8;
constexpr int kRoadTransitNetwork = 1;
constexpr int kRailTransitNetwork = 2;

// A city without the department counts as funding nothing, so its damage follows the curve's value
// at 0.
VQMPercentage FundingOf(cIVQMDepartmentBudget* department)
{
    return department ? department->GetFundingPercentage() : kVQMPercentageZero;
}
} // namespace

// Both damage steps and the strike step come before the history, because RecordTrafficHistory
// reads what they leave in mTrafficStats[0]. The funding is asked for anew at each use, so no step
// depends on a value kept from an earlier one.
void cVQMTrafficSimulator::DoMonthlySimulation()
{
    ApplyRoadFunding(FundingOf(mpRoadsBudget));
    ApplyMassTransitFunding(FundingOf(mpMassTransitBudget));
    UpdateStrikes();
    CheckForAccident();
    mTrafficStats[0].mRoadFunding = FundingOf(mpRoadsBudget).GetFraction();
    mTrafficStats[0].mTransitFunding = FundingOf(mpMassTransitBudget).GetFraction();
    RecordTrafficHistory();
}

// The curve is read in percent while funding is a fraction: 0.8 looks up the value at 80. The
// result is added to the damage, so a negative value repairs. The clamp keeps damage a share of
// the pieces: 0.99 plus 0.03 gives 1.0.
float cVQMTrafficSimulator::DamageAfterMonth(float damage, const VQMPercentage& funding) const
{
    const float change = mTuning.mDamageChangeCurve.GetOutputValue(funding.GetFraction() * 100.0f);
    return std::clamp(damage + change, 0.0f, 1.0f);
}

void cVQMTrafficSimulator::ApplyRoadFunding(const VQMPercentage& funding)
{
    mRoadDamage = DamageAfterMonth(mRoadDamage, funding);
    // The fraction is cut off, so damage of 0.25 on 10 pieces asks for 2 damaged ones. Small
    // monthly changes gather in mRoadDamage until they amount to a whole piece.
    const int64 target = int64(mRoadDamage * float(mRoadPieceCount));
    if (target == int64(mDamagedRoadCount))
        return;
    // Only the difference is passed on: going from 100 damaged pieces to 125 gives +25, and going
    // back gives -25. The old count must still be in place here, so it is updated afterwards.
    ApplyPotholeChanges(mRoadCells, mDamagedRoadCells, int(target - int64(mDamagedRoadCount)),
                        kRoadTransitNetwork);
    mDamagedRoadCount = uint32(target);
    mTrafficStats[0].mDamagedRoads = uint16(target);
}

void cVQMTrafficSimulator::ApplyMassTransitFunding(const VQMPercentage& funding)
{
    mRailDamage = DamageAfterMonth(mRailDamage, funding);
    const int64 target = int64(mRailDamage * float(mRailPieceCount));
    if (target == int64(mDamagedRailCount))
        return;
    // The difference is taken before the count is overwritten on the next line.
    const int change = int(target - int64(mDamagedRailCount));
    mDamagedRailCount = uint32(target);
    ApplyPotholeChanges(mRailCells, mDamagedRailCells, change, kRailTransitNetwork);
}

// Moves randomly picked cells from one set to the other, to damaged for a positive change and to
// good for a negative one. Each cell key is held by the set that matches its state, and both
// callers return early when there is nothing to change.
void cVQMTrafficSimulator::ApplyPotholeChanges(std::unordered_set<uint16>& good,
                                               std::unordered_set<uint16>& damaged, int change,
                                               int transitNetwork)
{
    const bool damaging = change >= 1;
    std::unordered_set<uint16>& from = damaging ? good : damaged;
    std::unordered_set<uint16>& to = damaging ? damaged : good;
    // Widening before abs keeps the lowest int valid. The cap means that each pass still finds a
    // cell in the source set, so the random pick never gets a size of 0.
    const size_t moves = std::min<size_t>(size_t(std::abs(int64(change))), from.size());
    for (size_t move = 0; move < moves; ++move)
    {
        auto picked = std::next(from.begin(), mpRandom->RandomUint32Uniform(uint32(from.size())));
        // The key is copied out because the erase below invalidates the iterator. It packs x in
        // the high byte and z in the low one: 0x0C22 is x 12, z 34.
        const uint16 key = *picked;
        const int x = key >> 8;
        const int z = key & 0xFF;
        // A cell with no network info gets no cost and no message but still changes sets, so every
        // pass shortens the source set by one.
        if (NetworkInfo* info = GetNetworkInfo(transitNetwork, x, z))
        {
            info->mExtraCost = damaging ? mTuning.mfDamagedRoadCost : 0.0f;
            PostCellDamageChanged(x, z, change > 0);
        }
        from.erase(picked);
        to.insert(key);
    }
}

// Takes at most one step per call: none to threatened, threatened to striking or back to none,
// striking to none. A strike therefore follows its threat by one call at the earliest.
void cVQMTrafficSimulator::UpdateStrikes()
{
    const float funding = FundingOf(mpMassTransitBudget).GetFraction();
    const bool hasExpenses = mMassTransitExpenses != 0;
    switch (mTransitStrikeState)
    {
    case kNoStrike:
    {
        if (funding >= mStrikeFundingLow || mMassTransitExpenses <= 0)
            return;
        // The chance grows with the shortfall: with a low mark of 0.8, funding of 0.6 and a factor
        // of 2 it is 0.4.
        const float chance = (mStrikeFundingLow - funding) * mStrikeChanceFactor;
        mTrafficStats[0].mStrikeChance = chance;
        if (mpRandom->RandomDoubleUniform() < double(chance))
        {
            mTransitStrikeState = kStrikeThreatened;
            PostTrafficMessage(kMessageStrikeThreatened);
        }
        return;
    }
    case kStrikeThreatened:
        if (funding >= mStrikeFundingEnd || !hasExpenses)
        {
            mTransitStrikeState = kNoStrike;
            PostTrafficMessage(kMessageStrikeAverted);
            return;
        }
        mTransitStrikeState = kOnStrike;
        mStrikeMonths = 0;
        mTrafficStats[0].mOnStrike = 1;
        PostTrafficMessage(kMessageStrikeStarted);
        return;
    case kOnStrike:
        // The count starts at 0 and is compared before it is raised. With a limit of 3, the next
        // three calls bring it to 3 and the fourth ends the strike, unless better funding or
        // vanished expenses end it sooner.
        if (funding < mStrikeFundingEnd && mStrikeMonths < int32(mStrikeMaxDays) && hasExpenses)
        {
            ++mStrikeMonths;
            return;
        }
        mTransitStrikeState = kNoStrike;
        mTrafficStats[0].mOnStrike = 0;
        PostTrafficMessage(kMessageStrikeEnded);
        return;
    default:
        return;
    }
}

void cVQMTrafficSimulator::RecordTrafficHistory() const
{
    cIVQMHistoryWarehouse* history = WL::spHistoryWarehouse;
    if (!history)
        return;
    const TrafficStats& published = mTrafficStats[0];
    // History values are whole numbers, so fractions are scaled first and then cut off: a
    // congestion of 0.756 is stored as 75.
    history->RecordHistoryData(
        kHistoryRoadCongestion,
        int32(published.mNetworks[cIVQMNetworkManager::kRoad].mAverageCongestion * 100.0f));
    history->RecordHistoryData(kHistoryCommuteLength, int32(published.mAverageCommute * 25.0f));
    for (uint32 travelType = 0; travelType < kTravelTypes; ++travelType)
        history->RecordHistoryData(kHistoryTripCounts + travelType, int32(mTripCounts[travelType]));
    history->RecordHistoryData(kHistoryFerryPassengers, int32(published.mFerryPassengers));
}
