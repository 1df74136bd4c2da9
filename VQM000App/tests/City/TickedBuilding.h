#pragma once
#include "VQM000App/Occupants/cVQMBuildingOccupant.h"
#include "VQM000App/tests/City/CityFileFixture.h"

// A building saved under a class of its own, so that a reopened city makes
// it again.
class cTickedBuilding : public cVQMBuildingOccupant
{
public:
    static constexpr uint32 kCLSID = 0x7E5A0073;

    uint32 GetHBCLSID() const override { return kCLSID; }
};
