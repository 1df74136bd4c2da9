/*
 * Runs layout scripts and turns their tags into controls and windows. A run starts in one of the
 * Execute methods, which go through Run; the interpreter then calls back into ScriptBegin, the tag
 * methods and ScriptEnd. The callbacks share the current control, the stack of parents and the
 * control set, which Run hands to its caller at the end. CreateWindowFromScript wraps this: it
 * puts the given window at the base of the parent stack, runs the resource and picks one window
 * from the set by ID.
 */
#include "HBFrame/Game/HBUIScript/cHBUIScriptService.h"

#include "HBFrame/Game/HBScript/cHBScriptTerp.h"
#include "HBFrame/Game/HBScript/cHBScriptVocab.h"
#include "HBFrame/Game/HBUIScript/HBScriptProperties.h"
#include "HBFrame/Game/HBUIScript/HBUIScriptObjects.h"
#include "HBFrame/Game/HBUIScript/cIHBLegacyControl.h"
#include "HBFrame/Game/HBUIScript/cIHBScriptableControl.h"
#include "HBFrame/Game/HBUIScript/cIHBScriptableControlSet.h"
#include "HBFrame/Game/HBUIScript/cIHBUIScriptServiceResourceFactory.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/HBWin/Window/cIHBWinProc.h"
#include "HBFrame/Jaxell/Objects/JXFindSystemService.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Objects/cIHBVariant.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"
#include "HBFrame/Jaxell/Text/JXNumber.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "HBFrame/Tools/HBLog/HBLogLevels.h"
#include "HBFrame/Tools/HBLog/cIService.h"

#include <utility>

namespace
{
using HBUIScript::ReleaseHeld;
using HBUIScript::ReplaceHeld;

// This must stay equal to cHBScriptableControlSet::kCLSID, because ScriptBegin creates the set by
// this number.
constexpr uint32 kControlSetCLSID = 0x5A354595;

struct ServiceWord
{
    const char* word;
    uint32 value;
};

// Added before the service becomes the interpreter's target...
constexpr ServiceWord kUnderscoreWords[] = {
    {"_null", 0}, {"_children", 1}, {"_/children", 2}, {"_define", 3}, {"_name", 4}, {"_val", 5},
};
// ...and after.
constexpr ServiceWord kPlainWords[] = {
    {"none", 0}, {"children", 1},        {"/children", 2}, {"define", 3},   {"name", 4},
    {"val", 5},  {"LEGACY", 0xFA450242}, {"comic9", 18},   {"comic10", 19},
};

template <size_t N> void AddWords(cIHBScriptTerp* terp, const ServiceWord (&words)[N])
{
    for (const ServiceWord& word : words)
        terp->AddToken(cJXString(word.word), word.value);
}

void LogLayoutTooDeep()
{
    cJXSysServPtr<nHBLog::cIService, nHBLog::cIService::kIID, nHBLog::cIService::kServiceID> log;
    if (log)
        log->OutputLevel("HBUIScript", nHBLog::kLevelWarnings,
                         "A layout nests its windows more than %u deep and is refused\n",
                         unsigned(cHBUIScriptService::kMaxNesting));
}

// The last pair with the ID, in list order.
const cHBScriptParameter* LastParameter(const cHBScriptParameterList& parameters, uint32 id)
{
    // The result points into the caller's list and is valid only as long as that list is; null
    // means no pair has the ID.
    const cHBScriptParameter* found = nullptr;
    for (const cHBScriptParameter& parameter : parameters)
        if (parameter.mID == id)
            found = &parameter;
    return found;
}
} // namespace

cHBUIScriptService::cHBUIScriptService() : cJXSystemService(kServiceID, kPriority) {}

cHBUIScriptService::~cHBUIScriptService()
{
    // Shutdown does not release the window procedure, so one that was set survives a shutdown and
    // a new Init and is let go only here.
    Shutdown();
    ReleaseHeld(mpLegacyWinProc);
}

cIHBUnknown* cHBUIScriptService::CreateObject()
{
    return static_cast<cIHBUIScriptService*>(new cHBUIScriptService);
}

bool cHBUIScriptService::QueryInterface(uint32 iid, void** out)
{
    // Each interface is a different base of this object, and a void pointer carries no type, so
    // the cast must name exactly the interface asked for.
    if (iid == cIHBUnknown::kIID || iid == cIHBUIScriptService::kIID)
        *out = static_cast<cIHBUIScriptService*>(this);
    else if (iid == cIHBUILegacyScriptService::kIID)
        *out = static_cast<cIHBUILegacyScriptService*>(this);
    else if (iid == cIHBScriptTarget::kIID)
        *out = static_cast<cIHBScriptTarget*>(this);
    else if (iid == cIHBScriptInterpretingTarget::kIID)
        *out = static_cast<cIHBScriptInterpretingTarget*>(this);
    else if (iid == cIHBScriptCompilingTarget::kIID)
        *out = static_cast<cIHBScriptCompilingTarget*>(this);
    else
        return cJXSystemService::QueryInterface(iid, out);
    AddRef();
    return true;
}

