// How the particles effect's particles meet the world: water, the terrain
// they fly over or land on, and buildings.
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "Q3DLib/cQ3DMatrix3.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMEffects/cIVQMEffectMaps.h"
#include "VQMEffects/cIVQMEffectsManager.h"
#include "VQMEffects/cVQMEffectsParticle.h"
#include "VQMEffects/cVQMParticlesEffect.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Utility/ilist.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>

namespace
{
using tDescription = cVQMParticlesDescription;

// A look-ahead slower than this still probes as far as at this speed.
constexpr float kLeastScoutSpeed = 10.0f;
// A particle touches what stands within this many metres.
constexpr float kBuildingReach = 1.0f;
constexpr uint32 kMostTouched = 0xFFFFFFFFu;

// Certain at 1, otherwise when a draw in [0, 1) is not above it.
bool Happens(float probability)
{
    // A draw can be exactly 0, so a probability of 0 could still pass here; the callers rule out 0
    // before they ask.
    return probability == 1.0f || cVQMParticlesEffect::Random().RandomDoubleUniform() <= probability;
}
} // namespace

// Returns false when the particle dies. Water comes first because it needs neither the effect maps
// nor the terrain. After it one response is chosen: repelling, bouncing, or sliding and sticking.
// The helpers use the maps and the terrain without null tests, so the tests here must precede the
// calls.
bool cVQMParticlesEffect::ApplyTerrainForces(cVQMEffectsParticle& particle, const cQ3DVector3& world,
                                             float step)
{
    const tDescription& described = *mpDescription;
    if (mSeaLevel > world.y && described.mDeathByWaterProbability != 0.0f &&
        Happens(described.mDeathByWaterProbability))
    {
        if (mbHasWaterEffect)
            TriggerEffect("_water", {world.x, mSeaLevel, world.z});
        return false;
    }
    cIVQMEffectsManager* manager = WL::spEffectsManager;
    if (!manager || !manager->GetEffectMaps())
        return true;
    // Repelling reads only the effect maps, so it is chosen before mpTerrain is tested.
    if (described.mFlags & tDescription::kParticleTerrainRepel)
        return ApplyTerrainRepel(particle, step);
    if (!mpTerrain)
        return true;
    if (described.mBounce != 0.0f)
        return ApplyCollision(particle, world);
    SlideAndStick(particle, world);
    return true;
}

bool cVQMParticlesEffect::ApplyTerrainRepel(cVQMEffectsParticle& particle, float step)
{
    const tDescription& described = *mpDescription;
    cIVQMEffectMaps& maps = *WL::spEffectsManager->GetEffectMaps();
    // A time, not a distance. From speed 10 up the probe lies the full scout distance ahead, below
    // that proportionally nearer: with a scout of 20, speed 40 gives 0.5 and a probe 20 away,
    // speed 5 gives 2 and a probe 10 away.
    const float scout =
        described.mTerrainRepelScout / std::max(particle.mVelocity.GetLength(), kLeastScoutSpeed);
    const cQ3DVector3 probe = ToWorld(particle.mPosition + particle.mVelocity * scout);
    if (!InsideCity(probe))
        return true;
    const float clearance = probe.y - maps.MapLerpedHeight(0, probe.x, probe.z);
    // Clearance is measured at the probe, so a particle can die before it reaches the low spot
    // itself.
    if (described.mTerrainRepelKillHeight > clearance)
        return false;
    if (!(clearance < described.mTerrainRepelHeight))
        return true;
    const cQ3DVector3 normal = maps.MapLerpedNormal(0, probe.x, probe.z);
    const float depth = described.mTerrainRepelHeight - clearance;
    // The push grows with the square of the depth: for a repel height of 10, a clearance of 8
    // gives 4 and a clearance of 4 gives 36.
    const float push = depth * depth;
    const float lift = push * normal.y * described.mTerrainRepelVertical;
    const float share = step * described.mTerrainRepelStrength;
    const cQ3DVector3 force{push * normal.x * share, lift * share, push * normal.z * share};
    if (!(described.mFlags & tDescription::kParticleRandomWalk))
    {
        particle.mVelocity = particle.mVelocity + force;
        return true;
    }
    // A walking system turns its walk away instead, at the same speed.
    const float before = mWalkVelocity.GetLength();
    // The walk belongs to the system, not to one particle, so a turn made here is shared. A sum of
    // zero length is left alone, as it has no direction to rescale.
    mWalkVelocity = mWalkVelocity + force;
    const float after = mWalkVelocity.GetLength();
    if (after > 0.0f)
        mWalkVelocity *= before / after;
    return true;
}

