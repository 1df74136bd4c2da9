// The growth-debugging records of the tract developer: what each Grow call
// on a tract tried, kept while growth debugging is on, for the query tool.
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Growth/cIVQMGrowthDeveloper.h"
#include "VQMSim/Growth/cVQMTractDeveloper.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

namespace
{
// A missing grid, or a tract outside it, reads as T{}, which is zero for a numeric map, so an
// attempt can still be recorded when one of the maps is absent.
template <class T> T TractValueOf(cIVQMSimGrid<T>* grid, int32 x, int32 z)
{
    return grid && grid->TractIsInBounds(x, z) ? grid->GetTractValue(x, z) : T{};
}
} // namespace

bool cVQMTractDeveloper::IsDebuggingGrowth()
{
    cIVQMBuildingDevelopmentSimulator* simulator = WL::spBuildingDevelopmentSim;
    return simulator && simulator->CheatDebugGrowth();
}

// Opens the attempt that AppendOutcome adds to and RecordGrowthAttempt files, so it has to run
// before both. Map values, demand and capacity are taken as they stand at this moment.
void cVQMTractDeveloper::StartGrowthAttempt()
{
    if (!IsDebuggingGrowth() || !mpDeveloper)
        return;
    cIVQMSimulator* clock = WL::spSimulator;
    cIVQMBuildingDevelopmentSimulator* simulator = WL::spBuildingDevelopmentSim;
    GrowthAttemptRecord& attempt = mCurrentGrowthAttempt;
    // Drops the build attempts of the previous attempt, which AppendOutcome would otherwise go on
    // extending.
    attempt = GrowthAttemptRecord{};
    attempt.mDayNumber = clock ? clock->GetSimDateNumber() : 0;
    attempt.mpDeveloper = mpDeveloper;
    attempt.mTractX = mTractX;
    attempt.mTractZ = mTractZ;
    attempt.mPopulation = TractValueOf(mpDeveloper->GetPopulationMap(), mTractX, mTractZ);
    attempt.mExistingCapacity = mTractCapacity;
    attempt.mMaxCapacity = TractValueOf(mpDeveloper->GetMaxCapacityMap(), mTractX, mTractZ);
    attempt.mDesirability = TractValueOf(mpDeveloper->GetDesirabilityMap(), mTractX, mTractZ);
    attempt.mDemand = mDemand;
    // IsDebuggingGrowth is true only when there is a simulator, which is why this pointer is used
    // without the test that the clock gets.
    attempt.mFreeConstructionResources = simulator->GetFreeConstructionResources();
}

// The caller's list receives the outcome whether or not debugging is on; only the snapshot of the
// search state depends on it.
void cVQMTractDeveloper::AppendOutcome(std::list<Outcome>& outcomes, Outcome outcome)
{
    outcomes.push_back(outcome);
    if (!IsDebuggingGrowth())
        return;
    BuildAttemptRecord attempt;
    attempt.mbNotFussy = mbNotFussy;
    attempt.mPossibleConfigurations.assign(mPossibleConfigurations.begin(), mPossibleConfigurations.end());
    // Copies the candidates themselves, not the pointers, so the record does not refer to the
    // working list's objects.
    for (const CandidateLot* candidate : mCandidates)
        attempt.mCandidates.push_back(*candidate);
    attempt.mpChosenConfiguration = mpChosenConfiguration;
    attempt.mChosenBuildingType = mChosenBuildingType;
    attempt.mRefusedLandValue = mRefusedLandValue;
    attempt.mWantedCapacityMin = mWantedCapacityMin;
    attempt.mWantedCapacityMax = mWantedCapacityMax;
    attempt.mOutcome = outcome;
    mCurrentGrowthAttempt.mBuildAttempts.push_back(std::move(attempt));
}

// Files the attempt by developer subtype, then tract. Success and failure have a slot each, so a
// failed attempt leaves the last success readable, while a newer attempt of the same kind replaces
// the older.
void cVQMTractDeveloper::RecordGrowthAttempt()
{
    if (!IsDebuggingGrowth() || !mpDeveloper)
        return;
    mCurrentGrowthAttempt.mOutcomeStats = mOutcomeStats;
    GrowthRecord& record = mGrowthDatabase[mpDeveloper->GetSubType()][{mTractX, mTractZ}];
    (mBuiltCapacity >= 1 ? record.mLastSuccess : record.mLastFailure) = mCurrentGrowthAttempt;
}

const cVQMTractDeveloper::GrowthRecord* cVQMTractDeveloper::FindGrowthRecord(int cellX, int cellZ,
                                                                             uint32 type)
{
    const auto tracts = mGrowthDatabase.find(type);
    cIVQMBuildingDevelopmentSimulator* simulator = WL::spBuildingDevelopmentSim;
    cIVQMGrowthDeveloper* developer = simulator ? simulator->GetDeveloper(type) : nullptr;
    if (tracts == mGrowthDatabase.end() || !developer)
        return nullptr;
    cIVQMSimGrid<int16>* desirability = developer->GetDesirabilityMap();
    const int32 shift = desirability ? desirability->GetTractShift() : 0;
    // Queries come in cells but records are keyed by tract: with a shift of 2, cells 36 to 39 all
    // lead to tract 9. Without a desirability map the shift is 0 and cell numbers serve as tract
    // numbers.
    const auto found = tracts->second.find({cellX >> shift, cellZ >> shift});
    return found == tracts->second.end() ? nullptr : &found->second;
}

const cVQMTractDeveloper::GrowthAttemptRecord*
cVQMTractDeveloper::GetLastSuccessfulBuild(int cellX, int cellZ, const std::list<uint32>& types)
{
    if (!IsDebuggingGrowth())
        return nullptr;
    const GrowthAttemptRecord* latest = nullptr;
    for (const uint32 type : types)
    {
        const GrowthRecord* record = FindGrowthRecord(cellX, cellZ, type);
        const uint32 latestDay = latest ? latest->mDayNumber : 0;
        // Starting from day 0, the strict comparison passes over a success slot never filled. With
        // days 120, 150 and 150 the second type wins, since an equal day does not replace it.
        if (record && record->mLastSuccess.mDayNumber > latestDay)
            latest = &record->mLastSuccess;
    }
    return latest;
}

const cVQMTractDeveloper::GrowthAttemptRecord* cVQMTractDeveloper::GetLastFailedBuild(int cellX, int cellZ,
                                                                                      uint32 type)
{
    if (!IsDebuggingGrowth())
        return nullptr;
    const GrowthRecord* record = FindGrowthRecord(cellX, cellZ, type);
    // Day 0 marks a slot without a failure, as when the tract has only had successes. The pointer
    // leads into the database, so a later failure there changes what it shows.
    return record && record->mLastFailure.mDayNumber != 0 ? &record->mLastFailure : nullptr;
}
