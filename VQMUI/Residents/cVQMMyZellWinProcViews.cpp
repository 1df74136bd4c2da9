/*
 * Switches the resident panel between its main, message and statistics views and fills the one
 * shown. SetMyZellModeWindow picks a view from mMode, and the views record mMode and mbLarge in
 * turn, so that the panel comes back to the same view and size. Both message sizes go through
 * ShowMessageView, which finds the list control, gathers the resident's advices into mMessages and
 * then draws them as HTML rows. That order matters, because the drawing step reads both the
 * control and the gathered messages.
 */
#include "HBFrame/HBWin/Dialogs/cIHBWinGen.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/HBWin/Window/nsHBWinUtils.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMAdvisors/Advice/cIVQMAdvice.h"
#include "VQMAdvisors/Residents/cIVQMMyZell.h"
#include "VQMAdvisors/System/cIVQMAdvisor.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMUI/Advice/VQMAdviceHTML.h"
#include "VQMUI/Advice/cIVQMWinAdviceList.h"
#include "VQMUI/Residents/cIVQMMyZellPool.h"
#include "VQMUI/Residents/cVQMMyZellWinProc.h"

#include <algorithm>
#include <utility>

namespace nsMyZellPanelViews
{
// Messages unfold while this flag is set.
constexpr int32 kExpandedFlag = 0x20;
// The statistics captions use consecutive ids from kStatisticsTexts. Offset 0 takes the resident's
// name and offsets 1 to 8 take the values named here, so the layout must number its controls the
// same way.
constexpr uint32 kWealthText = cVQMMyZellWinProc::kStatisticsTexts + 1;
constexpr uint32 kSignText = cVQMMyZellWinProc::kStatisticsTexts + 2;
constexpr uint32 kAgeText = cVQMMyZellWinProc::kStatisticsTexts + 3;
constexpr uint32 kHomeText = cVQMMyZellWinProc::kStatisticsTexts + 4;
constexpr uint32 kJobTitleText = cVQMMyZellWinProc::kStatisticsTexts + 5;
constexpr uint32 kJobText = cVQMMyZellWinProc::kStatisticsTexts + 6;
constexpr uint32 kEducationText = cVQMMyZellWinProc::kStatisticsTexts + 7;
constexpr uint32 kHealthText = cVQMMyZellWinProc::kStatisticsTexts + 8;

// How an advice's row looks by its mood and whether it is still active.
struct tEntryLook
{
    const char* header;
    const char* footer;
    const char* bodyFont;
    nsVQMAdviceHTML::tIconSet icons;
};

tEntryLook LookOf(const cIVQMAdvice& advice)
{
    using namespace nsVQMAdviceHTML;
    // Activity is tested before mood, so an expired advice looks the same whatever its mood.
    if (!advice.CheckFlags(cIVQMAdvice::kAdviceFlagActive))
        return {kExpiredHeader, kFooter, kInactiveBodyFont, kNeutralIcons};
    switch (advice.GetMood())
    {
    case 0:
        return {kHighestHeader, kHighestFooter, kBodyFont, kAlarmIcons};
    case 1:
        return {kHighHeader, kFooter, kBodyFont, kBadIcons};
    case 5:
        return {kMediumHeader, kFooter, kBodyFont, kGoodIcons};
    // Takes the remaining moods, including 7, which updateBodyTextCtrl draws as a heading without
    // a body.
    default:
        return {kLowHeader, kFooter, kBodyFont, kNeutralIcons};
    }
}

// One "§" for each step of wealth, 1 to 3.
cJXString WealthText(int32 wealth)
{
    cJXString text;
    // The range test sits in the loop condition, so a wealth of 0 or 4 gives an empty text and is
    // not clamped to the nearest step.
    for (int32 step = 0; wealth >= 1 && wealth <= 3 && step < wealth; ++step)
        nsVQMAdviceHTML::Append(text, "§");
    return text;
}

cJXString SignText(uint8 sign)
{
    cJXString text;
    // The test guards the table index; a sign outside the table gives an empty text.
    if (sign < cIVQMMyZellPool::kZodiacSignCount)
        VQMLoadString(text, cIVQMMyZellPool::kZodiacStringGroup, cIVQMMyZellPool::kZodiacStringIDs[sign],
                      nullptr);
    return text;
}
} // namespace nsMyZellPanelViews

