/*
 * Drives the budget balance sheet, a compact and an expanded panel over one table of numbered
 * amounts. CalculateValues fills that table from the simulators, and UpdateBalanceSheetInfo writes
 * the current period's share of it into the panel in use. Init points the controls of the four
 * windows at the budget window, where DoWinProcMessage hands their notices to DoCommand and the
 * tax and loan handlers. Change messages just set a dirty flag, and the next animation tick
 * redraws. Attaching registers for those messages, while EndDialog ends the registration and
 * destroys the windows.
 */
#include "VQMUI/Budget/cVQMBudgetUIWinProc.h"

#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cIHBWinSpinner.h"
#include "HBFrame/HBWin/Controls/cIHBWinText.h"
#include "HBFrame/HBWin/Dialogs/cIHBWinGen.h"
#include "HBFrame/HBWin/TextEdit/cIHBWinTextEdit.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/HBWin/Window/nsHBWinUtils.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Halberd/cIHBMessage2.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Models/cIVQMAnimationTickManager.h"
#include "VQMAdvisors/Tutorial/cIVQMTutorialSystem.h"
#include "VQMLib/Utility/VQMEnactedOrdinanceAmounts.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Utility/VQMMoney.h"
#include "VQMLib/Windows/VQMGameWindows.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cIWLWinLocationSaver.h"
#include "VQMSim/Neighbors/cIVQMNeighborsSimulator.h"
#include "VQMSim/Ordinances/cIVQMOrdinanceSimulator.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"
#include "VQMUI/Budget/VQMBudgetControls.h"
#include "VQMUI/Budget/cVQMBudgetUIDialogWinProc.h"
#include "VQMUI/Windows/VQMWindowAlignment.h"
#include "VQMUI/Windows/VQMWindowChildren.h"

#include <set>

namespace
{
using namespace nVQMBudgetLook;
constexpr uint32 kMoveWindowsFlag = 0x100;
constexpr uint8 kAlarm[3] = {119, 0, 0};
constexpr uint8 kNormal[3] = {68, 85, 102};

struct CaptionEntry
{
    uint32 control;
    uint32 text;
};
constexpr CaptionEntry kCaptions[] = {
    {0xAA3AC108, 0x0A569E48}, {0xAA3AC109, 0x0A569E48}, {0xAA3AC104, 0x4A569EF8}, {0xAA3AC10A, 0x4A569EF8},
    {0xAA3AC105, 0xAA5690B0}, {0xAA3AC10B, 0xAA5690B0}, {0xAA3AC106, 0x4A569F44}, {0xAA3AC10C, 0x4A569F44},
    {0xAA3AC107, 0xCA569FA8}, {0xAA3AC10D, 0xCA569FA8}, {0xAA3AD120, 0xAA5690B0}, {0xAA3AD121, 0xCA569B75},
    {0xAA3AD122, 0x4A569F44}, {0xAA3AD123, 0xCA569B75}};
constexpr uint32 kOptionalCaptionsFirst = 0xAA3AD200;
constexpr uint32 kOptionalCaptionTexts[4] = {0xAA5690B0, 0xCA569B75, 0x4A569F44, 0xCA569B75};

// The budget groups of the sheet: which amount each takes and where the
// monthly value goes (the yearly one follows it).
struct GroupEntry
{
    uint32 group;
    bool income;
    uint32 monthly;
};
// Group 0xAA369059 has two entries, so one reported group fills both the income pair at 22 and the
// expense pair at 24.
constexpr GroupEntry kGroups[] = {{0x0A5A72D1, true, 20},  {0xAA369059, true, 22},  {0xAA369059, false, 24},
                                  {0x4A357B40, false, 26}, {0x6A357B7F, false, 28}, {0x4A357EAF, false, 30},
                                  {0x6A357B96, false, 32}, {0xEA597195, false, 34}, {0xEA357ECB, false, 34}};

// The breakdown rows of the expanded panel and their monthly values.
struct BreakdownEntry
{
    uint32 control;
    uint32 monthly;
};
// The numbers are the even ones from 6 to 36; adding 1 gives the yearly value of the same row.
constexpr BreakdownEntry kBreakdown[] = {
    {0xAA3AC112, 6},  {0xAA3AC113, 8},  {0xAA3AC114, 10}, {0xAA3AC115, 12},
    {0xAA3AC11F, 14}, {0xAA3AC120, 16}, {0xAA3AC121, 18}, {0xAA3AC122, 20},
    {0xAA3AC123, 22}, {0xAA3AC124, 24}, {0xAA3AC125, 26}, {0xAA3AC126, 28},
    {0xAA3AC127, 30}, {0xAA3AC128, 32}, {0xAA3AC129, 34}, {0xAA3AC12A, 36}};

// Row buttons: what each index opens. 0 is the taxes dialog, 13 the loan
// dialog, 14 and 15 expand and collapse.
constexpr uint32 kRowKinds[16] = {0,          1,          2,          0x0A5A72D1, 0xAA369059, 0xAA369059,
                                  0x4A357B40, 0x6A357B7F, 0x4A357EAF, 1,          2,          0x6A357B96,
                                  0xEA597195, 0,          0,          0};
constexpr uint32 kTaxesRow = 0;
constexpr uint32 kLoanRow = 13;
constexpr uint32 kExpandRow = 14;
constexpr uint32 kCollapseRow = 15;
constexpr uint32 kLoanControls[] = {cVQMBudgetUIWinProc::kLoanClose, cVQMBudgetUIWinProc::kLoanTake,
                                    cVQMBudgetUIWinProc::kLoanSpinner, cVQMBudgetUIWinProc::kLoanUp,
                                    cVQMBudgetUIWinProc::kLoanDown};

// In this and the pairs below, index 0 belongs to the compact panel and index 1 to the expanded
// one; UpdateBalanceSheetInfo picks by that index.
constexpr uint32 kFundsControls[2] = {0xAA3AC100, 0xAA3AC10E};
constexpr uint32 kIncomeControls[2] = {0xAA3AC101, 0xAA3AC10F};
constexpr uint32 kExpenseControls[2] = {0xAA3AC102, 0xAA3AC110};
constexpr uint32 kBalanceControls[2] = {0xAA3AC103, 0xAA3AC111};
constexpr uint32 kFundsCaptions[2] = {0xAA3AC107, 0xAA3AC10D};
constexpr uint32 kBalanceCaptions[2] = {0xAA3AC104, 0xAA3AC10A};
} // namespace

