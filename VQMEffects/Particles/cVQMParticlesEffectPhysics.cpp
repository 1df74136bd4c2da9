// How the particles effect's particles move after their birth: the simple
// and the sub-stepped integration, the attractor and tractor paths.
#include "Q3DLib/cQ3DMatrix3.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQMAutomata/Controllers/cIVQMAutomataControllerManager.h"
#include "VQMEffects/Components/cVQMDummyOccupant.h"
#include "VQMEffects/Particles/VQMParticleCurves.h"
#include "VQMEffects/Particles/cVQMEffectsParticle.h"
#include "VQMEffects/Particles/cVQMParticlesEffect.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>

namespace
{
using tDescription = cVQMParticlesDescription;

// The cubic Hermite curve from p0 with tangent t0 to p1 with tangent t1, and
// its derivative, at s in 0..1.
struct cHermitePoint
{
    cQ3DVector3 mValue;
    cQ3DVector3 mDerivative;
};

// The h terms weigh the ends and tangents, and the d terms are their derivatives by s. The weights
// of p0 and p1 add up to 1, so one d00 serves both ends with opposite signs. At s = 0.5 the value
// is half of each end plus 0.125 of t0 less 0.125 of t1, and the derivative is 1.5 * (p1 - p0) -
// 0.25 * (t0 + t1).
cHermitePoint HermiteAt(const cQ3DVector3& p0, const cQ3DVector3& t0, const cQ3DVector3& p1,
                        const cQ3DVector3& t1, float s)
{
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h01 = 3.0f * s2 - 2.0f * s3;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h11 = s3 - s2;
    const float d00 = 6.0f * s2 - 6.0f * s;
    const float d10 = 3.0f * s2 - 4.0f * s + 1.0f;
    const float d11 = 3.0f * s2 - 2.0f * s;
    return {p0 * h00 + p1 * h01 + t0 * h10 + t1 * h11, (p1 - p0) * -d00 + t0 * d10 + t1 * d11};
}

// Searches from the back, so the points must be in order of start time: with starts 0, 2 and 5, an
// age of 3 yields the point of 2. An age before the first start yields the first point, and an
// empty list yields null. The result points into the list.
const tDescription::cTractorPoint* CurrentTractorPoint(const std::vector<tDescription::cTractorPoint>& points,
                                                       float age)
{
    if (points.empty())
        return nullptr;
    for (auto at = points.rbegin(); at != points.rend(); ++at)
        if (at->mStartTime <= age)
            return &*at;
    return &points.front();
}
} // namespace

// Takes the frame in one step and moves by the average of the old and new velocity. From rest,
// with an acceleration of 10 and no drag, 0.1 seconds gives a speed of 1 and a distance of 0.05. A
// particle whose life is over is marked dead and not moved.
bool cVQMParticlesEffect::UpdateParticlePhysicsSimple(cVQMEffectsParticle& particle, float seconds)
{
    particle.mAge += seconds;
    if (particle.mAge >= particle.mLife)
    {
        particle.mbAlive = false;
        return false;
    }
    const cQ3DVector3 old = particle.mVelocity;
    particle.mVelocity = (old + mAcceleration * seconds) * (1.0f - mpDescription->mDrag * seconds);
    particle.mPosition = particle.mPosition + (particle.mVelocity + old) * (seconds * 0.5f);
    return true;
}

