/*
 * Starts, runs and tears down a mission built from one situation advice and one vehicle.
 * InitiateSituation clears the previous mission, binds the new advice to a target or a set of
 * cells and posts the popup message. ActivateSituation then runs the init script, works out the
 * time limit and enters drive mode, while EndSituation stops the effects and falls through to
 * DeactivateSituation. The steps share mpActiveSituation, mpActiveAutomaton, mpCurrentTarget and
 * mScriptRefs, so binding must come first: ActivateSituation does nothing without an active
 * situation and calls script references set up during binding.
 */
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "KZLua/cIKZLua.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/Dispatch/cIVQMDispatchVehicleView.h"
#include "VQMAdvisors/Residents/cIVQMMyZell.h"
#include "VQMAdvisors/Residents/cIVQMMyZellAgentSimulator.h"
#include "VQMAdvisors/Scripting/cStackPosSaver.h"
#include "VQMAdvisors/Situations/cVQMCitySituationManager.h"
#include "VQMAutomata/Automaton/cIVQMAutomaton.h"
#include "VQMAutomata/Catalog/cVQMOccupantGroupTemplate.h"
#include "VQMAutomata/Controllers/cIVQMAutomataController.h"
#include "VQMAutomata/Controllers/cIVQMAutomataControllerManager.h"
#include "VQMAutomata/Managers/cVQMAutomataManager.h"
#include "VQMAutomata/Scripts/tAutomataPlayerDriveParams.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"
#include "VQMLib/Commands/cIVQMViewInputControl.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <cmath>

namespace
{
constexpr float kDefaultTimeLimitSeconds = 60.0f;
// Metres per second handed to the time-limit script for a vehicle whose
// group has no player-drive table.
constexpr float kDefaultDriveSpeed = 22.222225f;
// Scales the table's mMaxSpeed to the metres per second the script expects: 0.03 in the table
// becomes 30.
constexpr float kDriveSpeedScale = 1000.0f;
constexpr uint32 kPlayerDriveControlID = 0x2B709676;
constexpr const char* kPursuitGenerator = "mission_pursuit_generator";

// The first player-drive speed up the automaton's groups.
float DriveSpeed(cIVQMAutomaton& automaton)
{
    // The walk goes from the vehicle's own group towards the root, so a table on a child group
    // overrides one on its parent.
    for (const cVQMOccupantGroupTemplate* group = automaton.GetAutomataGroup(); group;
         group = group->GetParent())
        if (group->mpPlayerDriveParams)
            return group->mpPlayerDriveParams->mMaxSpeed * kDriveSpeedScale;
    return kDefaultDriveSpeed;
}
} // namespace

// False covers several outcomes: the advice is already active, it is null, there is no vehicle, or
// nothing could be bound. In the first case the running mission is left untouched; a null advice
// still ends it.
bool cVQMCitySituationManager::InitiateSituation(cIVQMCitySituationAdvice* advice, cIVQMAutomaton* automaton,
                                                 bool offer)
{
    if (advice && advice == mpActiveSituation)
        return false;
    // Holds a reference across DeactivateSituation, which runs before mpActiveSituation takes the
    // new advice.
    cJXAutoRefCount<cIVQMCitySituationAdvice> held(advice);
    DeactivateSituation();
    mpActiveSituation = advice;
    if (!advice)
        return false;
    mStatus = kResultNone;
    mEndDelay = 0.0f;
    mbTimeWarningGiven = false;
    if (advice->CheckSituationFlag(cIVQMCitySituationAdvice::kSituationFlagMyZellMission) && mpAgentSimulator)
    {
        int32 slot = 0;
        mpResident = mpAgentSimulator->GetActiveUIPanelZell(slot);
        mResidentSlot = uint32(slot);
    }
    // Comes before bind_situation because InitCoverageCells refuses to collect cells without an
    // active vehicle.
    SetActiveAutomaton(automaton);
    const bool result = mpActiveAutomaton && bind_situation(*advice);
    if (result && offer)
        PostMessageToSelf(kMsgShowSituationPopup, mpActiveSituation, mpActiveAutomaton);
    else
    {
        // Reached when binding failed and also when the caller asked for no offer. The popup
        // message then carries a null vehicle.
        mStatus = kResultFreeDrive;
        PostMessageToSelf(kMsgShowSituationPopup, mpActiveSituation, nullptr);
    }
    return result;
}

