#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// A prop: a small placed object without simulation of its own.
class cIVQMPropOccupant : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xE9793A65;

    // What the prop catalogue keeps of each prop type.
    struct PropProfile
    {
        // The prop class to create; the plain prop when 0.
        uint32 mClassID = 0x2977AA47;
        // x, y, z in metres.
        float mSize[3] = {0.0f, 0.0f, 0.0f};
        uint32 mFirstFurtherValue = 0;
        uint8 mWealth = 0;
        uint32 mSecondFurtherValue = 0;
    };
};