// Cuts the frame into steps of at most kPhysicsStep, so that forces and terrain are looked at
// along the way and not just at its end. Returns false when the particle died in this frame.
bool cVQMParticlesEffect::UpdateParticlePhysicsExtra(cVQMEffectsParticle& particle, float seconds)
{
    const tDescription& described = *mpDescription;
    particle.mAge += seconds;
    if (particle.mAge >= particle.mLife)
    {
        particle.mbAlive = false;
        return false;
    }
    const uint32 flags = described.mFlags;
    for (float left = seconds; left > 0.0f;)
    {
        const float h = std::min(kPhysicsStep, left);
        left -= h;
        // mAge was advanced by the whole frame above, so what is left must come off it: an age of
        // 3 with 0.2 still to go makes this step end at 2.8.
        if (flags & tDescription::kParticleTractor)
            ApplyTractorForce(particle, h, particle.mAge - left);
        else
            particle.mPosition = particle.mPosition + particle.mVelocity * h;
        particle.mVelocity = particle.mVelocity + mAcceleration * h;
        if (flags & tDescription::kParticleMotherDuck)
            ApplyMotherDuck(particle);
        particle.mVelocity *= 1.0f - described.mDrag * h;
        const cQ3DVector3 world = ToWorld(particle.mPosition);
        if (!InsideCity(world))
        {
            if (flags & tDescription::kParticleKillOutsideCity)
            {
                particle.mbAlive = false;
                return false;
            }
            // Out here the terrain is not consulted, but the particle goes on moving and may come
            // back in.
            continue;
        }
        if ((flags & (tDescription::kParticleCollide | tDescription::kParticleTerrainRepel)) &&
            !ApplyTerrainForces(particle, world, h))
        {
            particle.mbAlive = false;
            return false;
        }
    }
    // Tested once per frame, after the last sub-step; a hit ends the particle.
    if (described.mFlags2 & tDescription::kParticleDestroyBuildings)
        particle.mbAlive = !TestBuildingCollision(particle);
    return particle.mbAlive;
}

// Height plays no part, and a point exactly on the border counts as outside.
bool cVQMParticlesEffect::InsideCity(const cQ3DVector3& world) const
{
    return world.x > 0.0f && world.z > 0.0f && world.x < mCityWidth && world.z < mCityDepth;
}

// Adds a pull toward mAttractorTarget, its size read from the strength curve at the distance as a
// share of the range, held at 1 beyond it. A particle exactly on the target has no direction to go
// and is left alone, which also avoids dividing by 0.
void cVQMParticlesEffect::ApplyMotherDuck(cVQMEffectsParticle& particle) const
{
    const tDescription& described = *mpDescription;
    const cQ3DVector3 d = mAttractorTarget - particle.mPosition;
    const float length = d.GetLength();
    if (!(length > 0.0f))
        return;
    const float range = described.mAttractorRange > 0.0f ? described.mAttractorRange : 1.0f;
    const float pull = VQMSampleCurve(described.mAttractorStrengthCurve, std::min(length / range, 1.0f));
    particle.mVelocity = particle.mVelocity + d * (pull / length);
}

// The age is the particle's at the end of this step, so that every sub-step
// of a long frame aims from its own time.
void cVQMParticlesEffect::ApplyTractorForce(cVQMEffectsParticle& particle, float step, float age)
{
    const tDescription& described = *mpDescription;
    const tDescription::cTractorPoint* point = CurrentTractorPoint(described.mTractorPoints, age);
    // An end time of 0 means that the leg lasts as long as the particle lives.
    const float end = point && point->mEndTime != 0.0f ? point->mEndTime : particle.mLife;
    if (!point || age > end)
    {
        particle.mPosition = particle.mPosition + particle.mVelocity * step;
        return;
    }
    const cQ3DTransform& source = mSourceTransform;
    cQ3DVector3 p1 = source.rotation * point->mPosition * source.scale + source.translation;
    // Particle positions are relative to the effect, so the effect's own height comes off the sea
    // level.
    if (described.mFlags & tDescription::kParticlePinToWater)
        p1.y = mSeaLevel - mEffectTransform.translation.y;
    const cQ3DVector3 v1 = source.rotation * point->mVelocity * source.scale;
    // The time from the start of this step to the end of the leg. As age is not past end here, it
    // is never shorter than the step, and the division by it below holds.
    float span = end - age + step;
    if (described.mTractorResetSpeed != 0.0f &&
        (particle.mPosition - p1).GetLength() > described.mTractorResetSpeed * span)
    {
        // Too far behind to make it in time: the leg starts again.
        const float behind = age - point->mStartTime;
        // Taking this off the age returns the particle to the start of the leg and lengthens its
        // life as well. With a start of 1, an end of 4, an age of 3 and a step of 0.1, the span
        // grows from 1.1 to 3.1.
        particle.mAge -= behind;
        span += behind;
    }
    // The curve is laid anew at each step from where the particle now is. Its tangents are per
    // whole span, hence velocities are multiplied by span going in and divided by it coming out.
    // In the last step s is 1, which lands the particle on p1 with velocity v1.
    const cHermitePoint at =
        HermiteAt(particle.mPosition, particle.mVelocity * span, p1, v1 * span, step / span);
    particle.mPosition = at.mValue;
    particle.mVelocity = at.mDerivative * (1.0f / span);
}

