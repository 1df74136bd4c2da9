#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <vector>

class cIVQMRenderProperties;

// A batch of render-property assignments, each list in the order its lines
// were read.
class cVQMPropertySet
{
public:
    template <class T> struct cEntry
    {
        int32 mIndex;
        T mValue;

        bool operator==(const cEntry&) const = default;
    };

    // The bool entries, then the int entries, then the float entries, each
    // in order, so a later entry for the same property wins.
    void Apply(cIVQMRenderProperties* properties) const;
    bool IsEmpty() const { return mBools.empty() && mInts.empty() && mFloats.empty(); }

    std::vector<cEntry<bool>> mBools;
    std::vector<cEntry<int32>> mInts;
    std::vector<cEntry<float>> mFloats;
};
