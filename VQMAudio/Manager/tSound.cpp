/*
 * Silences, resumes, merges and places a sound through calls on its sound object and writes to its
 * registers. SetPosition sends the coordinates, has a master average its group anew, then checks
 * the distance to the listener. Distance and simulation pauses share one counter in Pause and
 * Resume, so the sound plays again only when both reasons are gone. On a slave those two change
 * the count and leave the sound alone. TransferSlaves passes the sound on when a master has to
 * give it up.
 */
#include "VQMAudio/Manager/tSound.h"

#include "HBFrame/Graphic/HBDraw/DrawCoordinates.h"
#include "HBFrame/Sound/CueMan/CueRegisters.h"
#include "HBFrame/Sound/CueMan/cICueTrackPlayer.h"
#include "HBFrame/Sound/CueMan/cIHBSndRegisterSet.h"
#include "HBFrame/Sound/cIHBSnd.h"
#include "HBFrame/Sound/cIHBSndCompletionNotification.h"
#include "VQMAudio/Director/SFX.h"
#include "VQMAudio/Listener/cIVQMAudioListener.h"
#include "VQMLib/Drawing/cIVQMViewUtilities.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

#include <algorithm>
#include <cmath>

namespace
{
// The fixed play arguments of the sequencing engine's tracks.
constexpr int32 kPlayMode = 3;
constexpr int32 kPlaySpread = 512;
constexpr int32 kPlayFlags = 0;
constexpr float kFarDistanceFactor = 4.0f;
// A source straight along the view direction would weigh infinitely much.
constexpr float kMaxAlignment = 0.999f;

cQ3DVector3 Unit(cQ3DVector3 v)
{
    v.Normalize();
    return v;
}

bool IsFinite(const cQ3DVector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Without a simulator the simulation counts as running.
bool IsSimulationPaused()
{
    return WL::spSimulator && WL::spSimulator->IsPaused();
}
} // namespace

tSound::tSound(uint32 soundID, uint32 instanceID, cIHBSnd* sound, cIHBSndRegisterSet* registers,
               cIHBSndCompletionFunctionObject* completion, uint32 startTime, bool pausesWithSimulation)
    : mSoundID(soundID), mInstanceID(instanceID), mpSound(sound), mpRegisters(registers),
      mpCompletion(completion), mStartTime(startTime)
{
    if (pausesWithSimulation)
        mFlags |= kFlagPausesWithSimulation;
    // Both distances are fixed here, so later changes to the register do not move them. A minimum
    // distance of 50 makes the sound too far at 200.
    mBaseDistance = float(GetRegister(nsCueReg::kRegMinDistance3D));
    mFarDistance = kFarDistanceFactor * mBaseDistance;
}

tSound::~tSound() = default;

// Group links are plain pointers that hold no reference, so a record must be out of its group,
// through RemoveSlave or TransferSlaves, before its last release.
uint32 tSound::Release()
{
    if (mRefCount > 1)
        return --mRefCount;
    delete this;
    return 0;
}

// Gives 0 without registers, so a record that has dropped its sound reads as not looping and as
// having no volume.
int32 tSound::GetRegister(int32 id) const
{
    return mpRegisters ? mpRegisters->GetRegisterVal(id) : 0;
}

void tSound::SetRegister(int32 id, int32 value, bool quiet)
{
    if (mpRegisters)
        mpRegisters->SetRegisterVal(id, value, quiet);
}

bool tSound::IsLooping() const
{
    return GetRegister(nsCueReg::kRegLoop) != 0;
}

bool tSound::Play(int32 volume)
{
    if (!mpSound)
        return false;
    SetRegister(nsCueReg::kRegPlayArgMode, kPlayMode, false);
    return mpSound->Play(int32(mInstanceID), volume, kPlaySpread, kPlayFlags);
}

void tSound::StopPlaying(bool atOnce)
{
    if (!mpSound || !mpSound->IsPlaying())
        return;
    if (atOnce)
        mpSound->Kill();
    else if (IsLooping())
        mpSound->Stop();
}

void tSound::DropSound()
{
    mpSound = nullptr;
    mpRegisters = nullptr;
}

// A sound that does not offer the notification interface is left as it is. Null takes mpCompletion
// off again.
void tSound::EnableCompletionNotification(bool on)
{
    cJXAutoRefCount<cIHBSndCompletionNotification> notification;
    if (mpSound && mpSound->QueryInterface(cIHBSndCompletionNotification::kIID, notification.AsPPVoidParam()))
        notification->SetCompletionNotification(on ? mpCompletion : nullptr);
}

void tSound::Pause(bool kill)
{
    // The count rises before the other tests, so a slave or a record without a sound still
    // remembers its pauses. Only the step from 0 to 1 silences anything.
    if (mPauseCount++ != 0 || mpMaster || !mpSound)
        return;
    // Switched off before the sound is silenced, so that a pause is not reported to mpCompletion
    // as the sound's end.
    EnableCompletionNotification(false);
    if (kill)
        mpSound->Kill();
    else
        mpSound->Stop();
}

// A resume with nothing to resume is ignored, so that an unmatched one
// cannot make a later pause silence nothing.
void tSound::Resume()
{
    // With both pause reasons active the count is 2: the first resume lowers it to 1 and returns,
    // the second reaches 0 and plays.
    if (mPauseCount == 0 || --mPauseCount != 0 || mpMaster || !mpSound)
        return;
    EnableCompletionNotification(true);
    cJXAutoRefCount<cICueTrackPlayer> player;
    if (mpSound->QueryInterface(cICueTrackPlayer::kIID, player.AsPPVoidParam()))
        player->Reset();
    // Play is given the plain mVolume; SetVolume afterwards sends the volume register with the
    // crowd factor applied.
    Play(mVolume);
    UpdatePosition();
    SetVolume(mVolume);
}

// Only links the two records. The group's average moves at the next UpdatePosition.
void tSound::AddSlave(tSound* slave)
{
    mSlaves.push_back(slave);
    slave->mpMaster = this;
}

// The group's sound moves to the average of those left.
bool tSound::RemoveSlave(tSound* slave)
{
    const auto found = std::find(mSlaves.begin(), mSlaves.end(), slave);
    if (found == mSlaves.end())
        return false;
    mSlaves.erase(found);
    slave->mpMaster = nullptr;
    // Once the last slave has gone, this sends the record's own position again instead of the
    // average.
    UpdatePosition();
    return true;
}

// With slaves B, C and D, B becomes the master, gets the sound and registers, and C and D then
// point to B. The registers must be handed over before the heir writes to them below.
void tSound::TransferSlaves()
{
    if (mSlaves.empty())
        return;
    tSound* heir = mSlaves.front();
    mSlaves.erase(mSlaves.begin());
    for (tSound* slave : mSlaves)
        slave->mpMaster = heir;
    heir->mpSound = mpSound;
    heir->mpRegisters = mpRegisters;
    heir->mSlaves = std::move(mSlaves);
    heir->mpMaster = nullptr;
    // A moved-from vector is not guaranteed to be empty, and HeardPosition and UpdatePosition both
    // depend on that.
    mSlaves.clear();
    DropSound();
    // The sound's end notice names the instance that now owns it.
    heir->SetRegister(nsCueReg::kRegGameObject, int32(heir->mInstanceID), false);
    heir->UpdatePosition();
}

void tSound::SendVolumeRegister()
{
    // The factor is applied only to the value sent: volume 1024 at factor 0.5 sends 512 while
    // mVolume stays 1024, so repeated calls do not compound it.
    SetRegister(nsCueReg::kRegVolume, nHBDrawCoordinates::ToInt32(double(mVolume) * mCrowdFactor), false);
}

void tSound::SetVolume(int32 volume)
{
    mVolume = volume;
    // Sent before UpdatePosition, because the group's weights read the volume back from this
    // register.
    SendVolumeRegister();
    if (!mSlaves.empty() || mpMaster)
        UpdatePosition();
}

void tSound::SetPosition(const cQ3DVector3& position)
{
    mPosition = position;
    UpdatePosition();
    // A slave's move shifts the group's average, so the master has to work out its place again.
    if (mpMaster)
        mpMaster->UpdatePosition();
    StartStopSoundForDistance();
}

void tSound::UpdatePosition()
{
    if (!mSlaves.empty())
    {
        const int32 model = GetRegister(nsCueReg::kRegSemaphore);
        if (model == kModel3DEffects)
            UpdateVolPanEffects();
        else if (model == kModel3D)
            UpdateVolPan3D();
    }
    // Taken after the average is renewed, since with slaves this is mAveragePosition. Only the
    // last of the three writes has quiet off, when all the coordinates are in place.
    const cQ3DVector3& heard = HeardPosition();
    SetRegister(nsCueReg::kRegPositionX, nHBDrawCoordinates::ToInt32(heard.x), true);
    SetRegister(nsCueReg::kRegPositionY, nHBDrawCoordinates::ToInt32(heard.y), true);
    SetRegister(nsCueReg::kRegPositionZ, nHBDrawCoordinates::ToInt32(heard.z), false);
}

void tSound::UpdateVolPan3D()
{
    cQ3DVector3 origin;
    cQ3DVector3 direction;
    if (const cIVQMAudioListener* listener = SFX::Listener())
    {
        origin = listener->GetPosition();
        direction = listener->GetTarget() - origin;
    }
    UpdateAveragePosition(direction, origin);
}

// Measures from the camera, where UpdateVolPan3D measures from the listener. Without a view the
// last average stays.
void tSound::UpdateVolPanEffects()
{
    const cIVQMViewUtilities* view = WL::spViewUtilities;
    if (view)
        UpdateAveragePosition(view->GetViewDirection(), view->GetCameraPosition());
}

// Sources near the view direction weigh most, the louder the more. When the
// average lies nearer that direction than the nearest source, it is pushed
// out by as far as the nearest source lies beyond the base distance, so that
// a group is never heard closer than its nearest member. A source at the
// origin is the average; weights that cancel out keep the last average.
void tSound::UpdateAveragePosition(const cQ3DVector3& direction, const cQ3DVector3& origin)
{
    const cQ3DVector3 view = Unit(direction);
    cQ3DVector3 weighted;
    float weightSum = 0.0f;
    const cQ3DVector3* nearest = nullptr;
    float nearestDistance = 0.0f;
    std::vector<const tSound*> members{this};
    members.insert(members.end(), mSlaves.begin(), mSlaves.end());
    for (const tSound* member : members)
    {
        const cQ3DVector3 offset = member->mPosition - origin;
        const float distance = offset.GetLength();
        // Must come before the division by distance below.
        if (distance == 0.0f)
        {
            mAveragePosition = member->mPosition;
            return;
        }
        if (!nearest || distance < nearestDistance)
        {
            nearest = &member->mPosition;
            nearestDistance = distance;
        }
        // The absolute value makes a source behind weigh as much as one ahead. At full volume an
        // alignment of 0.5 weighs 1, 0.9 weighs 9 and the cap 999; half volume halves each.
        const float alignment = std::min(std::fabs((offset * (1.0f / distance)).dot(view)), kMaxAlignment);
        const float weight = alignment / (1.0f - alignment) *
                             float(member->GetRegister(nsCueReg::kRegVolume)) / float(kFullVolume);
        weightSum += weight;
        weighted = weighted + member->mPosition * weight;
    }
    if (weightSum == 0.0f)
        return;
    cQ3DVector3 average = weighted * (1.0f / weightSum);
    const cQ3DVector3 outward = Unit(average - origin);
    const cQ3DVector3 towardNearest = Unit(*nearest - origin);
    // With a base distance of 100 and the nearest source at 150, the average moves 50 outward. A
    // nearest source at 80 gives no push.
    if (std::fabs(outward.dot(view)) > std::fabs(towardNearest.dot(view)))
        average = average + outward * (std::max(mBaseDistance, nearestDistance) - mBaseDistance);
    if (IsFinite(average))
        mAveragePosition = average;
}

// A slave is left out because its master holds the group's sound. One-offs are left out too, so
// they are never stopped for distance.
bool tSound::HasDistancePause() const
{
    if (mpMaster || !IsLooping())
        return false;
    const int32 model = GetRegister(nsCueReg::kRegSemaphore);
    return model != kModel3DEffects && model != kModel2D;
}

// Without a listener nothing is too far.
bool tSound::ShouldPauseForDistance() const
{
    const cIVQMAudioListener* listener = SFX::Listener();
    return listener && (listener->GetPosition() - HeardPosition()).GetLength() >= mFarDistance;
}

void tSound::StartStopSoundForDistance()
{
    if (!HasDistancePause())
        return;
    // The flag lets only a change call Pause or Resume, so distance holds at most one count
    // however often this runs.
    const bool paused = (mFlags & kFlagPausedForDistance) != 0;
    const bool shouldPause = ShouldPauseForDistance();
    if (!paused && shouldPause)
    {
        mFlags |= kFlagPausedForDistance;
        Pause(false);
    }
    else if (paused && !shouldPause)
    {
        mFlags &= ~kFlagPausedForDistance;
        Resume();
    }
}

void tSound::StartStopSoundForSimulationPause()
{
    // Keeps a flag of its own, apart from the distance one, so that each reason takes back only
    // the count it added.
    const bool pausesWith = (mFlags & kFlagPausesWithSimulation) != 0;
    const bool paused = (mFlags & kFlagPausedForSimulation) != 0;
    const bool simulationPaused = IsSimulationPaused();
    if (pausesWith && !paused && simulationPaused)
    {
        mFlags |= kFlagPausedForSimulation;
        Pause(false);
    }
    else if (paused && (!pausesWith || !simulationPaused))
    {
        mFlags &= ~kFlagPausedForSimulation;
        Resume();
    }
}
