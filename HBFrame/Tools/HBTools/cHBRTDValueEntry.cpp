/*
 * Copies the labels once, reads the caller's values in place and reports a change when one has
 * moved far enough from the last snapshot.
 */
#include "HBFrame/Tools/HBTools/cHBRTDValueEntry.h"

#include <cmath>

cHBRTDValueEntry::cHBRTDValueEntry(tKind kind, float* values, uint32 count, cIHBString** labels,
                                   uint32 labelCount)
    : cHBRTDEntry(kind), mpValues(values), mCount(values ? count : 0)
{
    if (!labels)
        return;
    mLabels.reserve(labelCount);
    for (uint32 i = 0; i < labelCount; ++i)
        mLabels.push_back(labels[i] ? cJXString(*labels[i]) : cJXString());
}

bool cHBRTDValueEntry::IsDirtyValues()
{
    if (!HasMoved())
        return false;
    // The snapshot is renewed only on a reported change, so slow drift adds up: after 10.0, a
    // value of 10.6 is clean and 11.2 is dirty.
    mLastValues.assign(mpValues, mpValues + mCount);
    return true;
}

bool cHBRTDValueEntry::HasMoved() const
{
    // True on the first call with a nonzero count, when no snapshot exists yet.
    if (mLastValues.size() != mCount)
        return true;
    for (uint32 i = 0; i < mCount; ++i)
        if (std::fabs(mpValues[i] - mLastValues[i]) > kDirtyThreshold)
            return true;
    return false;
}
