/*
 * Hosts the advisors and the Lua interpreter that their scripts run in. Init opens Lua, registers
 * the C functions, loads the scripts, creates or updates the advisors from the script table and
 * only then subscribes to messages; Shutdown takes these down again. Values for scripts go into
 * the game table, with objects held as tagged userdata whose references gc_tag_method gives back.
 * Advisors are kept by ID in mAdvisors, while mEvents holds bare pointers to them, so
 * RemoveAdvisor has to clear both.
 */
#include "VQMAdvisors/System/cVQMAdvisorSystem.h"

#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBCheatCodeManager.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Script/HBLua5/cHBLua5.h"
#include "HBFrame/Script/HBLua5/cIHBLua5Thread.h"
#include "KZLua/cIKZLua.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQMAdvisors/Advice/cIVQMAdvice.h"
#include "VQMAdvisors/Advice/cIVQMAdviceSubject.h"
#include "VQMAdvisors/Scripting/AdviceAPI.h"
#include "VQMAdvisors/Scripting/AdviceText.h"
#include "VQMAdvisors/Scripting/AdvisorScriptNames.h"
#include "VQMAdvisors/Scripting/cStackPosSaver.h"
#include "VQMAdvisors/Scripting/cTablePropertyReader.h"
#include "VQMAdvisors/Tutorial/cVQMTutorialRegistry.h"
#include "VQMLib/Lua/KZLuaHelp.h"
#include "VQMLib/Properties/cIKZStringDetokenizer.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <string>

// gc_tag_method is a plain Lua callback with no object passed in, so it finds the system through
// this pointer.
cVQMAdvisorSystem* cVQMAdvisorSystem::spInstance = nullptr;

namespace
{
constexpr int kLibraries = 0x7E;
constexpr const char* kSubjectKeyFormat = "%s_subject";
constexpr const char* kRegisterName = "_tf_";

// Advice scripts, and every "#...#" of a text the game shows that nothing
// else replaces, run in this interpreter: they read the game, never the
// disk, and start no program. The input and output library goes, and so do
// the operating-system functions that touch files, programs or the process,
// under their Lua 5 and Lua 4 names; time and date stay.
constexpr const char* kOutsideGlobals[] = {
    "io",     "openfile", "closefile", "readfrom", "writeto", "appendto", "read",    "write",
    "seek",   "flush",    "tmpfile",   "remove",   "rename",  "tmpname",  "execute", "exit",
    "getenv", "_STDIN",   "_STDOUT",   "_STDERR",  "_INPUT",  "_OUTPUT"};
constexpr const char* kOutsideOSFunctions[] = {"execute", "exit", "remove", "rename", "tmpname", "getenv"};

// Expects the table on top of the stack and leaves it there; once the name and nil are pushed it
// sits at -3. Storing nil is how Lua removes a key, and the raw form skips metamethods.
void RemoveField(cIKZLua& lua, const char* name)
{
    lua.PushString(name);
    lua.PushNil();
    lua.RawSet(-3);
}

// Has to run after Open, which brings the libraries in. The first pop is needed whether or not
// "os" is a table, as GetGlobal pushes a value either way.
void KeepScriptsInsideTheGame(cIKZLua& lua)
{
    nsIHBLua5::cStackPosSaver saved(&lua);
    lua.GetGlobal("os");
    if (lua.Type(-1) == cIHBLua5Thread::kTypeTable)
        for (const char* name : kOutsideOSFunctions)
            RemoveField(lua, name);
    lua.Pop(1);
    lua.GetGlobals();
    for (const char* name : kOutsideGlobals)
        RemoveField(lua, name);
    lua.Pop(1);
}
} // namespace

cVQMAdvisorSystem::cVQMAdvisorSystem() : mRandom(cJXRandom::kSeedFromClock)
{
    mTimer.Start();
    spInstance = this;
}

cVQMAdvisorSystem::~cVQMAdvisorSystem()
{
    // A newer instance may have taken over the pointer, and must stay reachable.
    if (spInstance == this)
        spInstance = nullptr;
}

