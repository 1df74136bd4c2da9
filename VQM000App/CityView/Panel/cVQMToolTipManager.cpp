/*
 * Shows a single callout box at the cursor in answer to tip messages. A start or update message
 * sets the text and arms a periodic timer; the timer's callback touches no window and only posts a
 * message, whose handler places and shows the box. Hiding stops the timer and clears the pending
 * flag, so an expiry message still in the queue does nothing unless a new tip has begun. Setup and
 * teardown are both guarded by one flag and can be repeated.
 */
#include "VQM000App/CityView/Panel/cVQMToolTipManager.h"

#include "HBFrame/HBWin/Controls/tHBTipInfo.h"
#include "HBFrame/HBWin/Window/HBWinCallbackTimers.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Halberd/HBMessageSubscriptions.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Halberd/cIHBMessageServer.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMUI/Callout/VQMWinCalloutBoxes.h"

#include <string_view>

namespace
{
constexpr uint32 kToolTipManagerMessages[] = {
    cVQMToolTipManager::kTipTimerExpired,   cIHBWinToolTipMgr::kTipStart,
    cIHBWinToolTipMgr::kTipUpdate,          cIHBWinToolTipMgr::kTipHide,
    cIHBWinToolTipMgr::kTipHideAny,         cIHBWinToolTipMgr::kTipTextColor,
    cIHBWinToolTipMgr::kTipBackgroundColor,
};

// How a tip is laid out: the box's background, its insets and the rectangle
// around the point of interest it keeps clear of.
struct tToolTipForm
{
    int32 marginX;
    int32 marginY;
    // Offsets from the point of interest: with the cursor at 100, 100 the plain form keeps 96 to
    // 120 clear on both axes.
    int32 avoid[4];
};
constexpr tToolTipForm kExpandedTipForm{8, 8, {-28, -28, 28, 28}};
constexpr tToolTipForm kPlainTipForm{5, 3, {-4, -4, 20, 20}};

cIHBWin* ToolTipMainWindow()
{
    cIHBWinMgr* windows = JX::WM();
    return windows ? windows->GetMainWindow() : nullptr;
}

bool ExpandedToolTipsOn()
{
    const VQMPreferences* preferences = WL::spPreferences;
    return preferences && preferences->mbExpandedToolTips;
}
} // namespace

cVQMToolTipManager::cVQMToolTipManager()
    : mLargeBackground(cWLBuffer::kImageResourceType, kBackgroundGroup, kLargeBackground,
                       cHBBufferColorType::kColorTypeScreen, false),
      mSmallBackground(cWLBuffer::kImageResourceType, kBackgroundGroup, kSmallBackground,
                       cHBBufferColorType::kColorTypeScreen, false),
      mpTimer(HBWinCallbackTimers::Make())
{
}

cVQMToolTipManager::~cVQMToolTipManager()
{
    Shutdown();
    // Shutdown returns early when the manager is not initialized, so the timer is stopped here in
    // every case before its callback's target goes away.
    mpTimer->Stop();
}

bool cVQMToolTipManager::QueryInterface(uint32 iid, void** out)
{
    if (iid != kIID && iid != cIHBUnknown::kIID)
        return false;
    *out = static_cast<cIHBWinToolTipMgr*>(this);
    AddRef();
    return true;
}

uint32 cVQMToolTipManager::AddRef()
{
    return ++mRefCount;
}

uint32 cVQMToolTipManager::Release()
{
    if (mRefCount < 2)
    {
        delete this;
        return 0;
    }
    return --mRefCount;
}

bool cVQMToolTipManager::Init(cIHBFont*, int8, int8)
{
    // With no main window yet this still reports success but leaves the flag unset, so a later
    // call can do the setup. Once set up, a further call must not subscribe or build the box
    // again.
    if (mbInitialized || !ToolTipMainWindow())
        return true;
    mpServer = JX::MS();
    Subscribe(true);
    MakeCalloutBox();
    mSmallBackground.Load();
    mpTimer->SetPeriod(kTimerPeriod);
    mpTimer->SetResolution(kTimerPeriod);
    // The timer holds a plain pointer to this object and no reference, so it must be stopped
    // before the object is destroyed.
    mpTimer->SetCallbackFunction(TipTimerCallback, this);
    mbInitialized = true;
    return true;
}

bool cVQMToolTipManager::Shutdown()
{
    if (!mbInitialized)
        return true;
    // Stopping waits for a callback under way, so none posts after this.
    mpTimer->Stop();
    Subscribe(false);
    RemoveCalloutBox();
    mLargeBackground.Unload();
    mSmallBackground.Unload();
    // The server is let go only now because unsubscribing needs it and the timer's callback reads
    // it.
    mpServer = nullptr;
    mbTipPending = false;
    mbInitialized = false;
    return true;
}

void cVQMToolTipManager::TipTimerCallback(void* manager)
{
    static_cast<cVQMToolTipManager*>(manager)->PostTipTimerExpired();
}

// A message of its own each time: the record is queued by value while the
// main thread may be reading the one posted before.
void cVQMToolTipManager::PostTipTimerExpired()
{
    if (mpServer)
        mpServer->MessagePost(cHBMessage{kTipTimerExpired, 0, 0, 0}, false);
}

bool cVQMToolTipManager::Subscribe(bool on)
{
    if (!mpServer)
        return false;
    // Joining and leaving use the same list, so a message type added there is covered both ways.
    HBSetNotifications(*mpServer, this, kToolTipManagerMessages, on);
    return true;
}

