#pragma once
#include "HBFrame/Persist/cHBPersistResource.h"

// A resource of placement settings for props. Props themselves take none.
class cVQMPropPlacementProperties : public cHBPersistResource
{
public:
    static constexpr uint32 kType = 0xA83479D3;
    static constexpr uint32 kBlockSize = 80;

    cVQMPropPlacementProperties() = default;

    // The record's fields, in their stored order.
    uint8 mFirstFlag = 0;
    uint8 mSecondFlag = 0;
    uint8 mBytes[4] = {};
    float mVectors[4][3] = {};
    float mValues[4] = {};
    uint8 mBlock[kBlockSize] = {};

protected:
    ~cVQMPropPlacementProperties() override = default;
};
