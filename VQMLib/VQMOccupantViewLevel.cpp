/*
 * Decides whether an occupant shows on the surface, plumbing or subway level. The tests run from
 * weakest to strongest and later ones overwrite earlier ones, so their order is the precedence.
 */
#include "VQMLib/VQMOccupantViewLevel.h"

#include "VQMLib/VQMUndergroundOccupants.h"
#include "VQMLib/cIKZPropertyHolder.h"
#include "VQMLib/cIVQMOccupant.h"
#include "VQMLib/cKZPropertyHelp.h"

namespace
{
// Needs the value to be true, whereas HasProperty accepts a property that is present with any
// value.
bool ReadFlag(const cIKZPropertyHolder* holder, uint32 id)
{
    bool value = false;
    return holder && cKZPropertyHelp::GetPropertyValue(holder, id, value) && value;
}

bool HasProperty(const cIKZPropertyHolder* holder, uint32 id)
{
    return holder && holder->HasProperty(id);
}

// Game data may mark a surface object as underground without any network
// interface or group saying so.
int LevelFromUndergroundProperties(const cIKZPropertyHolder* holder)
{
    using namespace VQMUnderground;
    // The general flag is required first; the subway flag then wins over plumbing, and with
    // neither the object stays on the surface.
    if (!ReadFlag(holder, kUndergroundProperty))
        return kVQMViewLevelSurface;
    if (ReadFlag(holder, kUndergroundSubwayProperty))
        return kVQMViewLevelSubway;
    if (ReadFlag(holder, kUndergroundPlumbingProperty))
        return kVQMViewLevelPlumbing;
    return kVQMViewLevelSurface;
}
} // namespace

// The occupant must not be null. One that answers as both a water pipe and a subway piece ends up
// on the subway level.
int VQMGetOccupantViewLevel(cIVQMOccupant* occupant)
{
    using namespace VQMUnderground;
    const cIKZPropertyHolder* holder = occupant->AsPropertyHolder();
    int level = HasProperty(holder, kPlumbingLevelProperty) ? kVQMViewLevelPlumbing : kVQMViewLevelSurface;
    if (Answers(occupant, kIIDWaterPipePiece) || Answers(occupant, kIIDPipeConnection))
        level = kVQMViewLevelPlumbing;
    if (Answers(occupant, kIIDSubwayConnection) || Answers(occupant, kIIDSubwayPiece))
        level = kVQMViewLevelSubway;
    if (IsInUndergroundGroup(occupant))
        level = kVQMViewLevelSubway;
    if (HasProperty(holder, kSubwayLevelProperty))
        level = kVQMViewLevelSubway;
    // The flags are consulted only when nothing above moved the occupant off the surface.
    if (level == kVQMViewLevelSurface)
        level = LevelFromUndergroundProperties(holder);
    return level;
}
