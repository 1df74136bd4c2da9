/*
 * Drives the situation by time: a countdown with traffic halted, the running checks, and a delay
 * before the outcome is handled. DoAnimationTick runs at most one of the countdown and end delay
 * steps per tick, and while one reports itself busy the time warning, success check and pursuit
 * wait. Countdown time is kept in milliseconds, the end delay and time limit in seconds.
 */
#include "Q3DLib/cQ3DTransform.h"
#include "VQMAdvisors/Situations/cVQMCitySituationManager.h"
#include "VQMAutomata/Automaton/cIVQMAutomaton.h"
#include "VQMAutomata/Managers/cVQMAutomataManager.h"
#include "VQMEffects/Manager/cIVQMEffectsManager.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"
#include "VQMLib/Windows/WLAccessors.h"

namespace
{
constexpr const char* kCountdownEffect = "count_down";

cQ3DTransform PlacedAt(const float position[3])
{
    cQ3DTransform transform;
    transform.translation = cQ3DVector3{position[0], position[1], position[2]};
    transform.partMask = cQ3DTransform::kTranslation;
    return transform;
}
} // namespace

cJXAutoRefCount<cIVQMVisualEffect> cVQMCitySituationManager::create_effect(const char* name)
{
    cIVQMEffectsManager* effects = WL::spEffectsManager;
    cIVQMVisualEffect* created = nullptr;
    if (!effects || !effects->CreateVisualEffect(name, &created) || !created)
        return nullptr;
    // The holder takes its own reference, so the one that came with creation is given back: the
    // count goes from 1 to 2 and to 1 again.
    cJXAutoRefCount<cIVQMVisualEffect> effect(created);
    created->Release();
    return effect;
}

void cVQMCitySituationManager::DoAnimationTick(float ms)
{
    bool busy = false;
    if (mbCountdownPending)
    {
        start_countdown();
        busy = true;
    }
    else if (mCountdownMs > 0.0f)
        busy = run_countdown(ms);
    else if (mpActiveSituation && mEndDelay > 0.0f)
        busy = run_end_delay(ms);
    // Also done on busy ticks, so a finished effect is not held through a countdown.
    if (mpFollowedEffect && !mpFollowedEffect->IsStarted())
        mpFollowedEffect = nullptr;
    // The tick that ends the countdown is not busy and goes straight on to the checks.
    if (busy || !mpActiveSituation)
        return;
    give_time_warning();
    mStatus = CheckForSuccess(ms);
    HandleStatusChanged(mStatus);
    UpdatePursuit(ms);
}

void cVQMCitySituationManager::start_countdown()
{
    // Paired with Resume in run_countdown; the managers stand still until the countdown runs out.
    for (cIVQMAutomataManager* manager : mAutomataManagers)
        manager->Pause();
    mbCountdownPending = false;
    // Set before the effect is tried, so the countdown runs its time even without a driven
    // automaton or an effect.
    mCountdownMs = kCountdownMs;
    if (mpCountdownEffect)
        mpCountdownEffect->Stop(cIVQMVisualEffect::kTransitionSoft);
    mpCountdownEffect = nullptr;
    cIVQMAutomaton* driven = cVQMAutomataManager::GetPlayerDrivenAutomaton();
    cJXAutoRefCount<cIVQMVisualEffect> effect = driven ? create_effect(kCountdownEffect) : nullptr;
    if (!effect)
        return;
    float position[3] = {};
    driven->GetPosition(position);
    effect->SetEffectTransform(PlacedAt(position));
    effect->Start(cIVQMVisualEffect::kTransitionSoft);
    mpCountdownEffect = effect;
}

bool cVQMCitySituationManager::run_countdown(float ms)
{
    mCountdownMs -= ms;
    if (mCountdownMs > 0.0f)
        return true;
    // The effect runs out by itself.
    mpCountdownEffect = nullptr;
    for (cIVQMAutomataManager* manager : mAutomataManagers)
        manager->Resume();
    return false;
}

bool cVQMCitySituationManager::run_end_delay(float ms)
{
    // A tick of 250 ms takes 0.25 from the delay, which is in seconds.
    mEndDelay -= ms * 0.001f;
    if (mEndDelay > 0.0f)
        return true;
    // The outcome may end the situation: the popup still names it.
    cJXAutoRefCount<cIVQMCitySituationAdvice> situation = mpActiveSituation;
    if (mStatus == kResultSuccess)
        HandleSituationSuccess(situation);
    else if (mStatus == kResultFailure)
        HandleSituationFailure(situation);
    PostMessageToSelf(kMsgShowSituationPopup, situation, nullptr);
    return true;
}

void cVQMCitySituationManager::give_time_warning()
{
    // A limit shorter than the warning lead gets no warning. With a lead of 10 and a limit of 60,
    // it would sound from second 50 on.
    if (mTimeLimit < kTimeWarningSeconds || mbTimeWarningGiven ||
        mSituationTime < mTimeLimit - kTimeWarningSeconds)
        return;
    if (mpActiveAutomaton)
        mpActiveAutomaton->StartSFX(kTimeWarningSound);
    mbTimeWarningGiven = true;
}
