/*
 * Builds a window from a layout record, keeps it as a scriptable control and can write it back as
 * layout text. The controls share one vocabulary and two family tables, which the first control
 * fills. For a record, SetParameters picks the class, creates the window, lets the family and
 * common interpreters run before and after Init, and joins it to a parent. A parent and a window
 * procedure therefore have to be set before SetParameters, which uses them up.
 */
#include "HBFrame/Game/HBUIScript/cHBLegacyControl.h"

#include "HBFrame/Game/HBUIScript/HBScriptUnscript.h"

#include "HBFrame/Game/HBScript/cHBScriptVocab.h"
#include "HBFrame/Game/HBUIScript/HBScriptProperties.h"
#include "HBFrame/Game/HBUIScript/HBUIScriptObjects.h"
#include "HBFrame/HBWin/Dialogs/cIHBWinGen.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/HBWin/Window/cIHBWinProc.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

// Holds no reference of its own. The control that creates the vocabulary keeps the creation
// reference, and later controls add theirs.
cIHBScriptVocab* cHBLegacyControl::spLocalVocab = nullptr;
uint32 cHBLegacyControl::sLiveControls = 0;
// Interpreter by interface ID, and below it the interface ID by class ID. Neither table is emptied
// when the last control goes.
std::map<uint32, cHBLegacyControl::tFamilyInterpreter> cHBLegacyControl::sInterpretVocab;
std::map<uint32, uint32> cHBLegacyControl::sCLSIDtoIIDMap;

using HBUIScript::ReplaceHeld;

// Joins the shared vocabulary or creates it. If creation fails the control still exists, but
// without a vocabulary, and the next control tries again.
cHBLegacyControl::cHBLegacyControl()
{
    ++sLiveControls;
    if (spLocalVocab)
    {
        mpVocab = spLocalVocab;
        mpVocab->AddRef();
        return;
    }
    // The first control of the process (or the first after the last one
    // went) builds the vocabulary and keeps the creation reference.
    if (!HBUIScript::CreateObject(cHBScriptVocab::kCLSID, cIHBScriptVocab::kIID,
                                  reinterpret_cast<void**>(&spLocalVocab)))
        return;
    mpVocab = spLocalVocab;
    // Must follow the creation, because AddWord does nothing while spLocalVocab is null.
    FillVocabulary();
}

cHBLegacyControl::~cHBLegacyControl()
{
    // An owned window is taken out of its parent and shut down before the reference is dropped;
    // one that isn't owned only loses this control's reference.
    if (mpWindow && mbOwnControl)
    {
        if (cIHBWin* parent = mpWindow->GetParentWin())
            parent->ChildRemove(mpWindow);
        mpWindow->Shutdown();
    }
    ReplaceHeld<cIHBWin>(mpWindow, nullptr);
    ReplaceHeld<cIHBWin>(mpParentWindow, nullptr);
    ReplaceHeld<cIHBWinProc>(mpWinProc, nullptr);
    if (mpVocab)
        mpVocab->Release();
    // Clearing the pointer with the last control makes the next one build a fresh vocabulary
    // rather than pick up a released one.
    if (--sLiveControls == 0)
        spLocalVocab = nullptr;
}

cIHBUnknown* cHBLegacyControl::CreateObject()
{
    return static_cast<cIHBScriptableControl*>(new cHBLegacyControl);
}

bool cHBLegacyControl::QueryInterface(uint32 iid, void** out)
{
    // Each base has its own address inside the object, so the cast has to match the interface
    // asked for.
    if (iid == cIHBUnknown::kIID || iid == cIHBScriptableControl::kIID)
        *out = static_cast<cIHBScriptableControl*>(this);
    else if (iid == cIHBRenderControl::kIID)
        *out = static_cast<cIHBRenderControl*>(this);
    else if (iid == cIHBLegacyControl::kIID)
        *out = static_cast<cIHBLegacyControl*>(this);
    else
        return false;
    AddRef();
    return true;
}

uint32 cHBLegacyControl::AddRef()
{
    return ++mRefCount;
}

uint32 cHBLegacyControl::Release()
{
    const uint32 remaining = --mRefCount;
    if (remaining == 0)
        delete this;
    return remaining;
}

void cHBLegacyControl::FillVocabulary()
{
    // The common words go in first, ahead of the families that also read them.
    ControlVocabularyHBWinCommon();
    ControlVocabularyHBWinFlatRect();
    ControlVocabularyHBWinText();
    ControlVocabularyHBWinTextEdit();
    ControlVocabularyHBWinListBox();
    ControlVocabularyHBWinCombo();
    ControlVocabularyHBWinBtn();
    ControlVocabularyHBWinBMP();
    ControlVocabularyHBWinSlider();
    ControlVocabularyHBWinScrollbar();
    ControlVocabularyHBWinLineInput();
    ControlVocabularyHBWinOptGrp();
    ControlVocabularyHBWinSpinner();
    ControlVocabularyHBWinOutline();
    ControlVocabularyHBWinTextTicker();
    ControlVocabularyHBWinFileBrowser();
    ControlVocabularyHBWinTreeView();
    ControlVocabularyHBWinFolders();
    ControlVocabularyHBWinGrid();
    ControlVocabularyHBWinCustom();
    ControlVocabularyVQRWinGen();
}

