/*
 * Builds and runs an ordinance page with an income and an expense section, which have headings, up
 * to kVisibleRows rows and a total. initOrdinanceBudget must run first: it takes the available IDs
 * from the simulator, records which are on and creates the controls. A click on a box changes only
 * the pending state, after which updateOrdinanceBudget rewrites captions, boxes and totals in the
 * existing slots. ApplyOrdinances is the step that switches ordinances in the simulator.
 * mOrdinanceIDs and mOrdinanceStates run parallel by index, while mOrdinanceRows holds the indices
 * of the rows last drawn.
 */
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Dialogs/cIHBWinGen.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Utility/VQMMoney.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Ordinances/cIVQMOrdinance.h"
#include "VQMSim/Ordinances/cIVQMOrdinanceSimulator.h"
#include "VQMUI/Budget/VQMBudgetControls.h"
#include "VQMUI/Budget/cVQMSubBudgetWindow.h"

#include <algorithm>

namespace nVQMOrdinanceWindow
{
using namespace nVQMBudgetLook;
constexpr uint32 kBoxImage = 0x144161EA;
constexpr uint32 kInfoImage = 0x140155B7;
constexpr uint32 kTipGroup = 0x6A231EAA;
constexpr uint32 kTipText = 0xAA8713EA;
constexpr uint32 kInfoSound = 0x2A5C322B;
constexpr uint32 kTitle = 0x8A579F31;
constexpr uint32 kNothingAvailable = 0x0A5CB1A1;
constexpr int kExpenseHeadingFont = int(0xAA0F4A9E);
constexpr int32 kOrdinanceBoxX = 18;
constexpr int32 kOrdinanceInfoX = 34;
constexpr int32 kOrdinanceNameX = 68;
constexpr int32 kOrdinanceTotalX = 150;
// Counted back from the right edge: amounts and totals are placed at mWidth minus this, so they
// follow the window's width.
constexpr int32 kOrdinanceAmountInset = 38;
constexpr int32 kPopupInset = 30;
constexpr int32 kPopupHeight = 125;
constexpr int32 kPopupCloseInset = 91;

cIVQMOrdinanceSimulator* Simulator()
{
    return WL::spOrdinanceSim;
}

// The amount text of a row: shown only while its ordinance is to be on.
void AmountText(bool shown, int64 amount, cJXString& out)
{
    // Emptied first, so a row that is off gets an empty caption and loses the amount it showed
    // before.
    out.Resize(0);
    if (shown)
        nVQMBudgetControls::MoneyText(amount, out);
}

// A null root or an ID without a window is passed over quietly, so callers needn't check that a
// text was built.
void SetCaption(cIHBWin* root, uint32 id, const cIHBString& caption)
{
    if (cIHBWin* window = root ? root->GetChildWindowFromIDRecursive(id) : nullptr)
        window->SetCaption(caption);
}
} // namespace nVQMOrdinanceWindow

namespace nOW = nVQMOrdinanceWindow;
namespace
{
using namespace nVQMBudgetLook;
} // namespace

// Looks the ordinance up afresh by its ID at each call instead of keeping a pointer. The result is
// null without a simulator, past the end of the list or when the lookup finds nothing, so callers
// have to test it.
cIVQMOrdinance* cVQMSubBudgetWindow::OrdinanceAt(uint32 index) const
{
    cIVQMOrdinanceSimulator* simulator = nOW::Simulator();
    if (!simulator || index >= mOrdinanceIDs.size())
        return nullptr;
    return simulator->GetOrdinanceByID(mOrdinanceIDs[index]);
}

bool cVQMSubBudgetWindow::IsOrdinancePending(uint32 index) const
{
    return index < mOrdinanceStates.size() && mOrdinanceStates[index].pending;
}

