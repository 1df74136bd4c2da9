/*
 * Checks an occupant against a fixed list of three groups and stops at the first one it belongs
 * to.
 */
#include "VQMLib/Occupants/VQMUndergroundOccupants.h"

#include "VQMLib/Occupants/cIVQMOccupant.h"

namespace VQMUnderground
{
bool IsInUndergroundGroup(const cIVQMOccupant* occupant)
{
    static constexpr uint32 kUndergroundGroups[] = {0x4217, 0x4208, 0x421D};
    for (const uint32 group : kUndergroundGroups)
        if (occupant->IsOccupantGroup(group))
            return true;
    return false;
}
} // namespace VQMUnderground
