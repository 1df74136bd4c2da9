/*
 * Turns one entry of the scripts' advices table into a live advice. Init reads the fields,
 * compiles the trigger into a Lua function and notes which texts to fetch; GetTrigger later calls
 * that function. Setting the active flag refreshes stale texts and asserts the advice's global
 * effects in the city view, and clearing it retracts them. Triggers, links and texts run with the
 * advice pushed as the advisor system's context. The Lua state belongs to that system, so script
 * work is passed over when there is none. Shutdown gives the compiled trigger back.
 */
#include "VQMAdvisors/Advice/cVQMAdvice.h"

#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "KZLua/cIKZLua.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQMAdvisors/Scripting/AdviceText.h"
#include "VQMAdvisors/Scripting/AdvisorScriptNames.h"
#include "VQMAdvisors/Scripting/cStackPosSaver.h"
#include "VQMAdvisors/Scripting/cTablePropertyReader.h"
#include "VQMAdvisors/System/cVQMAdvisorSystem.h"
#include "VQMLib/Lua/KZLuaHelp.h"
#include "VQMLib/Utility/VQMAppLog.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <cstring>

namespace
{
constexpr const char* kTriggerName = "_atrg_";
constexpr const char* kMissingTextMarker = "***_NOT_IN_TEXT_DATABASE_*** ";
constexpr const char* kShowGUIDsFormat = "=text@%08X= %s =adv@%08X=";

// Counts up with each advice constructed and is not saved, so clones and loaded advices get
// numbers of their own.
int32 sNextSessionID = 1;

bool DebugFunctionality()
{
    const cIVQMApp* app = WL::spVQM;
    return app && app->GetDebugFunctionalityEnabled();
}

// Pushes the advice as the context of scripts and texts, and pops it again.
class cContextAdvice
{
public:
    // Keeps the system it pushed to, so that the pop goes to the same one. Copying is barred
    // because a copy would pop a second time.
    explicit cContextAdvice(cIVQMAdvice* advice) : mpSystem(cVQMAdvisorSystem::spInstance)
    {
        if (mpSystem)
            mpSystem->PushContextAdvice(advice);
    }
    cContextAdvice(const cContextAdvice&) = delete;
    cContextAdvice& operator=(const cContextAdvice&) = delete;
    ~cContextAdvice()
    {
        if (mpSystem)
            mpSystem->PopContextAdvice();
    }

private:
    cVQMAdvisorSystem* mpSystem;
};
} // namespace

cVQMAdvice::cVQMAdvice()
    : mTitle("<UNDEFINED> title"), mMessage("<UNDEFINED> message "), mSessionID(sNextSessionID++)
{
}

// Does not touch Lua: the reference to the compiled trigger is given back by Shutdown, which has
// to be called before the last release.
cVQMAdvice::~cVQMAdvice() = default;