// emplace keeps an existing entry, so filling the vocabulary a second time leaves the tables as
// they were, and the first registration of an ID wins.
void cHBLegacyControl::AddFamily(uint32 classID, uint32 interfaceID, tFamilyInterpreter interpreter)
{
    sInterpretVocab.emplace(interfaceID, interpreter);
    sCLSIDtoIIDMap.emplace(classID, interfaceID);
}

void cHBLegacyControl::AddWord(const char* word, uint32 value)
{
    if (spLocalVocab)
        spLocalVocab->AddTranslation(cJXString(word), value);
}

void cHBLegacyControl::AddWords(std::span<const tWord> words)
{
    for (const tWord& word : words)
        AddWord(word.word, word.value);
}

// Gives consecutive numbers in list order: with first at 10, three words get 10, 11 and 12.
// Inserting a word shifts the number of every word after it.
void cHBLegacyControl::AddNumberedWords(uint32 first, std::span<const char* const> words)
{
    for (const char* word : words)
        AddWord(word, first++);
}

void cHBLegacyControl::RegisterFamily(uint32 classID, uint32 interfaceID, tFamilyInterpreter interpreter,
                                      std::span<const tWord> words)
{
    AddFamily(classID, interfaceID, interpreter);
    AddWords(words);
}

// Returns 0 for an unknown class, which RecordClass takes as no interface to record.
uint32 cHBLegacyControl::InterfaceOfClass(uint32 classID)
{
    const auto entry = sCLSIDtoIIDMap.find(classID);
    return entry == sCLSIDtoIIDMap.end() ? 0 : entry->second;
}

cHBLegacyControl::tFamilyInterpreter cHBLegacyControl::FamilyOf(uint32 interfaceID)
{
    const auto entry = sInterpretVocab.find(interfaceID);
    return entry == sInterpretVocab.end() ? nullptr : entry->second;
}

// The class asked for; else the first known class of the same interface;
// else a custom window, which stands in for any class.
cIHBWin* cHBLegacyControl::CreateWindowOfClass(uint32 classID, uint32 interfaceID)
{
    cIHBWin* window = nullptr;
    if (HBUIScript::CreateObject(classID, cIHBWin::kIID, reinterpret_cast<void**>(&window)))
        return window;
    // The map is sorted by class ID, so the first match is the lowest one. Only that class is
    // tried; if it fails too, the break leads on to the custom window.
    for (const auto& [knownClass, knownInterface] : sCLSIDtoIIDMap)
        if (knownInterface == interfaceID)
        {
            if (HBUIScript::CreateObject(knownClass, cIHBWin::kIID, reinterpret_cast<void**>(&window)))
                return window;
            break;
        }
    if (HBUIScript::CreateObject(kWinCustomCLSID, cIHBWin::kIID, reinterpret_cast<void**>(&window)))
        return window;
    return nullptr;
}

void cHBLegacyControl::RecordClass(cIHBWin* window, uint32 classID, uint32 interfaceID)
{
    // Both IDs are kept as window parameters, and they are those of the record, even when
    // CreateWindowOfClass had to fall back to another class.
    window->SetParam(kParamClassID, cJXAutoRefCount<cIHBVariant>(new cJXVariant(classID)));
    if (interfaceID != 0)
        window->SetParam(kParamInterfaceID, cJXAutoRefCount<cIHBVariant>(new cJXVariant(interfaceID)));
}

// Creates and starts the window the record describes. Returns false when the class ID is missing
// or 0, or when no window could be made; a window that refuses to start still returns true and is
// marked by mbStartRefused.
bool cHBLegacyControl::SetParameters(cHBScriptParameterList& parameters)
{
    uint32 classID = 0;
    if (!GetPropertyUint32(parameters, kKeyClassID, classID) || classID == 0)
        return false;
    uint32 interfaceID = 0;
    // An interface ID in the record takes precedence over the one registered for the class.
    if (!GetPropertyUint32(parameters, kKeyInterfaceID, interfaceID))
        interfaceID = InterfaceOfClass(classID);
    cIHBWin* window = CreateWindowOfClass(classID, interfaceID);
    if (!window)
        return false;
    // The creation reference becomes the control's.
    ReplaceHeld<cIHBWin>(mpWindow, nullptr);
    mpWindow = window;
    RecordClass(window, classID, interfaceID);
    mbOwnControl = true;

    const tFamilyInterpreter family = FamilyOf(interfaceID);
    // The interpreters run twice: with true before Init and with false once the window has started
    // and joined its parent. In both passes the family comes before the common properties. An
    // unknown interface has no interpreter and gets the common ones alone.
    if (family)
        family(window, parameters, true);
    InterpretPropertiesHBWinCommon(window, parameters, true);
    // Has to come before Init, so that the procedure is in place while the window starts.
    GiveWinProc(window);
    window->Init();
    JoinParent(window);
    // Remembered for SetParent, which won't use a window that refused to start as a parent.
    mbStartRefused = !window->GetFlag(cIHBWin::Initialized);
    window->PullToFront();
    if (family)
        family(window, parameters, false);
    InterpretPropertiesHBWinCommon(window, parameters, false);
    return true;
}

