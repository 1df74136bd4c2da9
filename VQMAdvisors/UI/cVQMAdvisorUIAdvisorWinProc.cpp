/*
 * Runs the advisor panel as both a window procedure and a message target. Init builds the windows
 * from a layout script and puts an animated head on each advisor row; clicks then switch between
 * the row of heads and a small or large window for one advisor. An advisor's head slot is shared
 * by the row and the single windows, so each switch must empty a slot before a head can go into
 * another window. Advice messages change the list or just refresh it, and a refresh recomputes the
 * heads' moods and rebuilds the list page from the advices held in priority order.
 */
#include "VQMAdvisors/UI/cVQMAdvisorUIAdvisorWinProc.h"

#include "HBFrame/HBWin/Dialogs/cIHBWinGen.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMAdvisors/System/cIVQMAdvisorSystem.h"
#include "VQMAdvisors/Tutorial/cIVQMTutorialSystem.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Windows/VQMGameWindows.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMUI/Windows/VQMWindowAlignment.h"
#include "VQMUI/Windows/VQMWindowChildren.h"

#include <algorithm>
#include <set>

namespace nAdvisorPanel
{
constexpr uint32 kAdviceActivated = 0x8A09FA64;
constexpr uint32 kAdviceDeactivated = 0x8A09FA65;
constexpr uint32 kAdvicesCleared = 0x8A09FA67;
constexpr uint32 kPressedChanged = 0x287259F8;
// Passed on to the window system as it stands.
constexpr uint32 kHeadWindowFlag = 0x08000000;
// DoMessage has a case for each of these types; a type handled there but absent here would not be
// subscribed to.
constexpr uint32 kPanelSubscriptions[] = {kAdvicesCleared, kAdviceDeactivated, kAdviceActivated,
                                          cVQMAdvisorUIAdvisorWinProc::kHeadMoodMessage,
                                          cVQMAdvisorUIAdvisorWinProc::kAdviceClosedMessage};
constexpr uint32 kBackButtons[] = {0x0A15EFBC, 0x2A1D973E, 0x6A1D97D5, 0x8A15EFE6};
constexpr uint32 kHideButtons[] = {0x0A1D96CC, 0x6A19D8F2, 0xAA19DC53};
constexpr uint32 kLargeButtons[] = {0x2A84B45A, 0xCA19DD28};
constexpr uint32 kSmallButtons[] = {0x2A84B45B, 0xAA1D9734};
constexpr uint32 kDisabledAfterRebuild[] = {0xAA1D969D, 0x6A1D96C3};
constexpr uint32 kCaptionWindows[] = {0x2A15F5E8, 0xEA1D980D};
// Holds every button that OnClick acts on, the rows' buttons included. A new button has to be
// added here as well, because this list decides which controls report to the main window.
constexpr uint32 kNotifyingControls[] = {
    0xCA19DD28, 0x2A84B45A, 0x8A15EFE6, 0x0A15EFBC, 0xAA1D9734, 0x2A84B45B, 0x2A1D973E, 0x6A1D97D5,
    0x4A15EFDE, 0xCA1D974A, 0xAA15C795, 0x6A15C7AA, 0x6A15C7BE, 0xCA15C7CF, 0xAA15C7E2, 0x2A15C7F1,
    0x8A15C802, 0xAA1D969D, 0x6A1D96C3, 0x6A19D8F2, 0xAA19DC53, 0x0A1D96CC};

template <size_t N> bool In(const uint32 (&ids)[N], uint32 id)
{
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

// The last hex digit of the picture's name is the class times four plus the kind, where kind 0 is
// the dot, 1 collapsed, 2 expanded and 3 the close picture. Class 1 with kind 2 gives 6, so the
// name ends in 14416256. Both arguments must stay within 0 to 3 to keep the index inside the 16
// digits.
std::string Picture(int32 moodClass, int32 kind)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    return std::string("<IMG SRC=\"vqm://HTML/46a006b0/1441625") + kDigits[moodClass * 4 + kind] + "\">";
}

std::string Text(const cIHBString& text)
{
    return std::string(text.ToChar(), text.Strlen());
}

// The rows' pictures by the class of their mood.
constexpr int32 kAlarmClass = 0, kBadClass = 1, kNeutralClass = 2, kGoodClass = 3;
} // namespace nAdvisorPanel