uint32 cHBUIScriptService::AddRef()
{
    // Forwarding to the base gives all the interfaces one common count.
    return cJXSystemService::AddRef();
}

uint32 cHBUIScriptService::Release()
{
    return cJXSystemService::Release();
}

bool cHBUIScriptService::Init()
{
    mbRunning = true;
    return true;
}

bool cHBUIScriptService::Shutdown()
{
    // A second call does nothing, which lets the destructor call this after an explicit shutdown.
    if (!mbRunning)
        return true;
    ReleaseHeld(mpTerp);
    ReleaseHeld(mpControlSet);
    ReleaseHeld(mpCurrentControl);
    ReleaseHeld(mpResourceFactory);
    PopAllParents();
    mbRunning = false;
    return true;
}

bool cHBUIScriptService::TestSetup()
{
    // The interpreter is made on first need and then kept, so its words are added only once.
    if (mpTerp)
        return true;
    if (!HBUIScript::CreateObject(cHBScriptTerp::kCLSID, cIHBScriptTerp::kIID,
                                  reinterpret_cast<void**>(&mpTerp)))
        return false;
    AddWords(mpTerp, kUnderscoreWords);
    mpTerp->SetScriptTarget(this);
    AddWords(mpTerp, kPlainWords);
    return true;
}

cHBPersistResourceKey cHBUIScriptService::ScreenSizeVariant(const cHBPersistResourceKey& key)
{
    auto* resources = JXFindSystemService<cIHBPersistResourceManager, cIHBPersistResourceManager::kIID,
                                          cIHBPersistResourceManager::kServiceID>();
    cIHBWinMgr* windows = JX::WM();
    cIHBWin* main = windows ? windows->GetMainWindow() : nullptr;
    if (!resources || !main)
        return key;
    // The screen's width and height read as one hexadecimal number, so that
    // 1024 by 768 gives the group 0x10240768.
    cJXString group;
    // The padding to four digits keeps width and height apart: 800 by 600 gives 0x08000600. The
    // original key is used when no resource exists under the variant.
    group.Sprintf("0x%.4u%.4u", unsigned(main->GetW()), unsigned(main->GetH()));
    cHBPersistResourceKey variant(key.type, JXAtoUint32HexA(group.Data()), key.instance);
    return resources->TestForKey(variant) ? variant : key;
}

cIHBWin* cHBUIScriptService::CreateWindowFromScript(const cHBPersistResourceKey& key, cIHBWin* parent,
                                                    uint32 id)
{
    // A layout asked for from inside a run would disturb that run's parents.
    if (mbInRun)
        return nullptr;
    const cHBPersistResourceKey variant = ScreenSizeVariant(key);
    // The parent has to be on the stack before the run, since the first controls take their parent
    // from its top.
    SetLegacyParent(parent);
    cJXAutoRefCount<cIHBScriptableControlSet> set;
    *reinterpret_cast<cIHBScriptableControlSet**>(set.AsPPVoidParam()) = ExecuteScriptResource(variant);
    // A run can fail before ScriptEnd is reached, for instance when no interpreter can be made, so
    // the parent pushed above is removed here.
    if (!set)
    {
        PopAllParents();
        return nullptr;
    }
    cIHBWin* window = set->GetByIDAsIHBWin(id);
    // The caller's reference is taken while the set still holds the control.
    if (window)
        window->AddRef();
    // This must come before the set goes out of scope: controls that still own their windows would
    // take them along when released.
    set->SetOwnControls(false);
    return window;
}

bool cHBUIScriptService::CreateWindowFromScript(const cHBPersistResourceKey& key, cIHBWin* parent, uint32 id,
                                                uint32 iid, void** out)
{
    cIHBWin* window = CreateWindowFromScript(key, parent, id);
    if (!window)
        return false;
    // On success QueryInterface has added a reference for the caller, so the one from the first
    // overload is given back in either case.
    const bool answered = window->QueryInterface(iid, out);
    window->Release();
    return answered;
}

