/*
 * Decides how the running mission stands and carries out its result. CheckForSuccess takes the
 * elapsed time, weighs evade list, condition, script and clock in that order, and hands the answer
 * to HandleStatusChanged, which keeps it in mStatus and sets the delay before the end. The success
 * and failure handlers are separate entry points: both pay out through apply_outcome and call the
 * situation's script, and success also counts the win and retires the situation. UpdatePursuit
 * sends chasers on a timer of its own. All of it works on mpActiveSituation and mpActiveAutomaton,
 * and either may be null.
 */
#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"
#include "HBFrame/Tools/HBLog/cIService.h"
#include "KZLua/cIKZLua.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQMAdvisors/Advice/cIVQMAdvice.h"
#include "VQMAdvisors/Residents/cIVQMMyZell.h"
#include "VQMAdvisors/Scripting/cStackPosSaver.h"
#include "VQMAdvisors/Situations/VQMTrainingMissions.h"
#include "VQMAdvisors/Situations/cVQMCitySituationManager.h"
#include "VQMAutomata/Automaton/cIVQMAutomaton.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Aura/cIVQMAuraSimulator.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"

#include <algorithm>
#include <cmath>

namespace
{
// Serves both as the default and as the lower bound for a wrecked automaton's delay.
constexpr float kDefaultEndDelaySeconds = 1.0f;
constexpr float kMinPursuitRadius = 16.0f;

cQ3DVector3 PositionOf(const float position[3])
{
    return cQ3DVector3{position[0], position[1], position[2]};
}

// Gives 0 when the situation has no advice behind it, so callers must read 0 as no GUID.
uint32 GuidOf(cIVQMCitySituationAdvice* situation)
{
    cIVQMAdvice* advice = situation->AsAdvice();
    return advice ? uint32(advice->GetGUID()) : 0;
}

// A mission's end goes into the log: the game's print keeps the scripts'
// own reports to itself.
void LogOutcome(cIVQMCitySituationAdvice* situation, const char* outcome)
{
    using tLogPtr = cJXSysServPtr<nHBLog::cIService, nHBLog::cIService::kIID, nHBLog::cIService::kServiceID>;
    if (tLogPtr log; log)
        log->Output("Situations", "Mission 0x%08X %s\n", GuidOf(situation), outcome);
}
} // namespace

// Acts on a change alone, so repeating a status does not restart the end delay. Statuses other
// than success and failure are stored and nothing more.
void cVQMCitySituationManager::HandleStatusChanged(eSuccessResult result)
{
    if (result == mStatus)
        return;
    mStatus = result;
    if ((result != kResultSuccess && result != kResultFailure) || !mpActiveSituation)
        return;
    // Set before the wreck test, so a delay that is not finite leaves this value in place.
    mEndDelay = kDefaultEndDelaySeconds;
    if (mpActiveAutomaton && mpActiveAutomaton->CheckAutomataFlag(kAutomatonWrecked))
    {
        // A delay that is no number would never run out.
        const float delay = mpActiveSituation->GetDelayAfterDisabled();
        if (std::isfinite(delay))
            mEndDelay = std::max(delay, kDefaultEndDelaySeconds);
    }
}

// Each stage may replace the answer of the one before. Without a situation or an automaton the
// result is kResultNone, which also resets mStatus. A mission already won or lost keeps its status
// through the condition and the clock, as both need kResultInProgress.
cIVQMCitySituationManager::eSuccessResult cVQMCitySituationManager::CheckForSuccess(float ms)
{
    eSuccessResult result = kResultNone;
    if (mpActiveSituation && mpActiveAutomaton)
    {
        result = mStatus;
        if (mpActiveSituation->CheckSituationFlag(cIVQMCitySituationAdvice::kSituationFlagEvade))
            result = CheckEvadeList(ms);
        // A situation with its own check_success script skips the built-in condition.
        if (result == kResultInProgress && mScriptRefs[kScriptCheckSuccess] == kNoScriptRef)
            result = check_condition(ms);
        // The script runs whatever the result so far and can overrule it, the evade list's answer
        // included.
        if (mScriptRefs[kScriptCheckSuccess] != kNoScriptRef && mpLua)
            result = check_script(result);
        if (result == kResultInProgress)
        {
            // The clock counts seconds while ms is in milliseconds, and it advances only while the
            // mission is in progress. A limit below 1 means no limit. With a limit of 60 and 59.99
            // on the clock, an update of 16 ms gives 60.006 and the mission fails.
            mSituationTime += ms * 0.001f;
            if (mTimeLimit >= 1.0f && mSituationTime >= mTimeLimit)
            {
                // Should the situation be gone by now, the stored status stands instead of a
                // failure.
                result = mpActiveSituation ? kResultFailure : mStatus;
                HandleStatusChanged(result);
            }
        }
    }
    // After a timeout this repeats the call above, which does nothing as mStatus already holds the
    // result.
    HandleStatusChanged(result);
    return result;
}

