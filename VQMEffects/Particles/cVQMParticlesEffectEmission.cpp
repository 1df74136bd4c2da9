// When and where the particles effect's particles are born.
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"
#include "VQMEffects/Manager/cVQMGlobalEffectParams.h"
#include "VQMEffects/Particles/VQMParticleCurves.h"
#include "VQMEffects/Particles/cVQMEffectsParticle.h"
#include "VQMEffects/Particles/cVQMParticlesEffect.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Ports/cIVQMSeaportDeveloper.h"

#include <algorithm>
#include <cmath>

namespace
{
using tDescription = cVQMParticlesDescription;

// A fifteenth of a second: the longest slice in which the rate curve is sampled, so a long frame
// still follows the curve's shape.
constexpr float kEmissionStep = 0.06666667f;
constexpr float kPrerollMargin = 0.01f;
// Keeps a sustained effect just short of its last loop's end, where the curve still reads its
// final value instead of starting over.
constexpr double kHeldCurveEnd = 0.000001;
// Smaller bursts keep their exact count whatever the density: 20 stays 20, while 21 at a factor of
// 0.5 becomes 10.5 and is rounded up to 11.
constexpr float kBurstScaledAbove = 20.0f;
// Compared with a squared distance, so it means 0.01 units.
constexpr float kBombReach = 0.0001f;
constexpr float kTurnsPerRadian = 0.15915494f;
constexpr uint8 kLakeCell = 128;
constexpr uint8 kSeaSides = 0x0F;
// Any of these flags sends a newborn through DoHeightBasedEmit, which also discards it when it
// lies off the city.
constexpr uint32 kHeightFlags = tDescription::kParticlePinToTerrain | tDescription::kParticlePinToWater |
                                tDescription::kParticleHeightLimited | tDescription::kParticleSeaOnly |
                                tDescription::kParticleLakeOnly;

// Draws come from one generator shared by the effects, so adding, dropping or reordering a draw
// changes the values that later particles get.
float BirthDraw(float low, float high)
{
    return float(cVQMParticlesEffect::Random().RandomDoubleRangeUniform(low, high));
}

float BirthDraw(const tDescription::cVec2& range)
{
    return BirthDraw(range.x, range.y);
}

// A factor around 1: a vary of 0.2 gives 0.8 to 1.2, and 0 gives exactly 1.
float BirthVary(float vary)
{
    return BirthDraw(1.0f - vary, 1.0f + vary);
}
} // namespace

// Works out how much of the frame is left for emission once any delay has run out, then passes it
// to one of three ways of emitting. Maintain takes precedence over inject; the rate curve is the
// default.
void cVQMParticlesEffect::GenerateNewParticles()
{
    if (mbDelayedStop || !mpDescription)
        return;
    const tDescription& described = *mpDescription;
    float step = mFrameTime;
    if (mDelayLeft > 0.0f)
    {
        mDelayLeft -= step;
        if (mDelayLeft > 0.0f)
            return;
        // The overshoot becomes the emission time: a delay of 0.03 in a frame of 0.05 leaves
        // -0.02, so 0.02 is emitted.
        step = -mDelayLeft;
        mDelayLeft = 0.0f;
    }
    // Caps the catch-up after a long frame: with a preroll of 0.5, at most 0.49 is emitted at
    // once.
    if (described.mPreroll > 0.0f && step > described.mPreroll - kPrerollMargin)
        step = described.mPreroll - kPrerollMargin;
    if (described.mFlags & tDescription::kParticleMaintain)
        MaintainParticles(step);
    else if (described.mFlags & tDescription::kParticleInject)
        InjectParticles(step);
    else
        AddRateCurveParticles(step);
}

// Combines the rate factors with the global density. At most one of the scale flags applies, the
// first in this order; a source scale of 2 multiplies the rate by 2, 4 or 8.
float cVQMParticlesEffect::RateMultiplier() const
{
    const uint32 flags = Flags();
    const float s = mSourceTransform.scale;
    float m = mRateFactor * mRateMultiplier * Globals().mDensity;
    if (flags & tDescription::kParticleRateScale)
        m *= s;
    else if (flags & tDescription::kParticleRateAreaScale)
        m *= s * s;
    else if (flags & tDescription::kParticleRateVolumeScale)
        m *= s * s * s;
    return m;
}

