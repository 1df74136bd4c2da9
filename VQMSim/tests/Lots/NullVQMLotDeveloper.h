#pragma once
#include "VQMSim/Lots/cIVQMLotDeveloper.h"
#include "VQMSim/tests/Lots/NullLotBaseTextureWork.h"
#include "VQMSim/tests/Lots/NullLotConstructionWork.h"
#include "VQMSim/tests/Lots/NullLotDeveloperWork.h"

// A lot developer that levels nothing and places nothing.
class cNullVQMLotDeveloper
    : public cNullLotConstructionWork<cNullLotBaseTextureWork<cNullLotDeveloperWork<cIVQMLotDeveloper>>>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    uint32 GetSimulatorType() const override { return 0; }
};