bool cVQMAdvisorSystem::QueryInterface(uint32 iid, void** out)
{
    // Each interface needs its own cast, because the bases of a class with several sit at
    // different addresses. The cases here share the AddRef at the end; the default leaves the
    // counting to cJXUnknown.
    switch (iid)
    {
    case cIVQMAdvisorSystem::kIID:
        *out = static_cast<cIVQMAdvisorSystem*>(this);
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

uint32 cVQMAdvisorSystem::AddRef()
{
    return cJXUnknown::AddRef();
}

uint32 cVQMAdvisorSystem::Release()
{
    return cJXUnknown::Release();
}

bool cVQMAdvisorSystem::Init()
{
    if (!mbInitialized)
    {
        mpLua = WL::spLua;
        if (mpLua)
        {
            mpLua->Open(kLibraries);
            KeepScriptsInsideTheGame(*mpLua);
        }
        register_api(true);
        mDataTags.clear();
        // The first tag marks advice subjects and the second strings. With fewer than two tags,
        // SetLocalValue and the string form of SetGlobalValue store nothing.
        for (int i = 0; i < 2 && mpLua; ++i)
        {
            const int tag = mpLua->NewTag();
            mDataTags.push_back(tag);
            mpLua->PushCClosure(&gc_tag_method, 0);
            mpLua->SetTagMethod(tag, "gc");
        }
        mpDetokenizer = WL::spStringDetokenizer;
        if (mpDetokenizer)
            mpDetokenizer->AddUnknownTokenReplacementMethod(&gAdviceDetokenizerFunction,
                                                            static_cast<cIVQMAdvisorSystem*>(this), true);
        reload_data();
        // Advisors restored from a save are kept and brought up to date by update_advisors below;
        // otherwise leftovers go and the script table supplies new ones.
        if (!mAdvisors.empty() && !mbLoadedFromSave)
            kill_advisors();
        register_cheats(true);
        if (!mbLoadedFromSave)
            load_advisors();
        mbInitialized = true;
        // After a fresh load this runs Init a second time on the advisors just loaded, so an
        // advisor's Init has to stand repeated calls.
        update_advisors();
        init_advice_popup_priority_thresholds();
        subscribe(true);
    }
    RemoveWinProcs();
    startAdvisorWindow();
    return true;
}

bool cVQMAdvisorSystem::Shutdown()
{
    if (!mbInitialized)
        return true;
    if (mpDetokenizer)
        mpDetokenizer->AddUnknownTokenReplacementMethod(&gAdviceDetokenizerFunction,
                                                        static_cast<cIVQMAdvisorSystem*>(this), false);
    mpDetokenizer = nullptr;
    subscribe(false);
    RemoveWinProcs();
    kill_advisors();
    register_cheats(false);
    if (mpLua)
    {
        // Clearing the game table drops its hold on the stored userdata, and a threshold of 0
        // makes Lua collect at once, so gc_tag_method can release their objects. mpLua has to stay
        // set until Close is done, because that callback ignores any interpreter other than mpLua.
        mpLua->GetGlobals();
        mpLua->PushString(nsAdvisorScript::kGameTable);
        mpLua->PushNil();
        mpLua->RawSet(-3);
        mpLua->Pop(1);
        mpLua->SetGCThreshold(0);
        mpLua->Close();
    }
    mpLua = nullptr;
    mContextAdvices.clear();
    if (cIVQMApp* app = WL::spVQM)
        if (cVQMTutorialRegistry* registry = app->GetTutorialRegistry())
            registry->SetLua(nullptr);
    mbInitialized = false;
    return true;
}

void cVQMAdvisorSystem::subscribe(bool on)
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return;
    // One list serves both directions, so a type added here is also removed on Shutdown.
    for (const uint32 type : {kMsgPostCityInit, kMsgCityEstablished, kMsgTick})
    {
        if (on)
            server->AddNotification(this, type);
        else
            server->RemoveNotification(this, type);
    }
}

void cVQMAdvisorSystem::register_cheats(bool on)
{
    cIHBCheatCodeManager* cheats = WL::spCCM;
    if (!cheats)
        return;
    cIVQMApp* app = WL::spVQM;
    const bool debug = app && app->GetDebugFunctionalityEnabled();
    if (on)
    {
        cheats->AddNotification2(this, 0);
        cheats->RegisterCheatCode(kCheatLlama, cJXString("WsggxDexrm"));
        if (debug)
            cheats->RegisterCheatCode(kCheatAdvisors, cJXString("Adv"));
        return;
    }
    cheats->RemoveNotification2(this, 0);
    cheats->UnregisterCheatCode(kCheatLlama);
    if (debug)
        cheats->UnregisterCheatCode(kCheatAdvisors);
}

// Leaves one table on the stack in either case, which the caller has to remove. SetGlobal consumes
// the extra copy of a new table.
void cVQMAdvisorSystem::push_game_table()
{
    mpLua->GetGlobal(nsAdvisorScript::kGameTable);
    if (mpLua->IsTable(-1))
        return;
    // Scripts that made no "game" table still get one, so that the values
    // and functions stored in it have somewhere to go.
    mpLua->Pop(1);
    mpLua->NewTable();
    mpLua->PushValue(-1);
    mpLua->SetGlobal(nsAdvisorScript::kGameTable);
}

// Init passes true before the scripts load, so that they can use the global functions as they run.
// reload_data passes false afterwards, so that the other functions land in the game table the
// scripts left behind.
bool cVQMAdvisorSystem::register_api(bool globalFunctions)
{
    if (!mpLua)
        return true;
    nsIHBLua5::cStackPosSaver saved(static_cast<cIKZLua*>(mpLua));
    for (const nsAdviceAPI::cLUAExtensionEntry& entry : nsAdviceAPI::gLUAExtensions())
    {
        if (entry.global != globalFunctions)
            continue;
        if (entry.global)
            mpLua->GetGlobals();
        else
            push_game_table();
        // Register makes a global under the scratch name; the function is then fetched back and
        // stored under its own name in the table at -3.
        mpLua->Register(entry.function, kRegisterName);
        mpLua->PushString(entry.name);
        mpLua->GetGlobal(kRegisterName);
        mpLua->SetTable(-3);
        mpLua->Pop(1);
    }
    return true;
}

bool cVQMAdvisorSystem::reload_data()
{
    if (!mpLua)
        return true;
    {
        nsIHBLua5::cStackPosSaver saved(static_cast<cIKZLua*>(mpLua));
        // Lets scripts already loaded act before the new ones come in. The result of the protected
        // call is ignored, so a failing hook does not stop the reload.
        mpLua->GetGlobal("_on_reload");
        if (mpLua->IsFunction(-1))
            mpLua->CallProtected(0, 0);
    }
    if (cIVQMApp* app = WL::spVQM)
    {
        cJXString folder;
        if (app->GetDataDirectory(folder, -1))
        {
            folder.Append("advisors/", 9);
            KZLuaHelp::UpdateResourcesFromDirectory(kScriptGroup, folder);
        }
        if (app->GetPluginDirectory(folder))
        {
            folder.Append("advisors/", 9);
            KZLuaHelp::UpdateResourcesFromDirectory(kScriptGroup, folder);
        }
    }
    KZLuaHelp::LoadPackageScripts(mpLua, kScriptGroup, 0);
    register_api(false);
    if (cIVQMApp* app = WL::spVQM)
        if (cVQMTutorialRegistry* registry = app->GetTutorialRegistry())
            registry->SetLua(mpLua);
    return true;
}

bool cVQMAdvisorSystem::load_advisors()
{
    // The reader leaves the advisors table on top of the stack, where the next line counts it, so
    // it has to live until then.
    const cTablePropertyReader advisors(mpLua, nsAdvisorScript::kAdvisorsTable, 0);
    const int32 count = mpLua && mpLua->IsTable(-1) ? mpLua->GetN(-1) : 0;
    for (int32 i = 1; i <= count; ++i)
        load_advisor(i);
    return true;
}

bool cVQMAdvisorSystem::load_advisor(int32 index)
{
    int32 classID = 0, id = 0;
    {
        // The block ends the reader early, so that its entry is off the Lua stack when the
        // advisor's Init runs.
        cTablePropertyReader entry(mpLua, nsAdvisorScript::kAdvisorsTable, index);
        if (!entry.Exists())
            return false;
        classID = entry.GetNumber("class_id");
        id = entry.GetNumber("id");
    }
    cIHBCOM* registry = ZADID();
    cJXAutoRefCount<cIVQMAdvisor> advisor;
    if (id == 0 || !registry ||
        !registry->GetClassObject(uint32(classID), cIVQMAdvisor::kIID, advisor.AsPPVoidParam()) || !advisor)
        return false;
    // Registered before Init, so that code reached from Init can find the advisor by ID. If Init
    // fails, the entry is taken out again and kMsgAdvisorAdded is not sent; the local reference
    // keeps the object alive meanwhile.
    mAdvisors[id] = advisor;
    if (!advisor->Init(index))
    {
        RemoveAdvisor(id);
        return false;
    }
    post_message(kMsgAdvisorAdded, advisor, 0);
    return true;
}

// Brings the advisors in line with the script table: a known ID gets Init with its current index,
// which may differ from the saved one, and an unknown ID is loaded. Advisors whose row is gone are
// left alone.
bool cVQMAdvisorSystem::update_advisors()
{
    int32 count = 0;
    {
        const cTablePropertyReader advisors(mpLua, nsAdvisorScript::kAdvisorsTable, 0);
        count = mpLua && mpLua->IsTable(-1) ? mpLua->GetN(-1) : 0;
    }
    for (int32 i = 1; i <= count; ++i)
    {
        int32 id = 0;
        {
            cTablePropertyReader entry(mpLua, nsAdvisorScript::kAdvisorsTable, i);
            if (!entry.Exists())
                continue;
            id = entry.GetNumber("id");
        }
        if (id == 0)
            continue;
        if (cIVQMAdvisor* advisor = GetAdvisor(id))
            advisor->Init(i);
        else
            load_advisor(i);
    }
    return true;
}

void cVQMAdvisorSystem::kill_advisors()
{
    if (cIHBMessageServer2* server = WL::spMS2)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(kMsgAllAdvisorsRemoved);
        server->MessageSend(message);
    }
    while (!mAdvisors.empty())
    {
        // The loop takes the first entry anew each time, because RemoveAdvisor erases from the
        // map. The local reference keeps the advisor alive for the Shutdown that follows.
        cJXAutoRefCount<cIVQMAdvisor> advisor = mAdvisors.begin()->second;
        if (!advisor)
        {
            mAdvisors.erase(mAdvisors.begin());
            continue;
        }
        RemoveAdvisor(mAdvisors.begin()->first);
        advisor->Shutdown();
    }
    // An advisor's Shutdown runs after RemoveAdvisor has cleared its subscriptions, so this drops
    // any added in between.
    mEvents.clear();
}

