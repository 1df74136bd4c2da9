#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"

#include <vector>

class cIHBSndSys;
class cVQMAudioObjectInstanceIds;

// The occupants that sound at set hours of the city's day: a one-shot
// sound at each of an occupant's times, or a loop that plays from each
// even-numbered time to the next. Entries keep the order they were added in.
class cVQMAudioOccupantAlarms
{
public:
    // An occupant takes part only while it is in the city and shown.
    static constexpr uint32 kFlagsInCity = 0x05;
    static constexpr uint32 kFlagHidden = 0x10;
    // The loop's sound ID, read again at every switch.
    static constexpr uint32 kPropertyLoopSound = 0x2A53BE13;

    // A looping entry's sound is the sound ID plus the occupant's identity.
    explicit cVQMAudioOccupantAlarms(cVQMAudioObjectInstanceIds& identities);

    // False for no occupant, or one not in the city or hidden. now is the
    // clock's time in hours, the entry's first "previous" time.
    bool Add(cIVQMOccupant* occupant, uint32 soundID, const std::vector<float>& times, bool loop, float now);
    // Takes the occupant's first entry, stopping its loop when it plays.
    // False when the occupant has none.
    bool Remove(cIVQMOccupant* occupant, uint32 soundID, cIHBSndSys* sounds);
    // Starts and stops what the clock's move to now passes; without a sound
    // system only the entries' times move on.
    void Update(float now, cIHBSndSys* sounds);
    // Stops every playing loop and forgets every entry.
    void Clear(cIHBSndSys* sounds);

    size_t GetCount() const { return mEntries.size(); }

private:
    struct tOccupantAlarm
    {
        cJXAutoRefCount<cIVQMOccupant> occupant;
        uint32 soundID = 0;
        float lastTime = 0.0f;
        std::vector<float> times;
        bool playing = false;
        bool loop = false;
    };

    void UpdateLoop(tOccupantAlarm& alarm, float now, cIHBSndSys& sounds);
    void UpdateOneShots(const tOccupantAlarm& alarm, float now, cIHBSndSys& sounds);
    uint32 LoopInstance(const tOccupantAlarm& alarm, uint32 soundID);

    cVQMAudioObjectInstanceIds& mIdentities;
    std::vector<tOccupantAlarm> mEntries;
};
