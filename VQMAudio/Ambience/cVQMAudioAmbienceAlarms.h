#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "VQMAudio/Ambience/tOccupantAlarm.h"

#include <functional>
#include <vector>

class cIHBSndSys;
class cIVQMOccupant;
class cVQMAudioObjectInstanceIds;

// The occupants' sounds at set hours of the game's day, in the order they
// were added. A one-shot fires when the clock passes its time; a loop plays
// from an even-numbered time to the next, across midnight when the next is
// earlier.
class cVQMAudioAmbienceAlarms
{
public:
    using tNewInstanceID = std::function<uint32()>;

    // An occupant's identity, for the instance IDs of its loops, comes from
    // identities; one-shots take their instance IDs from newInstanceID.
    cVQMAudioAmbienceAlarms(cVQMAudioObjectInstanceIds& identities, tNewInstanceID newInstanceID);

    // False for no occupant or one that is not filed and visible, or that
    // is a helper object. now is the clock in hours.
    bool Add(cIVQMOccupant* occupant, uint32 soundID, const std::vector<float>& times, bool loop, float now);
    // The occupant's first entry; its loop stops. False when it has none.
    bool Remove(cIVQMOccupant* occupant, cIHBSndSys* sounds);
    // Stops the playing loops and drops every entry with its occupant.
    void Clear(cIHBSndSys* sounds);
    // Plays what the clock, in hours, has reached since the last update.
    void Update(float now, cIHBSndSys* sounds);
    size_t Count() const { return mAlarms.size(); }

private:
    void UpdateLoop(tOccupantAlarm& alarm, float now, cIHBSndSys* sounds);
    void UpdateOneShots(tOccupantAlarm& alarm, float now, cIHBSndSys* sounds);
    void Start(tOccupantAlarm& alarm, uint32 instanceID, cIHBSndSys& sounds);
    uint32 LoopInstance(const tOccupantAlarm& alarm);

    cVQMAudioObjectInstanceIds& mIdentities;
    tNewInstanceID mNewInstanceID;
    std::vector<tOccupantAlarm> mAlarms;
};