// The state is the id of the one sub-window to show; the others in kSubWindows are hidden.
// SetMyZellModeWindow passes 0 to match none of them.
void cVQMMyZellWinProc::SetDialogState(uint32 state)
{
    cIHBWin* root = Root();
    for (uint32 id : kSubWindows)
        nsHBWinUtils::SetWindowVisible(root, id, id == state, true);
}

void cVQMMyZellWinProc::SetNameTexts(cIVQMMyZell* resident)
{
    // Without a resident or its advisor the captions keep the names they had.
    cIVQMAdvisor* advisor = resident ? resident->AsAdvisor() : nullptr;
    if (!advisor)
        return;
    for (uint32 id : kNameTexts)
        nsHBWinUtils::SetWindowCaption(Root(), id, advisor->GetPersonalName());
}

void cVQMMyZellWinProc::SetMyZellMainWindow()
{
    SetDialogState(kMainView);
    // Slot and count are noted before GetCurrentZells refreshes the residents, so that the change
    // can be measured afterwards.
    const int32 slot = mCurrentSlot;
    const int32 count = mCount;
    GetCurrentZells();
    if (cIVQMMyZell* resident = ActiveSelectedZell())
        SetNameTexts(resident);
    // The earlier slot is selected again if the refresh found more residents than before, for
    // example 3 where there were 2.
    if (mCount > count)
        SetCurrentZell(slot, true, false);
}

void cVQMMyZellWinProc::SetMyZellModeWindow()
{
    nsHBWinUtils::SetWindowVisible(Root(), kModeWindow, true, true);
    SetNameTexts(SelectedZell());
    if (mMode == kMessages)
        ShowCurrentMessageView();
    else if (mMode == kStatistics)
        SetMyZellStatWindow();
    else
        SetDialogState(0);
    ShowPortrait(kModePortrait, SelectedZell());
}

void cVQMMyZellWinProc::ShowCurrentMessageView()
{
    if (mbLarge)
        SetMyZellLargeWindow();
    else
        SetMyZellSmallWindow();
}

void cVQMMyZellWinProc::SetMyZellSmallWindow()
{
    ShowMessageView(kSmallMessageView, kSmallMessageList, false);
}

void cVQMMyZellWinProc::SetMyZellLargeWindow()
{
    ShowMessageView(kLargeMessageView, kLargeMessageList, true);
}

// Shared by both message sizes. The order is fixed: show the view, find its list, gather the
// messages, then draw them.
void cVQMMyZellWinProc::ShowMessageView(uint32 view, uint32 list, bool large)
{
    SetDialogState(view);
    // Dropped before the lookup, so that if the new view has no list the pointer stays null and
    // updateBodyTextCtrl returns, instead of writing to the list of the other size.
    mpMessageList = nullptr;
    if (cIHBWin* window = Root() ? Root()->GetChildWindowFromIDRecursive(view) : nullptr)
        window->GetChildAsRecursive(list, cIVQMWinAdviceList::kIID, mpMessageList.AsPPVoidParam());
    cIVQMMyZell* resident = SelectedZell();
    // A null advisor is passed on deliberately: GetMessageList then empties mMessages, and the
    // messages of the previous resident disappear.
    GetMessageList(resident ? resident->AsAdvisor() : nullptr);
    updateBodyTextCtrl();
    // Recorded for ShowCurrentMessageView, which reopens the size used last.
    mMode = kMessages;
    mbLarge = large;
}

// Replaces mMessages with the advisor's current advices. Expired messages are folded first, while
// the list still refers to them.
void cVQMMyZellWinProc::GetMessageList(cIVQMAdvisor* advisor)
{
    for (const cJXAutoRefCount<cIVQMAdvice>& message : mMessages)
        if (!message->CheckFlags(cIVQMAdvice::kAdviceFlagActive))
            message->SetFlags(nsMyZellPanelViews::kExpandedFlag, false);
    mMessages.clear();
    if (!advisor)
        return;
    const cIVQMAdvisor::tCurrentAdvices& current = std::as_const(*advisor).GetCurrentAdvices();
    // Walks the advices from last to first, so the last entry of the advisor's collection becomes
    // the top row.
    for (auto it = current.rbegin(); it != current.rend(); ++it)
        AddMessage(it->first);
}

