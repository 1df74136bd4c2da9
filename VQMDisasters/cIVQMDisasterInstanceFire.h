#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// The fire disaster's one running instance: every fire burning in the city.
class cIVQMDisasterInstanceFire : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x49B43F58;

    // Fires burning in the city now.
    virtual uint32 GetFireCount() = 0;
    // What set the fire: 1 to 5, the causes the fire manager records.
    // Waits for: the fire disaster (`cVQMDisasterInstanceFire`)
    virtual uint32 GetCause() { return 0; }
};