void cHBLegacyControl::GiveWinProc(cIHBWin* window)
{
    cJXAutoRefCount<cIHBWinGen> generic;
    // Only a generic window takes a procedure. For any other kind the control goes on holding it.
    if (!mpWinProc || !window->QueryInterface(cIHBWinGen::kIID, generic.AsPPVoidParam()))
        return;
    generic->SetWinProc(mpWinProc);
    // Handed over once: a later window needs another UseWinProc call.
    ReplaceHeld<cIHBWinProc>(mpWinProc, nullptr);
}

void cHBLegacyControl::JoinParent(cIHBWin* window)
{
    // The parent reference is held only until the window has joined. Without a parent the window
    // goes to the main window, and with no main window either it joins nothing.
    if (mpParentWindow)
    {
        mpParentWindow->ChildAdd(window);
        ReplaceHeld<cIHBWin>(mpParentWindow, nullptr);
        return;
    }
    cIHBWinMgr* windows = JX::WM();
    if (cIHBWin* main = windows ? windows->GetMainWindow() : nullptr)
        main->ChildAdd(window);
}

cIHBScriptVocab* cHBLegacyControl::GetControlVocabulary()
{
    return mpVocab;
}

uint32 cHBLegacyControl::GetID()
{
    return mpWindow ? mpWindow->GetID() : 0;
}

void cHBLegacyControl::SetID(uint32 id)
{
    if (mpWindow)
        mpWindow->SetID(id);
}

void cHBLegacyControl::SetOwnControl(bool own)
{
    mbOwnControl = own;
}

bool cHBLegacyControl::ImplementInterface(cIHBScriptableControlSet*, uint32, uint32, cIHBVariant*)
{
    return true;
}

// A parent whose window refused to start stands in no tree: its children
// join the main window as those of a tag without a window do, rather than a
// window nothing shows or keeps.
void cHBLegacyControl::SetParent(cIHBScriptableControl* parent)
{
    // Dropped first, so a null parent, or one that isn't a legacy control, ends up as no parent
    // and JoinParent falls back to the main window.
    ReplaceHeld<cIHBWin>(mpParentWindow, nullptr);
    cJXAutoRefCount<cIHBLegacyControl> legacy;
    if (!parent || !parent->QueryInterface(cIHBLegacyControl::kIID, legacy.AsPPVoidParam()))
        return;
    // Another implementation of the interface gives null here and is accepted, because the refusal
    // mark exists only in this class.
    const auto* made = dynamic_cast<const cHBLegacyControl*>(static_cast<cIHBLegacyControl*>(legacy));
    if (!made || !made->mbStartRefused)
        ReplaceHeld<cIHBWin>(mpParentWindow, legacy->GetControl());
}

bool cHBLegacyControl::Render(cIHBGDriver*)
{
    return true;
}

bool cHBLegacyControl::SetArea(cJXRect& area)
{
    if (!mpWindow)
        return false;
    mpWindow->SetArea(area);
    return true;
}

bool cHBLegacyControl::GetArea(cJXRect& area)
{
    if (!mpWindow)
        return false;
    mpWindow->GetArea(area);
    return true;
}

bool cHBLegacyControl::ControlEvent(cJXPoint&, uint32)
{
    return true;
}

cIHBWin* cHBLegacyControl::GetControl()
{
    // Returned without an added reference; a caller that keeps the window has to add its own.
    return mpWindow;
}

bool cHBLegacyControl::ForceControl(cIHBWin* window)
{
    // Takes a reference to the given window but leaves mbOwnControl as it was, so SetOwnControl
    // decides whether the destructor shuts that window down.
    ReplaceHeld<cIHBWin>(mpWindow, window);
    return true;
}

bool cHBLegacyControl::UseWinProc(cIHBWinProc* procedure)
{
    ReplaceHeld<cIHBWinProc>(mpWinProc, procedure);
    return true;
}

// A new string holding one reference, which the caller releases.
bool cHBLegacyControl::GetScriptFragment(cIHBString** out)
{
    if (!mpWindow || !out)
        return false;
    auto* text = new cJXString;
    text->AddRef();
    // The unscript functions append to the string they are given, so a new, empty one holds just
    // this window's text.
    unscript_IHBWin(mpWindow, *text);
    *out = text;
    return true;
}