using namespace nAdvisorPanel;

// The two bases are separate subobjects, so each interface needs its own cast before it goes
// through the void pointer. An unknown iid leaves the output untouched and takes no reference.
bool cVQMAdvisorUIAdvisorWinProc::QueryInterface(uint32 iid, void** out)
{
    if (iid == 1 || iid == cIHBMessageTarget2::kIID)
        *out = static_cast<cIHBMessageTarget2*>(this);
    else if (iid == cIHBWinProc::kIID)
        *out = static_cast<cIHBWinProc*>(this);
    else
        return false;
    AddRef();
    return true;
}

uint32 cVQMAdvisorUIAdvisorWinProc::Release()
{
    // The last reference deletes the object without writing the count again. A count of 0, from an
    // object nobody has referenced yet, deletes it too.
    if (mRefCount > 1)
        return --mRefCount;
    delete this;
    return 0;
}

// Turns an advisor ID into its position in kAdvisors, which also indexes mHeadProcs and
// mHeadWindows. The table is not sorted by ID: 25 gives 0, 21 gives 1 and 23 gives 3. An ID
// outside the table, such as the -1 that stands for no advisor, gives -1, which callers must test
// before casting to size_t.
int cVQMAdvisorUIAdvisorWinProc::TableIndex(int32 advisorID)
{
    for (size_t index = 0; index < kAdvisorCount; ++index)
        if (kAdvisors[index].advisorID == advisorID)
            return int(index);
    return -1;
}

cIHBWin* cVQMAdvisorUIAdvisorWinProc::GetMainWindow() const
{
    return mpMainWindow ? mpMainWindow->AsIHBWin() : nullptr;
}

// Windows of the layout lie below the main window's parent.
cIHBWin* cVQMAdvisorUIAdvisorWinProc::Find(uint32 id) const
{
    cIHBWin* main = GetMainWindow();
    cIHBWin* parent = main ? main->GetParentWin() : nullptr;
    return parent ? parent->GetChildWindowFromIDRecursive(id) : nullptr;
}

// Fails without a 3D view or when the panel already exists; Shutdown clears mpMainWindow, so Init
// can run again after it.
bool cVQMAdvisorUIAdvisorWinProc::Init()
{
    cIHBWin* view = WL::spView3DWin;
    if (!view || mpMainWindow)
        return false;
    // The script can add several windows to the view, so the children are noted before and after,
    // and only the difference is aligned. Windows that were there already keep their place.
    std::set<cIHBWin*> before;
    nVQMUI::GetWindowChildrenSet(view, before);
    if (!VQMCreateWindowFromScript(kLayout, view, kAllAdvisorsWindow, cIHBWinGen::kIID,
                                   mpMainWindow.AsPPVoidParam()) ||
        !mpMainWindow)
    {
        mpMainWindow = nullptr;
        return false;
    }
    std::set<cIHBWin*> added;
    nVQMUI::GetWindowChildrenNotInSet(view, before, added);
    nVQMUI::AlignWindowSetToWindow(added, nullptr);
    nVQMUI::ClearAcceptFocusFlagRecursive(GetMainWindow());
    // Find works from mpMainWindow, so this loop and the head setup below must come after the
    // window's creation.
    for (uint32 id : {kAllAdvisorsWindow, kLargeWindow, kSmallWindow})
        if (cIHBWin* window = Find(id))
        {
            window->HideWindow();
            window->SetFlag(cIHBWin::AcceptFocus, false);
        }
    mpMainWindow->SetWinProc(this);
    SetupAllAdvisorWinProcs();
    return true;
}

void cVQMAdvisorUIAdvisorWinProc::ShowWindow()
{
    // Mode 0 is the row of all heads, 1 the small window and 2 the large one.
    const uint32 shown = mMode == 0 ? kAllAdvisorsWindow : (mMode == 1 ? kSmallWindow : kLargeWindow);
    if (cIHBWin* window = Find(shown))
        window->ShowWindow();
    // In the row every head is animated; in a single window only the current advisor's. With no
    // current advisor mCurrentIndex is uint32(-1), which matches no index below seven.
    for (size_t index = 0; index < kAdvisorCount; ++index)
        if (mHeadProcs[index] && (mMode == 0 || index == mCurrentIndex))
            mHeadProcs[index]->Enable(true);
    mbVisible = true;
}

