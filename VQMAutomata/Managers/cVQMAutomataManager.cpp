/*
 * Carries the automata manager base through its life: starting and stopping, subscribing to
 * messages, holding the city's helpers, and switching activity and pause. Init and Shutdown are
 * guarded by one flag; Shutdown destroys the automata first, while the city references and
 * subscriptions still stand. The tuning record, the speed modifier and its paused flag are
 * statics, so a change made through one manager reaches them all. Static creation looks for the
 * first city manager that makes the group and passes the request to it.
 */
#include "VQMAutomata/Managers/cVQMAutomataManager.h"

#include "HBFrame/HBWin/Window/cIHBMessageTarget.h"
#include "HBFrame/Halberd/cIHBCheatCodeManager.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "HBFrame/Tools/HBLog/cIService.h"
#include "VQM000App/City/cIVQM24HourClock.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQM000App/Models/cIVQMAnimationTickManager.h"
#include "VQMAutomata/Controllers/cIVQMAutomataControllerManager.h"
#include "VQMAutomata/Managers/cIVQMAutomataManager.h"
#include "VQMAutomata/Scripts/cIVQMAutomataScriptSystem.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

#include <utility>

namespace
{
constexpr float kMinutesPerHour = 60.0f;

using AutomataLogPtr =
    cJXSysServPtr<nHBLog::cIService, nHBLog::cIService::kIID, nHBLog::cIService::kServiceID>;

// Indices into the tuning record's mfSpeedModifiers, so the values must stay in step with the
// order of that array.
enum eSpeedModifier
{
    kSpeedModifierSlow = 0,
    kSpeedModifierNormal = 1,
    kSpeedModifierFast = 2,
    kSpeedModifierDriving = 3,
};

bool IsVehicleDrivingMode()
{
    // Only the vehicle manager is asked; while there is none, nobody counts as driving.
    return WL::spVehicleManager && WL::spVehicleManager->IsDrivingMode();
}

bool IsVariableSpeedAutomataOn()
{
    // Without preferences the variable speed counts as on.
    return !WL::spPreferences || WL::spPreferences->mVideo.mVariableSpeedAutomata != 0;
}

float SpeedModifierForGameSpeed(int speed)
{
    // Speed 0 picks the slow entry and 2 the fast one. Any other value, 1 included, falls to the
    // normal entry, so an unexpected speed never becomes an array index.
    const float* modifiers = cVQMAutomataManager::sTuningParams.mfSpeedModifiers;
    if (speed == 0)
        return modifiers[kSpeedModifierSlow];
    if (speed == 2)
        return modifiers[kSpeedModifierFast];
    return modifiers[kSpeedModifierNormal];
}
} // namespace

cVQMAutomataTuningParams cVQMAutomataManager::sTuningParams;
float cVQMAutomataManager::sfSimSpeedModifier = 1.0f;
bool cVQMAutomataManager::sbSimSpeedPaused = false;
uint32 cVQMAutomataManager::snStaticInstanceCount = 0;

cVQMAutomataManager::cVQMAutomataManager()
{
    // Shutdown clears the catalogue without a null check, so one has to exist from construction
    // on. The type and default group are still 0 at this point.
    mpExemplarCatalog = std::make_unique<cVQMAutomataExemplarCatalog>(mExemplarType, mDefaultAutomataGroup);
}

cVQMAutomataManager::~cVQMAutomataManager()
{
    ReleaseAutomataList();
}

bool cVQMAutomataManager::QueryInterface(uint32 iid, void** out)
{
    if (!out)
        return false;
    // Several bases lead to cIHBUnknown, so each answer names its path. The plain cIHBUnknown
    // request is answered through the same base each time, which keeps that pointer fit for
    // comparing identities.
    if (iid == cIVQMAutomataManager::kIID)
        *out = static_cast<cIVQMAutomataManager*>(this);
    else if (iid == cIHBUnknown::kIID)
        *out = static_cast<cIHBUnknown*>(static_cast<cIHBMessageTarget*>(this));
    else if (iid == cIHBMessageTarget2::kIID)
        *out = static_cast<cIHBMessageTarget2*>(this);
    else if (iid == cIHBSerializable::kIID)
        *out = static_cast<cIHBSerializable*>(this);
    else
        return false;
    // Reached only after a match; a refused interface leaves the out-pointer untouched and adds no
    // reference.
    AddRef();
    return true;
}

uint32 cVQMAutomataManager::AddRef()
{
    return ++mRefCount;
}

