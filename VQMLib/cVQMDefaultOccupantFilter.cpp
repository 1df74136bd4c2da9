/*
 * Lets an occupant through unless something marks it as underground: an interface it answers to,
 * its group, or a property. A null occupant is refused, while a null property holder passes
 * because it carries no such mark. Write and Read deal with the record head.
 */
#include "VQMLib/cVQMDefaultOccupantFilter.h"

#include "VQMLib/VQMOccupantAnswers.h"
#include "VQMLib/VQMUndergroundOccupants.h"
#include "VQMLib/cIKZPropertyHolder.h"
#include "VQMLib/cIVQMOccupant.h"
#include "VQMLib/cKZPropertyHelp.h"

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
    if (!holder)
        return true;
    if (holder->HasProperty(kPlumbingLevelProperty) || holder->HasProperty(kSubwayLevelProperty))
        return false;
    // Preset because a missing property leaves the output unchanged; without it the occupant
    // counts as above ground.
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
    // Success needs two answers, one for the head and one for the base's part.
    bool baseRead = false;
    return ReadDerivedRecordHead(stream, baseRead) && baseRead;
}
