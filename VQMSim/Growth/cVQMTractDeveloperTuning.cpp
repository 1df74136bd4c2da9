// The tract developer's tuning and the styles it puts in force.
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMSim/Growth/cVQMTractDeveloper.h"

namespace
{
// A pair of floats from one property; a property of fewer than two values
// leaves both as they were.
void ReadFloatPair(const cIKZPropertyHolder* tuning, uint32 id, float& first, float& second)
{
    std::vector<float> values;
    if (!cKZPropertyHelp::GetPropertyValue(tuning, id, values) || values.size() < 2)
        return;
    first = values[0];
    second = values[1];
}

template <class T> void ReadTractTuningValue(const cIKZPropertyHolder* tuning, uint32 id, T& value)
{
    T read{};
    if (cKZPropertyHelp::GetPropertyValue(tuning, id, read))
        value = read;
}
} // namespace

void cVQMTractDeveloper::ReadTuning()
{
    const cJXAutoRefCount<cIKZResExemplar> exemplar =
        VQMLoadExemplar({kTuningType, kTuningGroup, kTuningInstance});
    const cIKZPropertyHolder* tuning = exemplar ? exemplar->AsIKZPropertyHolder() : nullptr;
    if (tuning)
        ReadTuningValues(tuning);
    PutTuningStylesInForce();
    // A loaded city keeps the years its record gave; without a tuning the
    // default still applies, so that the styles never rotate every year.
    if (mStyles.mYearsBetweenStyleChanges == 0)
    {
        mStyles.mYearsBetweenStyleChanges = kDefaultYearsBetweenStyleChanges;
        if (tuning)
            ReadTractTuningValue(tuning, kPropYearsBetweenStyleChanges, mStyles.mYearsBetweenStyleChanges);
    }
}

void cVQMTractDeveloper::ReadTuningValues(const cIKZPropertyHolder* tuning)
{
    mTuning = Tuning{};
    ReadTractTuningValue(tuning, kPropMaxDemandFactor, mTuning.mMaxDemandFactor);
    ReadFloatPair(tuning, kPropTakeoverFactors, mTuning.mTakeoverThresholdFactor,
                  mTuning.mTakeoverLimitFactor);
    ReadTractTuningValue(tuning, kPropUnusedFactor, mTuning.mUnusedFactor);
    ReadFloatPair(tuning, kPropCapacityWeights, mTuning.mExistingCapacityWeight,
                  mTuning.mAbandonedCapacityWeight);
    ReadFloatPair(tuning, kPropPenalties, mTuning.mAggregationPenalty, mTuning.mSubdivisionPenalty);
    ReadTractTuningValue(tuning, kPropOccupancyVariation, mTuning.mOccupancyVariation);
    ReadFloatPair(tuning, kPropFullOccupancyDeficit, mTuning.mFullOccupancyDeficitMin,
                  mTuning.mFullOccupancyDeficitMax);
    ReadTractTuningValue(tuning, kPropAllowTakeover, mTuning.mbAllowTakeover);
    ReadTractTuningValue(tuning, kPropStyles, mTuning.mTuningStyles);
}

void cVQMTractDeveloper::PutTuningStylesInForce()
{
    if (mStyles.mActiveStyles.empty())
    {
        mStyles.mCurrentStyleIndex = 0;
        mStyles.mActiveStyles = mTuning.mTuningStyles;
    }
    if (mStyles.mCurrentStyleIndex >= int32(mStyles.mActiveStyles.size()))
        mStyles.mCurrentStyleIndex = 0;
}