// Needs an active situation, as it reads it untested; CheckForSuccess sees to that.
cIVQMCitySituationManager::eSuccessResult cVQMCitySituationManager::check_condition(float ms)
{
    switch (mpActiveSituation->GetSuccessCondition())
    {
    case cIVQMCitySituationAdvice::kConditionCellCoverage:
        return CheckCellCoverage(ms);
    case cIVQMCitySituationAdvice::kConditionEscapeCity:
        return CheckEscapeCity(ms);
    case cIVQMCitySituationAdvice::kConditionReachTarget:
        // Without a target there is nothing to reach yet, so the mission goes on.
        return mpCurrentTarget ? CheckReachTarget(ms) : kResultInProgress;
    default:
        return kResultInProgress;
    }
}

// Calls check_success with the situation's script table as its one argument and takes one number
// back. The incoming result stands whenever the script gives no usable answer: no function behind
// the reference, no number returned, or one out of range.
cIVQMCitySituationManager::eSuccessResult cVQMCitySituationManager::check_script(eSuccessResult result)
{
    activate_resident_context();
    // Puts the Lua stack back on every return below, so the early ones need no pops.
    nsIHBLua5::cStackPosSaver saved(mpLua);
    mpLua->GetRef(mScriptRefs[kScriptCheckSuccess]);
    if (!mpLua->IsFunction(-1))
        return result;
    mpLua->GetRef(mpActiveSituation->GetScriptTableRef());
    mpLua->CallProtected(1, 1);
    if (!mpLua->IsNumber(-1))
        return result;
    const double answer = mpLua->ToNumber(-1);
    // A number that does not fit an integer has no status to give.
    if (!std::isfinite(answer) || std::fabs(answer) >= 2147483648.0)
        return result;
    // The fraction is cut off, so 1.9 counts as 1. Going through int32 first gives a negative
    // answer a defined value: -1 becomes 0xFFFFFFFF.
    return eSuccessResult(uint32(int32(answer)));
}

// Has to run before a script function is called, so that a mission flagged for the resident finds
// the resident's context active.
void cVQMCitySituationManager::activate_resident_context()
{
    if (mpResident && mpActiveSituation &&
        mpActiveSituation->CheckSituationFlag(cIVQMCitySituationAdvice::kSituationFlagMyZellMission))
        mpResident->ActivateLuaContext();
}

void cVQMCitySituationManager::HandleSituationSuccess(cIVQMCitySituationAdvice* advice)
{
    // The null test matters by itself: with no active situation, a null advice would pass the
    // comparison.
    if (!advice || advice != mpActiveSituation)
        return;
    // Keeps the advice alive to the end of the method, since retiring it may drop the other
    // references.
    cJXAutoRefCount<cIVQMCitySituationAdvice> held(advice);
    count_success(advice);
    note_training_mission(advice);
    float position[3] = {};
    if (mpActiveAutomaton)
        mpActiveAutomaton->GetPosition(position);
    apply_outcome(PositionOf(position), true, advice);
    LogOutcome(advice, "won");
    // The script is called while the situation is still with the advisor; retiring comes last.
    CallScriptFunction(advice->GetScriptTableRef(), mScriptRefs[kScriptOnSuccess]);
    RetireSituation(advice);
}

// Unlike success, a failure is neither counted nor retired here.
void cVQMCitySituationManager::HandleSituationFailure(cIVQMCitySituationAdvice* advice)
{
    if (!advice || advice != mpActiveSituation)
        return;
    cJXAutoRefCount<cIVQMCitySituationAdvice> held(advice);
    float position[3] = {};
    // The place is the automaton's, or else the target's. With neither, effect, aura and money are
    // all left out, but the log entry and the script call still follow.
    if (mpActiveAutomaton || mpCurrentTarget)
    {
        if (mpActiveAutomaton)
            mpActiveAutomaton->GetPosition(position);
        else
            mpCurrentTarget->GetPosition(position);
        apply_outcome(PositionOf(position), false, advice);
    }
    LogOutcome(advice, "lost");
    CallScriptFunction(advice->GetScriptTableRef(), mScriptRefs[kScriptOnFailure]);
}

void cVQMCitySituationManager::count_success(cIVQMCitySituationAdvice* advice)
{
    // A first win enters 1. For a known GUID emplace changes nothing and returns the existing
    // entry, which is then raised up to kMaxSuccessCount and stays there, so the uint16 cannot
    // wrap to 0.
    const auto [entry, added] = mSuccessCounts.emplace(GuidOf(advice), uint16(1));
    if (!added && entry->second < kMaxSuccessCount)
        ++entry->second;
}

