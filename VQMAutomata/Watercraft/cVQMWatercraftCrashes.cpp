/*
 * Plays a boat's crash tick by tick while its top state is sinking or run aground.
 * DoCrashSequenceTick advances mCrashTime, brings the wanted speed to zero, places the effects and
 * calls one of two sequences. Each turns the elapsed share of mCrashSequenceMillisecondMax into
 * mCrashAngle and shows the boat tilted by it; running aground also moves the boat up the shore
 * while mbClimbing holds.
 */
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMAutomata/Watercraft/VQMWatercraftGeometry.h"
#include "VQMAutomata/Watercraft/cVQMWatercraft.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cmath>

using namespace nBoatGeometry;

namespace
{
const cQ3DVector3 kWorldUp{0.0f, 1.0f, 0.0f};
// Once the climb is over the grounded boat rolls this much faster.
constexpr float kFastRollFactor = 2.5f;
// A sinking boat settles after this share of its pitch.
constexpr float kSettleShare = 0.6f;

void FollowWithEffect(cIVQMVisualEffect* effect, const cQ3DTransform& at)
{
    if (!effect)
        return;
    effect->SetSourceTransform(at);
    if (!effect->IsStarted())
        effect->Start(cIVQMVisualEffect::kTransitionSoft);
}

cQ3DTransform OrientedAt(const cQ3DVector3& forward, const cQ3DVector3& up, const cQ3DVector3& position)
{
    cQ3DTransform transform;
    transform.rotation = BasisFromForwardAndUp(forward, up);
    transform.translation = position;
    transform.partMask = cQ3DTransform::kRotation | cQ3DTransform::kTranslation;
    return transform;
}
} // namespace

void cVQMWatercraft::DoCrashSequenceTick(float dt)
{
    if (OutOfBounds())
    {
        PushPlainState(kStateRemoveNow);
        return;
    }
    // The state tick has counted this frame once already: the crash plays
    // at twice the frame time.
    mCrashTime += dt;
    StopRegularEffects();
    mSpeedTween.SetDesired(0.0f, 0.0f);
    const cQ3DTransform at = BoatTransform();
    if (TopStateIs(kStateSink))
    {
        if (mbMushroomCloud)
            FollowWithEffect(mMushroomCloudEffect, at);
        // Placed only while it is not started, so the splash stays where it began, whereas the
        // cloud is moved along with the boat.
        if (mSplashEffect && !mSplashEffect->IsStarted())
            FollowWithEffect(mSplashEffect, at);
        Crash_SequenceSink();
    }
    else if (TopStateIs(kStateRunAground))
    {
        FollowWithEffect(mGroundingEffect, at);
        Crash_SequenceRunAground(dt);
    }
}

bool cVQMWatercraft::Crash_SequenceRunAground(float dt)
{
    const float total = mCrashSequenceMillisecondMax;
    const float t = mCrashTime;
    if (t >= total)
        return false;
    const bool firstHalf = t < total / 2.0f;
    if (firstHalf && mbClimbing)
        ClimbShore(dt);
    // mbClimbing is read again because ClimbShore may just have cleared it. At the faster rate the
    // roll is complete at 1 / 2.5 = 0.4 of the sequence, or 3200 of 8000 ms.
    const float rate =
        firstHalf && mbClimbing ? mCrashRunAgroundRollTotal : kFastRollFactor * mCrashRunAgroundRollTotal;
    const float target = t / total * rate;
    const float turn = target - mCrashAngle;
    mCrashAngle = target;
    if (mCrashAngle >= mCrashRunAgroundRollTotal)
        return false;
    // The up vector is rebuilt from the full angle on each call, while mHeading accumulates and so
    // takes only the change since the last one.
    const cQ3DVector3 up = RotateAbout(TerrainNormal(), Normalized(mPreviousHeading), mCrashAngle);
    mHeading = TurnAboutVertical(mHeading, turn);
    ShowBoatTransform(OrientedAt(mHeading, up, mPosition));
    return true;
}

