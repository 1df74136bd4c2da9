/*
 * Works out an occupant's view level by letting later tests overwrite earlier ones, so the order
 * of the tests is their priority. Water pipe interfaces give way to subway interfaces, underground
 * groups and the subway property. The bool properties are read only when all of these leave the
 * surface level.
 */
#include "VQMLib/Occupants/VQMOccupantViewLevel.h"

#include "VQMLib/Occupants/VQMOccupantAnswers.h"
#include "VQMLib/Occupants/VQMUndergroundOccupants.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"

namespace
{
bool ReadHolderFlag(const cIKZPropertyHolder* holder, uint32 id)
{
    // Starts false, so a missing holder, a failed read and a stored false give the same answer.
    bool value = false;
    return holder && cKZPropertyHelp::GetPropertyValue(holder, id, value) && value;
}

bool HolderHasProperty(const cIKZPropertyHolder* holder, uint32 id)
{
    return holder && holder->HasProperty(id);
}

// Game data may mark a surface object as underground without any network
// interface or group saying so.
int LevelFromUndergroundProperties(const cIKZPropertyHolder* holder)
{
    using namespace VQMUnderground;
    if (!ReadHolderFlag(holder, kUndergroundProperty))
        return kVQMViewLevelSurface;
    // Tested before plumbing: an object with both bools set gets level 2, not 3.
    if (ReadHolderFlag(holder, kUndergroundSubwayProperty))
        return kVQMViewLevelSubway;
    if (ReadHolderFlag(holder, kUndergroundPlumbingProperty))
        return kVQMViewLevelPlumbing;
    return kVQMViewLevelSurface;
}
} // namespace

int VQMGetOccupantViewLevel(cIVQMOccupant* occupant)
{
    using namespace VQMUnderground;
    const cIKZPropertyHolder* holder = occupant->AsPropertyHolder();
    // Only a starting value: a holder with both level properties gets 3 here and ends at 2 below.
    int level =
        HolderHasProperty(holder, kPlumbingLevelProperty) ? kVQMViewLevelPlumbing : kVQMViewLevelSurface;
    if (VQMOccupantAnswers(occupant, kIIDWaterPipePiece) || VQMOccupantAnswers(occupant, kIIDPipeConnection))
        level = kVQMViewLevelPlumbing;
    if (VQMOccupantAnswers(occupant, kIIDSubwayConnection) || VQMOccupantAnswers(occupant, kIIDSubwayPiece))
        level = kVQMViewLevelSubway;
    if (IsInUndergroundGroup(occupant))
        level = kVQMViewLevelSubway;
    if (HolderHasProperty(holder, kSubwayLevelProperty))
        level = kVQMViewLevelSubway;
    if (level == kVQMViewLevelSurface)
        level = LevelFromUndergroundProperties(holder);
    return level;
}