cVQMBudgetUIWinProc::cVQMBudgetUIWinProc(cIHBWin* cityView) : mpCityView(cityView)
{
    if (!cityView)
        return;
    // The layout may add several windows beside the one returned. Comparing the children before
    // and after finds them, so that the whole set is aligned together.
    std::set<cIHBWin*> before;
    nVQMUI::GetWindowChildrenSet(cityView, before);
    if (!VQMCreateWindowFromScript(kLayoutInstance, cityView, kCompactPanel, cIHBWinGen::kIID,
                                   mpBudgetWindow.AsPPVoidParam()) ||
        !mpBudgetWindow)
    {
        mpBudgetWindow = nullptr;
        return;
    }
    std::set<cIHBWin*> added;
    nVQMUI::GetWindowChildrenNotInSet(cityView, before, added);
    nVQMUI::AlignWindowSetToWindow(added, nullptr);
    // Leads to the attach message, on which DoWinProcMessage registers for change messages and
    // ticks.
    mpBudgetWindow->SetWinProc(this);
    nVQMUI::ClearAcceptFocusFlagRecursive(mpBudgetWindow->AsIHBWin());
    InitBalanceSheet();
}

cVQMBudgetUIWinProc::~cVQMBudgetUIWinProc() = default;

cIHBWin* cVQMBudgetUIWinProc::GetBudgetWindow() const
{
    return mpBudgetWindow ? mpBudgetWindow->AsIHBWin() : nullptr;
}

// Controls are found anywhere below the budget window's parent, so the
// layout may place its four windows as it likes.
cIHBWin* cVQMBudgetUIWinProc::Root() const
{
    cIHBWin* window = GetBudgetWindow();
    return window ? window->GetParentWin() : nullptr;
}

cIHBWin* cVQMBudgetUIWinProc::TaxesDialog() const
{
    cIHBWin* root = Root();
    return root ? root->GetChildWindowFromIDRecursive(kTaxesDialog) : nullptr;
}