void cVQMAdvisorUIAdvisorWinProc::HideWindow()
{
    for (uint32 id : {kAllAdvisorsWindow, kSmallWindow, kLargeWindow})
        if (cIHBWin* window = Find(id))
            window->HideWindow();
    for (size_t index = 0; index < kAdvisorCount; ++index)
        if (mHeadProcs[index] && (mMode == 0 || index == mCurrentIndex))
            mHeadProcs[index]->Enable(false);
    mbVisible = false;
}

void cVQMAdvisorUIAdvisorWinProc::Shutdown()
{
    // Detaching from the windows can drop the last outside reference. This local one keeps the
    // object alive until the method ends.
    cJXAutoRefCount<cVQMAdvisorUIAdvisorWinProc> self(this);
    if (mpAdviceList)
        mpAdviceList->ClearList();
    RemoveAllAdvisorWinProcs();
    cIHBWin* main = GetMainWindow();
    if (cIHBWinMgr* manager = main ? main->GetWindowManager() : nullptr)
    {
        // The main window has to go last, since Find reaches the others through its parent. It is
        // skipped here and destroyed once its window procedure is removed.
        for (uint32 id : {kAllAdvisorsWindow, kSmallWindow, kLargeWindow})
            if (cIHBWin* window = Find(id); window && window != main)
                manager->DestroyWindow(window);
        mpMainWindow->SetWinProc(nullptr);
        manager->DestroyWindow(main);
    }
    // Does nothing if a detach message has already ended the subscription.
    RegisterMessageNofitication(false);
    mpCurrentAdvisor = nullptr;
    mpMainWindow = nullptr;
    mpAdviceList = nullptr;
    mMessages.clear();
    for (auto& window : mHeadWindows)
        window = nullptr;
}

// Creates a head for one slot and makes it the window's procedure. If the window is missing or
// lacks the interface, the slot stays empty and a later setup call tries again. The head animates
// from the start only if the panel is visible, and it gets a mood only while a city is loaded.
void cVQMAdvisorUIAdvisorWinProc::InstallHead(size_t index, uint32 windowID)
{
    cIHBWin* window = Find(windowID);
    cJXAutoRefCount<cIHBWinGen> general;
    if (!window || !window->QueryInterface(cIHBWinGen::kIID, general.AsPPVoidParam()))
        return;
    mHeadProcs[index] = new cVQMAdvisorUIImageWinProc(kAdvisors[index].advisorID);
    window->SetFlag(cIHBWin::tWinFlag(kHeadWindowFlag), true);
    mHeadWindows[index] = general;
    general->SetWinProc(mHeadProcs[index]);
    mHeadProcs[index]->Enable(mbVisible);
    if (WL::spCity)
        mHeadProcs[index]->SetMood(
            get_advisor_mood(cVQMAdvisorUIImageWinProc::AdvisorFor(kAdvisors[index].advisorID)));
}

// Fills only empty slots, so a head still sitting in a single window keeps its slot and its row
// window gets none. Callers remove that head first.
void cVQMAdvisorUIAdvisorWinProc::SetupAllAdvisorWinProcs()
{
    for (size_t index = 0; index < kAdvisorCount; ++index)
        if (!mHeadProcs[index])
            InstallHead(index, kAdvisors[index].headWindow);
}

void cVQMAdvisorUIAdvisorWinProc::SetupSingleAdvisorWinProc(int32 advisorID, uint32 windowID)
{
    const int index = TableIndex(advisorID);
    if (index >= 0 && !mHeadProcs[size_t(index)])
        InstallHead(size_t(index), windowID);
}

// Detaches the head from its window before dropping both references, which frees the slot for
// InstallHead. An ID outside the table is ignored.
void cVQMAdvisorUIAdvisorWinProc::RemoveSingleAdvisorWinProc(int32 advisorID)
{
    const int index = TableIndex(advisorID);
    if (index < 0)
        return;
    if (mHeadWindows[size_t(index)])
        mHeadWindows[size_t(index)]->SetWinProc(nullptr);
    mHeadWindows[size_t(index)] = nullptr;
    mHeadProcs[size_t(index)] = nullptr;
}

