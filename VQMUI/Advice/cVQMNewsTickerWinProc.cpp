/*
 * Runs a news ticker: a strip whose lines scroll by, and a pane that lists the queued advices with
 * their full text. Init ties the object to its windows and lists; from then on server messages
 * maintain mQueue, sorted by falling priority, from which both displays are filled. The timer
 * callback does not touch the display: it posts kFlipTick, and DoMessage answers with DoFlipStep,
 * which either moves the strip or loads its next line. mLines, mScrolled and mScrollOffset carry
 * the strip's state from tick to tick. Shutdown lets go of lists, windows and subscription, and a
 * second call does nothing.
 */
#include "VQMUI/Advice/cVQMNewsTickerWinProc.h"

#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/HBWin/Dialogs/cIHBWinGen.h"
#include "HBFrame/HBWin/Window/HBWinCallbackTimers.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/HBWin/Window/nsHBWinUtils.h"
#include "HBFrame/Halberd/HBMessageSubscriptions.h"
#include "HBFrame/Halberd/cIHBMessage2.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/cIHBLanguageManager.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMAdvisors/Advice/cIVQMAdvice.h"
#include "VQMAdvisors/System/cIVQMAdvisor.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMUI/Advice/VQMAdviceHTML.h"
#include "VQMUI/Advice/cIVQMWinAdviceList.h"

#include <algorithm>

namespace
{
constexpr const char* kHeaderFontJ = " FACE=\"StocletITC TT\" SIZE=2><B>";
constexpr uint32 kFlipperBackground = 0x14416265;
constexpr uint32 kPaneBackground = 0x14416264;
constexpr uint32 kTickerCommand = 0x287259F6;

constexpr uint32 kEscapeKey = 27;

// Finds a child window by ID and asks it for tInterface. A null root gives an empty pointer, so
// Init can pass on a pane or strip that was not found and test just the result.
template <class tInterface> cJXAutoRefCount<tInterface> TickerFind(cIHBWin* root, uint32 id)
{
    cJXAutoRefCount<tInterface> found;
    if (root)
        root->GetChildAsRecursive(id, tInterface::kIID, found.AsPPVoidParam());
    return found;
}

// A layout's windows do not rise by themselves: the strip and the pane are
// let rise for the move and kept in place afterwards.
void BringToFront(cIHBWin& window)
{
    const bool raisable = window.GetFlag(cIHBWin::Raisable);
    window.SetFlag(cIHBWin::Raisable, true);
    window.PullToFront();
    window.SetFlag(cIHBWin::Raisable, raisable);
}
} // namespace

cVQMNewsTickerWinProc::cVQMNewsTickerWinProc() : mpTimer(HBWinCallbackTimers::Make()) {}

cVQMNewsTickerWinProc::~cVQMNewsTickerWinProc()
{
    // The timer's callback has a plain pointer to this object, which does not keep it alive, so
    // the timer must stop first.
    if (mpTimer)
        mpTimer->Stop();
}

// Life -----------------------------------------------------------------------

