/*
 * Sets up and tears down the manager of the driving missions, answers queries about the running
 * one and builds the messages it posts. Init gathers the game's services, registers for messages
 * and animation ticks and fills the list of automata managers; Shutdown undoes this and ends any
 * active situation. Both hang on mbInitialised, so a repeated call changes nothing. The getters
 * only read members that describe the active situation, its targets and its clock.
 */
#include "VQMAdvisors/Situations/cVQMCitySituationManager.h"

#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Halberd/cIHBCheatCodeManager.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "KZLua/cIKZLua.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMDispatchManager.h"
#include "VQM000App/Dispatch/cIVQMDispatchVehicleView.h"
#include "VQM000App/Models/cIVQMAnimationTickManager.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQMAdvisors/Residents/cIVQMMyZell.h"
#include "VQMAdvisors/Residents/cIVQMMyZellAgentSimulator.h"
#include "VQMAdvisors/Situations/cIVQMCitySituationAdvice.h"
#include "VQMAdvisors/Situations/cVQMSituationUIImageWinProc.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

#include <algorithm>

namespace
{
// One table serves both adding and removing, so a type listed here is also unsubscribed. Ticks and
// cheats are not in it, because they are registered with their own managers.
constexpr uint32 kSubscriptions[] = {
    cVQMCitySituationManager::kMsgOccupantInserted, cVQMCitySituationManager::kMsgOccupantRemoved,
    cVQMCitySituationManager::kMsgSituationEnded,   cVQMCitySituationManager::kMsgShowSituationPopup,
    cVQMCitySituationManager::kMsgAdviceActivated,  cVQMCitySituationManager::kMsgAdviceDeactivated,
    cVQMCitySituationManager::kMsgFollowEffect,     cVQMCitySituationManager::kMsgActivateSituation,
    cVQMCitySituationManager::kMsgCityInitialised,
};

bool DebugFunctionality()
{
    const cIVQMApp* app = WL::spVQM;
    return app && app->GetDebugFunctionalityEnabled();
}
} // namespace

// The script references have no initialiser in the class, so each slot must be marked empty here
// before anything reads it.
cVQMCitySituationManager::cVQMCitySituationManager() : mRandom(0xFFFFFFFF)
{
    std::fill(std::begin(mScriptRefs), std::end(mScriptRefs), kNoScriptRef);
}

cVQMCitySituationManager::~cVQMCitySituationManager() = default;

// Does nothing without a message server.
void cVQMCitySituationManager::subscribe(bool on)
{
    if (cIHBMessageServer2* server = WL::spMS2)
        for (uint32 type : kSubscriptions)
            on ? server->AddNotification(this, type) : server->RemoveNotification(this, type);
}

// Takes effect only with a cheat manager present and debug functionality enabled.
void cVQMCitySituationManager::register_cheat(bool on)
{
    cIHBCheatCodeManager* cheats = WL::spCCM;
    if (!cheats || !DebugFunctionality())
        return;
    if (on)
    {
        cheats->AddNotification2(this, 0);
        cheats->RegisterCheatCode(kCheatSituationTrigger, cJXString("csitrigger"));
    }
    else
    {
        cheats->RemoveNotification2(this, 0);
        cheats->UnregisterCheatCode(kCheatSituationTrigger);
    }
}

bool cVQMCitySituationManager::Init()
{
    if (mbInitialised)
        return true;
    register_cheat(true);
    subscribe(true);
    cIVQMDispatchManager* dispatch = WL::spDispatchManager;
    // Stays null without a dispatch manager, so users of the view must check it.
    mpVehicleView = dispatch ? dispatch->GetDispatchVehicleView() : nullptr;
    if (cIVQMAnimationTickManager* ticks = WL::ATM())
        ticks->AddTickableObject(this, kTickPriority);
    // Managers that do not exist are left out, so the list never holds a null entry.
    for (cIVQMAutomataManager* manager :
         {WL::spVehicleManager, WL::spAircraftManager, WL::spPedestrianManager, WL::spWatercraftManager})
        if (manager)
            mAutomataManagers.emplace_back(manager);
    mpLotManager = WL::spLotManager;
    cIVQMCity* city = WL::spCity;
    mpAgentSimulator = city ? city->GetMyZellAgentSimulator() : nullptr;
    mpLua = WL::spLua;
    add_registry_entries();
    HandleTuningParametersChanged();
    // Passes the stored flag through its own setter, so a value set before Init is applied now.
    SetCSIVisible(mbCSIVisible);
    // With true, a training mission's count is set to 1 even where another count is held.
    enter_training_missions(true);
    mpResident = nullptr;
    mbInitialised = true;
    return true;
}

