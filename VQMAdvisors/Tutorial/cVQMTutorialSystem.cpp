/*
 * Ties a city to its tutorial: game events come in, and the lesson window is created, driven and
 * closed in answer. Opening a city uses the tutorial number read from the save or adopts the one
 * on the region tile, and starts the lesson if the registry still has it as unfinished. While the
 * window exists, commands, catalog views, clicks and tutorial events are forwarded to it; without
 * it those calls let everything through. Init subscribes to the messages that drive this, and
 * Shutdown undoes it. A saved city keeps the tutorial flag, the task number and the tutorial
 * number.
 */
#include "VQMAdvisors/Tutorial/cVQMTutorialSystem.h"

#include "HBFrame/Halberd/cIHBCheatCodeManager.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Jaxell/Objects/cJXCmdLine.h"
#include "HBFrame/Jaxell/Text/JXNumber.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMRegion.h"
#include "VQM000App/City/cIVQMRegionalCity.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQMAdvisors/System/cIVQMAdvisorSystem.h"
#include "VQMAdvisors/Tutorial/cIVQMTutorialTask.h"
#include "VQMAdvisors/Tutorial/cVQMTutorialRegistry.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <cstring>
#include <utility>

cVQMTutorialSystem* cVQMTutorialSystem::spInstance = nullptr;

namespace
{
constexpr uint32 kCommandMessage = 3;

// Null while there is no application, so callers test the result before each use.
cVQMTutorialRegistry* Registry()
{
    cIVQMApp* app = WL::spVQM;
    return app ? app->GetTutorialRegistry() : nullptr;
}
} // namespace

cVQMTutorialSystem::cVQMTutorialSystem()
{
    spInstance = this;
}

cVQMTutorialSystem::~cVQMTutorialSystem()
{
    // Guarded so that destroying an older instance does not clear the pointer of a newer one that
    // has replaced it.
    if (spInstance == this)
        spInstance = nullptr;
}

// Each case casts to its own base because the bases lie at different addresses in the object;
// handing out a plain this would give callers the wrong one. The cases that break share the AddRef
// below, while the default returns directly and leaves the counting to cJXUnknown.
bool cVQMTutorialSystem::QueryInterface(uint32 iid, void** out)
{
    switch (iid)
    {
    case cIVQMTutorialSystem::kIID:
        *out = static_cast<cIVQMTutorialSystem*>(this);
        break;
    case cIHBMessageTarget2::kIID:
        *out = static_cast<cIHBMessageTarget2*>(this);
        break;
    case cIHBMessageTarget::kIID:
        *out = static_cast<cIHBMessageTarget*>(this);
        break;
    case cIHBSerializable::kIID:
        *out = static_cast<cIHBSerializable*>(this);
        break;
    default:
        return cJXUnknown::QueryInterface(iid, out);
    }
    AddRef();
    return true;
}

// One override serves the interface bases, so a reference taken through one of them can be
// released through another.
uint32 cVQMTutorialSystem::AddRef()
{
    return cJXUnknown::AddRef();
}

uint32 cVQMTutorialSystem::Release()
{
    return cJXUnknown::Release();
}

bool cVQMTutorialSystem::DebugFunctionality()
{
    const cIVQMApp* app = WL::spVQM;
    return app && app->GetDebugFunctionalityEnabled();
}

void cVQMTutorialSystem::subscribe(bool on)
{
    // Adding and removing share one list of types, so a type added here is also unsubscribed at
    // shutdown.
    if (cIHBMessageServer2* server = WL::spMS2)
        for (const uint32 type : {kMsgTutorialFinished, kMsgCityOpened, kMsgSaveStarting})
        {
            if (on)
                server->AddNotification(this, type);
            else
                server->RemoveNotification(this, type);
        }
}

bool cVQMTutorialSystem::Init()
{
    subscribe(true);
    cIHBCheatCodeManager* cheats = WL::spCCM;
    // The cheat exists only when debug functionality is on at this moment; turning it on later
    // does not register it.
    if (cheats && DebugFunctionality())
    {
        cheats->AddNotification(this, 0);
        cheats->RegisterCheatCode(kCheatTutorial, cJXString("Tutorial"));
    }
    return true;
}

