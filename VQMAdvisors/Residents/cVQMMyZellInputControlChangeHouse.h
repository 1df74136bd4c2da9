#pragma once
#include "VQMAdvisors/Residents/cVQMMyZellInputControlBuilding.h"

// A new home for a resident: as the first home, and the resident's picture
// shows its wealth.
class cVQMMyZellInputControlChangeHouse : public cVQMMyZellInputControlBuilding
{
public:
    // The marks of the second and the third wealth level in the picture.
    static constexpr uint32 kMiddleWealthMark = 0xCBF33D81;
    static constexpr uint32 kHighWealthMark = 0xCBF33D8C;

protected:
    ~cVQMMyZellInputControlChangeHouse() override = default;

    bool Accepts(cIVQMBuildingOccupant& building) override;
    void Describe(cIVQMBuildingOccupant& building, cIVQMWinCalloutBox& callout) override;
    bool Take(cIVQMBuildingOccupant& building) override;
    void PreparePicture(cIHBWin& picture) override;
};
