#pragma once
#include "VQMAdvisors/Residents/cVQMMyZellInputControlBuilding.h"

// The new resident's first home: any finished, free home of a developed
// lot that the resident would live in.
class cVQMMyZellInputControlMoveIn : public cVQMMyZellInputControlBuilding
{
protected:
    ~cVQMMyZellInputControlMoveIn() override = default;

    bool Accepts(cIVQMBuildingOccupant& building) override;
    void Describe(cIVQMBuildingOccupant& building, cIVQMWinCalloutBox& callout) override;
    bool Take(cIVQMBuildingOccupant& building) override;
};