bool cVQMNewsTickerWinProc::Init(cIHBWinGen* window)
{
    // A repeated call changes nothing and returns true; a null window on the first call gives
    // false and leaves Init open to another try.
    if (mbInitialised || !window)
        return mbInitialised;
    mbInitialised = true;
    // Set ahead of SetWinProc, because DoWinProcMessage ignores windows it does not know: a
    // kAttached message arriving during that call would be lost, and the subscription with it.
    mpWindow = window;
    window->SetWinProc(this);
    // Escape would delete the strip for good; it goes on to the view.
    window->SetWinGenFlag(cIHBWinGen::kCloseOnEscape, false);
    window->SetUserArea(cJXRect{});
    HideTicker();
    cIHBWin* ticker = window->AsIHBWin();
    cIHBWin* parent = ticker->GetParentWin() ? ticker->GetParentWin() : ticker;
    for (uint32 button : {kPaneButtons[0], kPaneButtons[1], kClosePaneButton})
        nsHBWinUtils::SetWindowNotificationTarget(parent, button, ticker);
    cIHBWin* pane = parent->GetChildWindowFromIDRecursive(kPane);
    AttachToPane(parent);
    cIHBWin* strip = parent->GetChildWindowFromIDRecursive(kStrip);
    mpBodyList = TickerFind<cIVQMWinAdviceList>(pane, kBodyList);
    mpFlipperList = TickerFind<cIVQMWinAdviceList>(strip, kFlipperList);
    if (mpFlipperList)
    {
        mpFlipperList->DisableVerticalScrollbar();
        mpFlipperList->SetGutters(0, 0, 0, 0);
        // The resting place from which PlaceFlipper works out each position, so that repeated
        // moves cannot drift.
        mFlipperHome = mpFlipperList->AsIHBWin()->GetArea();
    }
    if (mpPane)
        mpPane->SetUserArea(cJXRect{});
    if (mpTimer)
        mpTimer->SetCallbackFunction(&NewsTickCallback, this);
    cIHBWinCtrlMgr* controls = JX::WCM();
    // The height is kept at 1 or more, since DoFlipStep counts up to it and takes an offset of 0
    // to mean that a new line is due.
    cIHBFont* font = controls ? controls->SystemFont(int(kTickerFont)) : nullptr;
    // Without the ticker's font the strip still shows lines of a usual height.
    mLineHeight = font ? std::max(font->GetLineHeight(), 1) : kFallbackLineHeight;
    mFlipperHome.bottom = mFlipperHome.top + 3 * mLineHeight;
    if (cIHBWin* viewport = parent->GetChildWindowFromIDRecursive(kViewport))
    {
        const cJXRect area = viewport->GetArea();
        viewport->SetArea(area.left, area.top, area.right,
                          area.top + std::min(2 * mLineHeight, area.bottom - area.top));
    }
    PlaceFlipper(0);
    return true;
}

bool cVQMNewsTickerWinProc::Shutdown()
{
    if (!mbInitialised)
        return true;
    mbInitialised = false;
    // Taking this object off its windows may drop the last reference to it; the local one keeps it
    // alive until the return.
    cJXAutoRefCount<cVQMNewsTickerWinProc> self(this);
    SetTimerPeriod(0);
    for (cIVQMWinAdviceList* list : {mpBodyList.operator->(), mpFlipperList.operator->()})
        if (list)
            list->ClearList();
    mQueue.clear();
    mpBodyList = nullptr;
    mpFlipperList = nullptr;
    mLines = {};
    if (cJXAutoRefCount<cIHBWinGen> pane = std::move(mpPane))
        pane->SetWinProc(nullptr);
    if (cJXAutoRefCount<cIHBWinGen> window = std::move(mpWindow))
        window->SetWinProc(nullptr);
    // Covers the case that no kDetaching message has unsubscribed yet; if one has, mbSubscribed
    // turns this into a no-op.
    RegisterMessageNotification(false);
    return true;
}

// The pane's own close box and Escape would delete it, and the News button
// could never open it again: the ticker serves the pane too and folds it
// away instead.
void cVQMNewsTickerWinProc::AttachToPane(cIHBWin* parent)
{
    mpPane = TickerFind<cIHBWinGen>(parent, kPane);
    if (mpPane)
        mpPane->SetWinProc(this);
}

void cVQMNewsTickerWinProc::RegisterMessageNotification(bool on)
{
    if (on == mbSubscribed || !WL::spMS2)
        return;
    HBSetNotifications(*WL::spMS2, static_cast<cIHBMessageTarget2*>(this),
                       {kAdviceDeactivated, kAdvisorChanged, kAdviceActivated, kAdviceClosed, kFlipTick}, on);
    mbSubscribed = on;
}

// Showing --------------------------------------------------------------------

void cVQMNewsTickerWinProc::ShowTicker()
{
    if (!mpWindow)
        return;
    cIHBWin* ticker = mpWindow->AsIHBWin();
    cIHBWin* parent = ticker->GetParentWin() ? ticker->GetParentWin() : ticker;
    if (cIHBWin* strip = parent->GetChildWindowFromIDRecursive(kStrip))
    {
        BringToFront(*strip);
        strip->ShowWindow();
    }
    ticker->ShowWindow();
    // Raised after the strip, so the pane ends up in front of it. HideTicker hides the pane
    // without touching mbPaneOpen, which is how a pane left open comes back here.
    if (cIHBWin* pane = parent->GetChildWindowFromIDRecursive(kPane))
    {
        BringToFront(*pane);
        if (mbPaneOpen)
        {
            pane->ShowWindow();
            updateBodyTextCtrl();
        }
    }
    // A ticker already running keeps its period, as it may be in the middle of a scroll.
    if (mTimerPeriod == 0)
        SetTimerPeriod(kFlipPeriod);
}

