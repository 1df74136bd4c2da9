/*
 * Keeps occupants with their hours and compares them with the clock on each update to post starts
 * and stops. A looping entry asks which window between two of its times holds the present hour, a
 * one-shot entry which times were passed since the last update. Update therefore moves lastTime on
 * only after the entry was handled. A loop's instance ID is computed again from sound and occupant
 * whenever it is needed, not stored.
 */
#include "VQMAudio/Ambience/cVQMAudioOccupantAlarms.h"

#include "HBFrame/Sound/cIHBSndSys.h"
#include "VQMAudio/VQMSoundEventPosts.h"
#include "VQMAudio/VQMSoundEvents.h"
#include "VQMAudio/cVQMAudioObjectInstanceIds.h"
#include "VQMAudio/cVQMAudioSoundManager.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"

#include <algorithm>

namespace
{
// True when now lies in [from, to), a window that wraps past midnight when
// it starts after it ends.
bool InWindow(float from, float to, float now)
{
    // From 22 to 6, the hour 23 passes the first test and 3 the second, while 12 fails both. Equal
    // bounds go to the last line and make an empty window.
    if (from > to)
        return now >= from || now < to;
    return from <= now && now < to;
}
} // namespace

cVQMAudioOccupantAlarms::cVQMAudioOccupantAlarms(cVQMAudioObjectInstanceIds& identities)
    : mIdentities(identities)
{
}

bool cVQMAudioOccupantAlarms::Add(cIVQMOccupant* occupant, uint32 soundID, const std::vector<float>& times,
                                  bool loop, float now)
{
    if (!occupant || !occupant->IsFlagSet(kFlagsInCity) || occupant->IsFlagSet(kFlagHidden))
        return false;
    tOccupantAlarm alarm;
    alarm.occupant = occupant;
    alarm.soundID = soundID;
    alarm.lastTime = now;
    alarm.times = times;
    alarm.loop = loop;
    mEntries.push_back(std::move(alarm));
    return true;
}

bool cVQMAudioOccupantAlarms::Remove(cIVQMOccupant* occupant, uint32 soundID, cIHBSndSys* sounds)
{
    const auto found = std::find_if(mEntries.begin(), mEntries.end(),
                                    [occupant](const tOccupantAlarm& alarm)
                                    { return static_cast<cIVQMOccupant*>(alarm.occupant) == occupant; });
    if (found == mEntries.end())
        return false;
    // Comes before the erase, as the instance is built from the entry's occupant. The sound ID is
    // the caller's, so it has to be the one the loop was started with.
    if (found->playing && sounds)
        nVQMSoundEventPosts::PostStop(*sounds, LoopInstance(*found, soundID));
    mEntries.erase(found);
    return true;
}

void cVQMAudioOccupantAlarms::Update(float now, cIHBSndSys* sounds)
{
    for (tOccupantAlarm& alarm : mEntries)
    {
        if (sounds && alarm.loop)
            UpdateLoop(alarm, now, *sounds);
        else if (sounds)
            UpdateOneShots(alarm, now, *sounds);
        alarm.lastTime = now;
    }
}

void cVQMAudioOccupantAlarms::UpdateLoop(tOccupantAlarm& alarm, float now, cIHBSndSys& sounds)
{
    const size_t count = alarm.times.size();
    for (size_t i = 0; i < count; ++i)
    {
        // The last window runs on to the first time: 6 and 22 give 6 to 22 and 22 to 6. A single
        // time makes an empty window, so its loop does not start.
        const float to = alarm.times[i + 1 < count ? i + 1 : 0];
        uint32 soundID = 0;
        if (!InWindow(alarm.times[i], to, now) ||
            !cKZPropertyHelp::GetPropertyValue(alarm.occupant->AsPropertyHolder(), kPropertyLoopSound,
                                               soundID))
            continue;
        // With times 6 and 22, the hour 7 falls in window 0 and wants the loop on, 23 falls in
        // window 1 and wants it off. Comparing with playing keeps a window from posting again on
        // every update.
        const bool starts = i % 2 == 0;
        if (starts == alarm.playing)
            continue;
        const uint32 instanceID = LoopInstance(alarm, soundID);
        if (starts)
            nVQMSoundEventPosts::PostStart(sounds, soundID, instanceID,
                                           nVQMSoundEvent::kFlagPauseWithSimulation,
                                           nVQMSoundEventPosts::OccupantPosition(alarm.occupant));
        else
            nVQMSoundEventPosts::PostStop(sounds, instanceID);
        alarm.playing = starts;
    }
}

void cVQMAudioOccupantAlarms::UpdateOneShots(const tOccupantAlarm& alarm, float now, cIHBSndSys& sounds)
{
    for (float time : alarm.times)
        if (alarm.lastTime < time && time <= now)
            nVQMSoundEventPosts::PostStart(sounds, alarm.soundID,
                                           cVQMAudioSoundManager::GenerateNewInstanceId(),
                                           nVQMSoundEvent::kFlagPauseWithSimulation,
                                           nVQMSoundEventPosts::OccupantPosition(alarm.occupant));
}

void cVQMAudioOccupantAlarms::Clear(cIHBSndSys* sounds)
{
    for (const tOccupantAlarm& alarm : mEntries)
        if (alarm.playing && sounds)
            nVQMSoundEventPosts::PostStop(*sounds, LoopInstance(alarm, alarm.soundID));
    mEntries.clear();
}

uint32 cVQMAudioOccupantAlarms::LoopInstance(const tOccupantAlarm& alarm, uint32 soundID)
{
    return soundID + mIdentities.Get(alarm.occupant);
}