void cVQMAdvisorUIAdvisorWinProc::RemoveAllAdvisorWinProcs()
{
    for (size_t index = 0; index < kAdvisorCount; ++index)
    {
        if (mHeadProcs[index])
            mHeadProcs[index]->Enable(false);
        RemoveSingleAdvisorWinProc(kAdvisors[index].advisorID);
    }
}

// The lowest number among the current advices wins: moods 5, 2 and 7 give 2. Without an advisor or
// advices the result is 3, not 7, because 7 is only the starting value for the minimum. The loop
// stops at 0, the value EntryHTML shows as an alarm.
int32 cVQMAdvisorUIAdvisorWinProc::get_advisor_mood(cIVQMAdvisor* advisor)
{
    if (!advisor || advisor->GetCurrentAdvices().empty())
        return kNoMood;
    int32 mood = kLowestShownMood;
    for (const auto& [advice, unused] : advisor->GetCurrentAdvices())
    {
        mood = std::min(mood, advice->GetMood());
        if (mood == 0)
            break;
    }
    return mood;
}

void cVQMAdvisorUIAdvisorWinProc::SetAllMoods()
{
    for (size_t index = 0; index < kAdvisorCount; ++index)
        if (mHeadProcs[index])
            mHeadProcs[index]->SetMood(
                get_advisor_mood(cVQMAdvisorUIImageWinProc::AdvisorFor(kAdvisors[index].advisorID)));
}

void cVQMAdvisorUIAdvisorWinProc::ShowOnly(uint32 shown)
{
    for (uint32 id : {kAllAdvisorsWindow, kSmallWindow, kLargeWindow})
        if (cIHBWin* window = Find(id))
        {
            if (id == shown)
                window->ShowWindow();
            else
                window->HideWindow();
        }
}

// Empties the old list before switching to the one with the given ID. If that control isn't found,
// mpAdviceList stays null and updateBodyTextCtrl does nothing.
void cVQMAdvisorUIAdvisorWinProc::UseList(uint32 listID)
{
    if (mpAdviceList)
        mpAdviceList->ClearList();
    mpAdviceList = nullptr;
    if (cIHBWin* main = GetMainWindow(); main && main->GetParentWin())
        main->GetParentWin()->GetChildAsRecursive(listID, cIVQMWinAdviceList::kIID,
                                                  mpAdviceList.AsPPVoidParam());
}

void cVQMAdvisorUIAdvisorWinProc::SetCaptions(uint32 windowID)
{
    if (!mpCurrentAdvisor)
        return;
    // Builds "name - personal name"; the 3 is the length of the separator. The two fixed caption
    // windows and the given window get the same text.
    cJXString caption(mpCurrentAdvisor->GetName());
    caption.Append(" - ", 3);
    caption.Append(mpCurrentAdvisor->GetPersonalName());
    for (uint32 id : {kCaptionWindows[0], kCaptionWindows[1], windowID})
        if (cIHBWin* window = Find(id))
            window->SetCaption(caption);
}

// An advisor the system lacks shows an empty window for it.
void cVQMAdvisorUIAdvisorWinProc::SetIndividualAdvisorWindow(int32 advisorID)
{
    const int index = TableIndex(advisorID);
    if (index < 0)
        return;
    // Every head is removed, not just one, because the chosen advisor's slot may hold its head
    // from the row. The setup call below would otherwise skip it.
    RemoveAllAdvisorWinProcs();
    mpCurrentAdvisor = cVQMAdvisorUIImageWinProc::AdvisorFor(advisorID);
    mCurrentAdvisorID = advisorID;
    mCurrentIndex = uint32(index);
    const uint32 window = mbLarge ? kLargeWindow : kSmallWindow;
    mMode = mbLarge ? 2 : 1;
    // A list kept from an earlier visit still fits, since mbLarge changes only in the two methods
    // that also call UseList.
    if (!mpAdviceList)
        UseList(mbLarge ? kLargeList : kSmallList);
    SetupSingleAdvisorWinProc(advisorID, mbLarge ? kLargeHead : kSmallHead);
    ShowOnly(window);
    SetCaptions(window);
    GetMessageList(mpCurrentAdvisor);
    updateBodyTextCtrl();
}

