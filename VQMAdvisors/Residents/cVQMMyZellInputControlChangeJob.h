#pragma once
#include "VQMAdvisors/Residents/cVQMMyZellInputControlBuilding.h"

class cIVQMOccupant;

// A new workplace for a resident: a finished building other than a home on
// a developed lot in fair condition that offers jobs for the resident's
// wealth. The call-out's background shows the kind of work.
class cVQMMyZellInputControlChangeJob : public cVQMMyZellInputControlBuilding
{
public:
    static constexpr uint32 kOtherWorkBackground = 0x14416200;

    // The background of a building of the first of these occupant groups it has.
    static uint32 BackgroundFor(const cIVQMOccupant& building);

protected:
    ~cVQMMyZellInputControlChangeJob() override = default;

    bool Accepts(cIVQMBuildingOccupant& building) override;
    void Describe(cIVQMBuildingOccupant& building, cIVQMWinCalloutBox& callout) override;
    bool Take(cIVQMBuildingOccupant& building) override;
};