// The set of a successful run passes to the caller; a failed run has
// released it already.
template <class tRun> cIHBScriptableControlSet* cHBUIScriptService::Run(tRun run)
{
    if (!TestSetup())
        return nullptr;
    // GetScriptInterpreter hands the interpreter out, so its target may have been changed since
    // the last run.
    mpTerp->SetScriptTarget(this);
    const bool ok = run(mpTerp);
    // Emptying the member moves its reference to the caller and leaves nothing for a later
    // Shutdown to release a second time.
    cIHBScriptableControlSet* set = std::exchange(mpControlSet, nullptr);
    if (!ok && set)
    {
        set->Release();
        return nullptr;
    }
    return set;
}

cIHBScriptableControlSet* cHBUIScriptService::ExecuteScriptString(const cIHBString& text)
{
    return Run([&](cIHBScriptTerp* terp) { return terp->ExecuteScriptString(text); });
}

cIHBScriptableControlSet* cHBUIScriptService::ExecuteScriptFile(const cIHBString& path)
{
    return Run([&](cIHBScriptTerp* terp) { return terp->ExecuteScriptFile(path); });
}

cIHBScriptableControlSet* cHBUIScriptService::ExecuteScriptResource(const cHBPersistResourceKey& key)
{
    return Run([&](cIHBScriptTerp* terp) { return terp->ExecuteScriptResource(key); });
}

cIHBScriptTerp* cHBUIScriptService::GetScriptInterpreter()
{
    // The interpreter is lent without a new reference, and null means it could not be created.
    return TestSetup() ? mpTerp : nullptr;
}

cIHBUIScriptServiceResourceFactory* cHBUIScriptService::GetResourceFactory()
{
    return mpResourceFactory;
}

void cHBUIScriptService::SetResourceFactory(cIHBUIScriptServiceResourceFactory* factory)
{
    if (factory != mpResourceFactory)
        ReplaceHeld(mpResourceFactory, factory);
}

bool cHBUIScriptService::SetLegacyParent(cIHBWin* parent)
{
    // The window is wrapped in a legacy control so that it can stand on the parent stack like a
    // control made by a tag. If no wrapper can be made, nothing is pushed and the result is still
    // true.
    cJXAutoRefCount<cIHBScriptableControl> control;
    if (!HBUIScript::CreateObject(cIHBLegacyControl::kCLSID, cIHBScriptableControl::kIID,
                                  control.AsPPVoidParam()))
        return true;
    cJXAutoRefCount<cIHBLegacyControl> legacy;
    if (control->QueryInterface(cIHBLegacyControl::kIID, legacy.AsPPVoidParam()))
        legacy->ForceControl(parent);
    mpLastCreated = control;
    PushParent(control);
    return true;
}

bool cHBUIScriptService::SetLegacyWinProc(cIHBWinProc* procedure)
{
    // The procedure stays set from run to run, and BeginExecuteTag gives it to each new control
    // that has the legacy interface.
    ReplaceHeld(mpLegacyWinProc, procedure);
    return true;
}

void cHBUIScriptService::PushParent(cIHBScriptableControl* control)
{
    control->AddRef();
    mParents.push_back(control);
    // Clearing this makes a second children tag without a new control in between push nothing.
    mpLastCreated = nullptr;
}

void cHBUIScriptService::PopParent()
{
    // An end tag with nothing open is ignored.
    if (mParents.empty())
        return;
    cIHBScriptableControl* top = mParents.back();
    // The entry leaves the stack before its release, so code run by Release does not meet it
    // there.
    mParents.pop_back();
    top->Release();
}

void cHBUIScriptService::PopAllParents()
{
    while (!mParents.empty())
        PopParent();
}

bool cHBUIScriptService::ScriptBegin(cIHBScriptTerp* terp)
{
    // From here until ScriptEnd, CreateWindowFromScript refuses to start another layout.
    mbInRun = true;
    if (HBUIScript::CreateObject(cHBScriptVocab::kCLSID, cIHBScriptVocab::kIID,
                                 reinterpret_cast<void**>(&mpRunVocab)))
        terp->PushVocabulary(mpRunVocab);
    HBUIScript::CreateObject(kControlSetCLSID, cIHBScriptableControlSet::kIID,
                             reinterpret_cast<void**>(&mpControlSet));
    return true;
}

void cHBUIScriptService::PopControlVocabulary()
{
    // The flag allows a call when nothing is pushed: EndExecuteTag pops in the normal course, and
    // ScriptEnd calls again for a run that stopped inside a tag.
    if (!mbControlVocabPushed)
        return;
    mpTerp->PopVocabulary();
    mbControlVocabPushed = false;
}

