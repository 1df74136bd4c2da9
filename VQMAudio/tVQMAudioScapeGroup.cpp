/*
 * Keeps a group's instance records, a running sum of positions whose mean is the centre, and the
 * copies of sounds now playing. Records and positions are counted apart, since a position can join
 * the centre without a record. Changing instances posts nothing by itself: the caller follows up
 * with HandleSound, which starts or stops by the new count, and UpdatePositions, which sends the
 * new centre.
 */
#include "VQMAudio/tVQMAudioScapeGroup.h"

#include "VQMAudio/cVQMAudioScapeOutbox.h"
#include "VQMAudio/cVQMAudioSoundManager.h"

#include <algorithm>

namespace
{
// A step of the fade: what is left when it is small, else a seventh of it.
constexpr int32 kWholeStepWithin = 6;
constexpr int32 kStepDivisor = 7;
} // namespace

// The given centre holds only until the first position is added, which replaces it.
tVQMAudioScapeGroup::tVQMAudioScapeGroup(const cQ3DVector3& centre, float radius)
    : mCenter(centre), mRadius(radius)
{
}

const tVQMAudioScapeGroup::tInstance* tVQMAudioScapeGroup::FindInstance(uint32 instanceID) const
{
    // The pointer goes into the vector, so it is good only until a record is added or removed.
    const auto found =
        std::find_if(mInstances.begin(), mInstances.end(),
                     [instanceID](const tInstance& record) { return record.instanceID == instanceID; });
    return found == mInstances.end() ? nullptr : &*found;
}

std::vector<tVQMAudioScapeGroup::tInstance>::iterator tVQMAudioScapeGroup::Record(uint32 instanceID)
{
    return std::find_if(mInstances.begin(), mInstances.end(),
                        [instanceID](const tInstance& record) { return record.instanceID == instanceID; });
}

void tVQMAudioScapeGroup::CenterAddPosition(const cQ3DVector3& position)
{
    // The first position starts the sum afresh, dropping rounding residue and whatever
    // RemoveAllInstances left in it. Adding x = 10 and then 20 gives sums of 10 and 30 and centres
    // of 10 and 15.
    mSum = mPositionCount == 0 ? position : mSum + position;
    ++mPositionCount;
    mCenter = mSum * (1.0f / float(mPositionCount));
}

void tVQMAudioScapeGroup::CenterRemovePosition(const cQ3DVector3& position)
{
    if (mPositionCount <= 0)
        return;
    mSum = mSum - position;
    --mPositionCount;
    // With no position left there is no mean, and the test avoids dividing by zero.
    mCenter = mPositionCount == 0 ? mSum : mSum * (1.0f / float(mPositionCount));
}

void tVQMAudioScapeGroup::AddInstance(uint32 instanceID, const cQ3DVector3& position)
{
    mInstances.push_back({instanceID, position});
    ++mInstanceCount;
}

bool tVQMAudioScapeGroup::RemoveInstance(uint32 instanceID)
{
    const auto record = Record(instanceID);
    if (record == mInstances.end())
        return false;
    // Subtracts the stored position, the one that was added, and must come before the erase that
    // ends the record's life.
    CenterRemovePosition(record->position);
    --mInstanceCount;
    mInstances.erase(record);
    return true;
}

void tVQMAudioScapeGroup::MoveInstance(uint32 instanceID, const cQ3DVector3& position)
{
    const auto record = Record(instanceID);
    if (record == mInstances.end())
        return;
    // For a lone instance the count passes through 0 here, so the add below restarts the sum at
    // the new position.
    CenterRemovePosition(record->position);
    CenterAddPosition(position);
    record->position = position;
}

void tVQMAudioScapeGroup::RemoveAllInstances()
{
    mInstances.clear();
    mInstanceCount = 0;
    // The sum may stay as it is, because a zero count makes CenterAddPosition overwrite it.
    mPositionCount = 0;
}

void tVQMAudioScapeGroup::HandleSound(const tVQMAudioScapeSoundDef& definition, cVQMAudioScapeOutbox& outbox)
{
    // This count is of records, so a group that was given positions only is judged with 0.
    if (definition.Holds(mInstanceCount))
        Start(definition, outbox);
    else
        Stop(definition.soundID, outbox);
}

bool tVQMAudioScapeGroup::IsPlaying(uint32 soundID) const
{
    return std::any_of(mPlaying.begin(), mPlaying.end(),
                       [soundID](const tPlaying& playing) { return playing.definition.soundID == soundID; });
}

void tVQMAudioScapeGroup::Start(const tVQMAudioScapeSoundDef& definition, cVQMAudioScapeOutbox& outbox)
{
    // HandleSound comes here on every update while the count is in range; without this test each
    // one would start another copy.
    if (IsPlaying(definition.soundID))
        return;
    // Every copy gets a name of its own from the program's source of
    // instance IDs, so that it meets no other game sound.
    mPlaying.push_back({definition, cVQMAudioSoundManager::GenerateNewInstanceId()});
    // The two parts multiply as fractions of full volume: 512 and 512 give 256. A new group has
    // both at 0, so its first sounds start silent.
    const int32 startVolume = mVolume[0].current * mVolume[1].current / kFullVolume;
    outbox.Start(definition.soundID, mPlaying.back().instanceID);
    outbox.SetVolume(mPlaying.back().instanceID, startVolume);
}

void tVQMAudioScapeGroup::Stop(uint32 soundID, cVQMAudioScapeOutbox& outbox)
{
    const auto found =
        std::find_if(mPlaying.begin(), mPlaying.end(),
                     [soundID](const tPlaying& playing) { return playing.definition.soundID == soundID; });
    if (found == mPlaying.end())
        return;
    // The event needs the copy's ID, so it goes out before the entry is erased.
    outbox.Stop(found->instanceID);
    mPlaying.erase(found);
}

void tVQMAudioScapeGroup::UpdatePositions(cVQMAudioScapeOutbox& outbox) const
{
    for (const tPlaying& playing : mPlaying)
        outbox.SetPosition(playing.instanceID, mCenter);
}

void tVQMAudioScapeGroup::StopAllSounds(cVQMAudioScapeOutbox& outbox)
{
    for (const tPlaying& playing : mPlaying)
        outbox.Stop(playing.instanceID);
    // With the list empty, a second call posts nothing.
    mPlaying.clear();
}

bool tVQMAudioScapeGroup::StepVolume(cVQMAudioScapeOutbox& outbox)
{
    if (mVolume[0].current == mVolume[0].target && mVolume[1].current == mVolume[1].target)
        return false;
    StepComponent(mVolume[0], outbox);
    StepComponent(mVolume[1], outbox);
    return true;
}

void tVQMAudioScapeGroup::StepComponent(tVolume& volume, cVQMAudioScapeOutbox& outbox)
{
    const int32 difference = volume.target - volume.current;
    const bool whole = difference >= -kWholeStepWithin && difference <= kWholeStepWithin;
    // From 0 the first step is 1024 / 7 = 146 and the next 878 / 7 = 125, so the fade slows as it
    // nears the target. Integer division turns a difference of 6 or less into 0; without the whole
    // step the fade would stall at 1018.
    const int32 step = whole ? difference : difference / kStepDivisor;
    if (step == 0)
        return;
    volume.current += step;
    for (const tPlaying& playing : mPlaying)
        outbox.SetVolume(playing.instanceID, volume.current);
}
