#pragma once
#include "VQMSim/cIVQMLotManager.h"

// A lot manager without lots, for stand-ins that answer its interface.
class cNullVQMLotManager : public cIVQMLotManager
{
public:
    cIVQMLot* GetLot(int, int, bool) override { return nullptr; }
};