bool cHBUIScriptService::ScriptEnd(cIHBScriptTerp* terp, bool ok)
{
    // The flag is cleared as it is read, so the next run starts afresh. The interpreter may still
    // report success, but the set released below makes Run return null.
    if (std::exchange(mbTooDeep, false))
    {
        LogLayoutTooDeep();
        ok = false;
    }
    // Controls of a failed run still own their windows, so releasing them
    // takes every window of the run out of the tree.
    if (!ok)
    {
        ReleaseHeld(mpControlSet);
        ReleaseHeld(mpCurrentControl);
    }
    // The control's vocabulary was pushed after the run's, so it has to come off first.
    PopControlVocabulary();
    if (mpRunVocab)
    {
        terp->PopVocabulary();
        ReleaseHeld(mpRunVocab);
    }
    PopAllParents();
    mpLastCreated = nullptr;
    // This comes last, so that a layout asked for by code the releases above run is still refused.
    mbInRun = false;
    return true;
}

bool cHBUIScriptService::ScriptLiteral(cIHBScriptTerp*, cIHBString*)
{
    return true;
}

bool cHBUIScriptService::BeginExecuteTag(cIHBScriptTerp* terp, uint32 tagID)
{
    mTagID = tagID;
    // A control left from an earlier tag must go, or ScriptTag would give it this tag's
    // parameters.
    ReleaseHeld(mpCurrentControl);
    if (mbTooDeep)
        return false;
    // The tag's ID is used as a class ID. Tags that are no control, such as children or define,
    // create nothing here and are handled by the switch in ScriptTag.
    if (!HBUIScript::CreateObject(tagID, cIHBScriptableControl::kIID,
                                  reinterpret_cast<void**>(&mpCurrentControl)))
        return false;
    cJXAutoRefCount<cIHBLegacyControl> legacy;
    if (mpCurrentControl->QueryInterface(cIHBLegacyControl::kIID, legacy.AsPPVoidParam()))
        legacy->UseWinProc(mpLegacyWinProc);
    mpCurrentControl->SetParent(mParents.empty() ? nullptr : mParents.back());
    mpLastCreated = mpCurrentControl;
    // The control's own words are known only while its tag is read; the flag tells
    // PopControlVocabulary that there is something to take off.
    if (cIHBScriptVocab* vocabulary = mpCurrentControl->GetControlVocabulary())
    {
        terp->PushVocabulary(vocabulary);
        mbControlVocabPushed = true;
    }
    return true;
}

bool cHBUIScriptService::EndExecuteTag(cIHBScriptTerp*, uint32)
{
    PopControlVocabulary();
    return true;
}

bool cHBUIScriptService::ApplyProperty(cIHBScriptTerp*, uint32, cIHBVariant*)
{
    // Single properties are accepted without effect, because ScriptTag passes the whole list to
    // the control at once.
    return true;
}

bool cHBUIScriptService::ScriptTag(cIHBScriptTerp*, uint32 tagID, cHBScriptParameterList& parameters)
{
    if (mpCurrentControl && mpControlSet)
    {
        mpCurrentControl->SetParameters(parameters);
        // The set takes its own reference, so the service's can be dropped right after without
        // destroying the control.
        mpControlSet->Insert(mpCurrentControl);
        ReleaseHeld(mpCurrentControl);
        return true;
    }
    switch (tagID)
    {
    // With the given window at the base, the stack holds one entry more than there are open
    // levels. Size equal to kMaxNesting still passes and opens the last allowed level; the next
    // children tag only sets the flag, after which no more controls are made and ScriptEnd fails
    // the run.
    case kTagChildren:
        // The stack's base is the window the layout was given.
        if (mpLastCreated && mParents.size() > kMaxNesting)
            mbTooDeep = true;
        else if (mpLastCreated)
            PushParent(mpLastCreated);
        return true;
    case kTagEndChildren:
        PopParent();
        mpLastCreated = mParents.empty() ? nullptr : mParents.back();
        return true;
    case kTagDefine:
        Define(parameters);
        return true;
    default:
        return false;
    }
}

// The word stands for the very value object of "val" until the run ends;
// without a "val" the word is removed.
void cHBUIScriptService::Define(cHBScriptParameterList& parameters)
{
    const cHBScriptParameter* name = LastParameter(parameters, kParamName);
    const cHBScriptParameter* value = LastParameter(parameters, kParamVal);
    cJXString word;
    // A name that is missing or not text leaves the vocabulary as it was.
    if (!name || !name->mpValue || name->mpValue->GetType() != kScriptTextType ||
        !name->mpValue->GetValString(word))
        return;
    // Removing the word first makes a repeated define replace the earlier value.
    mpTerp->RemoveToken(word);
    if (value && value->mpValue)
        mpTerp->AddToken(word, value->mpValue);
}