// Takes one step up the shore. Whatever rules the step out also clears mbClimbing, and the
// position stays as it was.
void cVQMWatercraft::ClimbShore(float dt)
{
    cITRNTerrainMap* terrain = WL::spTerrainMap;
    const cIVQMCity* city = WL::City();
    if (!terrain || !city || !(SlopeAngle() > mCrashClimableTerrainAngleThreshold))
    {
        mbClimbing = false;
        return;
    }
    // Applied per call, not per millisecond: with 0.95, a speed of 0.3 becomes 0.285 and then
    // about 0.271.
    mSpeed *= mCrashRunAgroundSpeedReductionModifier;
    cQ3DTransform lean;
    Movement_Pitch(lean);
    const cQ3DVector3 up = Normalized(lean.rotation * TerrainNormal());
    const float run = dt * mSpeed * mSpeedModifier;
    const float x = mPosition.x + mHeading.x * run;
    const float z = mPosition.z + mHeading.z * run;
    // Tested before the cell lookup, since a negative cell would wrap to a huge number in the cast
    // to uint32.
    if (!city->LocationIsInBounds(x, z))
    {
        mbClimbing = false;
        return;
    }
    int cellX = 0;
    int cellZ = 0;
    city->PositionToCell(x, z, cellX, cellZ);
    const float height = terrain->GetMaxSurfaceLevel(uint32(cellX), uint32(cellZ));
    // With a limit of 10, a boat at height 250 moves on to a surface at 258 but not to one at 261.
    // Drops are limited in the same way.
    if (!(std::fabs(height - mPosition.y) < mCrashMaxAltitudeIncrease))
    {
        mbClimbing = false;
        return;
    }
    mPreviousPosition = mPosition;
    mPosition = {x, height, z};
    ShowBoatTransform(OrientedAt(mHeading, up, mPosition));
}

bool cVQMWatercraft::Crash_SequenceSink()
{
    cQ3DTransform transform;
    GetTransform(transform);
    const float total = mCrashPitchTotal;
    mCrashAngle = mCrashTime / mCrashSequenceMillisecondMax * total;
    if (mCrashAngle >= total)
        return false;
    const cQ3DVector3 h0 = Normalized(mPreviousHeading);
    const cQ3DVector3 up = RotateAbout(kWorldUp, h0, mbRollSign ? mCrashAngle : -mCrashAngle);
    // The axis is horizontal and at right angles to h0, so the bow tips up or down without
    // swinging sideways.
    const cQ3DVector3 bow =
        RotateAbout(h0, Normalized({-h0.z, 0.0f, h0.x}), mbPitchSign ? -mCrashAngle : mCrashAngle);
    transform.rotation = BasisFromForwardAndUp(bow, up);
    transform.partMask |= cQ3DTransform::kRotation;
    mHeading = Normalized(transform.rotation * mHeading);
    const float settleFrom = kSettleShare * total;
    if (mCrashAngle > settleFrom)
    {
        const float seaLevel = SeaLevel();
        const float ground =
            WL::spTerrainMap ? WL::spTerrainMap->GetAltitude(mPosition.x, mPosition.z) : seaLevel;
        // Ground above sea level, or no terrain map, gives a depth of 0, and the boat is shown at
        // sea level.
        const float halfDepth = std::max(0.0f, (seaLevel - ground) / 2.0f);
        // The drop starts from 0 at settleFrom, so this formula adds no jump. With the sea at 250,
        // ground at 230 and 0.9 of the total angle, it is 0.3 / 0.6 = 0.5 of a half depth of 10,
        // which shows the boat at 245.
        transform.translation.y = seaLevel - (mCrashAngle - settleFrom) / settleFrom * halfDepth;
        transform.partMask |= cQ3DTransform::kTranslation;
        mPreviousPosition = mPosition;
        mPosition.y = seaLevel - mCrashTime / mCrashSequenceMillisecondMax * halfDepth;
    }
    ShowBoatTransform(transform);
    return true;
}