void cVQMNewsTickerWinProc::HideTicker()
{
    if (mpWindow)
    {
        cIHBWin* ticker = mpWindow->AsIHBWin();
        cIHBWin* parent = ticker->GetParentWin() ? ticker->GetParentWin() : ticker;
        for (uint32 id : {kPane, kStrip})
            if (cIHBWin* window = parent->GetChildWindowFromIDRecursive(id))
                window->HideWindow();
        ticker->HideWindow();
    }
    SetTimerPeriod(0);
}

cIHBWin* cVQMNewsTickerWinProc::Pane() const
{
    cIHBWin* ticker = mpWindow ? mpWindow->AsIHBWin() : nullptr;
    cIHBWin* parent = ticker && ticker->GetParentWin() ? ticker->GetParentWin() : ticker;
    return parent ? parent->GetChildWindowFromIDRecursive(kPane) : nullptr;
}

// An opened pane comes in front of the panels opened before it.
void cVQMNewsTickerWinProc::ShowPane(bool shown)
{
    cIHBWin* pane = Pane();
    if (pane && shown)
    {
        BringToFront(*pane);
        pane->ShowWindow();
    }
    else if (pane)
        pane->HideWindow();
}

void cVQMNewsTickerWinProc::ClosePane()
{
    ShowPane(false);
    mbPaneOpen = false;
}

// The pane counts as open only while it shows, so that a pane hidden by
// other means opens again at the first press.
void cVQMNewsTickerWinProc::TogglePane()
{
    cIHBWin* pane = Pane();
    if (mbPaneOpen && pane && pane->IsVisible())
    {
        ClosePane();
        return;
    }
    ShowPane(true);
    // Ended advices leave the queue when the pane is opened, not when they end; until then the
    // pane lists them in the expired colours. This must come before the list is filled.
    RemoveInactive();
    updateBodyTextCtrl();
    mbPaneOpen = true;
}

uint32 cVQMNewsTickerWinProc::GetTimerPeriod() const
{
    return mTimerPeriod;
}

// A period of 0 stops the timer. An unchanged period returns early, so DoFlipStep can ask for
// kScrollPeriod at each step without disturbing a running timer.
void cVQMNewsTickerWinProc::SetTimerPeriod(uint32 period)
{
    if (period == mTimerPeriod)
        return;
    mTimerPeriod = period;
    if (!mpTimer)
        return;
    if (period == 0)
        mpTimer->Stop();
    else if (mpTimer->IsRunning())
        mpTimer->SetPeriod(period);
    else
        mpTimer->StartPeriodic(period, nullptr);
}

void cVQMNewsTickerWinProc::NewsTickCallback(void* ticker)
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server || !ticker)
        return;
    // The ticker's counts belong to the main thread: the post names it only
    // by its address, and the ticker's subscription takes it on the main
    // thread's tick.
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(kFlipTick);
    // DoMessage only compares this address with its own and never follows it, so a tick meant for
    // another ticker is ignored.
    message->SetVoid1(ticker);
    server->MessagePost(message, false);
}

// Messages -------------------------------------------------------------------

bool cVQMNewsTickerWinProc::DoWinProcMessage(cIHBWin* window, cHBMessage& message)
{
    if (mpPane && window == mpPane->AsIHBWin())
        return DoPaneMessage(message);
    if (!mpWindow || window != mpWindow->AsIHBWin())
        return false;
    if (message.mType == cIHBWinProc::kAttached)
        RegisterMessageNotification(true);
    else if (message.mType == cIHBWinProc::kDetaching)
        RegisterMessageNotification(false);
    else if (message.mType == cHBMessage::Command && message.mData1 == kTickerCommand)
    {
        const uint32 id = uint32(message.mData2);
        if (id == kPaneButtons[0] || id == kPaneButtons[1])
            TogglePane();
        else if (id == kClosePaneButton)
            ClosePane();
    }
    return false;
}

