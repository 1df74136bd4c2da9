#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"

#include <array>
#include <vector>

// What every plant of one flora type shares, read once from the type's
// exemplar and kept by the flora simulator for all cities. Flora occupants
// hold a counted reference to it.
class cVQMStaticFloraData
{
public:
    cVQMStaticFloraData() = default;
    cVQMStaticFloraData(const cVQMStaticFloraData&) = delete;
    cVQMStaticFloraData& operator=(const cVQMStaticFloraData&) = delete;

    uint32 AddRef() { return ++mRefCount; }
    uint32 Release()
    {
        if (mRefCount > 1)
            return --mRefCount;
        delete this;
        return 0;
    }

    // Flag bits: never picked for random seeding nor as a place's best type;
    // survives poor places while propagation is off; the rest is for tools.
    static constexpr uint32 kFlagNeverChosen = 0x1;
    static constexpr uint32 kFlagHardy = 0x2;
    static constexpr uint32 kFlagToolOnly = 0x4;
    static constexpr size_t kHeightBands = 16;
    static constexpr size_t kMoistureTypes = 16;
    using tPropagationTable = std::array<std::array<uint8, kMoistureTypes>, kHeightBands>;

    uint32 mFloraType = 0;
    // The exemplar the type was read from; its plants' default exemplar.
    cJXAutoRefCount<cIKZResExemplar> mpExemplar;
    // Its two lowest bits are 2 for the types the flora brush plants.
    uint32 mFlags = 0;
    // Half the side of a plant's bounding box, in metres.
    float mHalfWidth = 1.0f;
    // Half the side of the footprint a lot keeps free for the type.
    float mFootprintRadius = 4.0f;
    float mHeight = 3.0f;

    // The type a cluster of this type grows into (0: none), and the type
    // this type's seeds grow into.
    uint32 mNextClusterType = 0;
    uint32 mSeedType = 0;
    // Its height band counts down from the sea level; it may stand in water.
    bool mbAquatic = false;
    // Ages and intervals in days, the radii in metres.
    float mMaturityAge = 730.0f;
    float mMinSeedingAge = 730.0f;
    float mSeedingInterval = 365.0f;
    float mSeedsPerSeeding = 2.0f;
    float mSeedingRadius = 128.0f;
    float mLifespanA = 1460.0f;
    float mLifespanB = 1560.0f;
    // The ground normal's y must exceed 1 minus this.
    float mMaxSlope = 0.5f;
    float mMinPropagationScore = 0.3f;
    float mSeedingSuccessFactor = 0.5f;
    float mClearanceRadius = 3.0f;
    float mClusterRadius = 0.0f;
    float mClusterHeightRange = 0.0f;
    // Score times 255 by [height band][moisture type].
    tPropagationTable mPropagationTable{};
    uint32 mStored = 0;
    std::vector<uint32> mFamilies;
    // What the flora tool charges for one plant.
    int64 mCost = 0;

private:
    ~cVQMStaticFloraData() = default;

    uint32 mRefCount = 0;
};
