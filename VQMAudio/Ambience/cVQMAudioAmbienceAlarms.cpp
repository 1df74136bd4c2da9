/*
 * Plays sounds for occupants at given hours by comparing each entry's times with the clock passed
 * to Update. Loops are switched by the window the clock is in, and one-shots by the times crossed
 * since the entry's last update. Sounds are driven by posting events that name an instance ID, so
 * a loop has to be stopped under the ID it was started with.
 */
#include "VQMAudio/Ambience/cVQMAudioAmbienceAlarms.h"

#include "HBFrame/Sound/cIHBSndSys.h"
#include "VQMAudio/Ambience/VQMAudioAmbiencePositions.h"
#include "VQMAudio/Manager/VQMSoundEvents.h"
#include "VQMAudio/Manager/cVQMAudioObjectInstanceIds.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"

#include <algorithm>
#include <utility>

namespace
{
constexpr uint32 kAlarmFiledAndVisible = cIVQMOccupant::kFlagFiled | cIVQMOccupant::kFlagVisible;

// Whether now lies in [from, to), which wraps past midnight when from is
// later than to.
bool InWindow(float from, float to, float now)
{
    // From 22 to 6, the hours 23 and 3 are inside and 6 is not. Equal ends give an empty window,
    // so a loop with a single time never starts.
    if (from > to)
        return now >= from || now < to;
    return from <= now && now < to;
}
} // namespace

cVQMAudioAmbienceAlarms::cVQMAudioAmbienceAlarms(cVQMAudioObjectInstanceIds& identities,
                                                 tNewInstanceID newInstanceID)
    : mIdentities(identities), mNewInstanceID(std::move(newInstanceID))
{
}

bool cVQMAudioAmbienceAlarms::Add(cIVQMOccupant* occupant, uint32 soundID, const std::vector<float>& times,
                                  bool loop, float now)
{
    if (!occupant || (occupant->GetFlags() & kAlarmFiledAndVisible) != kAlarmFiledAndVisible ||
        occupant->IsFlagSet(cIVQMOccupant::kFlagAuxiliary))
        return false;
    tOccupantAlarm alarm;
    alarm.occupant = occupant;
    alarm.soundID = soundID;
    // Times up to the present hour count as passed, so a one-shot does not fire for them on the
    // next update.
    alarm.lastTime = now;
    alarm.times = times;
    alarm.loop = loop;
    // Entries are not checked for duplicates: an occupant added twice has two, and Remove takes
    // one per call.
    mAlarms.push_back(std::move(alarm));
    return true;
}

uint32 cVQMAudioAmbienceAlarms::LoopInstance(const tOccupantAlarm& alarm)
{
    // The ID is computed anew for each start and stop instead of being stored, so both must go
    // through this sum.
    return alarm.soundID + mIdentities.Get(alarm.occupant);
}

bool cVQMAudioAmbienceAlarms::Remove(cIVQMOccupant* occupant, cIHBSndSys* sounds)
{
    const auto found =
        std::find_if(mAlarms.begin(), mAlarms.end(),
                     [occupant](const tOccupantAlarm& alarm) { return alarm.occupant == occupant; });
    if (!occupant || found == mAlarms.end())
        return false;
    // Posted before the erase, because the instance ID is computed from the entry.
    if (found->playing && sounds)
        sounds->PostEvent(nVQMSoundEvent::kStopSound, LoopInstance(*found), 0, 0, 0);
    mAlarms.erase(found);
    return true;
}

void cVQMAudioAmbienceAlarms::Clear(cIHBSndSys* sounds)
{
    for (const tOccupantAlarm& alarm : mAlarms)
        if (alarm.playing && sounds)
            sounds->PostEvent(nVQMSoundEvent::kStopSound, LoopInstance(alarm), 0, 0, 0);
    mAlarms.clear();
}

void cVQMAudioAmbienceAlarms::Update(float now, cIHBSndSys* sounds)
{
    for (tOccupantAlarm& alarm : mAlarms)
    {
        if (alarm.loop)
            UpdateLoop(alarm, now, sounds);
        else
            UpdateOneShots(alarm, now, sounds);
        // Moves on even without a sound system, so one-shots that came due meanwhile are dropped,
        // not played late.
        alarm.lastTime = now;
    }
}

void cVQMAudioAmbienceAlarms::UpdateLoop(tOccupantAlarm& alarm, float now, cIHBSndSys* sounds)
{
    const size_t count = alarm.times.size();
    for (size_t i = 0; i < count; ++i)
    {
        // The last time pairs with the first. Times 6, 9, 17 and 20 give a loop that plays from 6
        // to 9 and from 17 to 20, and is silent from 9 to 17 and from 20 to 6.
        const float next = alarm.times[i + 1 < count ? i + 1 : 0];
        if (!InWindow(alarm.times[i], next, now) || !sounds)
            continue;
        const bool on = i % 2 == 0;
        // The playing flag limits events to changes of state, so a window spanning many updates
        // starts the loop once.
        if (on && !alarm.playing)
        {
            Start(alarm, LoopInstance(alarm), *sounds);
            alarm.playing = true;
        }
        else if (!on && alarm.playing)
        {
            sounds->PostEvent(nVQMSoundEvent::kStopSound, LoopInstance(alarm), 0, 0, 0);
            alarm.playing = false;
        }
    }
}

void cVQMAudioAmbienceAlarms::UpdateOneShots(tOccupantAlarm& alarm, float now, cIHBSndSys* sounds)
{
    for (float time : alarm.times)
        if (alarm.lastTime < time && time <= now && sounds)
            Start(alarm, mNewInstanceID ? mNewInstanceID() : 0, *sounds);
}

void cVQMAudioAmbienceAlarms::Start(tOccupantAlarm& alarm, uint32 instanceID, cIHBSndSys& sounds)
{
    using VQMAudioAmbiencePositions::EventWord;
    sounds.PostEvent(nVQMSoundEvent::kStartSound, alarm.soundID, instanceID,
                     nVQMSoundEvent::kFlagPauseWithSimulation, 0);
    // The position is sent once, at the start; later updates do not follow an occupant that moves.
    float position[3];
    alarm.occupant->GetPosition(position);
    // The cast keeps the bits of a negative word: -1.5 becomes -1 and is passed as 0xFFFFFFFF.
    sounds.PostEvent(nVQMSoundEvent::kSetSoundPosition, instanceID, uint32(EventWord(position[0])),
                     uint32(EventWord(position[1])), uint32(EventWord(position[2])));
}
