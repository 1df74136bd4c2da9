#pragma once
#include "HBFrame/Jaxell/JXTypes.h"
#include "HBFrame/Jaxell/cJXAutoRefCount.h"
#include "VQMRes/cIKZResExemplar.h"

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

private:
    ~cVQMStaticFloraData() = default;

    uint32 mRefCount = 0;
};