// Decides whether the advice can be played here. Escaping the city needs no target, coverage needs
// at least one cell, and other conditions need an occupant in mpCurrentTarget.
bool cVQMCitySituationManager::bind_situation(cIVQMCitySituationAdvice& advice)
{
    InitScriptRefs(&advice);
    switch (advice.GetSuccessCondition())
    {
    case cIVQMCitySituationAdvice::kConditionEscapeCity:
        return true;
    case cIVQMCitySituationAdvice::kConditionCellCoverage:
        return InitCoverageCells();
    default:
        break;
    }
    // An advice without a sequence counts as a single target.
    mNumTargets = advice.HasTargetSequence() ? uint32(advice.GetTargetSequence().size()) : 1;
    mCurrentTargetIndex = 0;
    // The first flag creates a target without looking for an existing one; the second creates one
    // only after FindTarget has come back empty-handed.
    if (advice.CheckSituationFlag(cIVQMCitySituationAdvice::kSituationFlagAlwaysCreateTarget))
        CreateTarget(true);
    else if (!FindTarget(true) &&
             advice.CheckSituationFlag(cIVQMCitySituationAdvice::kSituationFlagCreateTarget))
        CreateTarget(true);
    return mpCurrentTarget != nullptr;
}

void cVQMCitySituationManager::SetActiveAutomaton(cIVQMAutomaton* automaton)
{
    // Stops a repeated call from registering this manager as a callback twice on the same vehicle.
    if (automaton == mpActiveAutomaton)
        return;
    if (mpActiveAutomaton)
        mpActiveAutomaton->RemoveCallback(this);
    mpActiveAutomaton = automaton;
    if (!automaton)
        return;
    automaton->SetAutomataFlag(kAutomatonSituationVehicle, true);
    automaton->AddCallback(this);
    automaton->RegisterInGameDataRegistry();
}

void cVQMCitySituationManager::ActivateSituation()
{
    if (!mpActiveSituation)
        return;
    mStatus = kResultInProgress;
    mEndDelay = 0.0f;
    mbTimeWarningGiven = false;
    // The init script runs before UpdateSituationFields and before the time limit is worked out,
    // so both see whatever it changed.
    CallScriptFunction(mpActiveSituation->GetScriptTableRef(), mScriptRefs[kScriptInit]);
    mpActiveSituation->UpdateSituationFields();
    if (mpActiveSituation->CheckSituationFlag(cIVQMCitySituationAdvice::kSituationFlagEvade))
        start_pursuit_generator();
    mTimeLimit = GetTimeLimitSecondsFromScript();
    mSituationTime = 0.0f;
    SendSituationMessage(kMsgSituationState, mpActiveSituation, 1);
    InitiatePlayerDriveMode(true);
    mbCountdownPending = true;
}

void cVQMCitySituationManager::start_pursuit_generator()
{
    cIVQMCity* city = WL::spCity;
    cIVQMAutomataControllerManager* controllers = city ? city->GetAutomataControllerManager() : nullptr;
    cIVQMAutomataManager* vehicles = WL::spVehicleManager;
    if (!controllers || !vehicles || !mpActiveAutomaton)
        return;
    // Keeps just the evade groups the vehicle manager can create. If none remain, no generator is
    // added. CheckEvadeList later searches for pursuers using the same evade list.
    std::vector<uint32> groups;
    for (uint32 group : mpActiveSituation->GetEvadeList())
        if (vehicles->CanCreateGroup(group))
            groups.push_back(group);
    if (groups.empty())
        return;
    if (cIVQMAutomataController* generator = controllers->AddControllerFromTemplateName(
            mpActiveAutomaton->AsOccupant(), cJXString(kPursuitGenerator), nullptr))
        generator->SetAutomataGroups(groups);
}

