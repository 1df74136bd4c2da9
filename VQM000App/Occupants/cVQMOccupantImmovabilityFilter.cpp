/*
 * Accepts four occupant types through one shared test and refuses the rest, after which a boolean
 * property can still overturn the acceptance.
 */
#include "VQM000App/Occupants/cVQMOccupantImmovabilityFilter.h"

#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"

namespace
{
constexpr uint32 kPropertyTerrainMayChangeBeneath = 0x29F013E6;
} // namespace

bool cVQMOccupantImmovabilityFilter::IsOccupantIncluded(cIVQMOccupant* occupant)
{
    switch (occupant->GetType())
    {
    case cIVQMOccupant::kTypeBuilding:
    case cIVQMOccupant::kTypePowerPole:
    case cIVQMOccupant::kTypeProp:
    case cIVQMOccupant::kTypeNetwork:
    {
        const cIKZPropertyHolder* holder = occupant->AsPropertyHolder();
        bool movable = false;
        // Only a property that is present and true excludes the occupant; without a holder or a
        // readable value it counts as immovable.
        return !(holder &&
                 cKZPropertyHelp::GetPropertyValue(holder, kPropertyTerrainMayChangeBeneath, movable) &&
                 movable);
    }
    default:
        return false;
    }
}