bool cVQMTutorialSystem::Shutdown()
{
    // Does not ask DebugFunctionality again, so the removal runs even when Init registered
    // nothing.
    if (cIHBCheatCodeManager* cheats = WL::spCCM)
    {
        cheats->RemoveNotification(this, 0);
        cheats->UnregisterCheatCode(kCheatTutorial);
    }
    shutdown_window();
    subscribe(false);
    return true;
}

void cVQMTutorialSystem::shutdown_window()
{
    // The member is cleared before the window shuts down, so a call that comes back in during
    // Shutdown finds no window and cannot shut it down twice. The local reference keeps the window
    // alive until then.
    if (cJXAutoRefCount<cVQMTutorialUIWinProc> window = std::exchange(mpWinProc, nullptr))
        window->Shutdown();
}

// Creates a window only when none exists, so a call during a lesson keeps the running window.
// Marking the tutorial active again takes back an earlier finish in the registry.
void cVQMTutorialSystem::startTutorial()
{
    if (!mpWinProc)
    {
        mpWinProc = new cVQMTutorialUIWinProc;
        mpWinProc->Init();
    }
    mbTutorial = 1;
    mbFinishPending = 0;
    if (cVQMTutorialRegistry* registry = Registry())
        registry->SetActive(mTutorialNumber, true);
}

// With completed true the number is recorded as finished and nothing stays pending. With false the
// registry is not touched and mbFinishPending becomes 1, which the next kMsgSaveStarting turns
// into a completed end. Both ways mbTutorial drops to 0, so a city saved afterwards is written as
// no tutorial city.
void cVQMTutorialSystem::endTutorial(bool completed)
{
    shutdown_window();
    if (completed)
        if (cVQMTutorialRegistry* registry = Registry())
            registry->SetActive(mTutorialNumber, false);
    if (cIVQMView3DWin* view = WL::spView3D)
    {
        view->CloseTertiaryMenu();
        view->CloseSecondaryMenu();
    }
    mbTutorial = 0;
    mbFinishPending = completed ? 0 : 1;
}

cIKZLua* cVQMTutorialSystem::GetScriptingContext()
{
    // Looked up on first use and then held. While no city or advisor system is there the answer is
    // null, and the next call tries again.
    if (!mpLua)
    {
        cIVQMCity* city = WL::spCity;
        cIVQMAdvisorSystem* advisors = city ? city->GetAdvisorSystem() : nullptr;
        mpLua = advisors ? advisors->GetScriptingContext() : nullptr;
    }
    return mpLua;
}

bool cVQMTutorialSystem::IsTutorial()
{
    return mbTutorial != 0;
}

bool cVQMTutorialSystem::IsEdgeScrollingAllowed()
{
    cIVQMTutorialTask* task = GetCurrentTask();
    return !task || task->IsEdgeScrollingAllowed();
}

cIVQMTutorialTask* cVQMTutorialSystem::GetCurrentTask()
{
    return mpWinProc ? mpWinProc->GetCurrentTask() : nullptr;
}

int32 cVQMTutorialSystem::GetTutorialTaskNumber()
{
    return mTaskNumber;
}

int32 cVQMTutorialSystem::GetTutorialGUID()
{
    return mTutorialNumber;
}

// The tutorial only watches the player's commands; none is refused.
bool cVQMTutorialSystem::FilterMessage(cHBMessage& message)
{
    if (message.mType != kCommandMessage || !mpWinProc)
        return true;
    // The notification decides which field holds the button: mData2 for the two command
    // notifications, mData3 for a catalog item.
    const auto notification = uint32(message.mData1);
    if (notification == kNotificationCommand || notification == kNotificationCommandAlt)
        mpWinProc->handleButtons(uint32(message.mData2));
    else if (notification == kNotificationCatalogItem)
        mpWinProc->handleButtons(uint32(message.mData3));
    return true;
}

bool cVQMTutorialSystem::ShowUIHintsForUsers()
{
    if (mpWinProc)
        mpWinProc->ShowUIHintsForUsers();
    return true;
}

bool cVQMTutorialSystem::HandleCatalogMenu(cIVQMWinCatalogView* catalog)
{
    if (mpWinProc)
        mpWinProc->HandleCatalogView(catalog);
    return true;
}

bool cVQMTutorialSystem::FilterLeftMouseClick(int& x, int& y, int mode)
{
    // Without a lesson the click passes. The coordinates go on by reference, so the window is able
    // to change them for the caller.
    return !mpWinProc || mpWinProc->FilterLeftMouseClick(x, y, mode);
}

