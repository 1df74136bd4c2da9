#pragma once
#include "VQMLib/Occupants/cVQMOccupantFilter.h"

// Picks the network pieces the player-drive control may switch: every
// network but pipes and power lines.
class cTrafficNetworkFilter_PlayerDrive : public cVQMOccupantFilter
{
public:
    // Network flag bits of roads, rail, highways, streets, subways,
    // elevated and monorail lines, avenues and one-way roads.
    static constexpr uint32 kNetworkMask = 0x1FCF;

    bool IsOccupantIncluded(cIVQMOccupant* occupant) override;

protected:
    ~cTrafficNetworkFilter_PlayerDrive() override = default;
};
