#pragma once
#include "VQMLib/Occupants/cVQMOccupantFilter.h"

// What the subway view shows: surface transport networks, subway
// connections, stations and the trains' occupants; the tubes themselves
// are drawn by the view apart.
class cVQMSubwayOccupantFilter : public cVQMOccupantFilter
{
public:
    // A list of byte codes; code 6 marks a subway station.
    static constexpr uint32 kStationKindsProperty = 0xE90E25A1;
    static constexpr uint8 kSubwayStationKind = 6;

    bool IsOccupantIncluded(cIVQMOccupant* occupant) override;
    bool IsPropertyHolderIncluded(cIKZPropertyHolder* holder) override;

    static bool IsOccupantSubwayStation(cIVQMOccupant* occupant);

protected:
    ~cVQMSubwayOccupantFilter() override = default;
};