bool cVQMNewsTickerWinProc::DoPaneMessage(const cHBMessage& message)
{
    const bool closeBox = message.mType == cHBMessage::Command && message.CommandID() == kTickerCommand &&
                          uint32(message.mData2) == cIHBWinGen::kCloseButtonID;
    const bool escape = message.mType == cHBMessage::KeyDown && uint32(message.mData1) == kEscapeKey &&
                        mpPane->GetWinGenFlag(cIHBWinGen::kCloseOnEscape);
    if (!closeBox && !escape)
        return false;
    ClosePane();
    return true;
}

bool cVQMNewsTickerWinProc::DoMessage(cIHBMessage2* message)
{
    if (!message)
        return true;
    cJXAutoRefCount<cIHBMessage2Standard> standard;
    message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam());
    cIHBUnknown* carried = standard ? standard->GetIHBUnknown() : nullptr;
    // Stays empty when the message carries something else, such as an advisor. RemoveMessage copes
    // with that, since AddMessage never queues a null.
    cJXAutoRefCount<cIVQMAdvice> advice;
    if (carried)
        carried->QueryInterface(cIVQMAdvice::kIID, advice.AsPPVoidParam());
    switch (message->GetType())
    {
    case kAdviceActivated:
        if (advice && !advice->CheckFlags(kKeptOutFlag))
        {
            mRebuild = 1;
            AddMessage(advice);
            updateBodyTextCtrl();
        }
        break;
    case kAdviceDeactivated:
        // The advice remains queued: the refilled pane shows it as expired, while Qualifies keeps
        // it from being picked for the strip again.
        updateBodyTextCtrl();
        mRebuild = 1;
        break;
    case kAdvisorChanged:
        DropAdvisorsAdvice(carried);
        break;
    case kAdviceClosed:
        RemoveMessage(advice);
        updateBodyTextCtrl();
        mRebuild = 1;
        break;
    case kFlipTick:
        if (standard && standard->GetVoid1() == static_cast<void*>(this))
            DoFlipStep();
        break;
    default:
        break;
    }
    return true;
}

void cVQMNewsTickerWinProc::DropAdvisorsAdvice(cIHBUnknown* carried)
{
    cJXAutoRefCount<cIVQMAdvisor> advisor;
    if (!carried || !carried->QueryInterface(cIVQMAdvisor::kIID, advisor.AsPPVoidParam()))
        return;
    const int32 id = advisor->GetID();
    const size_t before = mQueue.size();
    mQueue.remove_if([id](const cJXAutoRefCount<cIVQMAdvice>& queued)
                     { return queued->GetAdvisorID() == id; });
    if (mQueue.size() == before)
        return;
    updateBodyTextCtrl();
    mRebuild = 1;
    DoFlipperMessage();
}

// The queue ------------------------------------------------------------------

void cVQMNewsTickerWinProc::AddMessage(cIVQMAdvice* advice)
{
    // An advice activated twice is queued once, so RemoveMessage can stop at its first match.
    if (!advice ||
        std::any_of(mQueue.begin(), mQueue.end(),
                    [advice](const cJXAutoRefCount<cIVQMAdvice>& queued) { return queued == advice; }))
        return;
    const int32 priority = advice->GetPriority();
    // The first entry of equal or lower priority marks the place, which keeps the order falling
    // and puts the newest of equals first: a new 50 enters 90, 50, 20 right after the 90.
    const auto place = std::find_if(mQueue.begin(), mQueue.end(),
                                    [priority](const cJXAutoRefCount<cIVQMAdvice>& queued)
                                    { return queued->GetPriority() <= priority; });
    mQueue.emplace(place, advice);
}

void cVQMNewsTickerWinProc::RemoveMessage(cIVQMAdvice* advice)
{
    const auto found =
        std::find_if(mQueue.begin(), mQueue.end(),
                     [advice](const cJXAutoRefCount<cIVQMAdvice>& queued) { return queued == advice; });
    if (found != mQueue.end())
        mQueue.erase(found);
}

void cVQMNewsTickerWinProc::RemoveInactive()
{
    mQueue.remove_if([](const cJXAutoRefCount<cIVQMAdvice>& queued)
                     { return !queued->CheckFlags(kCurrentFlag); });
}

// Flipping -------------------------------------------------------------------

void cVQMNewsTickerWinProc::PlaceFlipper(int32 rise)
{
    if (!mpFlipperList)
        return;
    mpFlipperList->AsIHBWin()->SetArea(mFlipperHome.left, mFlipperHome.top - rise, mFlipperHome.right,
                                       mFlipperHome.bottom - rise);
}

