/*
 * Joins five template layers into one class over cIVQMLotDeveloper, with the object layer
 * innermost, and adds a start-up and a shutdown that succeed and a simulator type of 0.
 */
#pragma once
#include "VQMSim/LotDevelopment/cIVQMLotDeveloper.h"
#include "VQMSim/tests/Lots/NullLotBaseTextureWork.h"
#include "VQMSim/tests/Lots/NullLotConstructionWork.h"
#include "VQMSim/tests/Lots/NullLotDailyPassWork.h"
#include "VQMSim/tests/Lots/NullLotDemolitionWork.h"
#include "VQMSim/tests/Lots/NullLotObjectWork.h"

// A lot developer that levels nothing and places nothing.
class cNullVQMLotDeveloper
    : public cNullLotConstructionWork<cNullLotDailyPassWork<
          cNullLotDemolitionWork<cNullLotBaseTextureWork<cNullLotObjectWork<cIVQMLotDeveloper>>>>>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    uint32 GetSimulatorType() const override { return 0; }
};