uint32 cVQMParticlesEffect::CappedCount(double count)
{
    // Written as a negation so that NaN gives 0 as well.
    if (!(count > 0.0))
        return 0;
    // Rounds up, so any positive amount yields at least one particle. The limit is applied while
    // the value is still a double, before the conversion could overflow.
    return uint32(std::min(std::ceil(count), double(kMaxParticlesTarget)));
}

// Walks through the step in slices, emitting rate times time in each. The variable remaining is
// the time from the slice's start to the end of the step, and so also the age of a particle born
// at that start.
void cVQMParticlesEffect::AddRateCurveParticles(float step)
{
    const tDescription& described = *mpDescription;
    const float m = RateMultiplier();
    const uint32 loops = described.mRateCurveLoops;
    float remaining = step;
    while (remaining > 0.0f)
    {
        float t = std::min(kEmissionStep, remaining);
        mCurveTime += t * mInvCurveTime;
        bool retriggered = false;
        // Curve time counts loops, its whole part being the loop and its fraction the place on the
        // curve. Passing the next whole number ends the loop.
        if (mCurveTime > double(mLoopIndex) + 1.0)
        {
            ++mLoopIndex;
            if (loops != 0 && mLoopIndex >= loops)
            {
                if (!(described.mFlags & tDescription::kParticleSustain))
                {
                    // The last loop is over and nothing sustains the effect, so this slice and the
                    // rest of the step emit nothing.
                    Stop(cIVQMVisualEffect::kTransitionSoft);
                    return;
                }
                // Steps back into the last loop. Later slices cross its end again and are held
                // again, so emission goes on at the curve's final rate.
                mLoopIndex = loops - 1;
                mCurveTime = double(loops) - kHeldCurveEnd;
            }
            else if (described.mRetrigger.x >= 0.0f)
            {
                // Cuts the slice off at the loop's end, converting the overshoot from loops to
                // seconds. The time removed stays in remaining and counts towards the pause drawn
                // below.
                t -= float(described.mRateCurveTime * (mCurveTime - mLoopIndex));
                mCurveTime = mLoopIndex;
                retriggered = true;
            }
        }
        const float rate = VQMSampleCurve(described.mRateCurve, float(mCurveTime - mLoopIndex));
        // The fraction is carried over so that low rates still add up. At 10 a second a slice
        // gives 0.67: no particle and a carry of 0.67, then 1.33: one particle and a carry of
        // 0.33.
        const float w = m * t * rate + mParticleCarry;
        const float n = std::floor(w);
        mParticleCarry = w - n;
        const uint32 count = CappedCount(n);
        // Spreads the births evenly over the slice instead of bunching them at its start.
        if (count > 0)
            MakeParticles(count, remaining, t / float(count));
        remaining -= t;
        if (retriggered)
        {
            // The pause is paid from the rest of this step first. What doesn't fit becomes the
            // delay that GenerateNewParticles counts down.
            remaining -= BirthDraw(described.mRetrigger);
            if (remaining < 0.0f)
            {
                mDelayLeft = -remaining;
                return;
            }
        }
    }
}

// Emits a whole burst at the start of each loop. A long step can cross several starts, so the loop
// catches up, giving each burst the age it would have by now.
void cVQMParticlesEffect::InjectParticles(float step)
{
    const tDescription& described = *mpDescription;
    mCurveTime += step * mInvCurveTime;
    // No new loop has begun. The comparison is strict, so at time 0 the first burst waits until
    // some time has passed.
    if (mCurveTime <= mLoopIndex)
        return;
    float burst = VQMSampleCurve(described.mRateCurve, 0.0f);
    if (burst > kBurstScaledAbove && !(described.mFlags3 & tDescription::kParticleModel))
        burst *= mRateFactor * mRateMultiplier * Globals().mDensity;
    const uint32 count = CappedCount(burst);
    while (mCurveTime > mLoopIndex)
    {
        // Time since this loop began, in seconds: with loops of 2 seconds, a curve time of 3.25
        // and loop 3 give 0.5.
        const float age = float(described.mRateCurveTime * (mCurveTime - mLoopIndex));
        // A burst older than the longest possible life would be dead already, so it isn't made,
        // but its loop still counts.
        if (described.mLife.y > age)
            MakeParticles(count, age, 0.0f);
        ++mLoopIndex;
        // The index has just moved on, so with three loops the effect stops right after the third
        // burst. A loop count of 0 means no limit.
        if (described.mRateCurveLoops != 0 && mLoopIndex > described.mRateCurveLoops - 1)
        {
            Stop(cIVQMVisualEffect::kTransitionSoft);
            return;
        }
        if (described.mRetrigger.x >= 0.0f)
        {
            // Taking the pause off the curve time pushes back the next burst.
            mCurveTime -= BirthDraw(described.mRetrigger) * mInvCurveTime;
            if (mCurveTime < mLoopIndex)
            {
                // The next burst lies ahead, so the wait is handed to mDelayLeft. With loops of 2
                // seconds, next loop 4, curve time 3.25 and a pause of 1 second, curve time drops
                // to 2.75 and the delay is 2.5 seconds: 1.5 left of the loop plus the pause.
                mDelayLeft = float(described.mRateCurveTime * (mLoopIndex - mCurveTime));
                mCurveTime = mLoopIndex;
                return;
            }
        }
    }
}