void cVQMNewsTickerWinProc::DoFlipStep()
{
    if (!mpFlipperList)
    {
        SetTimerPeriod(0);
        return;
    }
    // A non-zero offset means that a move is under way. With a line height of 16, successive ticks
    // place the list at 1 to 16, kScrollPeriod apart; then the offset returns to 0 and the list
    // rests for kFlipPeriod.
    if (mScrollOffset != 0)
    {
        PlaceFlipper(mScrollOffset);
        if (mScrollOffset < mLineHeight)
        {
            ++mScrollOffset;
            SetTimerPeriod(kScrollPeriod);
        }
        else
        {
            mScrollOffset = 0;
            SetTimerPeriod(kFlipPeriod);
        }
        return;
    }
    // After a scroll the list drops back by one line just as DoFlipperMessage moves the texts up
    // by one, so the view stays the same. Separating the two steps would make the strip jump.
    PlaceFlipper(0);
    mRebuild = 1;
    DoFlipperMessage();
    // If the lines did not shift, the offset starts at the full height, and the next tick makes
    // the whole move at once.
    mScrollOffset = mScrolled ? 1 : mLineHeight;
    SetTimerPeriod(kFlipPeriod);
}

int32 cVQMNewsTickerWinProc::Threshold() const
{
    // One current advice of kUrgentPriority or more is enough to keep advices below
    // kUrgentThreshold from being picked for the strip; without one the bar is 0.
    const bool urgent =
        std::any_of(mQueue.begin(), mQueue.end(),
                    [](const cJXAutoRefCount<cIVQMAdvice>& queued)
                    { return queued->CheckFlags(kCurrentFlag) && queued->GetPriority() >= kUrgentPriority; });
    return urgent ? kUrgentThreshold : 0;
}

bool cVQMNewsTickerWinProc::Qualifies(cIVQMAdvice* advice, int32 threshold)
{
    return advice->CheckFlags(kCurrentFlag) && advice->GetPriority() >= threshold;
}

// The next advice after the last one shown, from the queue's front when the
// walk after it finds none; onlyShownLine tells that the only candidate
// met was the advice already in the last line.
cIVQMAdvice* cVQMNewsTickerWinProc::NextAdvice(int32 threshold, bool& onlyShownLine)
{
    onlyShownLine = false;
    if (mQueue.empty())
        return nullptr;
    // Relies on mLineCount, which DoFlipperMessage has to count before it calls this.
    cIVQMAdvice* last = mLineCount > 0 ? mLines[size_t(mLineCount - 1)].operator->() : nullptr;
    auto pick = [&](auto from) -> cIVQMAdvice*
    {
        for (auto it = from; it != mQueue.end(); ++it)
        {
            if (!Qualifies(*it, threshold))
                continue;
            // Passed over so that the same advice does not fill two lines running. The flag has
            // meaning only with a null result, because the walk may still find another advice
            // further on.
            if (*it == last)
            {
                onlyShownLine = true;
                continue;
            }
            return *it;
        }
        return nullptr;
    };
    // With A, B and C queued, C follows B, and after C the walk starts over at A. A last advice
    // that has left the queue or lies below the threshold sends the search to the front, so urgent
    // news comes first.
    if (last && last->GetPriority() >= threshold)
    {
        auto after =
            std::find_if(mQueue.begin(), mQueue.end(),
                         [last](const cJXAutoRefCount<cIVQMAdvice>& queued) { return queued == last; });
        if (after != mQueue.end())
            if (cIVQMAdvice* next = pick(std::next(after)))
                return next;
    }
    return pick(mQueue.begin());
}

