#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMDisasters/cIVQMDisasterLayer.h"

// A disaster layer without managers whose ongoing disaster the test switches.
class cSwitchedDisasters : public cUncounted<cIVQMDisasterLayer>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    cIVQMDisasterManager* GetDisasterManager(uint32) override { return nullptr; }
    bool IsADisasterOngoing() override { return mbOngoing; }

    bool mbOngoing = false;
};
