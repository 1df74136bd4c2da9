/*
 * Runs a tip window above the main window: it collects the keys of the tip exemplars, shows one
 * text at a time in an HTML view, and stores the player's place and check box on closing.
 * DoModelessWin builds the window and attaches the procedure; the attach message then leads to
 * InitDialog, which fills the controls and shows a tip. Commands step through the list or reach
 * EndDialog, which saves before it takes the window down. One scan serves both EntriesPresent,
 * which asks only whether a tip exists, and InitDialog, which gathers them.
 */
#include "VQMUI/Screens/cVQMTipOfTheDayWinProc.h"

#include "HBFrame/HBWWW/cIHBWinHTML.h"
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Dialogs/cIHBWinGen.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cIHBPersistResourceKeyList.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/Windows/VQMGameWindows.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cstdio>

namespace
{
bool sHasBeenShownAlready = false;
bool sEntriesPresent = false;
bool sCheckingForEntries = false;
bool sScanned = false;
constexpr uint64 kTipClosed = 1;
} // namespace

bool cVQMTipOfTheDayWinProc::HasBeenShownAlready()
{
    return sHasBeenShownAlready;
}

bool cVQMTipOfTheDayWinProc::IsShownAtStart()
{
    const VQMPreferences* preferences = WL::spPreferences;
    return !preferences || preferences->mbTipOfTheDayShown != 0;
}

bool cVQMTipOfTheDayWinProc::EntriesPresent()
{
    // Both answers are remembered: a found tip through sEntriesPresent, an empty result through
    // sScanned. A first call made before WL::spRM is set therefore fixes the answer at false for
    // the run.
    if (sEntriesPresent || sScanned)
        return sEntriesPresent;
    sScanned = true;
    sCheckingForEntries = true;
    LoadAllExemplarData(nullptr);
    sCheckingForEntries = false;
    return sEntriesPresent;
}

// With a null procedure this is the presence check and stores no keys. With one, its list is
// rebuilt from empty, so a second load cannot double the tips.
void cVQMTipOfTheDayWinProc::LoadAllExemplarData(cVQMTipOfTheDayWinProc* proc)
{
    if (proc)
        proc->mTips.clear();
    cIHBPersistResourceManager* resources = WL::spRM;
    cIHBPersistResourceKeyList* listed = nullptr;
    if (!resources || !resources->GetAvailableResourceListForType(&listed, kVQMExemplarResourceType) ||
        !listed)
        return;
    cJXAutoRefCount<cIHBPersistResourceKeyList> keys(listed);
    // The smart pointer holds its own reference by now, so the one that came with the list is
    // given back.
    listed->Release();
    for (uint32 position = 0; position < keys->Size(); ++position)
        LoadAllExemplarDataCallback(keys->GetKey(position), proc);
}

void cVQMTipOfTheDayWinProc::LoadAllExemplarDataCallback(const cHBPersistResourceKey& key,
                                                         cVQMTipOfTheDayWinProc* proc)
{
    if (sCheckingForEntries && sEntriesPresent)
        return;
    cJXAutoRefCount<cIKZResExemplar> exemplar = VQMLoadExemplar(key);
    uint32 type = 0;
    if (!exemplar ||
        !cKZPropertyHelp::GetPropertyValue(exemplar->AsIKZPropertyHolder(), kExemplarTypeProperty, type) ||
        type != kTipExemplarType)
        return;
    if (sCheckingForEntries)
        sEntriesPresent = true;
    else if (proc)
        proc->mTips.push_back(key);
}

bool cVQMTipOfTheDayWinProc::DoModelessWin(cIHBWinProc** out)
{
    if (out)
        *out = nullptr;
    cIHBWin* main = WL::spWinVQMAppWin;
    if (!main || main->GetChildWindowFromIDRecursive(kWindowID))
        return false;
    cJXAutoRefCount<cIHBWinGen> window;
    if (!VQMCreateWindowFromScript(kLayoutInstance, main, kWindowID, cIHBWinGen::kIID,
                                   window.AsPPVoidParam()) ||
        !window)
        return false;
    cVQMTipOfTheDayWinProc* proc = new cVQMTipOfTheDayWinProc;
    // DoWinProcMessage turns down messages while mpWindow is null, so the window must be stored
    // before the procedure is attached, or the attach message could be lost and InitDialog with
    // it.
    proc->mpWindow = window;
    window->AsIHBWin()->PullToFront();
    window->AsIHBWin()->SetFlag(cIHBWin::Raisable, false);
    window->SetWinProc(proc);
    // The count starts at one for the creator. That reference goes to the caller through out, or
    // is dropped here, leaving the procedure to whoever else holds it.
    if (out)
        *out = proc;
    else
        proc->Release();
    return true;
}