bool cVQMAdvisorSystem::AddAdvisor(cIVQMAdvisor* advisor)
{
    if (!advisor)
        return true;
    mAdvisors[advisor->GetID()] = advisor;
    post_message(kMsgAdvisorAdded, advisor, 0);
    return true;
}

bool cVQMAdvisorSystem::RemoveAdvisor(int32 advisorID)
{
    const auto found = mAdvisors.find(advisorID);
    if (found == mAdvisors.end())
        return false;
    cJXAutoRefCount<cIVQMAdvisor> advisor = found->second;
    if (cIHBMessageServer2* server = WL::spMS2)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(kMsgAdvisorRemoved);
        message->SetIHBUnknown(advisor);
        server->MessageSend(message);
    }
    // The sets hold no references, so the advisor has to leave each one before it can be
    // destroyed. Taking the iterator that erase returns keeps the walk valid when an emptied set
    // goes.
    for (auto event = mEvents.begin(); event != mEvents.end();)
    {
        event->second.erase(advisor);
        event = event->second.empty() ? mEvents.erase(event) : std::next(event);
    }
    // Erased by ID and not through found, as a receiver of the message may have changed the map.
    mAdvisors.erase(advisorID);
    return true;
}

cIVQMAdvisor* cVQMAdvisorSystem::GetAdvisor(int32 advisorID)
{
    const auto found = mAdvisors.find(advisorID);
    return found == mAdvisors.end() ? nullptr : static_cast<cIVQMAdvisor*>(found->second);
}