cIVQMBudgetSimulator* cVQMBudgetUIWinProc::BudgetSimulator()
{
    // Looked up on first use and kept until EndDialog; it stays null, and is tried again on the
    // next call, as long as there is no city.
    if (!mpBudgetSim && WL::spCity)
        mpBudgetSim = WL::spCity->GetBudgetSimulator();
    return mpBudgetSim;
}

void cVQMBudgetUIWinProc::InitBalanceSheet()
{
    cIHBWin* root = Root();
    cJXString caption;
    for (const CaptionEntry& entry : kCaptions)
    {
        VQMLoadString(caption, kBudgetTexts, entry.text, nullptr);
        nsHBWinUtils::SetWindowCaption(root, entry.control, caption);
    }
    // The first control stands for the four: a layout without it gets none of these captions. The
    // IDs must be consecutive, since the loop adds the index to the first.
    if (!root || !root->GetChildWindowFromIDRecursive(kOptionalCaptionsFirst))
        return;
    for (uint32 index = 0; index < 4; ++index)
    {
        VQMLoadString(caption, kBudgetTexts, kOptionalCaptionTexts[index], nullptr);
        nsHBWinUtils::SetWindowCaption(root, kOptionalCaptionsFirst + index, caption);
    }
}

void cVQMBudgetUIWinProc::Init()
{
    cIHBWin* root = Root();
    for (uint32 id : {kExpandedPanel, kCompactPanel, kTaxesDialog, kLoanDialog})
        nVQMBudgetControls::SetVisible(root, id, false);
    SetNotificationTargets();
    SetPeriod(0);
}

void cVQMBudgetUIWinProc::SetNotificationTargets()
{
    cIHBWin* root = Root();
    cIHBWin* window = GetBudgetWindow();
    if (!root)
        return;
    std::vector<uint32> ids = {
        kExpandCommand,  kOtherRowButtons + 14, kExpandButton,     kCollapseCommand,   kOtherRowButtons + 15,
        kCollapseButton, kMonthlyButtons[0],    kYearlyButtons[0], kMonthlyButtons[1], kYearlyButtons[1]};
    // Indexes 0 to 13 of both button blocks; the list above already names the expand and collapse
    // controls.
    for (uint32 index = 0; index < 14; ++index)
        ids.push_back(kRowButtons + index);
    for (uint32 index = 0; index < 14; ++index)
        ids.push_back(kOtherRowButtons + index);
    for (uint32 id : {kCloseButtons[0], kCloseButtons[1], kTaxAccept, kTaxCancel, kIncomeDialogButtons[0],
                      kIncomeDialogButtons[1]})
        ids.push_back(id);
    // DoWinProcMessage answers for the budget window alone, so controls in the other panel and the
    // dialogs must name it as their target or their clicks would be ignored.
    for (uint32 id : ids)
        nsHBWinUtils::SetWindowNotificationTarget(root, id, window);
    if (cIHBWin* taxes = TaxesDialog())
        for (uint32 type = 0; type < kTaxTypes; ++type)
        {
            nsHBWinUtils::SetWindowNotificationTarget(taxes, kTaxSpinners + type, window);
            nsHBWinUtils::SetWindowNotificationTarget(taxes, kTaxEdits + type, window);
        }
    for (uint32 id : kLoanControls)
        nsHBWinUtils::SetWindowNotificationTarget(root, id, window);
}

void cVQMBudgetUIWinProc::ShowWindow()
{
    cIHBWin* root = Root();
    const uint32 shown = mbExpanded ? kExpandedPanel : kCompactPanel;
    // The other panel is hidden first, so that the two do not show together.
    nVQMBudgetControls::SetVisible(root, mbExpanded ? kCompactPanel : kExpandedPanel, false);
    if (cIHBWin* panel = root ? root->GetChildWindowFromIDRecursive(shown) : nullptr)
    {
        panel->SetFlag(cIHBWin::Visible, true);
        panel->SetFlag(cIHBWin::Raisable, false);
    }
    // The panel just shown may hold old amounts, because updates write to the current panel alone.
    UpdateBalanceSheetInfo();
    FocusCityView();
    mbVisible = true;
}

void cVQMBudgetUIWinProc::HideWindow()
{
    cIHBWin* root = Root();
    for (uint32 id : {kExpandedPanel, kCompactPanel, kTaxesDialog, kLoanDialog})
        nVQMBudgetControls::SetVisible(root, id, false);
    mbVisible = false;
}

