/*
 * Works out how many entries the per-type lists of a traffic record hold. The constructor fills in
 * what the version alone implies, and counts stored in the record may then replace those values
 * through ForEachCount. Fits has to accept the result before Count or OldStatistics is used to
 * index a list.
 */
#include "VQMSim/Traffic/cVQMTrafficRecordLayout.h"

namespace
{
// Records before these versions stored fewer network types, no old
// statistics beyond the four first network types, fewer travel types.
constexpr uint16 kFirstLayoutCountsVersion = 24;
constexpr uint16 kFirstFullListsVersion = 28;
constexpr int32 kOlderNetworkTypes = 8;
constexpr int32 kOlderOldStatistics = 4;
constexpr int32 kOlderTravelTypes = 7;
} // namespace

cVQMTrafficRecordLayout::cVQMTrafficRecordLayout(uint16 version)
    : mVersion(version),
      mNetworkTypes(version >= kFirstLayoutCountsVersion ? int32(cVQMTrafficSimulator::kNetworkTypes)
                                                         : kOlderNetworkTypes),
      mFlaggedBuckets(int32(cVQMTrafficSimulator::kFlaggedPieceBuckets)), mOldStatistics(kOlderOldStatistics),
      mTravelTypes(kOlderTravelTypes)
{
    // Versions 24 to 27 thus have the full number of network types but still 4 old statistics and
    // 7 travel types.
    if (version < kFirstLayoutCountsVersion || version < kFirstFullListsVersion)
        return;
    mTravelTypes = int32(cVQMTrafficSimulator::kTravelTypes);
    // Records that still use the old table hold at most its entries.
    mOldStatistics = version < VQMTrafficRecord::kFirstNetworkTypeStatisticsVersion
                         ? int32(cVQMTrafficSimulator::kOldNetworkStatisticsCount)
                         : int32(cVQMTrafficSimulator::kNetworkTypes);
}

bool cVQMTrafficRecordLayout::Fits() const
{
    // The old statistics count is checked only for records that still use the old table; later
    // ones never index with it.
    const bool oldStatisticsFit =
        mVersion >= VQMTrafficRecord::kFirstNetworkTypeStatisticsVersion ||
        (mOldStatistics >= 0 && uint32(mOldStatistics) <= cVQMTrafficSimulator::kOldNetworkStatisticsCount);
    return oldStatisticsFit && mNetworkTypes >= 0 &&
           size_t(mNetworkTypes) <= cVQMTrafficSimulator::kNetworkTypes && mFlaggedBuckets >= 0 &&
           uint32(mFlaggedBuckets) <= cVQMTrafficSimulator::kFlaggedPieceBuckets && mTravelTypes >= 0 &&
           size_t(mTravelTypes) <= cVQMTrafficSimulator::kTravelTypes;
}

size_t cVQMTrafficRecordLayout::Count(VQMTrafficRecord::eCount count) const
{
    switch (count)
    {
    case VQMTrafficRecord::eCount::kNetworkTypes:
        // The cast relies on Fits having refused negative counts, which would turn into huge sizes
        // here.
        return size_t(mNetworkTypes);
    case VQMTrafficRecord::eCount::kFlaggedBuckets:
        return size_t(mFlaggedBuckets);
    case VQMTrafficRecord::eCount::kTravelTypes:
        return size_t(mTravelTypes);
    }
    return 0;
}
