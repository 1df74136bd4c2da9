#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/tests/Utility/NullVQMDisasterLayer.h"

// A disaster layer without managers whose ongoing disaster the test switches.
class cSwitchedDisasters : public cUncounted<cNullVQMDisasterLayer>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    cIVQMDisasterManager* GetDisasterManager(uint32) override { return nullptr; }
    bool IsADisasterOngoing() override { return mbOngoing; }

    bool mbOngoing = false;
};
