#pragma once
#include "VQMDisasters/cIVQMDisasterInstance.h"

// A disaster instance that has not begun, with no manager and no place.
class cNullVQMDisasterInstance : public cIVQMDisasterInstance
{
public:
    bool Shutdown() override { return true; }
    cIVQMDisasterManager* GetManager() override { return nullptr; }
    uint32 GetID() override { return 0; }
    bool GetLocation(int32&, int32&) override { return false; }
    ePhase GetPhase() override { return kPhaseNotBegun; }
};