cVQMTipOfTheDayWinProc::~cVQMTipOfTheDayWinProc() = default;

bool cVQMTipOfTheDayWinProc::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBUnknown::kIID && iid != cIHBWinProc::kIID)
        return false;
    *out = static_cast<cIHBWinProc*>(this);
    AddRef();
    return true;
}

uint32 cVQMTipOfTheDayWinProc::AddRef()
{
    return uint32(++mRefCount);
}

uint32 cVQMTipOfTheDayWinProc::Release()
{
    // The last reference is not counted down to zero: from 2 the call returns 1, and the next call
    // finds 1, deletes the object and returns 0.
    if (mRefCount < 2)
    {
        delete this;
        return 0;
    }
    return uint32(--mRefCount);
}

bool cVQMTipOfTheDayWinProc::DoWinProcMessage(cIHBWin* window, cHBMessage& message)
{
    if (!window || !mpWindow || window != mpWindow->AsIHBWin())
        return false;
    switch (message.mType)
    {
    case cHBMessage::Command:
        return DoCommand(message);
    case cIHBWinProc::kAttached:
        InitDialog();
        return true;
    case cIHBWinProc::kDetaching:
        return true;
    default:
        return false;
    }
}

void cVQMTipOfTheDayWinProc::InitDialog()
{
    sHasBeenShownAlready = true;
    MakeHTMLView();
    ShowStoredState();
    LoadAllExemplarData(this);
    const VQMPreferences* preferences = WL::spPreferences;
    if (!mTips.empty() && preferences)
    {
        // The stored value is the instance of the tip last on screen, not a list position, so it
        // still finds its tip when the list has changed length or order. GoToNextTip then steps on
        // from it: with five tips and the last one shown at index 4, this opening shows index 0.
        const auto last = std::find_if(mTips.begin(), mTips.end(),
                                       [preferences](const cHBPersistResourceKey& key)
                                       { return key.instance == uint32(preferences->mNextTipOfTheDay); });
        mCurrent = last == mTips.end() ? 0 : uint32(last - mTips.begin());
    }
    GoToNextTip(true);
}

void cVQMTipOfTheDayWinProc::MakeHTMLView()
{
    cIHBWin* window = mpWindow->AsIHBWin();
    cIHBWin* placeholder = window->GetChildWindowFromIDRecursive(kPlaceholderID);
    cIHBCOM* registry = ZADID();
    // Without a placeholder or an HTML view the dialog stays open; mpHTMLView is null and GoToTip
    // returns early, while the buttons still move mCurrent.
    if (!placeholder || !registry ||
        !registry->GetClassObject(cIHBWinHTML::kCLSID, cIHBWinHTML::kIID, mpHTMLView.AsPPVoidParam()) ||
        !mpHTMLView)
    {
        mpHTMLView = nullptr;
        return;
    }
    cIHBWin* view = mpHTMLView->AsIHBWin();
    view->SetArea(placeholder->GetL(), placeholder->GetT(), placeholder->GetR(), placeholder->GetB());
    mpHTMLView->ClearFlag(cIHBWinHTML::kHTMLFlagOutline | cIHBWinHTML::kHTMLFlagHorizontalScrollbar |
                          cIHBWinHTML::kHTMLFlagVerticalScrollbar);
    window->ChildAdd(view);
}

bool cVQMTipOfTheDayWinProc::DoCommand(const cHBMessage& message)
{
    if (uint32(message.mData1) != cHBMessage::kStandardNotification)
        return false;
    const uint32 id = uint32(message.mData2);
    if (id == kNextButton || id == kPreviousButton)
    {
        GoToNextTip(id == kNextButton);
        return true;
    }
    if (std::find(std::begin(kCloseButtons), std::end(kCloseButtons), id) == std::end(kCloseButtons))
        return false;
    EndDialog();
    return true;
}