// Does nothing in the row of heads, where no single advisor is chosen. The head is removed and set
// up again because its one slot still points to the window being left. mbLarge is remembered, so
// the next advisor opened from the row appears large too.
void cVQMAdvisorUIAdvisorWinProc::SetLargeIndividualAdvisorWindow()
{
    if (mMode == 0)
        return;
    ShowOnly(kLargeWindow);
    UseList(kLargeList);
    mMode = 2;
    mbLarge = true;
    RemoveSingleAdvisorWinProc(mCurrentAdvisorID);
    SetupSingleAdvisorWinProc(mCurrentAdvisorID, kLargeHead);
    GetMessageList(cVQMAdvisorUIImageWinProc::AdvisorFor(mCurrentAdvisorID));
    updateBodyTextCtrl();
}

// Mirrors the large variant, with the same need to free the head's slot before the small window
// can have it.
void cVQMAdvisorUIAdvisorWinProc::SetSmallIndividualAdvisorWindow()
{
    if (mMode == 0)
        return;
    ShowOnly(kSmallWindow);
    UseList(kSmallList);
    mMode = 1;
    mbLarge = false;
    RemoveSingleAdvisorWinProc(mCurrentAdvisorID);
    SetupSingleAdvisorWinProc(mCurrentAdvisorID, kSmallHead);
    GetMessageList(cVQMAdvisorUIImageWinProc::AdvisorFor(mCurrentAdvisorID));
    updateBodyTextCtrl();
}

void cVQMAdvisorUIAdvisorWinProc::SetAllAdvisorsWindow()
{
    ShowOnly(kAllAdvisorsWindow);
    // This must come before the ID is reset to -1, or the lookup would find no slot to free. The
    // setup below then puts the head back in its row window.
    RemoveSingleAdvisorWinProc(mCurrentAdvisorID);
    mpCurrentAdvisor = nullptr;
    mCurrentAdvisorID = -1;
    mCurrentIndex = uint32(-1);
    SetupAllAdvisorWinProcs();
    if (mbVisible)
        for (auto& head : mHeadProcs)
            if (head)
                head->Enable(true);
    mMode = 0;
}

void cVQMAdvisorUIAdvisorWinProc::GetMessageList(cIVQMAdvisor* advisor)
{
    // Flag 0x20 is what EntryHTML reads as expanded. It is cleared on advices that are no longer
    // active before the list lets go of them, while active ones keep it, so an open row is still
    // open after a change of window.
    for (const auto& advice : mMessages)
        if (!advice->CheckFlags(cIVQMAdvice::kAdviceFlagActive))
            advice->SetFlags(0x20, false);
    mMessages.clear();
    if (advisor)
    {
        // Highest priority first; ties by the advice's address, the highest first.
        std::vector<cJXAutoRefCount<cIVQMAdvice>> current;
        for (const auto& [advice, unused] : advisor->GetCurrentAdvices())
            current.push_back(advice);
        std::sort(current.begin(), current.end(),
                  [](const auto& a, const auto& b)
                  {
                      if (a->GetPriority() != b->GetPriority())
                          return a->GetPriority() > b->GetPriority();
                      // Plain comparison of unrelated pointers has no guaranteed order; std::less
                      // does, and the sort needs a consistent one.
                      return std::less<cIVQMAdvice*>()(b, a);
                  });
        mMessages = std::move(current);
    }
    SetAllMoods();
}

