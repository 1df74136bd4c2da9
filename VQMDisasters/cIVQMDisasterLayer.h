#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

class cIVQMDisasterManager;

// The city's disasters.
class cIVQMDisasterLayer : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x29B02A2C;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // The manager of one disaster type; null when there is none. No
    // reference added.
    virtual cIVQMDisasterManager* GetDisasterManager(uint32 disasterID) = 0;
    // True while any disaster runs.
    virtual bool IsADisasterOngoing() = 0;
};