// Tops the effect up to a target count, read from the start of the rate curve. The loop index
// isn't advanced here, so once curve time has passed it, every update tops up.
void cVQMParticlesEffect::MaintainParticles(float step)
{
    mCurveTime += step * mInvCurveTime;
    if (mCurveTime <= mLoopIndex)
        return;
    const uint32 target = CappedCount(VQMSampleCurve(mpDescription->mRateCurve, 0.0f));
    // One attempt for each missing particle: one born dead waits for the
    // next update.
    const uint32 live = uint32(std::max(mLiveCount, 0));
    for (uint32 attempt = live; attempt < target; ++attempt)
    {
        cKZParticle* particle = CreateParticle();
        if (particle->mbAlive)
            AddParticle(particle);
        else
            DestroyParticle(particle);
    }
}

// Creates count particles and advances each by its age, which falls by spacing from one to the
// next: an age of 0.1 and a spacing of 0.03 give 0.1, 0.07, 0.04. A spacing of 0 gives them all
// the same age.
void cVQMParticlesEffect::MakeParticles(uint32 count, float age, float spacing)
{
    const bool timed = Flags() & tDescription::kParticleTimedEffects;
    for (uint32 k = 0; k < count; ++k)
    {
        auto* particle = static_cast<cVQMEffectsParticle*>(CreateParticle());
        // A particle may be rejected at birth or fail while being advanced. Either way it is
        // destroyed before its timed effects start and before it joins the list.
        if (!particle->mbAlive || !UpdateParticlePhysics(particle, age - float(k) * spacing))
        {
            DestroyParticle(particle);
            continue;
        }
        if (timed)
            LaunchTimeZeroEffects(*particle);
        AddParticle(particle);
    }
}

// Sets up a newborn in an order that matters: position and velocity first, then the terrain checks
// that may move or reject it, then the shift along its velocity, and last the random factors. A
// rejected particle returns early with its factors unset, so callers must test mbAlive.
void cVQMParticlesEffect::InitEffectsParticle(cVQMEffectsParticle& particle)
{
    const tDescription& described = *mpDescription;
    particle.mbAlive = true;
    particle.mLife = BirthDraw(described.mLife);
    particle.mAge = 0.0f;
    float drawnSpeed = 0.0f;
    BirthPosition(particle, drawnSpeed);
    if (described.mFlags & kHeightFlags)
    {
        DoHeightBasedEmit(particle);
        if (!particle.mbAlive)
            return;
    }
    if (described.mFlags & tDescription::kParticleEmitBase)
        MoveToBase(particle, drawnSpeed);
    BirthFactors(particle);
}

void cVQMParticlesEffect::BirthPosition(cVQMEffectsParticle& particle, float& drawnSpeed)
{
    const tDescription& described = *mpDescription;
    const cQ3DBoundingBox& volume = mEmitVolume;
    // Braces evaluate their arguments left to right, so the draws come in the fixed order x, y, z.
    cQ3DVector3 position{BirthDraw(volume.minimum.x, volume.maximum.x),
                         BirthDraw(volume.minimum.y, volume.maximum.y),
                         BirthDraw(volume.minimum.z, volume.maximum.z)};
    const cQ3DBoundingBox& directions = described.mEmitDirection;
    cQ3DVector3 velocity{BirthDraw(directions.minimum.x, directions.maximum.x),
                         BirthDraw(directions.minimum.y, directions.maximum.y),
                         BirthDraw(directions.minimum.z, directions.maximum.z)};
    drawnSpeed = BirthDraw(described.mEmitSpeed) * mSpeedFactor;
    // The drawn direction is brought to the drawn speed: (3,0,4) at speed 10 has length 5 and
    // becomes (6,0,8). A zero direction stays at rest.
    const float length = velocity.GetLength();
    if (length > 0.0f)
        velocity *= drawnSpeed / length;
    if (described.mBombStrength > 0.0f)
    {
        const cQ3DVector3 away = position - described.mBombPosition;
        const float squared = away.x * away.x + away.y * away.y + away.z * away.z;
        // Pushes away from the bomb's position with the same strength at any distance, as away is
        // divided by its own length. Very near the centre there is no usable direction and the
        // push is skipped.
        if (squared >= kBombReach)
            velocity = velocity + away * (described.mBombStrength / std::sqrt(squared));
    }
    const cQ3DTransform& source = mSourceTransform;
    // The source's scale spreads the positions but leaves speeds alone. The extra velocity is
    // added after the rotation, so the source's orientation doesn't turn it.
    particle.mPosition = source.rotation * position * source.scale + source.translation;
    particle.mVelocity = source.rotation * velocity + mExtraVelocity;
}

