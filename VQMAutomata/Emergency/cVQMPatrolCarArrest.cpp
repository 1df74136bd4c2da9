/*
 * Runs the arrest state of a patrol car. While that state is on top, each tick counts its timeout
 * down; when the time runs out, a nearby crime is resolved, the lights go off and the car's model
 * is swapped for an arrest animation. The state is popped once that animation is on its last
 * frame. Ticks in other states go to the emergency vehicle.
 */
#include "Q3DLib/cIQ3DModelInstanceAnimated.h"
#include "VQMAutomata/Automaton/cIVQMAutomaton.h"
#include "VQMAutomata/Emergency/cVQMPatrolCar.h"
#include "VQMAutomata/Helpers/VQMCrimeScene.h"
#include "VQMAutomata/States/tAutomataState.h"

#include <algorithm>
#include <iterator>

bool cVQMPatrolCar::DoStateTick(float dt)
{
    tAutomataState* top = GetState();
    if (!top)
        return false;
    if (top->type == kStateArrest)
    {
        DoArrestTick(dt);
        return true;
    }
    return cVQMEmergencyVehicle::DoStateTick(dt);
}

bool cVQMPatrolCar::DoArrestTick(float dt)
{
    tAutomataState* arrest = GetState();
    // Entered only while time is left, so the work below runs once: with 0.5 left and a dt of 0.2,
    // the third tick crosses zero.
    if (arrest->timeout > 0.0f)
    {
        arrest->timeout -= dt;
        if (arrest->timeout <= 0.0f)
        {
            ResolveCrimesNearby();
            ShowEmergencyLights(false);
            PlayArrestAnimation();
        }
    }
    if (arrest->timeout <= 0.0f && ArrestAnimationEnded())
        PopState();
    return true;
}

void cVQMPatrolCar::ResolveCrimesNearby()
{
    if (VQMCrimeScene::ResolveCrimeProps(mPosition) > 0)
        return;
    // The criminal is taken away: he fades and is held until he goes.
    if (cIVQMAutomaton* criminal = VQMCrimeScene::FadeNearestCriminal(mPosition))
        criminal->SetState(tAutomataState::kTypeIdle, nullptr, kCriminalHoldMs, true, 0, 0, nullptr);
}

size_t cVQMPatrolCar::ArrestBand(float efficiency)
{
    // An efficiency of 0.5 counts as 50 percent; the cast below drops any part of a band.
    const float band = efficiency * 100.0f / kArrestBandPercent;
    const size_t last = std::size(kArrestAnimationInstance) - 1;
    // Held to the bands while still a float; an efficiency that is no number
    // shows the first.
    return band > 0.0f ? size_t(std::min(band, float(last))) : 0;
}

void cVQMPatrolCar::PlayArrestAnimation()
{
    if (mPrimaryModelKey.instance == 0 || mModels.empty())
        return;
    const size_t band = ArrestBand(SourceStationEfficiency(0.0f));
    ReplaceModelInstance(mModels.front(),
                         {mPrimaryModelKey.type, mPrimaryModelKey.group, kArrestAnimationInstance[band]});
    // The list is checked again after the swap, since front() needs an entry.
    if (!mModels.empty())
        mModels.front()->SetPlayMode(kArrestPlayMode);
}

// A car without a model has no animation to wait for.
bool cVQMPatrolCar::ArrestAnimationEnded()
{
    cIQ3DModelInstanceAnimated* model = GetModelInstance();
    return !model || model->GetFrame() >= model->GetFrameCount() - 1;
}