// Income as earned, a cost as a positive amount, over the dialog's period.
int64 cVQMSubBudgetWindow::OrdinanceAmount(uint32 index, bool income) const
{
    cIVQMOrdinance* ordinance = OrdinanceAt(index);
    if (!ordinance)
        return 0;
    const int64 monthly = ordinance->GetCurrentMonthlyIncome();
    // The sign is turned for costs so that both sections add up positive amounts: a monthly income
    // of -50 with a multiplier of 12 gives -50 * -12 = 600.
    return VQMMultiplyMoney(monthly, income ? mMultiplier : -mMultiplier);
}

// Headings two, rows two each, total row two; a section without
// ordinances takes none.
uint32 cVQMSubBudgetWindow::OrdinanceSectionFirstID(bool income) const
{
    if (income || mFirstRowCount == 0)
        return kFirstTextID;
    // With three income rows built, the expense texts start at kFirstTextID + 2 + 6 + 2, ten above
    // the first. The count is of rows built, not of ordinances, as rows beyond the visible ones
    // have no texts.
    return kFirstTextID + 2 + 2 * mFirstBuiltRows + 2;
}

void cVQMSubBudgetWindow::initOrdinanceBudget(cIHBWin* window)
{
    mOrdinanceIDs.clear();
    mOrdinanceStates.clear();
    // BuildOrdinanceRow appends to this list, so it has to be empty before the sections are built.
    mOrdinanceRows.clear();
    mFirstRowCount = mSecondRowCount = 0;
    if (cIVQMOrdinanceSimulator* simulator = nOW::Simulator())
    {
        uint32 count = simulator->GetOrdinanceAvailableCount();
        mOrdinanceIDs.resize(count);
        simulator->GetOrdinanceAvailableArray(mOrdinanceIDs.data(), count);
        // Cuts the list back if fewer IDs came than were announced; it can't grow here.
        mOrdinanceIDs.resize(std::min<size_t>(count, mOrdinanceIDs.size()));
        for (uint32 id : mOrdinanceIDs)
        {
            cIVQMOrdinance* ordinance = simulator->GetOrdinanceByID(id);
            // An ID without an ordinance counts as an expense. The build and update loops use the
            // same test, which keeps these counts in agreement with the rows they find.
            const bool income = ordinance && ordinance->IsIncomeOrdinance();
            ++(income ? mFirstRowCount : mSecondRowCount);
            const bool on = simulator->IsOrdinanceOn(id);
            // Both halves start equal, so an untouched ordinance shows no difference when
            // ApplyOrdinances compares them.
            mOrdinanceStates.push_back(OrdinanceState{on, on});
        }
    }
    // With nothing to list, only a title and a message are set up. Both counts stay zero, so later
    // updates skip both sections and look for no row controls.
    if (mFirstRowCount == 0 && mSecondRowCount == 0)
    {
        cJXString title, message;
        VQMLoadString(title, kBudgetTexts, nOW::kTitle, nullptr);
        VQMLoadString(message, kBudgetTexts, nOW::kNothingAvailable, nullptr);
        SetEmptyWindow(window, title, message);
        mbInitialised = true;
        return;
    }
    mFirstBuiltRows = std::min(mFirstRowCount, kVisibleRows);
    mSecondBuiltRows = std::min(mSecondRowCount, kVisibleRows);
    SetupWindow(window, mFirstBuiltRows, mSecondBuiltRows);
    // The tops are kept now because BuildOrdinanceSection moves mFirstRowY and mSecondRowY down as
    // it adds rows, and the scroll buttons below still need the starting heights.
    mFirstSectionTop = mFirstRowY;
    mSecondSectionTop = mSecondRowY;
    cJXString title;
    VQMLoadString(title, kBudgetTexts, nOW::kTitle, nullptr);
    add_text(GetBackground(), kTitleID, 20, 8, title, 0, kTitleFont, kText[0], kText[1], kText[2]);
    if (mFirstRowCount > 0)
        BuildOrdinanceSection(window, true);
    if (mSecondRowCount > 0)
        BuildOrdinanceSection(window, false);

    AddBottomButtons(window, kApplyOrdinancesButton);
    if (mFirstRowCount > 0)
        AddScrollButtons(window, kFirstUp, kFirstDown, mFirstSectionTop, mFirstRowCount > kVisibleRows);
    if (mSecondRowCount > 0)
        AddScrollButtons(window, kSecondUp, kSecondDown, mSecondSectionTop, mSecondRowCount > kVisibleRows);
    mbInitialised = true;
}