bool cVQMAdvice::QueryInterface(uint32 iid, void** out)
{
    // Each cast selects the base that the caller asked for; with several bases their addresses
    // differ, so a plain copy of this would not do.
    switch (iid)
    {
    case cIVQMAdvice::kIID:
        *out = static_cast<cIVQMAdvice*>(this);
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

// Overrides the counting methods of all the bases at once, so that a reference taken through
// either interface lands in the one count of cJXUnknown.
uint32 cVQMAdvice::AddRef()
{
    return cJXUnknown::AddRef();
}

uint32 cVQMAdvice::Release()
{
    return cJXUnknown::Release();
}

// Null while there is no advisor system; callers check before they use it.
cIKZLua* cVQMAdvice::Lua() const
{
    cVQMAdvisorSystem* system = cVQMAdvisorSystem::spInstance;
    return system ? system->GetScriptingContext() : nullptr;
}

// Can be called again on an advice that has been read from a save or already loaded: the fields
// are taken afresh from the table, while the active flag and the advisor survive.
bool cVQMAdvice::Init(int32 tableIndex)
{
    mTableIndex = tableIndex;
    cIKZLua* lua = Lua();
    if (tableIndex == 0 || !lua)
        return false;
    // Declared outside the block because the strings are used after the table reader has gone.
    cJXString trigger, message, title;
    {
        cTablePropertyReader entry(lua, nsAdvisorScript::kAdvicesTable, tableIndex);
        if (!entry.Exists())
            return false;
        const int32 guid = entry.GetNumber("guid");
        // An advice that already has a GUID, for example from a save, accepts only an entry with
        // the same one. This catches a table index that now leads to another advice. A new advice
        // has 0 and takes what it finds.
        if (mGUID != 0 && guid != mGUID)
            return false;
        mGUID = guid;
        mPriority = entry.GetNumber("priority");
        mMood = entry.GetNumber("mood");
        mFrequency = entry.GetNumber("frequency");
        mTimeOut = entry.GetNumber("timeout");
        trigger = entry.GetString("trigger");
        // Sets or clears, so a flag that the entry no longer asks for does not linger from an
        // earlier load.
        const auto flag = [this](int32 bit, bool on) { mFlags = on ? (mFlags | bit) : (mFlags & ~bit); };
        flag(kAdviceFlagOnce, entry.GetNumber("once") != 0);
        flag(kAdviceFlagNewsOnly, entry.GetNumber("news_only") != 0);
        mEventID = entry.GetNumber("event");
        flag(kAdviceFlagEvent, mEventID != 0);
        mCommandID = entry.GetNumber("command");
        flag(kAdviceFlagPersist, entry.GetNumber("persist") != 0);
        flag(kAdviceFlagNoTimeout, entry.GetNumber("no_timeout") != 0);
        // Only set: a city situation's advice carries the same mark of its own.
        if (entry.GetNumber("advisor_only") != 0)
            mFlags |= kAdviceFlagAdvisorOnly;
        // The entry is still loaded in full; the mark only tells the advisor that this object is
        // of the wrong class.
        if (uint32(entry.GetNumber("class_id")) != GetHBCLSID())
            mFlags |= kAdviceFlagClassMismatch;
        if (entry.PushField("effects"))
        {
            read_effects(lua);
            lua->Pop(1);
        }
        message = entry.GetString("message");
        title = entry.GetString("title");
    }
    compile_trigger(trigger);
    mMessage.FromScriptText(message.ToChar());
    mTitle.FromScriptText(title.ToChar());
    mFlags = message.Strlen() == 0 && title.Strlen() == 0 ? (mFlags | kAdviceFlagNoText)
                                                          : (mFlags & ~kAdviceFlagNoText);
    // The strings now hold the raw script text, so they need a refresh before they are shown.
    mFlags |= kAdviceFlagTextStale;
    // Uses the text keys of an earlier Init. On a first Init the list is still empty and
    // refresh_text returns at once, with the stale flag left set.
    if (CheckFlags(kAdviceFlagActive) && !mbLoadedFromSave)
        refresh_text();
    mbLoadedFromSave = false;
    mTextKeys.clear();
    if (!CheckFlags(kAdviceFlagNoText))
    {
        mTextKeys.emplace_back("message", &mMessage);
        mTextKeys.emplace_back("title", &mTitle);
    }
    return true;
}

// Expects the field's value on top of the Lua stack and leaves it there for the caller to pop. The
// field may be a table of effects or a single number; other types are ignored.
void cVQMAdvice::read_effects(cIKZLua* lua)
{
    if (lua->IsTable(-1))
    {
        std::list<uint32> effects;
        KZLuaHelp::ReadTableAsList(lua, effects, lua->GetTop());
        mEffects = std::move(effects);
    }
    else if (lua->Type(-1) == cIHBLua5Thread::kTypeNumber)
        mEffects.push_back(uint32(int64(lua->ToNumber(-1))));
}

// Wraps the expression in a function so that it is parsed once and can be called for each test.
// The trigger "x > 5" becomes "_atrg_ = function () return (x > 5); end". The global name is
// shared by all advices and serves only until the function is stored as a reference.
void cVQMAdvice::compile_trigger(const cJXString& trigger)
{
    const bool debug = DebugFunctionality();
    if (debug)
        mTriggerText.FromChar("_atrg_=(");
    // An empty trigger becomes "0", which get_raw_trigger reads as false, so such an advice does
    // not fire by itself.
    const cJXString expression(trigger.Strlen() == 0 ? "0" : trigger.ToChar());
    cIKZLua* lua = Lua();
    cJXString chunk;
    chunk.Sprintf("%s = function () return (%s); end", kTriggerName, expression.ToChar());
    nsIHBLua5::cStackPosSaver saved(lua);
    if (lua->DoString(chunk.ToChar()) == 0)
    {
        lua->GetGlobal(kTriggerName);
        if (lua->IsFunction(-1))
        {
            // A repeated Init would otherwise leave the former function held in Lua's registry.
            if (mTriggerFunction != kNoFunction)
                lua->Unref(mTriggerFunction);
            mTriggerFunction = lua->Ref(1);
            mbTriggerFailureLogged = false;
        }
    }
    // The trigger's text is kept only with debug functionality on; otherwise GetTriggerString
    // gives an empty string.
    if (debug)
    {
        mTriggerText.Append(expression);
        mTriggerText.Append(")", 1);
    }
}

bool cVQMAdvice::Shutdown()
{
    cIKZLua* lua = Lua();
    if (lua && mTriggerFunction != kNoFunction)
        lua->Unref(mTriggerFunction);
    // Forgetting the reference makes a second Shutdown harmless and lets get_raw_trigger answer
    // false from now on.
    mTriggerFunction = kNoFunction;
    return true;
}

bool cVQMAdvice::get_raw_trigger() const
{
    cIKZLua* lua = Lua();
    if (!lua || mTriggerFunction == kNoFunction)
        return false;
    // Declared before the stack saver and so destroyed after it: the Lua stack is put back first,
    // then the context is popped.
    cContextAdvice context(const_cast<cVQMAdvice*>(this));
    nsIHBLua5::cStackPosSaver saved(lua);
    lua->GetRef(mTriggerFunction);
    if (!lua->IsFunction(-1))
        return false;
    if (lua->CallProtected(0, 1) != 0)
    {
        // A failing trigger counts as false; it is told once.
        if (!mbTriggerFailureLogged)
            VQMAppLogNote("An advice's trigger failed and counts as false", mTriggerText);
        mbTriggerFailureLogged = true;
        return false;
    }
    if (lua->IsBoolean(-1))
        return lua->ToBoolean(-1);
    // Lua itself counts 0 as true, so numbers are compared here: 0 is false and any other number
    // true. A nil, string or table result falls through to false.
    if (lua->Type(-1) == cIHBLua5Thread::kTypeNumber)
        return lua->ToNumber(-1) != 0.0;
    return false;
}

bool cVQMAdvice::GetTrigger() const
{
    // Forcing comes first and so overrides both the trigger and the lack of text.
    if (CheckFlags(kAdviceFlagForced))
        return true;
    return get_raw_trigger() && !CheckFlags(kAdviceFlagNoText);
}

// Builds the copy through the class registry and loads it from the table again, so passing state
// such as the active flag is not carried over. The advisor and a clone of the event subject are
// added afterwards. On failure the out pointer is not written.
bool cVQMAdvice::Clone(cIVQMAdvice** out)
{
    cIHBCOM* registry = ZADID();
    if (!out || mTableIndex == 0 || !registry)
        return false;
    cJXAutoRefCount<cIVQMAdvice> copy;
    if (!registry->GetClassObject(GetHBCLSID(), cIVQMAdvice::kIID, copy.AsPPVoidParam()) || !copy ||
        !copy->Init(mTableIndex))
        return false;
    copy->SetAdvisorID(mAdvisorID);
    if (mpEventSubject)
    {
        cJXAutoRefCount<cIVQMAdviceSubject> subject;
        if (!mpEventSubject->Clone(reinterpret_cast<cIVQMAdviceSubject**>(subject.AsPPVoidParam())) ||
            !subject)
            return false;
        copy->SetEventSubject(subject);
    }
    // The local holder drops its reference on return, so the caller needs one of its own.
    copy->AddRef();
    *out = copy;
    return true;
}

int32 cVQMAdvice::GetMood() const
{
    return mMood;
}

int32 cVQMAdvice::GetPriority() const
{
    return mPriority;
}

cIHBString& cVQMAdvice::GetTriggerString()
{
    return mTriggerText;
}

int32 cVQMAdvice::GetGUID() const
{
    return mGUID;
}

int32 cVQMAdvice::GetAdvisorID() const
{
    return mAdvisorID;
}

void cVQMAdvice::SetAdvisorID(int32 advisorID)
{
    mAdvisorID = advisorID;
}

int32 cVQMAdvice::GetSessionID() const
{
    return mSessionID;
}

// Effects are told only when the active flag really changes, so that assertions and retractions
// stay paired. The flag word is updated first because NotifyGlobalEffectTriggerChanged reads the
// new state from it.
bool cVQMAdvice::SetFlags(int32 flags, bool on)
{
    const bool wasActive = CheckFlags(kAdviceFlagActive);
    const bool activeChanges = (flags & kAdviceFlagActive) != 0;
    if (on)
    {
        mFlags |= flags;
        // Also applies to an advice that is already active: setting the flag again brings stale
        // text up to date.
        if (activeChanges && CheckFlags(kAdviceFlagTextStale))
            refresh_text();
        if (activeChanges && !wasActive)
            NotifyGlobalEffectTriggerChanged();
    }
    else
    {
        mFlags &= ~flags;
        // An advice that ends will fetch its text anew when it next starts, since the figures in
        // it may have changed.
        if (activeChanges)
            mFlags |= kAdviceFlagTextStale;
        if (activeChanges && wasActive)
            NotifyGlobalEffectTriggerChanged();
    }
    if (flags & kAdviceFlagShowGUIDs)
        mFlags |= kAdviceFlagTextStale;
    return true;
}

bool cVQMAdvice::CheckFlags(int32 flags) const
{
    // With flags 0x6 set, asking for 0x2 gives true, but asking for 0x42 gives false because 0x40
    // is missing.
    return (mFlags & flags) == flags;
}

int32 cVQMAdvice::GetFrequencyInDays() const
{
    return mFrequency;
}

int32 cVQMAdvice::GetTimeOutInDays() const
{
    return mTimeOut;
}

const cIHBString& cVQMAdvice::GetTextTitle() const
{
    return mTitle;
}

uint32 cVQMAdvice::GetTextTitleGUID() const
{
    return mTitle.GetInstance();
}

const cIHBString& cVQMAdvice::GetTextMessage() const
{
    return mMessage;
}

uint32 cVQMAdvice::GetTextMessageGUID() const
{
    return mMessage.GetInstance();
}

bool cVQMAdvice::DoLink(const cIHBString& body)
{
    cIKZLua* lua = Lua();
    // A link on an advice that has ended or is about to end is ignored and still reported as
    // handled.
    if (!lua || !CheckFlags(kAdviceFlagActive) || CheckFlags(kAdviceFlagExpired))
        return true;
    cContextAdvice context(this);
    nsIHBLua5::cStackPosSaver saved(lua);
    if (lua->DoBuffer(body.ToChar(), body.Strlen(), body.ToChar()) != 0 && !mbTriggerFailureLogged)
    {
        VQMAppLogNote("An advice's link failed", body);
        mbTriggerFailureLogged = true;
    }
    return true;
}

void cVQMAdvice::NotifyGlobalEffectTriggerChanged()
{
    cIVQMView3DWin* view = WL::spView3D;
    if (mEffects.empty() || !view)
        return;
    const bool active = CheckFlags(kAdviceFlagActive);
    for (const uint32 effect : mEffects)
    {
        if (active)
            view->AssertGlobalEffectTrigger(effect);
        else
            view->RetractGlobalEffectTrigger(effect);
    }
}

bool cVQMAdvice::SetEventSubject(cIVQMAdviceSubject* subject)
{
    // The texts are refreshed with this advice as context, so a new subject can change them. They
    // are rebuilt at the next activation or UpdateText, not here.
    mFlags |= kAdviceFlagTextStale;
    mpEventSubject = subject;
    return true;
}

cIVQMAdviceSubject* cVQMAdvice::GetEventSubject()
{
    return mpEventSubject;
}

int32 cVQMAdvice::GetEventID()
{
    return mEventID;
}

int32 cVQMAdvice::GetCommandID()
{
    return mCommandID;
}

bool cVQMAdvice::UpdateText()
{
    return refresh_text();
}

bool cVQMAdvice::IsCurrent() const
{
    return CheckFlags(kAdviceFlagActive);
}

// Works in two passes: the script strings are collected while the table entry is open, then loaded
// and converted once it is closed. Without keys or Lua nothing is done and the stale flag stays.
bool cVQMAdvice::refresh_text()
{
    cIKZLua* lua = Lua();
    if (mTextKeys.empty() || !lua)
        return true;
    cContextAdvice context(this);
    std::vector<std::pair<cADVString*, cJXString>> texts;
    {
        cTablePropertyReader entry(lua, nsAdvisorScript::kAdvicesTable, mTableIndex);
        if (entry.Exists())
            for (const auto& [key, text] : mTextKeys)
                texts.emplace_back(text, entry.GetString(key));
    }
    for (auto& [text, script] : texts)
    {
        gConvertURLFromEndodedForm(script, script);
        text->FromScriptText(script.ToChar());
        // A text that cannot be loaded is shown as its converted script text behind the marker, so
        // it is visible on screen that the entry is missing.
        if (!text->Load(false, false))
        {
            cJXString converted;
            gConvertScriptText(script.ToChar(), converted);
            cJXString marked(kMissingTextMarker);
            marked.Append(converted);
            static_cast<cIHBString&>(*text) = marked;
        }
        text->ConvertTokens(nullptr, true);
        if (CheckFlags(kAdviceFlagShowGUIDs) && text->GetInstance() != 0)
        {
            cJXString shown;
            // Formatted into a separate string because the text is itself an argument. Instance
            // 0x1234 and GUID 0x10 give "=text@00001234= ... =adv@00000010=".
            shown.Sprintf(kShowGUIDsFormat, text->GetInstance(), text->ToChar(), uint32(mGUID));
            static_cast<cIHBString&>(*text) = shown;
        }
    }
    mFlags &= ~kAdviceFlagTextStale;
    return true;
}

uint32 cVQMAdvice::GetHBCLSID() const
{
    return kCLSID;
}

cIHBUnknown* ZADID_CreatecVQMAdvice()
{
    // The object reaches cIHBUnknown through more than one base, so the cast names the path to
    // take.
    return static_cast<cIVQMAdvice*>(new cVQMAdvice);
}

uint32 ZADID_cVQMAdviceCLSID()
{
    return cVQMAdvice::kCLSID;
}
