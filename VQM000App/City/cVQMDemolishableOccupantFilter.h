#pragma once
#include "VQMLib/Occupants/cVQMOccupantFilter.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"

// What the player can point at with the bulldozer: buildings, power poles,
// flora and network pieces that the player may remove, and signposts. In
// the underground view only pipes, power lines and subways can be picked.
class cVQMDemolishableOccupantFilter : public cVQMOccupantFilter
{
public:
    static constexpr uint32 kSignpostPropType = 0xAB72FBB3;
    // Road, rail, highway, street, avenue, light rail, monorail, one-way
    // road, dirt road and ground highway.
    static constexpr uint32 kSurfaceNetworkMask = kNetworkMaskSurfaceTransport;
    static constexpr uint32 kUndergroundViewLevel = 3;
    static constexpr int kPlayerRemoval = 2;

    bool IsOccupantIncluded(cIVQMOccupant* occupant) override;
    bool IsOccupantTypeIncluded(uint32 type) override;

private:
    static bool IsSignpost(cIVQMOccupant* occupant);
    static bool IsPickableNetworkPiece(cIVQMOccupant* occupant);
};