const cIVQMAdvisorSystem::tAdvisors& cVQMAdvisorSystem::GetAdvisors()
{
    return mAdvisors;
}

cJXRandom* cVQMAdvisorSystem::GetRandom()
{
    return &mRandom;
}

cIKZLua* cVQMAdvisorSystem::GetScriptingContext()
{
    return mpLua;
}

bool cVQMAdvisorSystem::SetGlobalValue(const char* name, double value)
{
    if (!mpLua || !name)
        return true;
    nsIHBLua5::cStackPosSaver saved(static_cast<cIKZLua*>(mpLua));
    push_game_table();
    mpLua->PushString(name);
    mpLua->PushNumber(value);
    mpLua->SetTable(-3);
    return true;
}

// The userdata owns one reference to the string, taken here and given back by gc_tag_method when
// Lua collects it. A null value is stored without one.
bool cVQMAdvisorSystem::SetGlobalValue(const char* name, cIHBString* value)
{
    if (!mpLua || !name || mDataTags.size() < 2)
        return true;
    nsIHBLua5::cStackPosSaver saved(static_cast<cIKZLua*>(mpLua));
    push_game_table();
    mpLua->PushString(name);
    if (value)
        value->AddRef();
    mpLua->PushUserData(value, mDataTags[1]);
    mpLua->SetTable(-3);
    return true;
}

