#pragma once
#include "VQMEffects/Records/cVQMScrubberDescription.h"

#include <cstdint>

// A scrubber description with every stored field away from its default,
// for the record tests and the fuzz seeds.
namespace nScrubberSamples
{
constexpr uint32 kCellMessage = 0x5C7B0001;

inline cVQMScrubberDescription FullScrubber()
{
    cVQMScrubberDescription full;
    full.mFlags = 0x7F;
    full.mReserved = 9;
    full.mDemolishRadius = 2;
    full.mDemolishFlags = 0x1302;
    full.mMinDemolishSize = 1.5f;
    full.mMaxDemolishSize = 60.0f;
    full.mBurnRadius = 3;
    full.mMessageType = kCellMessage;
    full.mMessageData = 77;
    full.mMapIndex = 1;
    full.mMapValue = 8.0f;
    full.mMapSize[0] = 2.0f;
    full.mMapSize[1] = 3.0f;
    full.mMapFalloff = 1.5f;
    full.mPauseDuration = 4.0f;
    full.mToxic = 1;
    full.mExtinguishAmount = 50;
    return full;
}

// The first stored form of the same description: version 0, without its
// last two fields.
template <class tBytes> tBytes FirstForm(tBytes current)
{
    current.resize(current.size() - 8);
    current[0] = 0;
    current[1] = 0;
    return current;
}
} // namespace nScrubberSamples