bool cVQMTutorialSystem::ResetTutorialNumAndIndex(int32 tutorial, int32 task)
{
    if (!mpWinProc)
        return false;
    // Held: the window's restart may end the tutorial.
    cJXAutoRefCount<cVQMTutorialUIWinProc> window(mpWinProc);
    // The task number kept is the one the window answers with, which need not be the one asked
    // for.
    const int32 number = window->ResetTutorialNumAndIndex(tutorial, task);
    mTutorialNumber = tutorial;
    mTaskNumber = number;
    return true;
}

bool cVQMTutorialSystem::OnTutorialEvent(eTutorialEvent event)
{
    if (mpWinProc)
        mpWinProc->OnTutorialEvent(int32(event));
    return true;
}

// Changes only the number that Write saves and GetTutorialTaskNumber reports; the window is not
// told.
void cVQMTutorialSystem::ResetTutorialIndex(int32 task)
{
    mTaskNumber = task;
}

void cVQMTutorialSystem::IncreaseTutorialNumber()
{
    ++mTaskNumber;
}

bool cVQMTutorialSystem::DoMessage(cIHBMessage2* message)
{
    cJXAutoRefCount<cIHBMessage2Standard> standard;
    if (!message || !message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam()))
        return true;
    switch (message->GetType())
    {
    case kMsgTutorialFinished:
        // Without a window there is no lesson to end and the message is ignored. A first data
        // value of 0 means completed; another value ends the lesson as unfinished.
        if (mpWinProc)
            endTutorial(standard->GetData1() == 0);
        break;
    case kMsgSaveStarting:
        // endTutorial(true) clears the flag again, so a second save does not repeat the ending.
        if (mbFinishPending)
            endTutorial(true);
        break;
    case kMsgCityOpened:
        on_city_opened();
        break;
    default:
        break;
    }
    return true;
}

// A finished tutorial's city opens as a city like any other.
void cVQMTutorialSystem::on_city_opened()
{
    // Later open messages for the same city must not restart the lesson. The flag is set only once
    // the city proves to be a tutorial city, so an ordinary city is looked at again on each
    // message.
    if (mbCityOpenedHandled)
        return;
    // Must come before the next test, because adopting the tile's tutorial is what sets mbTutorial
    // for a new city.
    if (!mbTutorial && !mbReadFromSave)
        adopt_tiles_tutorial();
    if (!mbTutorial)
        return;
    mbCityOpenedHandled = 1;
    cVQMTutorialRegistry* registry = Registry();
    const cVQMTutorialRegistry::cItem* item = registry ? registry->GetItem(mTutorialNumber) : nullptr;
    if (item && item->mbActive)
        startTutorial();
}

// A city first opened on a tutorial's tile, which the region keeps for the
// lesson, is the tutorial's city on its first task: the stored tutorial city
// is that tile's summary, and the lesson begins with founding the city.
void cVQMTutorialSystem::adopt_tiles_tutorial()
{
    cIVQMApp* app = WL::spVQM;
    cVQMTutorialRegistry* registry = Registry();
    cIVQMRegionalCity* tile = app ? app->GetRegionalCity() : nullptr;
    if (!tile)
        return;
    const int32 number = tile->GetTutorialGUID();
    // GetRegionalCity of the application hands over a reference, so it is given back as soon as
    // the number is read.
    tile->Release();
    // -1 marks a tile without a tutorial and is not looked up.
    const cVQMTutorialRegistry::cItem* item = registry && number != -1 ? registry->GetItem(number) : nullptr;
    if (!item || !item->mbActive)
        return;
    mbTutorial = 1;
    mTutorialNumber = number;
    mTaskNumber = 0;
}

bool cVQMTutorialSystem::DoMessage(cHBMessage& message)
{
    if (message.mType != kMsgCheatEntered || uint32(message.mData1) != kCheatTutorial)
        return false;
    // The message carries the typed text as a pointer in mData2, null when there is none.
    if (const cIHBString* text = reinterpret_cast<const cIHBString*>(message.mData2))
        do_debug_command(*text);
    return true;
}

// The open city is saved as the tutorial's city.
void cVQMTutorialSystem::save_tutorial_city(int32 tutorial)
{
    cIVQMApp* app = WL::spVQM;
    if (!app)
        return;
    if (cIVQMRegionalCity* city = app->GetRegionalCity())
    {
        city->SetTutorialGUID(tutorial);
        city->Release();
    }
    // The number is put on the regional city first, so that the save requested here finds it
    // there.
    app->RequestSaveCity(true, false);
}