// Lays out one section from its current row position, which it advances through a reference. Texts
// take consecutive IDs from firstID: two headings, a name and an amount per row, then the total's
// label and amount. UpdateOrdinanceSection finds them again by the same arithmetic, so the two
// must change together.
void cVQMSubBudgetWindow::BuildOrdinanceSection(cIHBWin* window, bool income)
{
    cIHBWin* background = GetBackground();
    int32& rowY = income ? mFirstRowY : mSecondRowY;
    const uint32 firstID = OrdinanceSectionFirstID(income);
    const uint8* amountColour = income ? kIncome : kExpense;
    const int headingFont = income ? kHeadingFont : nOW::kExpenseHeadingFont;
    // The headings stand one row height and two units above the first row: a first row at 60 with
    // a height of 20 puts them at 38.
    const int32 headingY = rowY - 2 - mRowHeight;
    add_text(background, firstID, 18, headingY, income ? mS1 : mS3, 0, headingFont, kText[0], kText[1],
             kText[2]);
    add_text(background, firstID + 1, mWidth - nOW::kOrdinanceAmountInset, headingY, income ? mS2 : mS4, 6,
             headingFont, kText[0], kText[1], kText[2]);
    // Box and information IDs count the slots of both sections.
    const uint32 firstSlot = income ? 0 : mFirstBuiltRows;
    mRunningTotal = 0;
    uint32 built = 0;
    for (uint32 index = 0; index < mOrdinanceIDs.size(); ++index)
    {
        cIVQMOrdinance* ordinance = OrdinanceAt(index);
        if ((ordinance && ordinance->IsIncomeOrdinance()) != income)
            continue;
        // Only the first kVisibleRows ordinances of the section get controls, but the loop goes on
        // so that the others still count in the total.
        if (built < kVisibleRows)
        {
            BuildOrdinanceRow(window, firstSlot + built, index, income, firstID + 2 + 2 * built, rowY);
            rowY += mRowHeight;
            ++built;
        }
        if (IsOrdinancePending(index))
            mRunningTotal = VQMAddMoney(mRunningTotal, OrdinanceAmount(index, income));
    }
    // Puts the total an odd number of rows below the first: three rows leave it at offset 3, while
    // four move it on from 4 to 5.
    if (built % 2 == 0)
        rowY += mRowHeight;
    const uint32 totalID = firstID + 2 + 2 * built;
    add_text(background, totalID, nOW::kOrdinanceTotalX, rowY, mS5, 0, kHeadingFont, kText[0], kText[1],
             kText[2]);
    cJXString total;
    nVQMBudgetControls::MoneyText(mRunningTotal, total);
    add_text(background, totalID + 1, mWidth - nOW::kOrdinanceAmountInset, rowY, total, 6, kHeadingFont,
             amountColour[0], amountColour[1], amountColour[2]);
}

