#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// One developer type's growth: where buildings of the type may grow.
class cIVQMGrowthDeveloper : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xE7CDD662;

    // The highest growth stage that grows without power.
    virtual uint32 GetPowerSupplyCap() = 0;
};