bool cVQMParticlesEffect::ApplyCollision(cVQMEffectsParticle& particle, const cQ3DVector3& world)
{
    const tDescription& described = *mpDescription;
    if (!(world.y < mpTerrain->GetAltitudeAtNearestGrid(world.x, world.z)))
        return true;
    const float ground = mpTerrain->GetAltitude(world.x, world.z);
    // Triggered before the death draw, so the hit shows whether or not the particle survives it.
    if (mbHasTerrainEffect)
        TriggerEffect("_terrain", {world.x, ground, world.z});
    if (described.mDeathProbability != 0.0f && Happens(described.mDeathProbability))
        return false;
    particle.mPosition = FromWorld({world.x, ground, world.z});
    cQ3DVector3 worldNormal;
    mpTerrain->GetLerpedNormal(world.x, world.z, worldNormal);
    // Velocity is kept in the effect frame; the transpose of a rotation is its inverse and brings
    // the world normal into that frame.
    const cQ3DVector3 normal = mEffectTransform.rotation.Transposed() * worldNormal;
    // Taking away 1 + bounce times the normal part reverses and scales it: at -10 along the normal
    // and a bounce of 0.5, rebound is -15 and the particle leaves at +5. Motion along the ground
    // is unchanged.
    const float rebound = particle.mVelocity.dot(normal) * (1.0f + described.mBounce);
    particle.mVelocity = particle.mVelocity - normal * rebound;
    return true;
}

void cVQMParticlesEffect::SlideAndStick(cVQMEffectsParticle& particle, const cQ3DVector3& world)
{
    const float ground = mpTerrain->GetAltitude(world.x, world.z);
    // Sticky particles follow the ground up and down; others are only lifted out of it.
    if ((Flags() & tDescription::kParticleSticky) || world.y < ground)
        particle.mPosition = FromWorld({world.x, ground, world.z});
    cQ3DVector3 normal;
    mpTerrain->GetLerpedNormal(world.x, world.z, normal);
    const float into = particle.mVelocity.dot(normal);
    // Only the part heading into the ground is removed: (3, -4, 0) on a flat normal (0, 1, 0)
    // becomes (3, 0, 0).
    if (into < 0.0f)
        particle.mVelocity = particle.mVelocity - normal * into;
}

// The box is taken round the particle's world position: its own position is
// in the effect frame, which is the world only under an identity transform.
bool cVQMParticlesEffect::TestBuildingCollision(const cVQMEffectsParticle& particle) const
{
    cIVQMOccupantManager* occupants = WL::spOccupantManager;
    if (!occupants)
        return false;
    const cQ3DVector3 world = ToWorld(particle.mPosition);
    const float low[3] = {world.x - kBuildingReach, world.y - kBuildingReach, world.z - kBuildingReach};
    const float high[3] = {world.x + kBuildingReach, world.y + kBuildingReach, world.z + kBuildingReach};
    ilist<cIVQMOccupant*> touched;
    // The query asks for all types, and the two that count are picked out below.
    occupants->GetOccupantsByBBox(touched, low, high, uint32(0), kMostTouched);
    const bool hit =
        std::any_of(touched.begin(), touched.end(),
                    [](cIVQMOccupant* occupant)
                    {
                        const uint32 type = occupant->GetType();
                        return type == cIVQMOccupant::kTypeBuilding || type == cIVQMOccupant::kTypeProp;
                    });
    // Given back only after the types have been read from the listed occupants.
    occupants->ReleaseOccupantList(touched);
    return hit;
}