// Asks the script for a limit, passing its table, the distance in metres and the drive speed. A
// missing script, a result that is not a number or an unusable value gives 60 seconds.
float cVQMCitySituationManager::GetTimeLimitSecondsFromScript()
{
    if (!mpActiveSituation || !mpActiveAutomaton || mScriptRefs[kScriptGetTimeLimit] == kNoScriptRef ||
        !mpLua)
        return kDefaultTimeLimitSeconds;
    activate_resident_context();
    // Declared before the first push because the returns below leave their values on the Lua stack
    // and pop nothing themselves.
    nsIHBLua5::cStackPosSaver saved(mpLua);
    mpLua->GetRef(mScriptRefs[kScriptGetTimeLimit]);
    if (!mpLua->IsFunction(-1))
        return kDefaultTimeLimitSeconds;
    mpLua->GetRef(mpActiveSituation->GetScriptTableRef());
    // True measures from the vehicle itself, so a service mission gets a distance even while no
    // effect is being followed.
    mpLua->PushNumber(GetDistanceToTarget(true));
    mpLua->PushNumber(DriveSpeed(*mpActiveAutomaton));
    // Three arguments match the table, distance and speed pushed above, in that order; the one
    // result is read from the top of the stack.
    mpLua->CallProtected(3, 1);
    if (!mpLua->IsNumber(-1))
        return kDefaultTimeLimitSeconds;
    // A limit that cannot run out, or has run out before it began, would
    // leave the mission without an end.
    const float limit = float(mpLua->ToNumber(-1));
    // Infinity, NaN or -5 becomes 60, while 0 and 45 pass through unchanged.
    return std::isfinite(limit) && limit >= 0.0f ? limit : kDefaultTimeLimitSeconds;
}

// Leaves the manager with no mission, vehicle or target. InitiateSituation calls this before every
// new advice, so state added for a mission should be reset here too.
void cVQMCitySituationManager::DeactivateSituation()
{
    if (!mpActiveSituation)
        return;
    FreeCoverageCells();
    SetActiveAutomaton(nullptr);
    SetTarget(nullptr);
    mUsedTargets.clear();
    mStatus = kResultNone;
    mNumTargets = 0;
    InitScriptRefs(nullptr);
    // Must precede the clearing of mpActiveSituation, since the message names the situation that
    // is ending. The value 0 marks the end, as 1 marks the start in ActivateSituation.
    SendSituationMessage(kMsgSituationState, mpActiveSituation, 0);
    mbCountdownPending = false;
    mpActiveSituation = nullptr;
    mbTargetCreated = false;
    mpResident = nullptr;
}

void cVQMCitySituationManager::EndSituation()
{
    mpFollowedEffect = nullptr;
    mTimeLimit = 0.0f;
    if (mpCountdownEffect)
    {
        mpCountdownEffect->Stop(cIVQMVisualEffect::kTransitionHard);
        mpCountdownEffect = nullptr;
    }
    if (mpActiveSituation)
    {
        // The track is found through mpActiveSituation and its indicator is released through
        // mpActiveAutomaton. DeactivateSituation clears both, so this has to happen first.
        if (tSituationTrack* track = find_track(mpActiveSituation); track && mpActiveAutomaton)
        {
            TrackAutomaton(mpActiveAutomaton, track->indicator, false);
            track->automaton = nullptr;
        }
        DeactivateSituation();
    }
    // Runs even when no situation was active, bringing the indicators back in line with
    // mbCSIVisible.
    if (cIVQMDispatchVehicleView* view = vehicle_view())
        view->ShowAllIndicators(cIVQMDispatchVehicleView::kTrackerSituationVehicle, mbCSIVisible);
}

void cVQMCitySituationManager::InitiatePlayerDriveMode(bool on)
{
    if (on)
    {
        mbCountdownPending = true;
        cVQMAutomataManager::EnterPlayerDriveView(mpActiveAutomaton, this);
        return;
    }
    cIVQMView3DWin* view = WL::spView3D;
    cIVQMViewInputControl* current = view ? view->GetCurrentViewInputControl() : nullptr;
    // The ID test keeps some other input control, put in place since, from being removed by
    // mistake. A non-null current also implies a non-null view.
    if (current && current->GetID() == kPlayerDriveControlID)
        view->RemoveCurrentViewInputControl(false);
}

void cVQMCitySituationManager::SendSituationMessage(uint32 type, cIVQMCitySituationAdvice* advice,
                                                    uint32 value)
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return;
    cJXAutoRefCount<cJXMessage2Standard> message = situation_message(type, advice);
    message->SetData1(value);
    server->MessageSend(message);
}
