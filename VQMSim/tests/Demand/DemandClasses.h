#pragma once
#include "HBFrame/Halberd/cHBFramework.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "VQMLib/Utility/cVQMDemand.h"
#include "VQMSim/Demand/cVQMDemandSimulator.h"
#include "VQMSim/tests/Simulator/ScopedClassDirector.h"

// The demand classes, as the game's director makes them by class ID.
class cDemandClassesDirector : public cJXCOMDllDirector
{
public:
    cDemandClassesDirector()
    {
        AddCls(cVQMDemand::kCLSID,
               []() -> cIHBUnknown* { return static_cast<cIVQMDemand*>(new cVQMDemand); });
        AddCls(cVQMDemandSimulator::kCLSID,
               []() -> cIHBUnknown* { return static_cast<cIVQMDemandSimulator*>(new cVQMDemandSimulator); });
    }
    uint32 GetDirectorID() const override { return 0x7E5D3A01; }
    void EnumClassObjects(void (*)(uint32, uint32, void*), void*) override {}
};

// A framework whose class registry makes the demand classes while this lives.
using cScopedDemandClasses = cScopedClassDirector<cDemandClassesDirector>;