void cVQMBudgetUIWinProc::Update()
{
    // A hidden sheet needs no redraw, as ShowWindow recalculates. A visible one waits for the next
    // tick, and several calls before it cost one redraw.
    if (mbVisible)
        mbDirty = true;
}

bool cVQMBudgetUIWinProc::IsVisible()
{
    return mbVisible;
}

void cVQMBudgetUIWinProc::FocusCityView()
{
    if (cIHBWinMgr* manager = JX::WM())
        manager->HBSetFocus(mpCityView);
}

void cVQMBudgetUIWinProc::Shutdown()
{
    // Messages stop before the windows are destroyed, so that no tick redraws a sheet that is half
    // gone.
    if (mbRegistered)
        RegisterMessageNotification(false);
    EndDialog();
}

void cVQMBudgetUIWinProc::EndDialog()
{
    // The window and the message registrations may hold the last references to this object; this
    // one lasts to the end of the function.
    cJXAutoRefCount<cVQMBudgetUIWinProc> keepAlive(this);
    if (mpBudgetWindow)
    {
        // Detached before the destruction, so that this procedure takes no part in the messages
        // the windows get while they go down.
        mpBudgetWindow->SetWinProc(nullptr);
        cIHBWin* window = mpBudgetWindow->AsIHBWin();
        // Fetched while the budget window still stands, because Root() follows that window's
        // parent. The loop skips the budget window itself, which is destroyed after the others.
        cIHBWin* root = Root();
        if (cIHBWinMgr* manager = window->GetWindowManager())
        {
            for (uint32 id : {kCompactPanel, kExpandedPanel, kTaxesDialog, kLoanDialog})
                if (cIHBWin* part = root ? root->GetChildWindowFromIDRecursive(id) : nullptr;
                    part && part != window)
                    manager->DestroyWindow(part);
            manager->DestroyWindow(window);
        }
    }
    mpBudgetWindow = nullptr;
    mpBudgetSim = nullptr;
    mpSubBudgetWindow = nullptr;
    // Covers a call that did not come through Shutdown and whose detaching has not ended the
    // registration.
    if (mbRegistered)
        RegisterMessageNotification(false);
}

void cVQMBudgetUIWinProc::RegisterMessageNotification(bool on)
{
    cIHBMessageServer2* server = WL::spMS2;
    cIVQMAnimationTickManager* ticks = WL::ATM();
    if (on && !mbRegistered)
    {
        // Set before the calls, like its counterpart below, so a nested call finds the work done.
        // Repeating on or off has no effect, which lets attaching, detaching, Shutdown and
        // EndDialog overlap.
        mbRegistered = true;
        if (server)
            for (uint32 type : {kAmountsChanged, kFundingChanged, kAnimationTick})
                server->AddNotification(this, type);
        if (ticks)
            ticks->AddTickableObject(this, kTickPriority);
    }
    else if (!on && mbRegistered)
    {
        mbRegistered = false;
        if (server)
            for (uint32 type : {kAmountsChanged, kFundingChanged, kAnimationTick})
                server->RemoveNotification(this, type);
        if (ticks)
            ticks->RemoveTickableObject(this, 0xFFFFFFFF);
    }
}

bool cVQMBudgetUIWinProc::DoMessage(cIHBMessage2* message)
{
    if (!message)
        return true;
    const uint32 type = message->GetType();
    if (type == kFundingChanged || type == kAmountsChanged)
        mbDirty = true;
    else if (type == kAnimationTick && mbDirty)
    {
        // Cleared before the update, so a change reported during it sets the flag again and is
        // drawn on the next tick. Fifty changes between two ticks cost one update.
        mbDirty = false;
        UpdateBalanceSheetInfo();
    }
    return true;
}

