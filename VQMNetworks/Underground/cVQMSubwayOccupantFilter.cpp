/*
 * Decides which occupants the subway view shows. An occupant passes on the first test it meets:
 * what it is, what it connects to, or what its properties say. The property tests also stand alone
 * for callers that have only a property holder.
 */
#include "VQMNetworks/Underground/cVQMSubwayOccupantFilter.h"

#include "VQMLib/Occupants/VQMUndergroundOccupants.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMNetworks/Underground/VQMUndergroundViews.h"

namespace
{
// Trains in these occupant groups run in the subway.
constexpr uint32 kSubwayVehicleGroups[] = {0x4217, 0x4208};

bool IsSubwayVehicle(cIVQMOccupant* occupant)
{
    // The group alone is not enough: an occupant of another type is refused even if it belongs to
    // one of the groups.
    if (occupant->GetType() != cIVQMOccupant::kTypeVehicle)
        return false;
    for (const uint32 group : kSubwayVehicleGroups)
        if (occupant->IsOccupantGroup(group))
            return true;
    return false;
}
} // namespace

bool cVQMSubwayOccupantFilter::IsOccupantIncluded(cIVQMOccupant* occupant)
{
    if (!occupant)
        return false;
    if (nVQMUndergroundViews::AsSurfaceNetworkPiece(occupant) ||
        nVQMUndergroundViews::AnswersInterface(occupant, VQMUnderground::kIIDSubwayConnection) ||
        IsOccupantSubwayStation(occupant) || IsSubwayVehicle(occupant))
        return true;
    // The holder may be null here, since both property tests then answer false.
    return IsPropertyHolderIncluded(occupant->AsPropertyHolder());
}

bool cVQMSubwayOccupantFilter::IsPropertyHolderIncluded(cIKZPropertyHolder* holder)
{
    return nVQMUndergroundViews::PropertyListHolds(holder, kStationKindsProperty, kSubwayStationKind) ||
           nVQMUndergroundViews::PropertyIsTrue(holder, VQMUnderground::kUndergroundSubwayProperty);
}

// Narrower than IsPropertyHolderIncluded: the underground subway property alone does not make an
// occupant a station.
bool cVQMSubwayOccupantFilter::IsOccupantSubwayStation(cIVQMOccupant* occupant)
{
    return occupant && nVQMUndergroundViews::PropertyListHolds(occupant->AsPropertyHolder(),
                                                               kStationKindsProperty, kSubwayStationKind);
}