void cVQMToolTipManager::MakeCalloutBox()
{
    *mpCalloutBox.AsPPVoidParam() = VQMWinCalloutBoxes::Make();
    if (!mpCalloutBox)
        return;
    mpCalloutBox->SetTextFontStyle(kTextFontStyle);
    mpCalloutBox->SetTitleFontStyle(kTitleFontStyle);
    // The box is hidden before it joins the main window, so it does not appear before there is a
    // tip.
    VQMWinCalloutBoxes::Show(mpCalloutBox, false);
    mLargeBackground.Load();
    mpCalloutBox->SetBackgroundImage(mLargeBackground.GetBuffer(), 0, 0);
    if (cIHBWin* window = mpCalloutBox->AsIHBWin())
        ToolTipMainWindow()->ChildAdd(window);
}

void cVQMToolTipManager::RemoveCalloutBox()
{
    if (!mpCalloutBox)
        return;
    cIHBWin* main = ToolTipMainWindow();
    // The window leaves its parent before the reference to the box is dropped; if the main window
    // is already gone, only the reference is dropped.
    if (cIHBWin* window = mpCalloutBox->AsIHBWin(); window && main)
        main->ChildRemove(window);
    mpCalloutBox = nullptr;
}

bool cVQMToolTipManager::DoMessage(cHBMessage& message)
{
    switch (message.mType)
    {
    // An update is treated as a fresh start: the text is replaced and the wait begins again.
    case kTipStart:
    case kTipUpdate:
        return StartTip(message.mData1);
    case kTipHide:
    case kTipHideAny:
        return HideTip();
    case kTipTimerExpired:
        return FollowCursor();
    default:
        return false;
    }
}

bool cVQMToolTipManager::StartTip(uint64 tipInfo)
{
    // The message carries the address of the tip record. Its text is copied into the box during
    // this call, and the record is not kept.
    const auto* info = reinterpret_cast<const tHBTipInfo*>(tipInfo);
    if (!info || !info->text)
        return true;
    SetTipText(*info->text);
    const std::string_view text(info->text->ToChar(), info->text->Strlen());
    mbTipPending = true;
    // The marker counts only in the part before the bar; without a bar, find gives npos and the
    // whole text is searched. A marked tip skips the wait by posting the expiry itself.
    if (text.substr(0, text.find('|')).find(kImmediateMarker) != std::string_view::npos)
        PostTipTimerExpired();
    else
    {
        // Stopping first makes the full period run again from this tip. The timer repeats so that
        // the box goes on following the cursor once shown.
        mpTimer->Stop();
        mpTimer->StartPeriodic(kTimerPeriod, nullptr);
    }
    return true;
}

// "head|tail": the expanded form wants both parts; the plain form takes the
// head, or the tail when the head is empty.
void cVQMToolTipManager::SetTipText(const cIHBString& tip)
{
    if (!mpCalloutBox)
        return;
    const std::string_view text(tip.ToChar(), tip.Strlen());
    const size_t bar = text.find('|');
    const std::string_view head = text.substr(0, bar);
    const std::string_view tail = bar == std::string_view::npos ? std::string_view{} : text.substr(bar + 1);
    // With expanded tips on, "Road|Carries cars" gives the title "Road" and the text "Carries
    // cars"; with them off it shows "Road" alone, and "|Carries cars" shows the tail either way.
    const bool expanded = ExpandedToolTipsOn() && !head.empty() && !tail.empty();
    const std::string_view shown = expanded ? tail : (head.empty() ? tail : head);
    // The views point into the tip and do not end in a null at the bar, so each is copied to a
    // string first. The plain form sets an empty title, which clears the one left by an earlier
    // expanded tip.
    mpCalloutBox->SetTitle(cJXString(std::string(expanded ? head : std::string_view{}).c_str()));
    mpCalloutBox->SetText(cJXString(std::string(shown).c_str()));
    const tToolTipForm& form = expanded ? kExpandedTipForm : kPlainTipForm;
    cWLBuffer& background = expanded ? mLargeBackground : mSmallBackground;
    mpCalloutBox->SetBackgroundImage(background.GetBuffer(), form.marginX, form.marginY);
    mpCalloutBox->SetAvoidanceRect({form.avoid[0], form.avoid[1], form.avoid[2], form.avoid[3]});
}

bool cVQMToolTipManager::HideTip()
{
    mpTimer->Stop();
    mbTipPending = false;
    if (!mpCalloutBox)
        return true;
    VQMWinCalloutBoxes::Show(mpCalloutBox, false);
    // The parents are redrawn as well, since the area the box covered belongs to them.
    if (cIHBWin* window = mpCalloutBox->AsIHBWin())
        window->InvalidateSelfAndParents();
    return true;
}

bool cVQMToolTipManager::FollowCursor()
{
    cIHBWinMgr* windows = JX::WM();
    // An expiry posted just before the tip was hidden can still arrive; the pending flag keeps it
    // from bringing the box back.
    if (!mbTipPending || !mpCalloutBox || !windows)
        return true;
    int32 x = 0;
    int32 y = 0;
    windows->GetCursorScreenPosition(x, y);
    // The point is set before the box is shown, so it does not appear at the previous tip's place
    // first.
    mpCalloutBox->SetPointOfInterest({x, y});
    if (cIHBWin* window = mpCalloutBox->AsIHBWin())
        window->PullToFront();
    VQMWinCalloutBoxes::Show(mpCalloutBox, true);
    return true;
}