// Stores a number and the subject it belongs to side by side: the name "x" fills game.x and
// game.x_subject.
bool cVQMAdvisorSystem::SetLocalValue(const char* name, double value, cIVQMAdviceSubject* subject)
{
    if (!mpLua || !name || mDataTags.size() < 2)
        return true;
    SetGlobalValue(name, value);
    nsIHBLua5::cStackPosSaver saved(static_cast<cIKZLua*>(mpLua));
    push_game_table();
    cJXString key;
    key.Sprintf(kSubjectKeyFormat, name);
    mpLua->PushString(key.ToChar());
    if (subject)
        subject->AddRef();
    // Without a subject the userdata holds null under tag value 0.
    mpLua->PushUserData(subject, subject ? mDataTags[0] : 0);
    mpLua->SetTable(-3);
    return true;
}

// An event without subscribers is dropped, not kept for a later one.
void cVQMAdvisorSystem::PushEvent(int32 eventID, cIVQMAdviceSubject* subject)
{
    const auto found = mEvents.find(eventID);
    if (found == mEvents.end())
        return;
    // An advisor's event step may subscribe or unsubscribe: walk a copy.
    const std::set<cIVQMAdvisor*> subscribers = found->second;
    for (cIVQMAdvisor* advisor : subscribers)
        advisor->PushEvent(eventID, subject);
}

// Subscribing twice counts once, because the subscribers form a set, so one UnsubscribeFromEvent
// undoes both.
bool cVQMAdvisorSystem::SubscribeToEvent(int32 eventID, cIVQMAdvisor* advisor)
{
    if (advisor)
        mEvents[eventID].insert(advisor);
    return true;
}

bool cVQMAdvisorSystem::UnsubscribeFromEvent(int32 eventID, cIVQMAdvisor* advisor)
{
    const auto found = mEvents.find(eventID);
    if (found == mEvents.end() || found->second.erase(advisor) == 0)
        return false;
    if (found->second.empty())
        mEvents.erase(found);
    return true;
}

// Context advices form a stack: GetContextAdvice gives the last one pushed, so nested pushes have
// to be undone in reverse order.
void cVQMAdvisorSystem::PushContextAdvice(cIVQMAdvice* advice)
{
    mContextAdvices.emplace_back(advice);
}

cIVQMAdvice* cVQMAdvisorSystem::PopContextAdvice()
{
    if (mContextAdvices.empty())
        return nullptr;
    cIVQMAdvice* removed = mContextAdvices.back();
    mContextAdvices.pop_back();
    return removed;
}

cIVQMAdvice* cVQMAdvisorSystem::GetContextAdvice()
{
    return mContextAdvices.empty() ? nullptr : static_cast<cIVQMAdvice*>(mContextAdvices.back());
}

// Levels 1 and 2 pick the medium and high thresholds; any other level, or having no city, gives
// the low one.
int32 cVQMAdvisorSystem::GetAdvicePopupPriorityThreshold() const
{
    const cIVQMCity* city = WL::spCity;
    switch (city ? int(city->GetDifficultyLevel()) : 0)
    {
    case 1:
        return mThresholdMedium;
    case 2:
        return mThresholdHigh;
    default:
        return mThresholdLow;
    }
}