uint32 cVQMAutomataManager::Release()
{
    // The count is tested before it is lowered, so a release at 0 cannot wrap around. It also
    // stays at 1 during Shutdown: a balanced AddRef and Release in there goes 1, 2, 1 and does not
    // delete the object a second time.
    if (mRefCount <= 1)
    {
        // Done before the delete, while the object is whole, so virtual calls still reach the
        // subclass; from the base destructor they would not.
        Shutdown();
        delete this;
        return 0;
    }
    return --mRefCount;
}

bool cVQMAutomataManager::Init()
{
    if (mbInitialized)
        return true;
    mbInitialized = true;
    StaticInit();
    SubscribeMessages(true);
    TakeCityReferences();
    SeedTrackedBuildingsMap();
    ScanExemplars();
    return true;
}

bool cVQMAutomataManager::Shutdown()
{
    // Release calls Shutdown even when the owner has already done so; the second call ends here.
    if (!mbInitialized)
        return true;
    DestroyAutomata();
    ReleaseCityReferences();
    SubscribeMessages(false);
    mpExemplarCatalog->Clear();
    StaticShutdown();
    mbInitialized = false;
    return true;
}

void cVQMAutomataManager::SubscribeMessages(bool on)
{
    // Adding and removing walk the same list, so every type subscribed is also given up. A server
    // that does not exist is skipped.
    if (cIHBMessageServer2* server = WL::spMS2)
        for (uint32 type : kSubscribedMessages)
            on ? server->AddNotification(this, type) : server->RemoveNotification(this, type);
    // The frame tick is not among the subscribed message types; it comes through this
    // registration, and removal passes the same priority as adding.
    if (cIVQMAnimationTickManager* ticks = WL::ATM())
        on ? ticks->AddTickableObject(this, kAnimationTickPriority)
           : ticks->RemoveTickableObject(this, kAnimationTickPriority);
    if (cIHBCheatCodeManager* cheats = WL::spCCM)
        on ? cheats->AddNotification(this, 0) : cheats->RemoveNotification(this, 0);
}

void cVQMAutomataManager::TakeCityReferences()
{
    cIVQMCity* city = WL::City();
    if (!city)
        return;
    // Only pointers that are still null are filled, so a repeated call supplies what was missing
    // and keeps the rest.
    if (!mpTrafficNetworkMap)
        mpTrafficNetworkMap = city->GetTrafficNetwork();
    if (!mpScriptSystem)
        mpScriptSystem = city->GetAutomataScriptSystem();
    if (!mpControllerManager)
        mpControllerManager = city->GetAutomataControllerManager();
}

void cVQMAutomataManager::ReleaseCityReferences()
{
    // Clearing the pointers also lets a later TakeCityReferences ask the city again.
    mpTrafficNetworkMap = nullptr;
    mpScriptSystem = nullptr;
    mpControllerManager = nullptr;
}

bool cVQMAutomataManager::Activate(bool active)
{
    mbActive = active;
    // The flag is stored first so that this pass sees the new state. The temporary returned by
    // CurrentViewFilter holds the filter until the call ends.
    ApplyVisibility(CurrentViewFilter());
    return true;
}

bool cVQMAutomataManager::IsActive()
{
    return mbActive;
}

void cVQMAutomataManager::Pause()
{
    // A flag, not a counter: one Resume ends any number of Pause calls.
    mbPaused = true;
}

void cVQMAutomataManager::Resume()
{
    mbPaused = false;
}

bool cVQMAutomataManager::IsPaused()
{
    return mbPaused;
}

uint32 cVQMAutomataManager::GetAutomataCount()
{
    return mAutomataCount;
}

uint8 cVQMAutomataManager::GetMinZoom()
{
    return mMinZoom;
}

// The base class routes nothing: the traffic managers dispatch.
cIVQMAutomaton* cVQMAutomataManager::Dispatch(uint32, const tDispatchLocation&, const tDispatchLocation&,
                                              uint32, uint8, const cHBPersistResourceKey&, uint8)
{
    return nullptr;
}

cIVQMAutomaton* cVQMAutomataManager::Dispatch(cIVQMAutomaton*, const tDispatchLocation&,
                                              const tDispatchLocation&, uint32, uint8)
{
    return nullptr;
}

bool cVQMAutomataManager::HandleTuningParametersChanged()
{
    return true;
}

void cVQMAutomataManager::PostNotificationMessage(uint32 type, cIVQMAutomaton* automaton, uint32 data2,
                                                  uint32 data3)
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return;
    // The local reference keeps the message alive until the function returns. Receivers find the
    // automaton in the first slot and the two numbers in slots 2 and 3.
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(type);
    message->SetVoid1(automaton);
    message->SetData2(data2);
    message->SetData3(data3);
    server->MessagePost(message, false);
}

