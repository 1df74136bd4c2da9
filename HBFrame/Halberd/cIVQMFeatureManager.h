#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// Whether numbered features are switched on and which optional content sets
// (1 to 32) are present among the game's data.
class cIVQMFeatureManager : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x0B562673;

    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    virtual bool IsFeatureEnabled(uint32 featureID) const = 0;
    // Set numbers count modulo 32: set 0 is set 32.
    virtual bool IsExpansionPackInstalled(int32 setNumber) const = 0;
    // The highest content set present, or 0.
    virtual uint32 GetCurrentExpansionPack() const = 0;

    ~cIVQMFeatureManager() override = default;
};
