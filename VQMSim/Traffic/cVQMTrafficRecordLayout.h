#pragma once
#include "VQMSim/Traffic/cVQMTrafficSimulatorRecordFields.h"

// A traffic record's version and the counts at its head that size the
// per-type lists, with the values records too old to store them imply.
class cVQMTrafficRecordLayout
{
public:
    explicit cVQMTrafficRecordLayout(uint16 version);

    // The four counts with the versions that store them; field(versions,
    // count) is called for each.
    template <class Field> void ForEachCount(Field&& field)
    {
        using namespace VQMTrafficRecord;
        field(Since(24), mNetworkTypes);
        field(Since(37), mFlaggedBuckets);
        field(Since(28), mOldStatistics);
        field(Since(28), mTravelTypes);
    }
    // Counts the simulator's lists can hold; the old statistics count only
    // matters to the records that use it.
    bool Fits() const;
    size_t Count(VQMTrafficRecord::eCount count) const;
    uint16 Version() const { return mVersion; }
    int32 OldStatistics() const { return mOldStatistics; }

private:
    uint16 mVersion;
    int32 mNetworkTypes;
    int32 mFlaggedBuckets;
    int32 mOldStatistics;
    int32 mTravelTypes;
};