// The active flag outranks the mood: an inactive advice is grey with neutral pictures and never
// blinks, even at mood 0. An active advice of mood 1 gets a dark red title and class 1, so its
// pictures end in 6 expanded, 5 collapsed and 7 for closing. Moods other than 0, 1 and 5 look
// neutral.
cVQMAdvisorUIAdvisorWinProc::tEntryHTML cVQMAdvisorUIAdvisorWinProc::EntryHTML(cIVQMAdvice& advice)
{
    const int32 mood = advice.GetMood();
    const bool current = advice.CheckFlags(cIVQMAdvice::kAdviceFlagActive);
    // The header leaves its FONT tag open because the face and size are appended below. Header and
    // footer must change together, as the alarm pair does for BLINK.
    std::string header = "<FONT COLOR=\"#3f4967\"";
    std::string footer = "</B></FONT>";
    int32 moodClass = kNeutralClass;
    if (!current)
        header = "<FONT COLOR=\"#8e9499\"";
    else if (mood == 0)
    {
        header = "<BLINK><FONT COLOR=\"#f70a0b\"";
        footer = "</B></FONT></BLINK>";
        moodClass = kAlarmClass;
    }
    else if (mood == 1)
    {
        header = "<FONT COLOR=\"#b00000\"";
        moodClass = kBadClass;
    }
    else if (mood == 5)
    {
        header = "<FONT COLOR=\"#095a22\"";
        moodClass = kGoodClass;
    }
    tEntryHTML entry;
    entry.title = header + " FACE=\"StocletITC TT\" SIZE=3><B>" + Text(advice.GetTextTitle()) + footer;
    entry.body = std::string("<FONT COLOR=\"") + (current ? "#3f4967" : "#8e9499") +
                 "\" FACE=\"Zizu\" SIZE=3><I>" + Text(advice.GetTextMessage()) + "</I></FONT>";
    entry.closePicture = Picture(moodClass, 3);
    // An advice of the lowest shown mood has the same dot for both states, and its expanded field
    // stays false whatever flag 0x20 says.
    if (mood == kLowestShownMood)
        entry.expandedPicture = entry.collapsedPicture = Picture(moodClass, 0);
    else
    {
        entry.expandedPicture = Picture(moodClass, 2);
        entry.collapsedPicture = Picture(moodClass, 1);
        entry.expanded = advice.CheckFlags(0x20);
    }
    return entry;
}

cVQMAdvisorUIAdvisorWinProc::tEntryHTML cVQMAdvisorUIAdvisorWinProc::QuietEntryHTML()
{
    cJXString words;
    // A failed load and an empty text both fall back to the built-in English words, so the row is
    // never blank.
    if (!VQMLoadString(words, kQuietTextGroup, kQuietTextInstance, nullptr) || words.Strlen() == 0)
        words.FromChar(kQuietWords);
    tEntryHTML entry;
    entry.title = "<FONT COLOR=\"#3f4967\" FACE=\"Zizu\" SIZE=3><I>" + Text(words) + "</I></FONT>";
    entry.expandedPicture = entry.collapsedPicture = Picture(kNeutralClass, 0);
    return entry;
}

// Starts from an empty list each time, so repeated calls don't add rows twice. Rows follow the
// order of mMessages, and the page is rebuilt once after the last row.
void cVQMAdvisorUIAdvisorWinProc::FillAdviceList(cIVQMWinAdviceList& list)
{
    list.ClearList();
    list.SetbgImage(kBackgroundImage);
    for (const auto& advice : mMessages)
    {
        const tEntryHTML entry = EntryHTML(*advice);
        list.AddEntry(cJXString(entry.expandedPicture.c_str()), cJXString(entry.collapsedPicture.c_str()),
                      cJXString(entry.body.c_str()), cJXString(entry.title.c_str()), entry.expanded, advice,
                      cJXString(entry.closePicture.c_str()), false, kBackgroundImage);
    }
    // An empty list would look like a window that failed to fill.
    if (mMessages.empty() && mCurrentAdvisorID != -1)
    {
        const tEntryHTML quiet = QuietEntryHTML();
        list.AddEntry(cJXString(quiet.expandedPicture.c_str()), cJXString(quiet.collapsedPicture.c_str()),
                      cJXString(), cJXString(quiet.title.c_str()), false, nullptr, cJXString(), true,
                      kBackgroundImage);
    }
    list.RebuildHTML(false);
}

void cVQMAdvisorUIAdvisorWinProc::updateBodyTextCtrl()
{
    if (!mpAdviceList)
        return;
    FillAdviceList(*mpAdviceList);
    for (uint32 id : kDisabledAfterRebuild)
        if (cIHBWin* control = Find(id))
            control->SetFlag(cIHBWin::Enabled, false);
}

// Repeated calls with the same value do nothing, so attach, detach and Shutdown can each call it
// without doubling or losing a subscription. Without a message server mbSubscribed keeps its
// value, and a later call can still do the work.
void cVQMAdvisorUIAdvisorWinProc::RegisterMessageNofitication(bool on)
{
    cIHBMessageServer2* server = WL::spMS2;
    if (on == mbSubscribed || !server)
        return;
    for (uint32 type : kPanelSubscriptions)
    {
        if (on)
            server->AddNotification(this, type);
        else
            server->RemoveNotification(this, type);
    }
    mbSubscribed = on;
}

