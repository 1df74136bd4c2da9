/*
 * Keeps the helicopter's visual effects in step with its position, flight state and pilot. The
 * searchlight's direction is stored relative to the body: the autopilot's aiming only turns that
 * stored direction, and UpdateSpotlight converts it to the world, finds the lit ground point and
 * places beam and spot. UpdateEffects handles the remaining effects and does not touch the
 * searchlight.
 */
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMAutomata/Aircraft/cVQMHelicopter.h"
#include "VQMAutomata/Aircraft/tShortestArc.h"
#include "VQMAutomata/States/tAutomataStatePlayerDrive.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cmath>

// The searchlight lights the ground where the pilot points it; a shadow of
// rotor wash shows while the helicopter flies low, and a marker under it
// while the player flies. All of them show only on the surface view.

namespace
{
// Below this height over the ground the rotor wash shows, metres.
constexpr float kLowFlightHeight = 60.0f;

// Testing the state first lets the update methods ask for the same thing every tick without
// restarting a running effect.
void StartIfStopped(cIVQMVisualEffect* effect, cIVQMVisualEffect::tTransitionType transition)
{
    if (effect && !effect->IsStarted())
        effect->Start(transition);
}

void StopIfStarted(cIVQMVisualEffect* effect, cIVQMVisualEffect::tTransitionType transition)
{
    if (effect && effect->IsStarted())
        effect->Stop(transition);
}

} // namespace

// The beam's effect does not tell where its light sits on the model; the
// helicopter's own position stands in for it.
cQ3DVector3 cVQMHelicopter::SpotlightSource() const
{
    return mPosition;
}

void cVQMHelicopter::UpdateSpotlight()
{
    if (!mpSpotlightBeam || !mpSpotlightSpot || !mpFlight)
        return;
    if (IsSurfaceView() && mbSpotlightWanted && FlightState() != HELI_DATA::kParked)
    {
        StartIfStopped(mpSpotlightBeam, cIVQMVisualEffect::kTransitionSoft);
        StartIfStopped(mpSpotlightSpot, cIVQMVisualEffect::kTransitionSoft);
    }
    else
    {
        StopIfStarted(mpSpotlightBeam, cIVQMVisualEffect::kTransitionHard);
        StopIfStarted(mpSpotlightSpot, cIVQMVisualEffect::kTransitionHard);
    }
    const cQ3DVector3 light = SpotlightSource();
    const cQ3DMatrix3& body = mpFlight->body.physics.rotation;
    auto* drive = tAutomataState::As<tAutomataStatePlayerDrive>(FindState(tAutomataState::kTypePlayerDrive),
                                                                tAutomataState::kTypePlayerDrive);
    cQ3DVector3 world;
    if (drive && drive->IsHeld(kCommandAimSpotlight))
    {
        // While the command is held the light stays on its ground point however the body turns,
        // and the stored direction is recomputed through the transpose, which undoes a rotation.
        // Once released, the direction is fixed to the body and swings with it.
        world = Unit(mSpotlightTarget - light);
        mSpotlightAim = body.Transposed() * world;
    }
    else
        world = body * mSpotlightAim;
    cIVQM3DRender* renderer = WL::spRenderer;
    cQ3DVector3 hit;
    // A level or rising ray is not picked at all. Without a hit the spot goes out, even if it was
    // started above, and the last target is kept for the drive and the beam's next aim.
    if (world.y < 0.0f && renderer && renderer->PickTerrain(&light.x, &world.x, &hit.x, false, true))
        mSpotlightTarget = hit;
    else
        StopIfStarted(mpSpotlightSpot, cIVQMVisualEffect::kTransitionHard);
    if (drive)
        drive->targetPoint = mSpotlightTarget;
    cQ3DTransform beam = PlacedAt(light);
    // The rotation is the one that carries straight down, the default aim, onto the world
    // direction; the mask bit marks the transform as having a rotation.
    beam.rotation = tShortestArc::Between(kDefaultSpotlightAim, Unit(world)).ToMatrix();
    beam.partMask |= cQ3DTransform::kRotation;
    mpSpotlightBeam->SetEffectTransform(beam);
    mpSpotlightSpot->SetSourceTransform(PlacedAt(mSpotlightTarget));
}

void cVQMHelicopter::AI_AimSpotlight(const cQ3DVector3& target, float dt)
{
    if (!mpSpotlightBeam || !mpFlight)
        return;
    const cQ3DVector3 light = SpotlightSource();
    const cQ3DMatrix3& body = mpFlight->body.physics.rotation;
    const tShortestArc from = tShortestArc::Between(kDefaultSpotlightAim, Unit(body * mSpotlightAim));
    tShortestArc to = tShortestArc::Between(kDefaultSpotlightAim, Unit(target - light));
    // The shorter way round.
    if (from.Dot(to) < 0.0f)
        to = -to;
    // Each call covers a share of the remaining turn, a fifth at dt 0.1 s, so the light slows as
    // it nears the target; from half a second up the cap makes it arrive at once. Blending leaves
    // the length off one, hence the normalising.
    const tShortestArc turn = (from + (to - from) * std::min(1.0f, 2.0f * dt)).Normalized();
    mSpotlightAim = body.Transposed() * turn.Rotate(kDefaultSpotlightAim);
}

void cVQMHelicopter::UpdateEffects()
{
    const bool surface = IsSurfaceView();
    UpdateLowFlightEffect(surface);
    UpdateGroundMarker(surface);
    mStillRotorEffects.Update();
    mSpinningRotorEffects.Update();
    cVQMAircraft::UpdateEffects();
}

void cVQMHelicopter::UpdateLowFlightEffect(bool surface)
{
    if (!mpLowFlightEffect)
        return;
    cITRNTerrainMap* terrain = WL::spTerrainMap;
    const bool inside = terrain && terrain->LocationIsInBounds(mPosition.x, mPosition.z);
    // The altitude is asked only inside the terrain's bounds. Over ground at 100 m the wash shows
    // below 160 m.
    if (inside && surface && FlightState() != HELI_DATA::kParked &&
        mPosition.y - GetAltitude(mPosition) < kLowFlightHeight)
    {
        StartIfStopped(mpLowFlightEffect, cIVQMVisualEffect::kTransitionSoft);
        mpLowFlightEffect->SetSourceTransform(PlacedAt(mPosition));
    }
    else
        StopIfStarted(mpLowFlightEffect, cIVQMVisualEffect::kTransitionSoft);
}

void cVQMHelicopter::UpdateGroundMarker(bool surface)
{
    if (!mpGroundMarker)
        return;
    // Flight state plays no part here, so the marker shows under a parked helicopter too while the
    // player has it.
    if (surface && IsPlayerDriven())
    {
        // Placed before it starts, so that the marker does not begin at an earlier position.
        mpGroundMarker->SetEffectTransform(PlacedAt({mPosition.x, GetAltitude(mPosition), mPosition.z}));
        StartIfStopped(mpGroundMarker, cIVQMVisualEffect::kTransitionSoft);
    }
    else
        StopIfStarted(mpGroundMarker, cIVQMVisualEffect::kTransitionSoft);
}