void cVQMTipOfTheDayWinProc::GoToNextTip(bool forward)
{
    if (mTips.empty())
        return;
    // The index is unsigned, so the ends are tested before the step: of five tips, forward from 4
    // gives 0 and back from 0 gives 4. A single tip leads to itself.
    const uint32 count = uint32(mTips.size());
    // A list shorter than the index it had restarts at the first tip.
    if (mCurrent >= count)
        mCurrent = 0;
    else if (forward)
        mCurrent = mCurrent + 1 == count ? 0 : mCurrent + 1;
    else
        mCurrent = mCurrent == 0 ? count - 1 : mCurrent - 1;
    GoToTip(mTips[mCurrent]);
}

// A tip whose text does not load leaves the view as it was.
void cVQMTipOfTheDayWinProc::GoToTip(const cHBPersistResourceKey& key)
{
    if (!mpHTMLView || !WL::spRM)
        return;
    cJXAutoRefCount<cIKZResExemplar> exemplar = VQMLoadExemplar(key);
    cJXString text;
    if (!exemplar ||
        !VQMLoadExemplarString(text, exemplar->AsIKZPropertyHolder(), kTextKeyProperty, nullptr) ||
        text.Strlen() == 0)
        return;
    // The name takes 43 characters: 6 for the scheme, 30 for three ten-character numbers, 2
    // underscores and 5 for the ending. It fits with its terminator.
    char base[64];
    std::snprintf(base, sizeof base, "vqm://0x%08x_0x%08x_0x%08x.html", key.type, key.group, key.instance);
    mpHTMLView->SetDocument(std::string(text.Data(), text.Strlen()), cJXString(base));
}

void cVQMTipOfTheDayWinProc::EndDialog()
{
    if (!mpWindow)
        return;
    // Detaching below may drop the last outside reference; self keeps this object alive until its
    // members have been cleared.
    cJXAutoRefCount<cVQMTipOfTheDayWinProc> self(this);
    // This reads the check box through mpWindow, so it has to come before the window is taken
    // down.
    RememberState();
    cJXAutoRefCount<cIHBWinGen> window = mpWindow;
    window->SetWinProc(nullptr);
    cIHBWin* win = window->AsIHBWin();
    GiveTheKeysBackToTheView(win);
    if (win->GetFlag(cIHBWin::Modal))
        VQMEndModalRun(win, kTipClosed);
    else if (cIHBWin* parent = win->GetParentWin())
        parent->ChildDelete(win);
    mpWindow = nullptr;
    mpHTMLView = nullptr;
}

// A click on the tip's buttons took the keys into it; when it goes they
// return to the city view it stood over, not to the main window, which no
// key of the view's reaches.
void cVQMTipOfTheDayWinProc::GiveTheKeysBackToTheView(cIHBWin* tip)
{
    cIHBWinMgr* manager = tip->GetWindowManager();
    cIHBWin* view = WL::spView3DWin;
    if (!manager || !view)
        return;
    cIHBWin* focus = manager->HBGetFocus();
    if (focus && (focus == tip || tip->IsWinInChildChain(focus)))
        manager->HBSetFocus(view);
}

// The check box opens as the player left it, so that closing stores the
// player's choice rather than the layout's.
void cVQMTipOfTheDayWinProc::ShowStoredState()
{
    const VQMPreferences* preferences = WL::spPreferences;
    if (cJXAutoRefCount<cIHBWinBtn> box = CheckBox(); box && preferences)
        box->SetChecked(preferences->mbTipOfTheDayShown != 0);
}

cJXAutoRefCount<cIHBWinBtn> cVQMTipOfTheDayWinProc::CheckBox()
{
    cJXAutoRefCount<cIHBWinBtn> box;
    if (cIHBWin* control = mpWindow->AsIHBWin()->GetChildWindowFromIDRecursive(kCheckBox))
        control->QueryInterface(cIHBWinBtn::kIID, box.AsPPVoidParam());
    return box;
}

void cVQMTipOfTheDayWinProc::RememberState()
{
    VQMPreferences* preferences = WL::spPreferences;
    if (!preferences)
        return;
    if (cJXAutoRefCount<cIHBWinBtn> box = CheckBox())
        preferences->mbTipOfTheDayShown = box->IsChecked() ? 1 : 0;
    // The signed cast is undone by the uint32 cast in InitDialog, so instances above 0x7FFFFFFF
    // compare equal again. With no tips the stored place is kept.
    if (!mTips.empty() && mCurrent < mTips.size())
        preferences->mNextTipOfTheDay = int32(mTips[mCurrent].instance);
}