bool cVQMBudgetUIWinProc::DoWinProcMessage(cIHBWin* window, cHBMessage& message)
{
    if (!window || window != GetBudgetWindow())
        return false;
    switch (message.mType)
    {
    case cHBMessage::Command:
        // The tutorial can refuse a command; it then counts as handled and goes no further.
        if (!nsVQMTutorialSystem::FilterUICommandMessage(message))
            return true;
        if (message.mData1 == cHBMessage::kStandardNotification)
            DoCommand(uint32(message.mData2));
        return false;
    case cHBMessage::KeyDown:
    {
        cIHBWinMgr* manager = window->GetWindowManager();
        return manager && manager->IsModal();
    }
    case cIHBWinSpinner::ValueChanged:
        // mData1 is the spinner's ID and mData2 its new value; an ID other than the loan spinner's
        // is taken for a tax spinner.
        if (message.mData1 == kLoanSpinner)
            LoanSpinnerChanged(int32(int64(message.mData2)));
        else
            TaxSpinnerChanged(uint32(message.mData1), int32(int64(message.mData2)));
        return false;
    case cIHBWinTextEdit::kNotifyReturn:
        if (message.mData2 == 13)
            TaxFieldReturn(message.mData1);
        return false;
    case cIHBWinTextEdit::kNotifyLostFocus:
        TaxFieldLostFocus(message.mData1);
        return false;
    case cIHBWinProc::kAttached:
        RegisterMessageNotification(true);
        return false;
    case cIHBWinProc::kDetaching:
        if (mbRegistered)
            RegisterMessageNotification(false);
        return false;
    default:
        return false;
    }
}

void cVQMBudgetUIWinProc::DoCommand(uint32 id)
{
    // Clearing the low four bits leaves the block's base, so both bases must be multiples of 16.
    // Base + 13 gives index 13, the loan row, in either block, and the index cannot exceed 15.
    if ((id & ~0xFu) == kRowButtons || (id & ~0xFu) == kOtherRowButtons)
    {
        DoRowButton(id & 0xFu);
        return;
    }
    if (id == kExpandButton || id == kCollapseButton)
    {
        mbExpanded = id == kExpandButton;
        ShowWindow();
    }
    else if (id == kMonthlyButtons[0] || id == kMonthlyButtons[1])
        SetPeriod(0);
    else if (id == kYearlyButtons[0] || id == kYearlyButtons[1])
        SetPeriod(1);
    else if (id == kCloseButtons[0] || id == kCloseButtons[1])
        HideWindow();
    else if (id == kIncomeDialogButtons[0] || id == kIncomeDialogButtons[1])
        cVQMBudgetUIDialogWinProc::SendSwitch(cVQMBudgetUIDialogWinProc::kShowIncomeDialog);
    else if (id == kTaxAccept)
        RemoveTaxesWindow();
    else if (id == kTaxCancel)
    {
        CancelTaxesWindow();
        RemoveTaxesWindow();
    }
    else if (id == kLoanUp || id == kLoanDown)
        ScrollLoans(id == kLoanDown);
    else if (id == kLoanTake)
        TakeLoan();
    else if (id == kLoanClose)
        RemoveLoanWindow();
}

bool cVQMBudgetUIWinProc::DoRowButton(uint32 index)
{
    switch (index)
    {
    case kTaxesRow:
        DisplayTaxesWindow();
        return true;
    case kLoanRow:
        DisplayLoanWindow();
        return true;
    case kExpandRow:
    case kCollapseRow:
        mbExpanded = index == kExpandRow;
        ShowWindow();
        return true;
    default:
        // The mask in DoCommand keeps the index within the table's 16 entries. Indexes 4 and 5
        // both give 0xAA369059, and 9 and 10 repeat the kinds 1 and 2.
        DoSubBudgetWindow(kRowKinds[index]);
        return true;
    }
}

void cVQMBudgetUIWinProc::SetPeriod(uint32 period)
{
    cIHBWin* root = Root();
    // The buttons of both panels are set, the hidden one included, so expanding or collapsing
    // keeps the chosen period.
    for (uint32 id : kMonthlyButtons)
        if (cJXAutoRefCount<cIHBWinBtn> button = nVQMBudgetControls::Find<cIHBWinBtn>(root, id))
            period == 0 ? button->ToggleOn() : button->ToggleOff();
    for (uint32 id : kYearlyButtons)
        if (cJXAutoRefCount<cIHBWinBtn> button = nVQMBudgetControls::Find<cIHBWinBtn>(root, id))
            period == 1 ? button->ToggleOn() : button->ToggleOff();
    mPeriod = period;
    UpdateBalanceSheetInfo();
}

void cVQMBudgetUIWinProc::SetFormattedAmountInTextControl(uint32 controlID, int64 amount)
{
    if (cJXAutoRefCount<cIHBWinText> text = nVQMBudgetControls::Find<cIHBWinText>(Root(), controlID))
    {
        cJXString money;
        nVQMBudgetControls::MoneyText(amount, money);
        text->SetCaption(money);
    }
}