void cVQMAutomataManager::ReadTuningParameters()
{
    // Each early exit leaves the shared record with the values it had before.
    if (!WL::spRM)
        return;
    const cHBPersistResourceKey key(kTuningExemplarType, kTuningExemplarGroup, kTuningExemplarInstance);
    cJXAutoRefCount<cIKZResExemplar> exemplar = VQMLoadExemplar(key);
    if (!exemplar)
        return;
    if (const cIKZPropertyHolder* holder = exemplar->AsIKZPropertyHolder())
        sTuningParams.ReadFrom(*holder);
}

void cVQMAutomataManager::ReadTuningClock(const cIKZPropertyHolder& holder, uint32 property, uint32 layer)
{
    sTuningParams.ReadTuningClock(holder, property, layer);
}

void cVQMAutomataManager::ReadSpawnRecallParameters(const cIKZPropertyHolder& holder, uint32 property,
                                                    cVQMAutomataTuningParams::eNetworkType type)
{
    sTuningParams.ReadSpawnRecallParameters(holder, property, type);
}

float cVQMAutomataManager::GetClockMultiplier(uint32 layer)
{
    cIVQM24HourClock* clock = WL::spCity ? WL::spCity->Get24HourClock() : nullptr;
    if (!clock)
        return 1.0f;
    // Minutes become a fraction of the hour: 18:45 gives 18 + 45 / 60 = 18.75.
    const float hour = float(clock->GetHour()) + float(clock->GetMinute()) / kMinutesPerHour;
    return sTuningParams.GetClockMultiplierAt(layer, hour);
}

bool cVQMAutomataManager::CalculateSimSpeedModifier()
{
    // Both results are reset first, so without a simulator they are left at 1.0 and not paused.
    sfSimSpeedModifier = 1.0f;
    sbSimSpeedPaused = false;
    cIVQMSimulator* simulator = WL::spSimulator;
    if (!simulator)
        return false;
    const float* modifiers = sTuningParams.mfSpeedModifiers;
    // The order of the tests decides. Driving comes first, so a paused simulator does not stop the
    // automata then. An emergency pause, or variable speed switched off, gives the slow modifier
    // and leaves the paused flag false, even if the simulator is paused as well.
    if (IsVehicleDrivingMode())
        sfSimSpeedModifier = modifiers[kSpeedModifierDriving];
    else if (simulator->IsEmergencyPaused() || !IsVariableSpeedAutomataOn())
        sfSimSpeedModifier = modifiers[kSpeedModifierSlow];
    else if (simulator->IsPaused())
    {
        // Only an ordinary pause with variable speed on, and nobody driving, brings the modifier
        // to 0 and sets the flag.
        sfSimSpeedModifier = 0.0f;
        sbSimSpeedPaused = true;
    }
    else
        sfSimSpeedModifier = SpeedModifierForGameSpeed(simulator->GetSimSpeed());
    return sbSimSpeedPaused;
}

cIVQMAutomaton* cVQMAutomataManager::StaticCreateAutomaton(uint32 group, const cQ3DVector3& position,
                                                           uint32 flags, const cHBPersistResourceKey& key,
                                                           cIHBMessageTarget2* target, uint8 priority)
{
    cIVQMAutomataManager* manager = GetAutomataManagerForGroup(group);
    return manager ? manager->CreateAutomaton(group, position, flags, key, target, priority, nullptr)
                   : nullptr;
}

cIVQMAutomataManager* cVQMAutomataManager::GetAutomataManagerForGroup(uint32 group)
{
    // The order settles ties: if the vehicle and pedestrian managers could both make a group, the
    // vehicle manager gets it. Managers that do not exist are passed over.
    for (cIVQMAutomataManager* manager :
         {WL::spVehicleManager, WL::spPedestrianManager, WL::spAircraftManager, WL::spWatercraftManager})
        if (manager && manager->CanCreateGroup(group))
            return manager;
    // The log service is fetched only after the search has failed; without it the null result is
    // the sole sign. The width in the format is a minimum, so a group of eight hex digits is
    // printed in full.
    if (AutomataLogPtr log; log)
        log->Output(
            "Automata",
            "Couldn't find automata manager for group 0x%4x!  (No automata exemplar instances exist for "
            "that automata group?)\n",
            unsigned(group));
    return nullptr;
}