// Shifts a newborn half its length along its motion, so that the quad's trailing end, not its
// centre, sits at the birth point. At size 4 and speed 10 the velocity is multiplied by 0.2, a
// shift of 2.
void cVQMParticlesEffect::MoveToBase(cVQMEffectsParticle& particle, float drawnSpeed)
{
    // Guards the division by the speed at the end.
    if (drawnSpeed == 0.0f)
        return;
    const tDescription& described = *mpDescription;
    float along = 1.0f;
    if (described.mStretch != 0.0f)
    {
        const cQ3DVector3& v = particle.mVelocity;
        const float right = v.x * mAlignRight.x + v.y * mAlignRight.y + v.z * mAlignRight.z;
        const float up = v.x * mAlignUp.x + v.y * mAlignUp.y + v.z * mAlignUp.z;
        // Speed in the quad's plane over the stretch speed, the factor by which ShapeParticle
        // lengthens a fast particle: 6 over 2 makes it three times as long.
        along = std::sqrt(right * right + up * up) / described.mStretch;
    }
    const float size = VQMSampleCurve(described.mSizeCurve, 0.0f);
    particle.mPosition = particle.mPosition + particle.mVelocity * (0.5f * along * size / drawnSpeed);
}

void cVQMParticlesEffect::BirthFactors(cVQMEffectsParticle& particle)
{
    const tDescription& described = *mpDescription;
    particle.mUserWord = 0;
    particle.mSizeScale = BirthVary(described.mSizeVary) * mSizeFactor * mSizeMultiplier;
    particle.mAspectScale = BirthVary(described.mAspectVary);
    particle.mAlphaScale = BirthVary(described.mAlphaVary);
    for (int axis = 0; axis < 3; ++axis)
        particle.mColorScale[axis] = BirthVary(described.mColorVary[axis]);
    // ShapeParticle multiplies the rotate curve by this value, so without variation it has to be
    // 1, not 0, for the curve to apply as it stands. The range on both sides of zero lets
    // particles turn either way.
    particle.mRotation =
        described.mRotateVary > 0.0f ? BirthDraw(-described.mRotateVary, described.mRotateVary) : 1.0f;
    // Model particles take neither the global scale nor the source's scale here.
    if (!(described.mFlags3 & tDescription::kParticleModel))
    {
        particle.mSizeScale *= Globals().mScale;
        if (described.mFlags & tDescription::kParticleScaleParticles)
            particle.mSizeScale *= mSourceTransform.scale;
    }
    if (described.mAlignMode == tDescription::kAlignGround)
    {
        const cQ3DMatrix3& rotation = mSourceTransform.rotation;
        // The source's heading about the vertical axis, converted from radians to turns: a quarter
        // circle is 0.25.
        particle.mRotation += std::atan2(-rotation[2][0], rotation[0][0]) * kTurnsPerRadian;
    }
}

// The near edges belong to the city and the far ones don't: with a width of 1024, x = 0 is inside
// and x = 1024 is outside.
bool cVQMParticlesEffect::OnCityGround(const cQ3DVector3& world) const
{
    return world.x >= 0.0f && world.z >= 0.0f && world.x < mCityWidth && world.z < mCityDepth;
}

