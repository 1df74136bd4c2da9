/*
 * Decides what counts as standing on the surface, first by asking the occupant itself and then by
 * looking at its properties. The occupant test ends in the property test, so both ways in share
 * the same property rules.
 */
#include "VQMLib/Occupants/cVQMDefaultOccupantFilter.h"

#include "VQMLib/Occupants/VQMOccupantAnswers.h"
#include "VQMLib/Occupants/VQMUndergroundOccupants.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"

bool cVQMDefaultOccupantFilter::IsOccupantIncluded(cIVQMOccupant* occupant)
{
    using namespace VQMUnderground;
    if (!occupant)
        return false;
    const bool underground = VQMOccupantAnswers(occupant, kIIDUndergroundPiece) ||
                             VQMOccupantAnswers(occupant, kIIDUndergroundConnection);
    if (IsInUndergroundGroup(occupant) || underground)
        return false;
    return IsPropertyHolderIncluded(occupant->AsPropertyHolder());
}

bool cVQMDefaultOccupantFilter::IsPropertyHolderIncluded(cIKZPropertyHolder* holder)
{
    using namespace VQMUnderground;
    // Without properties nothing marks the thing as below ground, so it is included, whereas a
    // null occupant is refused.
    if (!holder)
        return true;
    // Having either level property excludes, whatever its value; the flag below excludes only when
    // it is true.
    if (holder->HasProperty(kPlumbingLevelProperty) || holder->HasProperty(kSubwayLevelProperty))
        return false;
    bool underground = false;
    cKZPropertyHelp::GetPropertyValue(holder, kUndergroundProperty, underground);
    return !underground;
}

bool cVQMDefaultOccupantFilter::Write(cIHBOStream& stream) const
{
    return WriteDerivedRecordHead(stream);
}

bool cVQMDefaultOccupantFilter::Read(cIHBIStream& stream)
{
    bool baseRead = false;
    return ReadDerivedRecordHead(stream, baseRead) && baseRead;
}
