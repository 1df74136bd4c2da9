/*
 * Brings the manager up and takes it down again, and releases what it owns. Init fetches the
 * city's services and then subscribes; Shutdown unsubscribes first and empties the maps
 * afterwards, so no subscribed message should meet half-cleared state. The last Release runs
 * Shutdown before deleting the object.
 */
#include "VQMAutomata/Controllers/cVQMAutomataControllerManager.h"

#include "HBFrame/Halberd/cIHBCheatCodeManager.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Models/cIVQMAnimationTickManager.h"
#include "VQMAutomata/Controllers/cIVQMAutomataController.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"

cVQMAutomataControllerManager::cVQMAutomataControllerManager()
{
    mControllers.max_load_factor(1.0f);
    mQueuePoints.max_load_factor(1.0f);
}

cVQMAutomataControllerManager::~cVQMAutomataControllerManager()
{
    // After a Shutdown both maps are already empty and this does nothing; it serves a manager
    // destroyed without one.
    ClearControllerQInfo();
    ClearControllers();
}

bool cVQMAutomataControllerManager::QueryInterface(uint32 iid, void** out)
{
    if (!out)
        return false;
    if (iid == cIVQMAutomataControllerManager::kIID)
        *out = static_cast<cIVQMAutomataControllerManager*>(this);
    else if (iid == cIHBMessageTarget2::kIID)
        *out = static_cast<cIHBMessageTarget2*>(this);
    else if (iid == cIHBUnknown::kIID || iid == cIHBSerializable::kIID)
        *out = static_cast<cIHBSerializable*>(this);
    else
        return false;
    AddRef();
    return true;
}

uint32 cVQMAutomataControllerManager::AddRef()
{
    return ++mRefCount;
}

uint32 cVQMAutomataControllerManager::Release()
{
    if (mRefCount < 2)
    {
        Shutdown();
        delete this;
        return 0;
    }
    return --mRefCount;
}

bool cVQMAutomataControllerManager::Init()
{
    if (mbInitialized)
        return true;
    mbInitialized = true;
    mGrid.Init();
    // Without a city, Init still succeeds and the two pointers stay as they are. One already held
    // is not fetched again.
    if (cIVQMCity* city = WL::City())
    {
        if (!mpClock)
            mpClock = city->Get24HourClock();
        if (!mpScriptSystem)
            mpScriptSystem = city->GetAutomataScriptSystem();
    }
    SubscribeMessages(true);
    RegisterCheat(true);
    return true;
}

bool cVQMAutomataControllerManager::Shutdown()
{
    if (!mbInitialized)
        return true;
    RegisterCheat(false);
    SubscribeMessages(false);
    mpScriptSystem = nullptr;
    mpClock = nullptr;
    ClearControllerQInfo();
    ClearControllers();
    mbInitialized = false;
    return true;
}

// One method for both directions keeps the removed types and the tick priority the same as the
// added ones. The tick manager is separate from the message server, and either may be absent.
void cVQMAutomataControllerManager::SubscribeMessages(bool on)
{
    if (cIHBMessageServer2* server = WL::spMS2)
        for (uint32 type : kSubscribedMessages)
            on ? server->AddNotification(this, type) : server->RemoveNotification(this, type);
    if (cIVQMAnimationTickManager* ticks = WL::ATM())
        on ? ticks->AddTickableObject(this, kAnimationTickPriority)
           : ticks->RemoveTickableObject(this, kAnimationTickPriority);
}

// The cheat exists only with the debug functionality; unregistering is
// harmless without it.
void cVQMAutomataControllerManager::RegisterCheat(bool on)
{
    cIHBCheatCodeManager* cheats = WL::spCCM;
    if (!cheats)
        return;
    // Handled before the debug test, so that a cheat registered earlier is still removed if the
    // debug functionality has since been switched off.
    if (!on)
    {
        cheats->UnregisterCheatCode(kCheatControllers);
        cheats->RemoveNotification(this, kCheatControllers);
        return;
    }
    if (cIVQMApp* app = WL::spVQM; !app || !app->GetDebugFunctionalityEnabled())
        return;
    cheats->RegisterCheatCode(kCheatControllers, cJXString("Controllers"));
    cheats->AddNotification(this, kCheatControllers);
}

void cVQMAutomataControllerManager::ClearControllers()
{
    mGrid.Clear();
    for (auto& [occupant, controllers] : mControllers)
    {
        for (cIVQMAutomataController* controller : controllers)
        {
            // Called explicitly because someone else may still hold a reference: the controller
            // then stops and frees its automata now, while Release gives up only the manager's
            // share.
            controller->Shutdown();
            controller->Release();
        }
        // A null key holds the controllers without an occupant and carries no reference.
        if (occupant)
            occupant->Release();
    }
    // Until this line the map still holds pointers whose references have been given up, so nothing
    // may look controllers up in between.
    mControllers.clear();
}
