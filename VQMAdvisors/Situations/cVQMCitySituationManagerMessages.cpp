/*
 * Receives the messages the manager listens to and turns them into steps of the active situation.
 * DoMessage unpacks the object and data fields and hands them to a handler; the handlers for
 * moved, wrecked and removed vehicles work out a result and pass it to HandleStatusChanged. They
 * all share mpActiveSituation, mpActiveAutomaton, mpCurrentTarget and mStatus. A call on the way
 * may change these, so several handlers hold references or read the status again.
 */
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/cJXCmdLine.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMAdvisors/Advice/cIVQMAdvice.h"
#include "VQMAdvisors/Situations/cVQMCitySituationManager.h"
#include "VQMAdvisors/System/cIVQMAdvisor.h"
#include "VQMAdvisors/System/cIVQMAdvisorSystem.h"
#include "VQMAutomata/Automaton/cIVQMAutomaton.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <bit>
#include <cstdlib>

namespace
{
constexpr uint32 kStateCollide = 20;

// The object as a situation advice, with a reference; null when it is none.
cJXAutoRefCount<cIVQMCitySituationAdvice> AsSituation(cIHBUnknown* object)
{
    cJXAutoRefCount<cIVQMCitySituationAdvice> situation;
    if (object)
        object->QueryInterface(cIVQMCitySituationAdvice::kIID, situation.AsPPVoidParam());
    return situation;
}

// The returned pointer owns a reference, so the automaton stays valid while the caller works with
// it.
cJXAutoRefCount<cIVQMAutomaton> AsAutomaton(cIHBUnknown* object)
{
    cJXAutoRefCount<cIVQMAutomaton> automaton;
    if (object)
        object->QueryInterface(cIVQMAutomaton::kIID, automaton.AsPPVoidParam());
    return automaton;
}

cJXAutoRefCount<cIVQMOccupant> AsOccupant(cIHBUnknown* object)
{
    cJXAutoRefCount<cIVQMOccupant> occupant;
    if (object)
        object->QueryInterface(cIVQMOccupant::kIID, occupant.AsPPVoidParam());
    return occupant;
}
} // namespace

// True means the type is one of the manager's own, even when the message lacked what was needed to
// act on it; false is for null and foreign types.
bool cVQMCitySituationManager::DoMessage(cIHBMessage2* message)
{
    if (!message)
        return false;
    cJXAutoRefCount<cIHBMessage2Standard> standard;
    message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam());
    cIHBUnknown* object = standard ? standard->GetIHBUnknown() : nullptr;
    switch (message->GetType())
    {
    case kMsgOccupantInserted:
        on_occupant_inserted(AsOccupant(object));
        return true;
    case kMsgOccupantRemoved:
        on_occupant_removed(AsOccupant(object));
        return true;
    case kMsgSituationEnded:
        if (cJXAutoRefCount<cIVQMCitySituationAdvice> situation = AsSituation(object))
        {
            InitiatePlayerDriveMode(false);
            // The message was posted and may arrive late. The comparison keeps it from ending a
            // newer situation, though drive mode is left in either case.
            if (situation == mpActiveSituation)
                EndSituation();
        }
        return true;
    case kMsgShowSituationPopup:
    {
        // The pointer counts only when the message says its first field is set; otherwise the
        // dialog opens without an automaton.
        cIVQMAutomaton* automaton = standard && standard->GetHasData1()
                                        ? static_cast<cIVQMAutomaton*>(standard->GetVoid1())
                                        : nullptr;
        // The temporary reference lasts until the call returns, so the advice outlives the whole
        // modal dialog.
        show_popup(AsSituation(object), automaton);
        return true;
    }
    case kMsgAdviceActivated:
        if (cJXAutoRefCount<cIVQMCitySituationAdvice> situation = AsSituation(object))
            HandleSituationTriggered(situation);
        return true;
    case kMsgAdviceDeactivated:
        if (cJXAutoRefCount<cIVQMCitySituationAdvice> situation = AsSituation(object))
            HandleSituationUntriggered(situation);
        return true;
    case kMsgFollowEffect:
        on_follow_effect(object);
        return true;
    case kMsgActivateSituation:
        if (standard)
            InitiateSituationByGuid(uint32(standard->GetData1()), standard->GetData2() != 0,
                                    uint32(standard->GetData3()));
        return true;
    case kMsgCityInitialised:
        on_city_initialised();
        return true;
    case kMsgAnimationTick:
        // The float travels as its bit pattern in an integer field and is not converted by value:
        // 0x3F800000 means 1.0.
        if (standard)
            DoAnimationTick(std::bit_cast<float>(uint32(standard->GetData3())));
        return true;
    case cIVQMAutomaton::kMsgCallback:
        if (standard)
            on_automaton_callback(*standard);
        return true;
    case kMsgCheatEntered:
        if (standard)
            on_cheat(*standard);
        return true;
    case kMsgPlayerDriveCallback:
        // Leaving the drive ends an undecided situation. One already won or lost is left alone,
        // because closing its outcome dialog ends it.
        if (mpActiveSituation && mStatus != kResultSuccess && mStatus != kResultFailure)
            EndSituation();
        return true;
    case kMsgFreeDrivePopup:
        show_popup(nullptr, nullptr);
        return true;
    default:
        return false;
    }
}

