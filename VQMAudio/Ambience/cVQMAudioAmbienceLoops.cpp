/*
 * Keeps a list of looping sounds in step with one volume and one position by posting start, stop,
 * volume and position events to the sound system. Each Update walks the list through UpdateLoop,
 * which starts or stops the instance, runs the target through the shared ease and posts only what
 * changed since the loop's last event. The ease is advanced after the walk, so the elapsed time
 * counts at the next Update.
 */
#include "VQMAudio/Ambience/cVQMAudioAmbienceLoops.h"

#include "HBFrame/Sound/cIHBSndSys.h"
#include "VQMAudio/Ambience/VQMAudioAmbiencePositions.h"
#include "VQMAudio/Ambience/cIVQMAudioAmbienceContext.h"
#include "VQMAudio/Manager/VQMSoundEvents.h"

#include <algorithm>
#include <cmath>

namespace
{
// A smaller move is not worth an event.
constexpr float kLoopPositionThreshold = 0.0001f;

bool LoopMoved(const cQ3DVector3& from, const cQ3DVector3& to)
{
    // Written as a negated less-than so that a NaN coordinate counts as a move. A step of 0.00005
    // on every axis does not.
    for (int axis = 0; axis < 3; ++axis)
        if (!(std::fabs(to[axis] - from[axis]) < kLoopPositionThreshold))
            return true;
    return false;
}

uint32 LoopWord(float value)
{
    return uint32(VQMAudioAmbiencePositions::EventWord(value));
}
} // namespace

void cVQMAudioAmbienceLoops::Post(uint32 eventId, uint32 data1, uint32 data2, uint32 data3, uint32 data4)
{
    if (cIHBSndSys* sounds = mContext.SoundSystem())
        sounds->PostEvent(eventId, data1, data2, data3, data4);
}

bool cVQMAudioAmbienceLoops::Add(uint32 soundID)
{
    if (soundID == 0 || std::any_of(mLoops.begin(), mLoops.end(),
                                    [soundID](const tAmbienceLoop& l) { return l.soundID == soundID; }))
        return false;
    tAmbienceLoop loop;
    loop.soundID = soundID;
    mLoops.push_back(loop);
    return true;
}

bool cVQMAudioAmbienceLoops::Remove(uint32 soundID)
{
    const auto found = std::find_if(mLoops.begin(), mLoops.end(),
                                    [soundID](const tAmbienceLoop& l) { return l.soundID == soundID; });
    if (found == mLoops.end())
        return false;
    mLoops.erase(found);
    return true;
}

void cVQMAudioAmbienceLoops::RemoveAll()
{
    for (const tAmbienceLoop& loop : mLoops)
        if (loop.instanceID)
            Post(nVQMSoundEvent::kStopSound, loop.instanceID);
    mLoops.clear();
}

void cVQMAudioAmbienceLoops::Update(uint32 volume, cQ3DVector3& average, uint32 elapsedMs)
{
    for (tAmbienceLoop& loop : mLoops)
        UpdateLoop(loop, volume, average);
    // Once per Update and not per loop, or the glide would run faster with more loops held.
    mEase.Update(float(elapsedMs));
}

void cVQMAudioAmbienceLoops::UpdateLoop(tAmbienceLoop& loop, uint32& volume, cQ3DVector3& average)
{
    // The ease takes signed levels, so a volume such as 0x80000000 is held at 0x7FFFFFFF and does
    // not turn negative.
    const int32 easedVolume = int32(std::min<uint32>(volume, 0x7FFFFFFF));
    if (volume != 0 && loop.instanceID == 0)
    {
        // A new instance starts where the layer is now, at full level.
        mEase.SetPosition(average, true);
        mEase.SetVolume(easedVolume, true);
        // Forgets what the previous instance was sent, so the checks at the end do not skip a
        // value that only the old one received.
        loop.lastPosition = cQ3DVector3();
        loop.lastVolume = 0;
        loop.instanceID = mContext.NewSoundInstanceID();
        Post(nVQMSoundEvent::kStartSound, loop.soundID, loop.instanceID,
             nVQMSoundEvent::kFlagPauseWithSimulation, volume);
    }
    else if (volume == 0 && loop.instanceID != 0)
    {
        Post(nVQMSoundEvent::kStopSound, loop.instanceID);
        loop.instanceID = 0;
    }
    mEase.SetPosition(average, false);
    mEase.SetVolume(easedVolume, false);
    mEase.GetPosition(average);
    // Volume and average are references, so the next loop in the list takes these eased values as
    // its target. A negative level becomes 0.
    volume = uint32(std::max<int32>(mEase.GetVolume(), 0));
    if (volume != loop.lastVolume)
    {
        loop.lastVolume = volume;
        if (loop.instanceID)
            Post(nVQMSoundEvent::kSetSoundVolume, loop.instanceID, volume);
    }
    if (loop.instanceID && LoopMoved(loop.lastPosition, average))
    {
        Post(nVQMSoundEvent::kSetSoundPosition, loop.instanceID, LoopWord(average.x), LoopWord(average.y),
             LoopWord(average.z));
        loop.lastPosition = average;
    }
}