void cVQMBudgetUIWinProc::SetColour(uint32 controlID, uint32 colour)
{
    if (cJXAutoRefCount<cIHBWinText> text = nVQMBudgetControls::Find<cIHBWinText>(Root(), controlID))
        text->SetTextColor(cIHBWinText::TextColor, colour);
}

void cVQMBudgetUIWinProc::CalculateValues()
{
    cIVQMBudgetSimulator* budget = BudgetSimulator();
    if (!budget)
    {
        // Without a budget simulator the sheet shows zeros instead of the amounts of the last
        // calculation.
        mValues.fill(0);
        return;
    }
    // The sheet numbers its values from 1, so value 1, the funds, sits in slot 0.
    auto value = [this](uint32 number) -> int64& { return mValues[number - 1]; };
    auto setPair = [&](uint32 monthly, int64 amount)
    {
        // Keeps the rule the tables rely on, that a yearly value follows its monthly one: 1,200 at
        // number 12 puts 14,400 at number 13.
        value(monthly) = amount;
        value(monthly + 1) = VQMMultiplyMoney(amount, kYearMonths);
    };
    // For total income and expenses the yearly figures, 3 and 5, are the simulator's estimates and
    // not twelve times 2 and 4.
    value(1) = budget->GetTotalFunds();
    value(2) = budget->GetTotalMonthlyIncome();
    value(3) = budget->GetEstIncome();
    value(4) = budget->GetTotalMonthlyExpense();
    value(5) = budget->GetEstExpenses();
    // Tax sums in 64 bits: large cities would wrap a 32-bit sum.
    const uint32 taxRanges[3][2] = {{0, 3}, {3, 8}, {8, 12}};
    for (uint32 range = 0; range < 3; ++range)
    {
        int64 sum = 0;
        // The upper bound is excluded: the ranges take types 0 to 2, 3 to 7 and 8 to 11, and their
        // sums land at 6, 8 and 10.
        for (uint32 type = taxRanges[range][0]; type < taxRanges[range][1]; ++type)
            sum = VQMAddMoney(sum, budget->GetTaxIncome(int(type)));
        setPair(6 + 2 * range, sum);
    }
    // The treasury's live totals count the same amounts.
    const tVQMEnactedOrdinanceAmounts ordinances = VQMEnactedOrdinanceAmounts(WL::spOrdinanceSim);
    setPair(12, ordinances.income);
    setPair(14, ordinances.expense);
    cIVQMNeighborsSimulator* neighbours = WL::spNeighborsSim;
    setPair(16, neighbours ? neighbours->GetTotalMonthlyNeighborDealIncome() : 0);
    setPair(18, neighbours ? neighbours->GetTotalMonthlyNeighborDealExpense() : 0);
    std::vector<cIVQMBudgetSimulator::BudgetGroupInfo> groups;
    budget->GetAllGroups(groups);
    // The inner loop goes on after a match for the sake of groups with two entries; a group that
    // kGroups does not name is left out of the breakdown.
    for (const cIVQMBudgetSimulator::BudgetGroupInfo& group : groups)
        for (const GroupEntry& entry : kGroups)
            if (entry.group == group.groupID)
                setPair(entry.monthly, entry.income ? group.totalIncome : group.totalExpenses);
    setPair(36, budget->GetTotalMonthlyBondPayments());
}