void cVQMParticlesEffect::UpdateAttractor()
{
    const tDescription& described = *mpDescription;
    if (described.mAttractorStrengthCurve.empty() || !(described.mAttractorRange > 0.0f))
    {
        mAttractorForce = {};
        return;
    }
    if (described.mFlags & tDescription::kParticleMotherDuck)
    {
        // The pull is applied to each particle as it moves.
        mAttractorTarget = mSourceTransform.translation;
        return;
    }
    cQ3DVector3 direction;
    float strength = 0.0f;
    float distance = 0.0f;
    AttractorPull(direction, strength, distance);
    if (strength == 0.0f)
    {
        mAttractorForce = {};
        return;
    }
    // A distance of 50 in a range of 200 reads the curve at 0.25; anything beyond the range reads
    // its end.
    strength *= VQMSampleCurve(described.mAttractorStrengthCurve,
                               std::clamp(distance / described.mAttractorRange, 0.0f, 1.0f));
    // In this mode the strength drives the alpha factor and the particles feel no force.
    if (described.mFlags & tDescription::kParticleAlphaAttractor)
    {
        mAlphaFactor = strength;
        mAttractorForce = {};
        return;
    }
    mAttractorForce = WorldDirectionToEffect(direction) * strength;
}

// Leaves its outputs untouched when there is nothing to pull, so the caller must set them to zero
// first. Without a group the pull is horizontal, from the middle of the bounds to
// mAttractorTarget, which is a world position here.
void cVQMParticlesEffect::AttractorPull(cQ3DVector3& direction, float& strength, float& distance) const
{
    const cQ3DVector3 middle = (mWorldBounds.minimum + mWorldBounds.maximum) * 0.5f;
    const uint32 group = mpDescription->mAttractorAutomataGroup;
    if (group == 0)
    {
        const cQ3DVector3 d{mAttractorTarget.x - middle.x, 0.0f, mAttractorTarget.z - middle.z};
        distance = d.GetLength();
        direction = distance > 0.0f ? d * (1.0f / distance) : cQ3DVector3{};
        strength = mAttractorStrength;
        return;
    }
    // The automata's attractors act on a stand-in of the group where the
    // particles are.
    cIVQMAutomataControllerManager* controllers =
        WL::spCity ? WL::spCity->GetAutomataControllerManager() : nullptr;
    if (!controllers)
        return;
    cJXAutoRefCount<cVQMDummyOccupant> standIn(new cVQMDummyOccupant);
    standIn->Init();
    const float at[3] = {middle.x, middle.y, middle.z};
    standIn->SetPosition(at);
    standIn->AddOccupantGroup(group);
    cQ3DVector3 pull;
    float unusedDistance = 0.0f, unusedStrength = 0.0f;
    controllers->GetCompositeAttractionEffect(standIn, pull, unusedDistance, unusedStrength);
    const float length = pull.GetLength();
    if (!(length > 0.0f))
        return;
    // The two minus signs cancel in direction * strength, which gives back the pull, while the
    // strength by itself is negative. A pull of (3, 0, 4) becomes direction (-0.6, 0, -0.8) and
    // strength -5. The distance of 0 makes the caller read the curve at its start.
    direction = pull * (-1.0f / length);
    strength = -length;
    distance = 0.0f;
}