void cVQMCitySituationManager::show_popup(cIVQMCitySituationAdvice* advice, cIVQMAutomaton* automaton)
{
    // Panel and old dialog go first, so that mpDialog never has to stand for two windows at once.
    HideMissionStatusPanel();
    EndDialog();
    ShowSituationPopup(advice, automaton);
}

void cVQMCitySituationManager::on_follow_effect(cIHBUnknown* object)
{
    // Only a service mission follows an effect. A later effect replaces the one followed before.
    if (!mpActiveSituation ||
        !mpActiveSituation->CheckSituationFlag(cIVQMCitySituationAdvice::kSituationFlagServiceMission) ||
        !object)
        return;
    cJXAutoRefCount<cIVQMVisualEffect> effect;
    object->QueryInterface(cIVQMVisualEffect::kIID, effect.AsPPVoidParam());
    if (effect && effect != mpFollowedEffect)
        mpFollowedEffect = effect;
}

void cVQMCitySituationManager::on_cheat(cIHBMessage2Standard& message)
{
    if (uint32(message.GetData1()) != kCheatSituationTrigger)
        return;
    const auto* typed = static_cast<const cIHBString*>(message.GetVoid2());
    const cJXCmdLine words(typed ? cJXString(*typed).ToChar() : "");
    // Word 0 is the cheat itself and word 1 the GUID in hexadecimal, with or without 0x: "1F"
    // gives 31. Text that is no number yields 0 and is ignored.
    if (words.argc() < 2)
        return;
    const uint32 guid = uint32(std::strtoul(words.argv(1), nullptr, 16));
    if (guid != 0)
        PostActivateSituation(guid, true);
}

void cVQMCitySituationManager::on_city_initialised()
{
    // In a loaded city the advices may be current already, so each one is handled here as if it
    // had just been triggered. A new city has no need of it.
    if (!mbLoadedFromSave)
        return;
    cIVQMAdvisorSystem* system = WL::spAdvisorSystem;
    cIVQMAdvisor* advisor = system ? system->GetAdvisor(kSituationsAdvisorID) : nullptr;
    if (!advisor)
        return;
    // A copy: a new track may make the advisor change its list.
    const cIVQMAdvisor::tCurrentAdvices advices = advisor->GetCurrentAdvices();
    for (const auto& [advice, index] : advices)
        if (cJXAutoRefCount<cIVQMCitySituationAdvice> situation = AsSituation(advice))
            HandleSituationTriggered(situation);
}