// Writes the mission into the first empty slot of the preferences, where 0 marks an empty one.
// Slots therefore fill from the front without gaps: with A, B, 0 a win of C gives A, B, C, and a
// second win of B changes nothing. When all slots are taken the mission is not noted.
void cVQMCitySituationManager::note_training_mission(cIVQMCitySituationAdvice* advice)
{
    if (!advice->CheckSituationFlag(cIVQMCitySituationAdvice::kSituationFlagTrainingMission))
        return;
    VQMPreferences* preferences = VQMTrainingMissions::ApplicationPreferences();
    if (!preferences)
        return;
    const uint32 guid = GuidOf(advice);
    for (int slot = 0; slot < VQMTrainingMissions::kSlotCount; ++slot)
    {
        const uint32 held = VQMTrainingMissions::GetSlot(*preferences, slot);
        // Tested before the empty slot, so a GUID of 0 returns here and is never stored.
        if (held == guid)
            return;
        if (held == 0)
        {
            VQMTrainingMissions::SetSlot(*preferences, slot, guid);
            VQMTrainingMissions::SavePreferences();
            return;
        }
    }
}

// Effect, aura and money are independent: each is skipped when its getter returns false or its
// simulator is absent, without holding up the others.
void cVQMCitySituationManager::apply_outcome(const cQ3DVector3& position, bool success,
                                             cIVQMCitySituationAdvice* advice)
{
    cJXString effectName;
    if (success ? advice->GetSuccessEffectName(effectName) : advice->GetFailureEffectName(effectName))
        if (cJXAutoRefCount<cIVQMVisualEffect> effect = create_effect(effectName.ToChar()))
        {
            cQ3DTransform at;
            at.translation = position;
            // Only the translation has been filled in, and the mask says so.
            at.partMask = cQ3DTransform::kTranslation;
            effect->SetSourceTransform(at);
            effect->Start(cIVQMVisualEffect::kTransitionSoft);
        }
    float radius = 0.0f;
    float magnitude = 0.0f;
    cIVQMAuraSimulator* aura = WL::spAuraSim;
    if (aura &&
        (success ? advice->GetSuccessAura(radius, magnitude) : advice->GetFailureAura(radius, magnitude)))
        aura->AddTransientEffect(position.x, position.z, radius, magnitude);
    int64 amount = 0;
    cIVQMBudgetSimulator* budget = WL::spBudgetSim;
    if (budget && (success ? advice->GetSuccessMoney(amount) : advice->GetFailureMoney(amount)))
        budget->DepositFunds(amount);
}

// Takes away a target made for this mission, then retires the situation before ending it. No
// count, payout or outcome script is involved. RetireSituation accepts a null situation.
void cVQMCitySituationManager::HandleSituationCancelled()
{
    if (mbTargetCreated)
        if (cIVQMAutomaton* target = GetTargetAsAutomaton())
            target->Remove(false);
    RetireSituation(mpActiveSituation);
    EndSituation();
}

void cVQMCitySituationManager::UpdatePursuit(float ms)
{
    if (!mpActiveSituation || !mpActiveAutomaton || !mpActiveSituation->HasEvadeList())
        return;
    // Time builds up only while a situation with an evade list runs. The timer is then set to
    // zero, so time beyond the interval is dropped, not carried over.
    mPursuitTimerMs += ms;
    if (mPursuitTimerMs < kPursuitIntervalMs)
        return;
    mPursuitTimerMs = 0.0f;
    // In a pursuit mission the chasers go after the target; otherwise they go after the active
    // automaton.
    cIVQMAutomaton* pursued =
        mpActiveSituation->CheckSituationFlag(cIVQMCitySituationAdvice::kSituationFlagPursuitMission)
            ? GetTargetAsAutomaton()
            : static_cast<cIVQMAutomaton*>(mpActiveAutomaton);
    if (!pursued)
        return;
    const float radius = PursuitRadius(mpActiveSituation);
    for (cIVQMAutomataManager* manager : mAutomataManagers)
        for (uint32 group : mpActiveSituation->GetEvadeList())
            if (manager->CanCreateGroup(group))
                manager->ChaseAutomaton(group, radius, pursued, true);
}

// A distance below 16 counts as not set, and half the city's width is used, at 16 units a cell:
// 128 cells give 128 * 16 * 0.5 = 1024. Without a city the radius is 0.
float cVQMCitySituationManager::PursuitRadius(cIVQMCitySituationAdvice* advice)
{
    const float radius = advice->GetMaxTargetDistance();
    if (radius >= kMinPursuitRadius)
        return radius;
    const cIVQMCity* city = WL::spCity;
    return city ? float(city->CellCountX()) * 16.0f * 0.5f : 0.0f;
}

// Any status but failure gives the success values, also while the mission still runs. With no
// situation it returns false and leaves both outputs untouched.
bool cVQMCitySituationManager::GetSituationAura(float& radius, float& magnitude)
{
    if (!mpActiveSituation)
        return false;
    return mStatus == kResultFailure ? mpActiveSituation->GetFailureAura(radius, magnitude)
                                     : mpActiveSituation->GetSuccessAura(radius, magnitude);
}

// Chooses by status in the same way as GetSituationAura.
bool cVQMCitySituationManager::GetSituationMoney(int64& amount)
{
    if (!mpActiveSituation)
        return false;
    return mStatus == kResultFailure ? mpActiveSituation->GetFailureMoney(amount)
                                     : mpActiveSituation->GetSuccessMoney(amount);
}