void cVQMSubBudgetWindow::BuildOrdinanceRow(cIHBWin* window, uint32 slot, uint32 index, bool income,
                                            uint32 textID, int32 y)
{
    const bool pending = IsOrdinancePending(index);
    // The box starts out checked from the pending state, the same state that decides whether the
    // amount is shown.
    add_image_button1(window, kOrdinanceBoxBase + slot, nOW::kOrdinanceBoxX, y, nOW::kBoxImage, 0, pending);
    add_image_button2(window, kOrdinanceInfoBase + slot, nOW::kOrdinanceInfoX, y, nOW::kInfoImage, 0, false);
    for (uint32 id : {kOrdinanceBoxBase + slot, kOrdinanceInfoBase + slot})
        if (cIHBWin* button = window->GetChildWindowFromIDRecursive(id))
            button->SetNotificationTarget(window);
    if (cJXAutoRefCount<cIHBWinBtn> info =
            nVQMBudgetControls::Find<cIHBWinBtn>(window, kOrdinanceInfoBase + slot))
    {
        cJXString tip;
        VQMLoadString(tip, nOW::kTipGroup, nOW::kTipText, nullptr);
        info->SetTipText(tip);
        info->SetSoundID(0, nOW::kInfoSound);
    }
    cIVQMOrdinance* ordinance = OrdinanceAt(index);
    const cJXString name = ordinance ? ordinance->GetName() : cJXString();
    cJXString amount;
    nOW::AmountText(pending, OrdinanceAmount(index, income), amount);
    const uint8* colour = income ? kIncome : kExpense;
    cIHBWin* background = GetBackground();
    add_text(background, textID, nOW::kOrdinanceNameX, y, name, 0, kRowFont, kText[0], kText[1], kText[2]);
    add_text(background, textID + 1, mWidth - nOW::kOrdinanceAmountInset, y, amount, 6, kRowFont, colour[0],
             colour[1], colour[2]);
    // While building, entries and slots advance together: after three income rows, the first
    // expense row is both slot 3 and entry 3.
    mOrdinanceRows.push_back(index);
}

void cVQMSubBudgetWindow::updateOrdinanceBudget(cIHBWin* window)
{
    if (cIVQMOrdinanceSimulator* simulator = nOW::Simulator(); simulator && !mOrdinanceIDs.empty())
    {
        // The set of ordinances stays the same while the simulation is
        // paused; the IDs are refreshed in place, the states kept by index.
        uint32 count = uint32(mOrdinanceIDs.size());
        std::vector<uint32> ids(count);
        simulator->GetOrdinanceAvailableArray(ids.data(), count);
        std::copy_n(ids.begin(), std::min<size_t>(count, ids.size()), mOrdinanceIDs.begin());
    }
    // Both sections append the rows they draw, income first, so the list is emptied once here and
    // not inside UpdateOrdinanceSection.
    mOrdinanceRows.clear();
    if (mFirstRowCount > 0)
        UpdateOrdinanceSection(window, true);
    if (mSecondRowCount > 0)
        UpdateOrdinanceSection(window, false);
}

// Walks the whole list again, skips the rows scrolled off the top and writes the next ones into
// the section's slots. No control is created or deleted; the slots keep the IDs and places they
// got when built.
void cVQMSubBudgetWindow::UpdateOrdinanceSection(cIHBWin* window, bool income)
{
    cIHBWin* background = GetBackground();
    const uint32 offset = income ? mFirstScrollOffset : mSecondScrollOffset;
    const uint32 count = income ? mFirstRowCount : mSecondRowCount;
    const uint32 built = income ? mFirstBuiltRows : mSecondBuiltRows;
    const uint32 firstSlot = income ? 0 : mFirstBuiltRows;
    const uint32 firstID = OrdinanceSectionFirstID(income);
    mRunningTotal = 0;
    uint32 row = 0;
    uint32 filled = 0;
    for (uint32 index = 0; index < mOrdinanceIDs.size(); ++index)
    {
        cIVQMOrdinance* ordinance = OrdinanceAt(index);
        if ((ordinance && ordinance->IsIncomeOrdinance()) != income)
            continue;
        const bool pending = IsOrdinancePending(index);
        const int64 amount = OrdinanceAmount(index, income);
        // Added before the scroll test, so the total covers rows out of view and doesn't change
        // when the player scrolls.
        if (pending)
            mRunningTotal = VQMAddMoney(mRunningTotal, amount);
        // The row number must advance for skipped rows too, which is why it stands first in the
        // test. With an offset of 2, rows 0 and 1 are passed over and row 2 fills slot 0.
        if (row++ < offset || filled >= built)
            continue;
        const uint32 textID = firstID + 2 + 2 * filled;
        cJXString text;
        nOW::AmountText(pending, amount, text);
        nOW::SetCaption(background, textID, ordinance ? ordinance->GetName() : cJXString());
        nOW::SetCaption(background, textID + 1, text);
        if (cJXAutoRefCount<cIHBWinBtn> box =
                nVQMBudgetControls::Find<cIHBWinBtn>(window, kOrdinanceBoxBase + firstSlot + filled))
            box->SetChecked(pending);
        mOrdinanceRows.push_back(index);
        ++filled;
    }
    if (count >= kVisibleRows)
    {
        // A step down can leave the last slot without a row.
        const uint32 slot = firstSlot + std::min(filled, kVisibleRows - 1);
        // When every slot is filled this is true and the last slot is shown again, which undoes
        // the hiding after a step back up.
        const bool full = filled >= kVisibleRows;
        if (!full)
        {
            const uint32 textID = firstID + 2 + 2 * filled;
            nOW::SetCaption(background, textID, cJXString());
            nOW::SetCaption(background, textID + 1, cJXString());
        }
        for (uint32 id : {kOrdinanceBoxBase + slot, kOrdinanceInfoBase + slot})
            nVQMBudgetControls::SetVisible(window, id, full);
    }
    cJXString total;
    nVQMBudgetControls::MoneyText(mRunningTotal, total);
    // The total's ID follows from the rows built, not from those filled now, because it was fixed
    // when the section was laid out.
    nOW::SetCaption(background, firstID + 2 + 2 * built + 1, total);
}