void cVQMCitySituationManager::on_automaton_callback(cIHBMessage2Standard& message)
{
    // Takes a reference of its own, so the automaton survives handlers that let go of it.
    cJXAutoRefCount<cIVQMAutomaton> automaton(static_cast<cIVQMAutomaton*>(message.GetVoid1()));
    if (!automaton)
        return;
    switch (uint32(message.GetData2()))
    {
    case cIVQMAutomaton::kEventRemoved:
        // Losing the player's vehicle fails a running situation. One already decided keeps its
        // result, so a success is not turned into a failure by the vehicle's removal.
        if (automaton == mpActiveAutomaton)
            HandleStatusChanged(mStatus == kResultInProgress && mpActiveSituation ? kResultFailure : mStatus);
        break;
    case cIVQMAutomaton::kEventMoved:
        HandleAutomatonMoved(automaton);
        break;
    case kEventWrecked:
        HandleAutomatonDisabled(automaton);
        break;
    case cIVQMAutomaton::kEventStateEntered:
        // Entering the collide state counts as a wreck; other states are ignored.
        if (uint32(message.GetData3()) == kStateCollide)
            HandleAutomatonDisabled(automaton);
        break;
    default:
        break;
    }
}

bool cVQMCitySituationManager::is_active_occupant(cIVQMOccupant* occupant) const
{
    return occupant && mpActiveAutomaton && mpActiveAutomaton->AsOccupant() == occupant;
}

void cVQMCitySituationManager::on_occupant_inserted(cIVQMOccupant* occupant)
{
    if (!occupant)
        return;
    const cIKZPropertyHolder* holder = occupant->AsPropertyHolder();
    // An occupant with this property is kept out of situations altogether, whatever its value.
    if (holder && holder->HasProperty(kPropertyNoSituation))
        return;
    if (cJXAutoRefCount<cIVQMAutomaton> automaton = AsAutomaton(occupant))
        HandleInsertAutomaton(automaton);
}

void cVQMCitySituationManager::on_occupant_removed(cIVQMOccupant* occupant)
{
    if (!occupant)
        return;
    if (mpActiveSituation)
    {
        // The target is looked at first, and HandleTargetRemoved may already change the status or
        // the situation. That is why the next step tests mStatus and mpActiveSituation again
        // before it calls the loss of the player's vehicle a failure.
        eSuccessResult result = mStatus;
        if (result == kResultInProgress && occupant == mpCurrentTarget)
            result = HandleTargetRemoved();
        if (mpActiveAutomaton && result == kResultInProgress && is_active_occupant(occupant))
            result = mStatus == kResultInProgress && mpActiveSituation ? kResultFailure : mStatus;
        HandleStatusChanged(result);
    }
    // Comes after the result, which still compares the occupant with the active automaton and
    // target.
    if (cJXAutoRefCount<cIVQMAutomaton> automaton = AsAutomaton(occupant))
        HandleRemoveAutomaton(automaton);
}

void cVQMCitySituationManager::HandleAutomatonMoved(cIVQMAutomaton* automaton)
{
    if (!mpActiveSituation)
        return;
    // Distance to the target changes when either end moves, so both are watched. The 0.0f says
    // that no time has passed.
    if (automaton == mpActiveAutomaton || (mpCurrentTarget && automaton->AsOccupant() == mpCurrentTarget))
        HandleStatusChanged(CheckForSuccess(0.0f));
}

void cVQMCitySituationManager::HandleAutomatonDisabled(cIVQMAutomaton* automaton)
{
    // The situation may let go of the automaton on the way.
    cJXAutoRefCount<cIVQMAutomaton> held(automaton);
    automaton->SetAutomataFlag(kAutomatonDisabled, true);
    if (mpActiveSituation)
    {
        eSuccessResult result = mStatus;
        // The player's own vehicle comes first: its loss is a failure under any success condition.
        if (automaton == mpActiveAutomaton)
            result = kResultFailure;
        else if (mpCurrentTarget && automaton->AsOccupant() == mpCurrentTarget)
        {
            const uint32 condition = mpActiveSituation->GetSuccessCondition();
            if (condition == cIVQMCitySituationAdvice::kConditionReachTarget ||
                condition == cIVQMCitySituationAdvice::kConditionDisableTarget)
                result = ChooseNextTarget() ? mStatus : kResultSuccess;
            else
                result = kResultFailure;
        }
        HandleStatusChanged(result);
    }
    // Dropped from tracking last, after the result has been passed on, and also when no situation
    // is active.
    if (is_tracked(automaton))
        HandleRemoveAutomaton(automaton);
}
