/*
 * Accepts buildings, power poles, props and network pieces, unless a property of theirs lets the
 * terrain beneath them change; other types are refused.
 */
#include "VQM000App/cVQMOccupantImmovabilityFilter.h"

#include "VQMLib/cIKZPropertyHolder.h"
#include "VQMLib/cIVQMOccupant.h"
#include "VQMLib/cKZPropertyHelp.h"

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
        // Only a value that is read successfully and is true excludes the occupant; one without a
        // holder counts as immovable.
        const cIKZPropertyHolder* holder = occupant->AsPropertyHolder();
        bool movable = false;
        return !(holder &&
                 cKZPropertyHelp::GetPropertyValue(holder, kPropertyTerrainMayChangeBeneath, movable) &&
                 movable);
    }
    default:
        return false;
    }
}