// The tutorial's stored city replaces the region's, and the tutorial
// starts over.
void cVQMTutorialSystem::reset_tutorial_city(int32 tutorial)
{
    cIVQMApp* app = WL::spVQM;
    if (!app)
        return;
    if (cIVQMRegion* region = app->GetRegion())
        region->ResetTutorialCity(tutorial);
    // The window must exist before the next call, which does nothing and returns false without
    // one.
    startTutorial();
    ResetTutorialNumAndIndex(tutorial, 0);
}

// The verb is the second word and an optional number the third. "Tutorial step 4" has three words,
// so the verb is "step" and the current tutorial moves to task 4; "Tutorial next" has two and
// needs a running window. Other word counts and unknown verbs are ignored.
void cVQMTutorialSystem::do_debug_command(const cIHBString& text)
{
    const cJXCmdLine words(text.ToChar());
    cJXString verb(words[1]);
    verb.MakeLower();
    const int32 count = words.argc();
    if (count == 3)
    {
        const int32 number = int32(JXConvertToUintPtrA(words[2].ToChar()));
        if (std::strcmp(verb.ToChar(), "reset") == 0)
            reset_tutorial_city(number);
        else if (std::strcmp(verb.ToChar(), "save") == 0 && number != 0 && number != -1)
        {
            // Set before the save is requested, because Write stores these fields. A pending
            // finish is cleared too: a save-starting message would otherwise end the tutorial and
            // reset mbTutorial to 0.
            mbTutorial = 1;
            mTutorialNumber = number;
            mTaskNumber = 0;
            mbFinishPending = 0;
            save_tutorial_city(number);
        }
        else if (std::strcmp(verb.ToChar(), "step") == 0)
            ResetTutorialNumAndIndex(mTutorialNumber, number);
        return;
    }
    if (count != 2)
        return;
    if (std::strcmp(verb.ToChar(), "save") == 0)
        save_tutorial_city(mTutorialNumber);
    else if (std::strcmp(verb.ToChar(), "next") == 0 && mpWinProc)
        mpWinProc->moveToNext();
    else if (std::strcmp(verb.ToChar(), "quit") == 0 && mpWinProc)
        endTutorial(false);
    else if (std::strcmp(verb.ToChar(), "reset") == 0)
        reset_tutorial_city(mTutorialNumber);
}

// The order of the fields is the record format and must match Read. A changed layout needs a new
// kRecordVersion, as Read refuses other versions. A pending finish is not stored.
bool cVQMTutorialSystem::Write(cIHBOStream& stream) const
{
    if (stream.GetError())
        return false;
    stream.SetUint16(kRecordVersion);
    stream.SetUint8(mbTutorial);
    stream.SetSint32(mTaskNumber);
    stream.SetSint32(mTutorialNumber);
    return !stream.GetError();
}

bool cVQMTutorialSystem::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (stream.GetError() || !stream.GetUint16(version) || version != kRecordVersion)
        return false;
    // Read into locals, so that a failure part way leaves the members alone.
    uint8 tutorial = 0;
    int32 task = 0, number = 0;
    stream.GetUint8(tutorial);
    stream.GetSint32(task);
    if (!stream.GetSint32(number) || stream.GetError())
        return false;
    mbTutorial = tutorial;
    mTaskNumber = task;
    // Saves of the older form hold 0 or 1 here; 0, for example, becomes kFirstTutorial.
    mTutorialNumber = cVQMTutorialRegistry::WhichToGUID(number);
    // Keeps on_city_opened from adopting the tile's tutorial, even when the record says the city
    // has none.
    mbReadFromSave = 1;
    return true;
}

uint32 cVQMTutorialSystem::GetHBCLSID() const
{
    return cIVQMTutorialSystem::kCLSID;
}

// Converts by way of cIVQMTutorialSystem, the same base that QueryInterface hands out for that
// interface.
cIHBUnknown* ZADID_CreatecVQMTutorialSystem()
{
    return static_cast<cIVQMTutorialSystem*>(new cVQMTutorialSystem);
}

// Must stay equal to GetHBCLSID, which reports the class of a live object.
uint32 ZADID_cVQMTutorialSystemCLSID()
{
    return cIVQMTutorialSystem::kCLSID;
}
