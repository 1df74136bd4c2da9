/*
 * Each call of UpdateEffects matches the effects to the controls, position and state of that
 * moment, then lets the base class do its own. The hidden flag is worked out once and shared by
 * the ground marker and the drop; the propellers ignore it.
 */
#include "VQMAutomata/Aircraft/cVQMAirplane.h"

#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQMAutomata/tAutomataState.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

#include <cmath>

// The propellers spin while the engine works, a marker shows on the ground
// under a player-driven airplane, and the water or the skywriting trails
// behind while a drop runs.

namespace
{
constexpr float kStillSpeed = 0.1f;

bool AreEffectsHidden()
{
    // An ordinary pause hides the effects, an emergency pause does not. Without a 3D view the view
    // test hides nothing.
    cIVQMSimulator* simulator = WL::spSimulator;
    if (simulator && simulator->IsPaused() && !simulator->IsEmergencyPaused())
        return true;
    return WL::spView3D && !cVQMAircraft::IsSurfaceView();
}

void Show(cIVQMVisualEffect* effect, bool shown)
{
    if (!effect)
        return;
    if (shown)
        effect->Start(cIVQMVisualEffect::kTransitionSoft);
    else
        effect->Stop(cIVQMVisualEffect::kTransitionSoft);
}
} // namespace

void cVQMAirplane::UpdateEffects()
{
    const bool hidden = AreEffectsHidden();
    UpdatePropellerEffects();
    UpdateIndicatorEffect(hidden);
    UpdateDropEffect(hidden);
    cVQMAircraft::UpdateEffects();
}

void cVQMAirplane::UpdatePropellerEffects()
{
    // The two propeller effects replace each other, so both must exist.
    if (!mpPropSpinEffect || !mpPropStillEffect)
        return;
    // Rudder or motion alone is enough to keep the propellers turning.
    const bool running = std::fabs(mControls.throttle) > kIdleControl ||
                         std::fabs(mControls.rudder) > kIdleControl || mVelocity.GetLength() > kStillSpeed;
    if (running && !mpPropSpinEffect->IsStarted())
    {
        mpPropSpinEffect->Start(cIVQMVisualEffect::kTransitionSoft);
        mpPropStillEffect->Stop(cIVQMVisualEffect::kTransitionHard);
    }
    else if (!running && mpPropSpinEffect->IsStarted())
    {
        mpPropSpinEffect->Stop(cIVQMVisualEffect::kTransitionHard);
        mpPropStillEffect->Start(cIVQMVisualEffect::kTransitionSoft);
    }
}

void cVQMAirplane::UpdateIndicatorEffect(bool hidden)
{
    if (!mpIndicatorEffect)
        return;
    if (!hidden && IsPlayerDriven())
    {
        // The transform is set on every update, before any start, so the marker follows the
        // airplane and first appears in the right place.
        mpIndicatorEffect->SetEffectTransform(PlacedAt({mPosition.x, GetAltitude(mPosition), mPosition.z}));
        if (!mpIndicatorEffect->IsStarted())
            mpIndicatorEffect->Start(cIVQMVisualEffect::kTransitionSoft);
    }
    else if (mpIndicatorEffect->IsStarted())
        mpIndicatorEffect->Stop(cIVQMVisualEffect::kTransitionSoft);
}

void cVQMAirplane::UpdateDropEffect(bool hidden)
{
    // Landing ends the drop itself, not just its display, so it does not resume after the next
    // take-off.
    if (IsOnGround())
        mbDropping = false;
    Show(mpDropEffect, !hidden && mbDropping);
    if (mpDropEffect && IsSkywriter())
        mpDropEffect->SetSourceTransform(PlacedAt(mPosition));
}