void cVQMMyZellWinProc::AddMessage(cIVQMAdvice* advice)
{
    if (!advice)
        return;
    // The list keeps a reference, so a message stays valid here even if the advisor drops it. Each
    // one starts folded.
    mMessages.emplace_back(advice);
    advice->SetFlags(nsMyZellPanelViews::kExpandedFlag, false);
}

// Matches by identity, not by content, and does nothing when the advice is not listed. The control
// is not redrawn here.
void cVQMMyZellWinProc::RemoveMessage(cIVQMAdvice* advice)
{
    const auto found = std::find(mMessages.begin(), mMessages.end(), advice);
    if (found != mMessages.end())
        mMessages.erase(found);
}

// The list is rebuilt even when it stays empty, so that a resident who has
// left takes its messages along.
void cVQMMyZellWinProc::updateBodyTextCtrl()
{
    using namespace nsVQMAdviceHTML;
    if (!mpMessageList)
        return;
    mpMessageList->ClearList();
    mpMessageList->SetbgImage(kMessageBackground);
    if (ActiveSelectedZell())
        for (const cJXAutoRefCount<cIVQMAdvice>& advice : mMessages)
        {
            const nsMyZellPanelViews::tEntryLook look = nsMyZellPanelViews::LookOf(*advice);
            // The title goes between the opening markup and the footer that closes it, so the
            // three pieces must be added in this order.
            cJXString heading = Join({look.header, kHeaderFont});
            heading.Append(advice->GetTextTitle());
            Append(heading, look.footer);
            const cJXString close = look.icons.Picture(kClose);
            // Mood 7 has nothing to unfold: the heading also stands in for the body, a dot
            // replaces both arrows and the expanded argument is fixed to false.
            if (advice->GetMood() == 7)
            {
                const cJXString dot = look.icons.Picture(kDot);
                mpMessageList->AddEntry(dot, dot, heading, heading, false, advice, close, false,
                                        kMessageBackground);
                continue;
            }
            cJXString body(look.bodyFont);
            body.Append(advice->GetTextMessage());
            Append(body, kBodyFooter);
            mpMessageList->AddEntry(look.icons.Picture(kDownArrow), look.icons.Picture(kRightArrow), body,
                                    heading, advice->CheckFlags(nsMyZellPanelViews::kExpandedFlag), advice,
                                    close, false, kMessageBackground);
        }
    // Runs once after the loop, and also when no entry was added, so that an emptied list is
    // redrawn too.
    mpMessageList->RebuildHTML(true);
}

void cVQMMyZellWinProc::SetMyZellStatWindow()
{
    SetDialogState(kStatisticsView);
    // Set before the resident is checked, so the statistics view remains the current mode even
    // with no active resident selected.
    mMode = kStatistics;
    cIVQMMyZell* resident = ActiveSelectedZell();
    if (!resident)
        return;
    cIHBWin* root = Root();
    if (cIVQMAdvisor* advisor = resident->AsAdvisor())
        nsHBWinUtils::SetWindowCaption(root, kStatisticsTexts, advisor->GetPersonalName());
    cJXString age;
    age.Sprintf("%d", int(resident->GetAge()));
    cJXString education, health;
    resident->GetEQAsText(education);
    resident->GetHQAsText(health);
    // The values are collected as id and text pairs, so another statistic needs one more row here
    // and an id of its own. The biography is set apart from these, since it belongs to an edit
    // control and not to a caption.
    const std::pair<uint32, cJXString> texts[] = {
        {nsMyZellPanelViews::kWealthText, nsMyZellPanelViews::WealthText(resident->GetWealth())},
        {nsMyZellPanelViews::kSignText, nsMyZellPanelViews::SignText(resident->GetSign())},
        {nsMyZellPanelViews::kAgeText, age},
        {nsMyZellPanelViews::kHomeText, cJXString(resident->GetHomeName())},
        {nsMyZellPanelViews::kJobTitleText, cJXString(resident->GetJobTitle())},
        {nsMyZellPanelViews::kJobText, cJXString(resident->GetJobName())},
        {nsMyZellPanelViews::kEducationText, education},
        {nsMyZellPanelViews::kHealthText, health},
    };
    for (const auto& [id, text] : texts)
        nsHBWinUtils::SetWindowCaption(root, id, text);
    nsHBWinUtils::SetEditText(root, kBiographyEdit, resident->GetBio());
}