// Rejects a newborn by clearing mbAlive, or sets its height from the ground or the sea. The tests
// use world coordinates, so the position is converted there and, when pinned, back again.
void cVQMParticlesEffect::DoHeightBasedEmit(cVQMEffectsParticle& particle)
{
    const tDescription& described = *mpDescription;
    const uint32 flags = described.mFlags;
    cQ3DVector3 world = ToWorld(particle.mPosition);
    if (!OnCityGround(world) || !mpTerrain)
    {
        particle.mbAlive = false;
        return;
    }
    const float ground = mpTerrain->GetAltitude(world.x, world.z);
    const float height = ground - mSeaLevel;
    // The height is measured from sea level, so a range starting at 0 leaves out the sea bed. The
    // negated test also rejects a NaN height.
    if ((flags & tDescription::kParticleHeightLimited) &&
        !(height >= described.mHeightRange.x && height <= described.mHeightRange.y))
    {
        particle.mbAlive = false;
        return;
    }
    if (flags & (tDescription::kParticleSeaOnly | tDescription::kParticleLakeOnly))
    {
        cIVQMSeaportDeveloper* seaport = WL::spSeaportDeveloper;
        const float cell = mpTerrain->CellWidth();
        // Without a seaport developer or a valid cell size, access is 0, which satisfies neither
        // the sea nor the lake test, so the particle is rejected.
        const uint8 access =
            seaport && cell > 0.0f
                ? seaport->GetCellSeaAccess(int(std::floor(world.x / cell)), int(std::floor(world.z / cell)))
                : 0;
        // Any one of the four side bits is enough for the sea, while a lake needs exactly its own
        // value. The sea test decides if both flags are set.
        const bool fits =
            (flags & tDescription::kParticleSeaOnly) ? (access & kSeaSides) != 0 : access == kLakeCell;
        if (!fits)
        {
            particle.mbAlive = false;
            return;
        }
    }
    float base = 0.0f;
    // With both pins the higher surface wins: ground at 240 under a sea at 250 puts the base at
    // 250.
    if (flags & tDescription::kParticlePinToTerrain)
        base = (flags & tDescription::kParticlePinToWater) ? std::max(ground, mSeaLevel) : ground;
    else if (flags & tDescription::kParticlePinToWater)
        base = mSeaLevel;
    else
        return;
    // Replaces the height drawn at birth with a new one, measured from the chosen surface.
    world.y = base + BirthDraw(mEmitVolume.minimum.y, mEmitVolume.maximum.y);
    particle.mPosition = FromWorld(world);
}

// Rebuilds mEmitVolume from the description, so calling it again doesn't add the sea level twice.
// For a city source the description's x and z ranges give way to the city's extent.
void cVQMParticlesEffect::ApplyEmitVolume()
{
    const tDescription& described = *mpDescription;
    mEmitVolume = described.mEmitVolume;
    if (!(described.mFlags & tDescription::kParticleSourceCity))
        return;
    // Unpinned heights are raised to sea level here. Pinned ones get their base in
    // DoHeightBasedEmit and would otherwise be lifted twice.
    if (!(described.mFlags & (tDescription::kParticlePinToTerrain | tDescription::kParticlePinToWater)))
    {
        mEmitVolume.minimum.y += mSeaLevel;
        mEmitVolume.maximum.y += mSeaLevel;
    }
    if (described.mFlags & tDescription::kParticleCityWindySide)
        SetCitySideEmissionVolume(WindySide());
    else
        SetCityEmissionVolume();
}

void cVQMParticlesEffect::SetCityEmissionVolume()
{
    mEmitVolume.minimum.x = 0.0f;
    mEmitVolume.maximum.x = mCityWidth;
    mEmitVolume.minimum.z = 0.0f;
    mEmitVolume.maximum.z = mCityDepth;
}

// Picks the edge the wind blows in from, numbered as in SetCitySideEmissionVolume. Wind (3,1)
// gives side 3, the edge at x = 0; wind (-3,-1) gives side 1, the edge at x = city width. Still
// air gives side 1.
int32 cVQMParticlesEffect::WindySide() const
{
    const cQ3DVector3& wind = Globals().mWind;
    if (wind.x > wind.z)
        return 2 + (wind.x > 0.0f ? 1 : 0);
    return wind.z <= 0.0f ? 1 : 0;
}

// Starts from the whole city and flattens one axis onto an edge, so births spread along that edge
// alone. Any side other than 0, 1 or 2 means the edge at x = 0.
void cVQMParticlesEffect::SetCitySideEmissionVolume(int32 side)
{
    SetCityEmissionVolume();
    switch (side)
    {
    case 0:
        mEmitVolume.maximum.z = 0.0f;
        break;
    case 1:
        mEmitVolume.minimum.x = mCityWidth;
        break;
    case 2:
        mEmitVolume.minimum.z = mCityDepth;
        break;
    default:
        mEmitVolume.maximum.x = 0.0f;
        break;
    }
}