void cVQMNewsTickerWinProc::DoFlipperMessage()
{
    mLineCount = 0;
    mScrolled = 0;
    if (!mpFlipperList)
        return;
    mpFlipperList->ClearList();
    mpFlipperList->SetbgImage(kFlipperBackground);
    while (mLineCount < 3 && mLines[size_t(mLineCount)])
        ++mLineCount;
    bool onlyShownLine = false;
    cJXAutoRefCount<cIVQMAdvice> next = NextAdvice(Threshold(), onlyShownLine);
    if (next && mLineCount == 3)
    {
        // A full strip of A, B, C becomes B, C, D, and mScrolled asks DoFlipStep for a gradual
        // move.
        mLines[0] = mLines[1];
        mLines[1] = mLines[2];
        mLines[2] = next;
        mScrolled = 1;
    }
    else if (next)
        mLines[size_t(mLineCount)] = next;
    else
    {
        // With nothing new the lines run out one per call: A, B, C becomes B, C and an empty line.
        // A sole candidate that already stands alone in the first line stays there, so a single
        // advice remains on display.
        if (!(onlyShownLine && !mLines[1]))
        {
            mLines[0] = mLines[1];
            mLines[1] = mLines[2];
            mScrolled = 1;
        }
        mLines[2] = nullptr;
    }
    // Empty lines are added too, as blank rows, which keeps the list at the three lines Init laid
    // out.
    for (const cJXAutoRefCount<cIVQMAdvice>& line : mLines)
        DisplayNewsFlipperLine(line);
    if (mRebuild)
    {
        mpFlipperList->RebuildHTML(false);
        mRebuild = 0;
    }
}

void cVQMNewsTickerWinProc::DisplayNewsFlipperLine(cIVQMAdvice* advice)
{
    using namespace nsVQMAdviceHTML;
    cJXString html;
    if (!advice)
        html = Join({kLowHeader, kHeaderFont, " ", kFooter});
    else
    {
        const int32 mood = advice->GetMood();
        const char* header = mood == 0   ? kHighestHeader
                             : mood == 1 ? kHighHeader
                             : mood == 5 ? kMediumHeader
                                         : kLowHeader;
        cIHBLanguageManager* languages = JX::LM();
        const bool small = languages && languages->GetCurrentLanguage() == kJapaneseLanguage;
        // The header piece leaves its FONT tag open and the font piece closes it, so the two must
        // stay together in this order. The header for mood 0 opens BLINK as well, hence its own
        // footer below.
        html = Join({header, small ? kHeaderFontJ : kHeaderFont});
        html.Append(advice->GetTextTitle());
        Append(html, mood == 0 ? kHighestFooter : kFooter);
    }
    const cJXString none;
    mpFlipperList->AddEntry(none, none, html, html, false, advice, none, false, kFlipperBackground);
}

void cVQMNewsTickerWinProc::updateBodyTextCtrl()
{
    using namespace nsVQMAdviceHTML;
    if (!mpBodyList)
        return;
    mpBodyList->ClearList();
    mpBodyList->SetbgImage(kPaneBackground);
    for (const cJXAutoRefCount<cIVQMAdvice>& advice : mQueue)
    {
        const int32 mood = advice->GetMood();
        const bool current = advice->CheckFlags(kCurrentFlag);
        // A current advice's figures are read again, so that the news never
        // shows what the town held when the advice came; one that ended
        // keeps its last words.
        if (current)
            advice->UpdateText();
        // Mood 0 shares the header of mood 1 here and does not blink, so kFooter fits each title.
        // An ended advice loses its mood colour and mood pictures alike.
        const char* header = !current                 ? kExpiredHeader
                             : mood == 0 || mood == 1 ? kHighHeader
                             : mood == 5              ? kMediumHeader
                                                      : kLowHeader;
        const tIconSet& images = !current    ? kNeutralIcons
                                 : mood == 0 ? kAlarmIcons
                                 : mood == 1 ? kBadIcons
                                 : mood == 5 ? kGoodIcons
                                             : kNeutralIcons;
        cJXString title = Join({header, kHeaderFont});
        title.Append(advice->GetTextTitle());
        Append(title, kFooter);
        cJXString body(current ? kBodyFont : kInactiveBodyFont);
        body.Append(advice->GetTextMessage());
        Append(body, kBodyFooter);
        // Mood 7 gives a row that does not unfold: the dot serves both states, the title stands in
        // for the body, and noLinks is set.
        if (mood == 7)
            mpBodyList->AddEntry(images.Picture(kDot), images.Picture(kDot), title, title, false, advice,
                                 images.Picture(kClose), true, kPaneBackground);
        else
            mpBodyList->AddEntry(images.Picture(kDownArrow), images.Picture(kRightArrow), body, title,
                                 advice->CheckFlags(kOpenFlag), advice, images.Picture(kClose), false,
                                 kPaneBackground);
    }
    // Done once after the loop, since AddEntry leaves the page as it is; with an empty queue this
    // is what clears the old rows from the page.
    mpBodyList->RebuildHTML(false);
}