int32 cVQMAdvisorSystem::GetDataTag(int32 index)
{
    return index >= 0 && size_t(index) < mDataTags.size() ? mDataTags[size_t(index)] : 0;
}

void cVQMAdvisorSystem::init_advice_popup_priority_thresholds()
{
    // The defaults go in first, so the early returns below leave the thresholds set.
    mThresholdLow = mThresholdMedium = mThresholdHigh = kDefaultPopupThreshold;
    if (!mpLua)
        return;
    nsIHBLua5::cStackPosSaver saved(static_cast<cIKZLua*>(mpLua));
    mpLua->GetGlobal("tuning_constants");
    if (!mpLua->IsTable(-1))
        return;
    mpLua->PushString("ADVICE_POPUP_PRIORITIES_BY_SKILL_LEVEL");
    mpLua->GetTable(-2);
    if (!mpLua->IsTable(-1))
        return;
    std::map<std::string, int32> levels;
    KZLuaHelp::ReadTableAsMap(mpLua, levels, mpLua->GetTop());
    // A level the scripts leave out keeps its default: a table with just medium = 40 changes
    // mThresholdMedium alone.
    for (const auto& [name, threshold] :
         {std::pair{"low", &mThresholdLow}, std::pair{"medium", &mThresholdMedium},
          std::pair{"high", &mThresholdHigh}})
        if (const auto found = levels.find(name); found != levels.end())
            *threshold = found->second;
}

void cVQMAdvisorSystem::startAdvisorWindow()
{
    // An existing window is kept, which is why Init calls RemoveWinProcs first to get a new one.
    if (mpAdvisorWinProc)
        return;
    mpAdvisorWinProc = new cVQMAdvisorUIAdvisorWinProc;
    mpAdvisorWinProc->Init();
}

void cVQMAdvisorSystem::ShowAdvisorWindow()
{
    if (mpAdvisorWinProc)
        mpAdvisorWinProc->ShowWindow();
}

void cVQMAdvisorSystem::HideAdvisorWindow()
{
    if (mpAdvisorWinProc)
        mpAdvisorWinProc->HideWindow();
}

bool cVQMAdvisorSystem::IsAdvisorWindowVisible()
{
    return mpAdvisorWinProc && mpAdvisorWinProc->IsVisible();
}

void cVQMAdvisorSystem::RemoveWinProcs()
{
    if (!mpAdvisorWinProc)
        return;
    mpAdvisorWinProc->Shutdown();
    mpAdvisorWinProc = nullptr;
}

// Lua calls this when it collects a tagged userdata. It acts only on the two data tags in the
// system's own interpreter, and its Release pairs with the AddRef in SetGlobalValue or
// SetLocalValue. A null string is stored under a data tag too, so the held pointer is tested
// before the Release.
int cVQMAdvisorSystem::gc_tag_method(lua_State* state)
{
    cVQMAdvisorSystem* system = spInstance;
    cIHBLua5Thread* thread = cHBLua5::ThreadOf(state);
    cIHBLua5* interpreter = thread ? thread->GetLua() : nullptr;
    cJXAutoRefCount<cIKZLua> lua;
    if (!system || !interpreter || !interpreter->QueryInterface(cIKZLua::kIID, lua.AsPPVoidParam()) ||
        lua != system->mpLua || thread->Type(-1) != cIHBLua5Thread::kTypeUserData)
        return 0;
    const int tag = thread->Tag(-1);
    if (system->mDataTags.size() < 2 || (tag != system->mDataTags[0] && tag != system->mDataTags[1]))
        return 0;
    if (cIHBUnknown* held = static_cast<cIHBUnknown*>(thread->ToUserTag(-1)))
        held->Release();
    return 0;
}

cIHBUnknown* ZADID_CreatecVQMAdvisorSystem()
{
    return static_cast<cIVQMAdvisorSystem*>(new cVQMAdvisorSystem);
}

uint32 ZADID_cVQMAdvisorSystemCLSID()
{
    return cIVQMAdvisorSystem::kCLSID;
}