// Leaves the object ready for another Init, since the flag is cleared last and the services are
// fetched afresh there.
bool cVQMCitySituationManager::Shutdown()
{
    if (!mbInitialised)
        return true;
    mpResident = nullptr;
    mpAgentSimulator = nullptr;
    mpLua = nullptr;
    mpLotManager = nullptr;
    mpFollowedEffect = nullptr;
    EndDialog();
    mpCountdownEffect = nullptr;
    FreeCoverageCells();
    mAutomataManagers.clear();
    if (cIVQMAnimationTickManager* ticks = WL::ATM())
        ticks->RemoveTickableObject(this, kTickPriority);
    subscribe(false);
    DeactivateSituation();
    ClearTrackedAutomata();
    ClearSituationTrackList();
    mpVehicleView = nullptr;
    remove_registry_entries();
    register_cheat(false);
    mbInitialised = false;
    return true;
}

uint16 cVQMCitySituationManager::GetMissionSuccessCount(uint32 guid)
{
    // Uses find because indexing the map would insert a zero count for every GUID asked about.
    const auto found = mSuccessCounts.find(guid);
    return found == mSuccessCounts.end() ? 0 : found->second;
}

cIVQMCitySituationAdvice* cVQMCitySituationManager::GetActiveSituation()
{
    // No reference is added here for the caller; the manager keeps its own. The pointer is null
    // while no situation is active.
    return mpActiveSituation;
}

cIVQMCitySituationManager::eSuccessResult cVQMCitySituationManager::GetCurrentStatus()
{
    return mStatus;
}

cIVQMAutomaton* cVQMCitySituationManager::GetActiveAuto()
{
    return mpActiveAutomaton;
}

cIVQMOccupant* cVQMCitySituationManager::GetCurrentTarget()
{
    return mpCurrentTarget;
}

uint32 cVQMCitySituationManager::GetCurrentTargetIndex()
{
    return mCurrentTargetIndex;
}

uint32 cVQMCitySituationManager::GetNumTargets()
{
    return mNumTargets;
}

uint32 cVQMCitySituationManager::GetNumTargetsRemaining()
{
    // The current target still counts as remaining: with 5 targets and index 2 the result is 3.
    // The subtraction is unsigned, so the index must not exceed the number of targets.
    return mNumTargets - mCurrentTargetIndex;
}

float cVQMCitySituationManager::GetCurrentTimeLimitSeconds()
{
    return mTimeLimit;
}

float cVQMCitySituationManager::GetCurrentSituationTime()
{
    return mSituationTime;
}

float cVQMCitySituationManager::GetCurrentTimeRemainingSeconds()
{
    // Not clamped: a limit of 90 at time 60 leaves 30, and at time 95 it gives -5.
    return mTimeLimit - mSituationTime;
}

void cVQMCitySituationManager::GetCurrentTargetName(cIHBString& name)
{
    // Cleared first, so the name is empty when there is no target or the target is not a building.
    name.FromChar("");
    cJXAutoRefCount<cIVQMBuildingOccupant> building;
    if (mpCurrentTarget &&
        mpCurrentTarget->QueryInterface(cIVQMBuildingOccupant::kIID, building.AsPPVoidParam()) && building)
        name.Copy(building->GetBuildingName());
}

bool cVQMCitySituationManager::CountdownIsInProgress()
{
    return mCountdownMs > 0.0f;
}

uint32 cVQMCitySituationManager::GetHBCLSID() const
{
    return kCLSID;
}

bool cVQMCitySituationManager::DoMessage(cHBMessage&)
{
    return false;
}

// The message goes to the message server, not straight to this object, so it comes back only for
// types the manager is subscribed to. Without a server it is dropped silently.
void cVQMCitySituationManager::PostMessageToSelf(uint32 type, cIVQMCitySituationAdvice* advice,
                                                 cIVQMAutomaton* automaton)
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return;
    cJXAutoRefCount<cJXMessage2Standard> message = situation_message(type, advice);
    if (automaton)
        message->SetVoid1(automaton);
    server->MessagePost(message, false);
}

cJXAutoRefCount<cJXMessage2Standard>
cVQMCitySituationManager::situation_message(uint32 type, cIVQMCitySituationAdvice* advice)
{
    // The smart pointer holds the new message from the start and hands it to the caller, so no
    // manual release is needed.
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(type);
    if (advice)
        message->SetIHBUnknown(advice);
    return message;
}

cIHBUnknown* ZADID_CreatecVQMCitySituationManager()
{
    // The class has several interface bases, so the cast names the one through which the
    // cIHBUnknown pointer is reached.
    return static_cast<cIVQMCitySituationManager*>(new cVQMCitySituationManager);
}

uint32 ZADID_cVQMCitySituationManagerCLSID()
{
    return cVQMCitySituationManager::kCLSID;
}