// The button groups are checked first, then the rows' buttons; an ID found in neither is ignored.
void cVQMAdvisorUIAdvisorWinProc::OnClick(uint32 id)
{
    if (In(kBackButtons, id))
        SetAllAdvisorsWindow();
    else if (In(kHideButtons, id))
        HideWindow();
    else if (In(kLargeButtons, id))
        SetLargeIndividualAdvisorWindow();
    else if (In(kSmallButtons, id))
        SetSmallIndividualAdvisorWindow();
    else
        for (const tAdvisorRow& row : kAdvisors)
            if (row.button == id)
                SetIndividualAdvisorWindow(row.advisorID);
}

// Handles only messages for the main window and returns false for each of them too, even after
// acting on one. Attaching and detaching start and end the subscription to advice messages.
bool cVQMAdvisorUIAdvisorWinProc::DoWinProcMessage(cIHBWin* window, cHBMessage& message)
{
    if (!window || window != GetMainWindow())
        return false;
    nsVQMTutorialSystem::FilterUICommandMessage(message);
    if (message.mType == cIHBWinProc::kAttached)
    {
        RegisterMessageNofitication(true);
        for (uint32 id : kNotifyingControls)
            if (cIHBWin* control = Find(id))
                control->SetNotificationTarget(window);
    }
    else if (message.mType == cIHBWinProc::kDetaching)
        RegisterMessageNofitication(false);
    else if (message.mType == cHBMessage::Command && message.mData1 == cHBMessage::kStandardNotification)
        OnClick(uint32(message.mData2));
    else if (message.mType == cHBMessage::Command && message.mData1 == kPressedChanged)
        for (size_t index = 0; index < kAdvisorCount; ++index)
            if (kAdvisors[index].button == uint32(message.mData2) && mHeadProcs[index])
                mHeadProcs[index]->SetOffset(int32(message.mData3));
    return false;
}

bool cVQMAdvisorUIAdvisorWinProc::IsShownAdvisors(cIVQMAdvice* advice) const
{
    return advice && advice->GetAdvisorID() == mCurrentAdvisorID;
}

// All heads are updated, not just the shown advisor's, since a message may concern an advisor
// whose list isn't open.
void cVQMAdvisorUIAdvisorWinProc::Refresh()
{
    SetAllMoods();
    updateBodyTextCtrl();
}

bool cVQMAdvisorUIAdvisorWinProc::DoMessage(cIHBMessage2* message)
{
    cJXAutoRefCount<cIHBMessage2Standard> standard;
    // A message without the standard interface leaves this null, and the code below then sees no
    // advice and no head index.
    message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam());
    cJXAutoRefCount<cIVQMAdvice> advice;
    if (standard && standard->GetIHBUnknown())
        standard->GetIHBUnknown()->QueryInterface(cIVQMAdvice::kIID, advice.AsPPVoidParam());
    switch (message->GetType())
    {
    case kAdviceActivated:
        // The new advice goes to the end of the list whatever its priority; GetMessageList sorts
        // it in the next time it runs.
        if (IsShownAdvisors(advice))
            mMessages.emplace_back(advice);
        Refresh();
        break;
    // The advice stays in mMessages. Once its active flag is off, the rebuilt row turns grey
    // instead of vanishing.
    case kAdviceDeactivated:
    case kAdvicesCleared:
        Refresh();
        break;
    case kAdviceClosedMessage:
        // Only closing takes a single row out of the list. An advice of another advisor, or one
        // not in the list, leaves the rows as they are.
        if (IsShownAdvisors(advice))
            if (auto found = std::find(mMessages.begin(), mMessages.end(), advice); found != mMessages.end())
                mMessages.erase(found);
        Refresh();
        break;
    case kHeadMoodMessage:
        // The first data value is the advisor's ID and the second the mood for its head. An
        // unknown ID or an empty slot is skipped.
        if (const int index = standard ? TableIndex(int32(standard->GetData1())) : -1;
            index >= 0 && mHeadProcs[size_t(index)])
            mHeadProcs[size_t(index)]->SetMood(int32(standard->GetData2()));
        break;
    default:
        break;
    }
    return true;
}
