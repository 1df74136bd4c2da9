/*
 * Decides by type alone which occupants an iteration passes on, by looking the type up in a fixed
 * table.
 */
#include "VQMAudio/Ambience/cVQMAudioAmbienceManagerOccupantFilter.h"

#include "VQMLib/Occupants/cIVQMOccupant.h"

#include <algorithm>

namespace
{
constexpr uint32 kIncludedTypes[] = {
    0x278128A0,                         // building
    0x74758926,                         // flora
    0xA823821E,                         // prop
    0xC772BF98,                         // network piece
    0x480E6151, 0x897F7EC2, 0xC7CC75F1, // automata
};
} // namespace

bool cVQMAudioAmbienceManagerOccupantFilter::IsOccupantIncluded(cIVQMOccupant* occupant)
{
    // A null occupant is refused here, before its type is asked for.
    return occupant && IsOccupantTypeIncluded(occupant->GetType());
}

bool cVQMAudioAmbienceManagerOccupantFilter::IsOccupantTypeIncluded(uint32 type)
{
    return std::find(std::begin(kIncludedTypes), std::end(kIncludedTypes), type) != std::end(kIncludedTypes);
}
