#pragma once
#include "HBFrame/Jaxell/Objects/cJXCountedInterface.h"
#include "VQM000App/tests/City/CityFileFixture.h"
#include "VQMLib/Utility/cVQMDemand.h"
#include "VQMSim/Business/cVQMCommercialSimulator.h"
#include "VQMSim/Residents/cVQMResidentialSimulator.h"
#include "VQMSim/tests/Demand/NullVQMDemandSimulator.h"

// The demand simulator's residential and office demands and nothing more:
// what the residential and commercial simulators need beside it.
class cResidentialDemandOnly : public cJXCountedInterface<cNullVQMDemandSimulator>
{
public:
    cIVQMDemand* GetDemand(uint32 id, uint32 offset) override
    {
        if (offset != 0)
            return nullptr;
        if (id == cVQMCommercialSimulator::kMediumOfficeDemand ||
            id == cVQMCommercialSimulator::kHighOfficeDemand)
            return mpOfficeDemand;
        return id == cVQMResidentialSimulator::kResidentialDemandID ? mpDemand : nullptr;
    }

private:
    cJXAutoRefCount<cIVQMDemand> mpDemand{new cVQMDemand};
    cJXAutoRefCount<cIVQMDemand> mpOfficeDemand{new cVQMDemand};
};
