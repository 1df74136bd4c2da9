#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

class cIHBString;
class cIVQMRegion;

// The player's regions.
class cIVQMNation : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x89D2C366;

    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    // The folder holding every region's folder, ending with a separator.
    virtual const cIHBString& GetRegionDirectory() = 0;
    // The region open now, or null; no reference added.
    virtual cIVQMRegion* GetActiveRegion() = 0;

protected:
    ~cIVQMNation() override = default;
};