void cVQMBudgetUIWinProc::UpdateBalanceSheetInfo()
{
    CalculateValues();
    const uint32 alarm = nVQMBudgetControls::NativeColour(kAlarm[0], kAlarm[1], kAlarm[2]);
    const uint32 normal = nVQMBudgetControls::NativeColour(kNormal[0], kNormal[1], kNormal[2]);
    const int64 funds = GetValue(1);
    const int panel = mbExpanded ? 1 : 0;
    const bool yearly = mPeriod != 0;
    const int64 income = GetValue(yearly ? 3 : 2);
    const int64 expenses = GetValue(yearly ? 5 : 4);
    SetFormattedAmountInTextControl(kFundsControls[panel], funds);
    SetFormattedAmountInTextControl(kIncomeControls[panel], income);
    SetFormattedAmountInTextControl(kExpenseControls[panel], expenses);
    // In the monthly view, funds of 10,000 with 2,000 coming in and 2,500 going out show 9,500.
    SetFormattedAmountInTextControl(kBalanceControls[panel],
                                    yearly ? YearEndBalance()
                                           : VQMSubtractMoney(VQMAddMoney(funds, income), expenses));
    if (!yearly)
    {
        const uint32 fundsColour = funds < 0 ? alarm : normal;
        SetColour(kFundsControls[panel], fundsColour);
        SetColour(kFundsCaptions[panel], fundsColour);
        // The same test as a balance below zero: 300 + 200 against 600 is 100 short and brings the
        // alarm colour.
        const uint32 balanceColour = VQMAddMoney(funds, income) < expenses ? alarm : normal;
        SetColour(kBalanceControls[panel], balanceColour);
        SetColour(kBalanceCaptions[panel], balanceColour);
    }
    if (mbExpanded)
        DrawBreakdown(yearly);
}

// The funds already hold the months booked this year, which the year's
// estimates count too: only the months still to come add to them.
int64 cVQMBudgetUIWinProc::YearEndBalance()
{
    cIVQMBudgetSimulator* budget = BudgetSimulator();
    if (!budget)
        return 0;
    // With 24,000 estimated and 10,000 already booked, 14,000 of income is to come; expenses of
    // 18,000 with 7,500 booked leave 10,500. Funds of 50,000 then end the year at 53,500.
    const int64 incomeToCome = VQMSubtractMoney(GetValue(3), budget->GetYTDIncome());
    const int64 expensesToCome = VQMSubtractMoney(GetValue(5), budget->GetYTDExpenses());
    return VQMSubtractMoney(VQMAddMoney(GetValue(1), incomeToCome), expensesToCome);
}

void cVQMBudgetUIWinProc::DrawBreakdown(bool yearly)
{
    for (const BreakdownEntry& entry : kBreakdown)
        SetFormattedAmountInTextControl(entry.control, GetValue(entry.monthly + (yearly ? 1 : 0)));
}

void cVQMBudgetUIWinProc::DoSubBudgetWindow(uint32 kind)
{
    // The modal run below still handles messages, so another row button may arrive meanwhile; this
    // keeps it to one sub-budget window at a time.
    if (mpSubBudgetWindow)
        return;
    mpSubBudgetWindow = new cVQMSubBudgetWindow;
    cIHBWin* window = nullptr;
    // On success window carries a reference that the Release below gives back; on failure control
    // goes straight to the shared cleanup.
    if (mpSubBudgetWindow->CreateSubBudgetWindow(window, kind, mPeriod, 0))
    {
        window->ShowWindow();
        // Raisable is on just long enough for the pull to the front, then off again so the window
        // keeps its place in the order.
        window->SetFlag(cIHBWin::Raisable, true);
        window->PullToFront();
        window->SetFlag(cIHBWin::Raisable, false);
        window->SetFlag(cIHBWin::tWinFlag(kMoveWindowsFlag), true);
        cJXAutoRefCount<cIHBWinGen> general;
        if (window->QueryInterface(cIHBWinGen::kIID, general.AsPPVoidParam()))
            for (int flag : {cIHBWinGen::kNoTitleBar, cIHBWinGen::kNoBackground, cIHBWinGen::kNoFrame})
                general->SetWinGenFlag(flag, true);
        // The location is restored before the modal run and saved after it, while the window still
        // exists, so the player's last position serves the next time.
        if (WL::spWinLocationSaver)
            WL::spWinLocationSaver->RestoreWindowLocation(window, true);
        if (cIHBWinMgr* manager = JX::WM())
            manager->DoModalWin(window);
        FocusCityView();
        if (WL::spWinLocationSaver)
            WL::spWinLocationSaver->SaveWindowLocation(window);
        window->Release();
    }
    // Holds the object until DestroySubBudgetWindow has returned. Clearing the member then lets
    // the next row button open a window.
    cJXAutoRefCount<cVQMSubBudgetWindow> closing = mpSubBudgetWindow;
    closing->DestroySubBudgetWindow();
    mpSubBudgetWindow = nullptr;
    // Amounts may have changed while the window was open, so the sheet is recalculated at once and
    // does not wait for a tick.
    UpdateBalanceSheetInfo();
}