void cVQMSubBudgetWindow::OnOrdinanceBox(cIHBWin* window, uint32 id)
{
    // An ID below the base wraps round to a huge unsigned number, which the range test in the next
    // line turns away.
    const uint32 slot = id - kOrdinanceBoxBase;
    if (slot < mOrdinanceRows.size() && mOrdinanceRows[slot] < mOrdinanceStates.size())
        if (cJXAutoRefCount<cIHBWinBtn> box = nVQMBudgetControls::Find<cIHBWinBtn>(window, id))
            mOrdinanceStates[mOrdinanceRows[slot]].pending = box->IsChecked();
    // The amount of the row and the total of its section depend on the pending state, so both are
    // written anew after a click.
    updateOrdinanceBudget(window);
}

// Only what the player changed reaches the simulator, in array order.
void cVQMSubBudgetWindow::ApplyOrdinances()
{
    cIVQMOrdinanceSimulator* simulator = nOW::Simulator();
    if (!simulator)
        return;
    for (uint32 index = 0; index < mOrdinanceIDs.size() && index < mOrdinanceStates.size(); ++index)
    {
        const OrdinanceState& state = mOrdinanceStates[index];
        // Comparing with the opening state means that a box ticked and unticked again causes no
        // call.
        if (state.pending != state.atOpening)
            simulator->SetOrdinanceOn(mOrdinanceIDs[index], state.pending);
    }
}

void cVQMSubBudgetWindow::ShowOrdinancePopup(cIHBWin* window, uint32 id)
{
    // The old popup goes before any check, so it's gone even when no new one can be shown.
    RemovePopup(window);
    const uint32 slot = id - kOrdinanceInfoBase;
    cIHBWin* frame = window->GetChildWindowFromIDRecursive(id + kFrameOffset);
    if (!frame || slot >= mOrdinanceRows.size())
        return;
    cIVQMOrdinance* ordinance = OrdinanceAt(mOrdinanceRows[slot]);
    if (!ordinance)
        return;
    const int32 rowTop = frame->GetT();
    const int32 width = mWidth - 2 * nOW::kPopupInset;
    if (!BuildMessagePopup(window, ordinance->GetName(), ordinance->GetDescription(), width,
                           nOW::kPopupHeight, kPopupCloseArea, kPopupCloseBox,
                           mWidth - nOW::kPopupCloseInset))
        return;
    // A popup opens level with its row but is held inside the window: at a height of 400 its top
    // is at most 400 - 125 = 275, so a row at 300 gets it at 275.
    mpPopup->AsIHBWin()->HBWinMoveTo(nOW::kPopupInset, std::min(rowTop, mHeight - nOW::kPopupHeight));
}
