/*
 * Lays out and refreshes the budget dialog for one group of departments, with an income section
 * above an expense section. Opening fetches the group and its departments, records their funding
 * for a later restore, turns line items into rows and creates a limited number of row slots per
 * section. UpdateValues fetches the same data again and refills those slots from the scroll
 * offsets, creating no controls. Both paths rely on one scheme of text IDs and slot numbers, so a
 * change to the layout in one must be matched in the other.
 */
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cIHBWinSlider.h"
#include "HBFrame/HBWin/Controls/cIHBWinText.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Utility/VQMMoney.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Budget/cIVQMLineItem.h"
#include "VQMUI/Budget/VQMBudgetControls.h"
#include "VQMUI/Budget/cVQMSubBudgetWindow.h"

#include <algorithm>
#include <cmath>

namespace
{
using namespace nVQMBudgetLook;
constexpr uint32 kRowButtonImage = 0x140155B7;
constexpr uint32 kBottomButtonImage = 0x144161EB;
constexpr uint32 kScrollUpImage = 0x140155CB;
constexpr uint32 kScrollDownImage = 0x140155CC;
constexpr uint32 kKeepCaptionGroup = 0x0A554AE8;
constexpr uint32 kKeepCaption = 0x2A6CD8FD;
constexpr uint32 kRestoreCaptionGroup = 0x6A231EAA;
constexpr uint32 kRestoreCaption = 0x6A56B0BB;
// The explicit cast is needed because the value lies above the top of a 32-bit int and comes out
// negative. The same number goes to add_text when a row is built and to SystemFont when it is
// refilled.
constexpr int kDepartmentFont = int(0xEA85D306);
constexpr int32 kSliderX = 260;
// Tied to the 11000 passed to MarkerX, which is this width times 100 percent. Changing one without
// the other moves the marker off the slider's 100 % point.
constexpr int32 kDepartmentSliderWidth = 110;
constexpr int32 kRowButtonX = 18;
constexpr int32 kNameX = 48;
// Nearly the same column as kSliderX. They don't collide because the slider shows only on
// department rows, and the secondary text only on line item rows.
constexpr int32 kSecondaryX = 258;
constexpr int32 kTotalLabelX = 250;
constexpr int32 kAmountInset = 38;
constexpr int32 kButtonWidth = 180;
constexpr int32 kButtonHeight = 30;
constexpr uint32 kDisplayShown = 1;
constexpr uint32 kDisplaySecondary = 2;
// Items with an ID below this are listed even when their amount is 0. With kDisplayShown set and a
// zero amount, ID 100 gets a row and ID 101 does not.
constexpr uint32 kAlwaysShownItems = 101;
// Groups whose departments show a department row only when it has income
// (first section) or ideal funding (second section).
constexpr uint32 kSparseGroups[] = {0xEA597195, 0x6A357B96, 0x0A5A72D1};

// The purposes under which a department funds buildings one by one.
struct PurposeEntry
{
    uint32 department;
    uint32 purpose;
};
// Several departments may share a purpose, but a department should appear once, since the lookup
// stops at the first match.
constexpr PurposeEntry kRowButtonPurposes[] = {
    {0xA2963983, 0x0A567BAA}, {0xA2963984, 0x0A567BAA}, {0x8910BC8A, 0xCA58E540}, {0xAA538CB3, 0xCA565486},
    {0x09188F42, 0xCA565486}, {0x09188F4C, 0xEA5654B6}, {0x4A538CC6, 0xEA5654B6}, {0x28F55A9F, 0xEA567BC3}};

uint32 RowButtonPurpose(uint32 departmentID)
{
    for (const PurposeEntry& entry : kRowButtonPurposes)
        if (entry.department == departmentID)
            return entry.purpose;
    // Zero means the department has no entry, so no purpose in the table may be 0.
    return 0;
}

bool ShowsRowButton(cIVQMDepartmentBudget* department)
{
    const uint32 purpose = RowButtonPurpose(department->GetDepartmentID());
    return purpose != 0 && department->HasLocallyFundedItemsByPurpose(purpose);
}

// The slider's maximum and the 100 % marker's x for a largest allowed
// funding m; a maximum of 0 has no place for the marker.
int SliderMaximum(const VQMPercentage& maximum)
{
    return nVQMBudgetControls::TruncatedInt(maximum.GetFraction() * 100.0f);
}

// Finds where 100 % falls on a slider that runs from 0 to the maximum. With a maximum fraction of
// 2.0, scale is 200 and 11000 / 200 gives 55, half of the 110 wide slider, so x is 260 + 55 less
// kMarkerShift. On false, x keeps the caller's value.
bool MarkerX(const VQMPercentage& maximum, int32 sliderX, float span, int32& x)
{
    const float scale = maximum.GetFraction() * 100.0f;
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // values, before the division.
    if (!(scale > 0.0f))
        return false;
    x = nVQMBudgetControls::TruncatedInt(
        std::min(double(span / scale + float(sliderX) - float(kMarkerShift)), kFarthestMarker));
    return true;
}

void ReleaseAll(std::vector<cIVQMLineItem*>& items)
{
    for (cIVQMLineItem* item : items)
        if (item)
            item->Release();
    items.clear();
}
} // namespace

// Picks the group whose ID equals mKind and falls back to the first group in the list if none
// matches. False means there is no simulator or no group at all, and both outputs are then left as
// they were.
bool cVQMSubBudgetWindow::FetchGroup(uint32& groupID, cJXString& name) const
{
    cIVQMBudgetSimulator* budget = BudgetSimulator();
    if (!budget)
        return false;
    std::vector<cIVQMBudgetSimulator::BudgetGroupInfo> groups;
    budget->GetAllGroups(groups);
    if (groups.empty())
        return false;
    auto found = std::find_if(groups.begin(), groups.end(),
                              [this](const cIVQMBudgetSimulator::BudgetGroupInfo& info)
                              { return info.groupID == mKind; });
    if (found == groups.end())
        found = groups.begin();
    groupID = found->groupID;
    name = found->name;
    return true;
}

void cVQMSubBudgetWindow::FetchDepartments(
    uint32 groupID, std::vector<cJXAutoRefCount<cIVQMDepartmentBudget>>& departments) const
{
    departments.clear();
    cIVQMBudgetSimulator* budget = BudgetSimulator();
    if (!budget)
        return;
    std::vector<cIVQMDepartmentBudget*> found;
    budget->GetDepartmentBudgetsInGroup(groupID, found);
    for (cIVQMDepartmentBudget* department : found)
    {
        if (department)
        {
            departments.emplace_back(department);
            // The auto pointer in the vector now holds its own reference, so the one that came
            // with the fetched pointer is dropped here. Without this, each fetch would leave a
            // count behind, and UpdateValues fetches on every refresh.
            department->Release();
        }
    }
}

// The rows of one section in screen order. The line items stay alive with
// their departments for as long as the rows are used.
void cVQMSubBudgetWindow::CollectRows(const std::vector<cJXAutoRefCount<cIVQMDepartmentBudget>>& departments,
                                      uint32 groupID, bool income, std::vector<Row>& rows) const
{
    rows.clear();
    const bool sparse =
        std::find(std::begin(kSparseGroups), std::end(kSparseGroups), groupID) != std::end(kSparseGroups);
    for (const cJXAutoRefCount<cIVQMDepartmentBudget>& department : departments)
    {
        std::vector<cIVQMLineItem*> items;
        department->GetAllLineItems(items);
        const bool departmentRow = !sparse || (income ? department->GetTotalIncome() != 0
                                                      : department->GetIdealMonthlyFunding() != 0);
        bool placed = false;
        for (cIVQMLineItem* item : items)
        {
            // This one type decides the section: items of it belong to income, and items of any
            // other type to expenses.
            const bool isIncome = item->GetType() == cIVQMLineItem::kLineItemTypeKeepsExpenses;
            if (isIncome != income)
                continue;
            // The department row goes in ahead of the first item that belongs to this section,
            // even if that item itself is then filtered out below. A department with no item of
            // this kind therefore gets no row here.
            if (!placed && departmentRow)
                rows.push_back(Row{department, nullptr});
            placed = true;
            // Expense items are filtered by their full expenses, while RowAmount shows the current
            // ones. An item whose current expenses are 0 thus stays listed as long as its full
            // expenses are not.
            const int64 amount = income ? item->GetIncome() : item->GetFullExpenses();
            if ((item->GetDisplayFlags() & kDisplayShown) &&
                (item->GetID() < kAlwaysShownItems || amount != 0))
                rows.push_back(Row{department, item});
        }
        ReleaseAll(items);
    }
}

// A row without an item stands for the whole department and takes its totals. The multiplier is
// applied here, so section totals, which add up these results, must not be multiplied again.
int64 cVQMSubBudgetWindow::RowAmount(const Row& row, bool income) const
{
    int64 amount = 0;
    if (!row.item)
        amount = income ? row.department->GetTotalIncome() : row.department->GetTotalExpenses();
    else
        amount = income ? row.item->GetIncome() : row.item->GetCurrentExpenses();
    return VQMMultiplyMoney(amount, mMultiplier);
}

void cVQMSubBudgetWindow::RowTexts(const Row& row, bool income, cJXString& name, cJXString& amount,
                                   cJXString& secondary, bool& showSecondary) const
{
    name.Resize(0);
    secondary.Resize(0);
    showSecondary = false;
    if (row.item)
    {
        row.item->GetName(name);
        secondary.Sprintf("%d", int(row.item->GetSecondaryInfoField()));
        showSecondary = (row.item->GetDisplayFlags() & kDisplaySecondary) != 0;
    }
    else
        row.department->GetDepartmentName(name);
    nVQMBudgetControls::MoneyText(RowAmount(row, income), amount);
}

// A section uses two IDs for its headings, three per built row and two for its total line. With 4
// income rows built, that is 2 + 12 + 2, so expenses start 16 after kFirstTextID. mFirstBuiltRows
// must be set before this is asked for the expense section.
uint32 cVQMSubBudgetWindow::SectionFirstID(bool income) const
{
    if (income || mFirstRowCount == 0)
        return kFirstTextID;
    return kFirstTextID + 2 + 3 * mFirstBuiltRows + 2;
}

void cVQMSubBudgetWindow::initDepartmentBudget(cIHBWin* window)
{
    uint32 groupID = 0;
    cJXString groupName;
    const bool haveGroup = FetchGroup(groupID, groupName);
    std::vector<cJXAutoRefCount<cIVQMDepartmentBudget>> departments;
    if (haveGroup)
        FetchDepartments(groupID, departments);
    // Funding is recorded before any control exists, so the list holds the values from opening.
    // Each entry also keeps the department for RestoreStartSettings to write back to.
    mRestoreList.clear();
    for (const cJXAutoRefCount<cIVQMDepartmentBudget>& department : departments)
        mRestoreList.push_back(BudgetRestoreInfo{department->GetFundingPercentage(), department});
    std::vector<Row> incomeRows, expenseRows;
    CollectRows(departments, groupID, true, incomeRows);
    CollectRows(departments, groupID, false, expenseRows);
    mFirstRowCount = uint32(incomeRows.size());
    mSecondRowCount = uint32(expenseRows.size());
    TakeGeometry(kBigRowImage);

    // No group at all, or nothing to list in it: the empty-content window.
    if (mFirstRowCount == 0 && mSecondRowCount == 0)
    {
        cJXString message;
        VQMLoadString(message, kBudgetTexts, kEmptyMessage, nullptr);
        SetEmptyWindow(window, groupName, message);
        mbInitialised = true;
        return;
    }
    mFirstBuiltRows = std::min(mFirstRowCount, kVisibleRows);
    mSecondBuiltRows = std::min(mSecondRowCount, kVisibleRows);
    SetupWindowBig(window, mFirstBuiltRows, mSecondBuiltRows);
    // BuildSection moves mFirstRowY and mSecondRowY downward as it places rows, so the starting
    // positions are saved first; the scroll buttons are placed from these copies.
    mFirstSectionTop = mFirstRowY;
    mSecondSectionTop = mSecondRowY;
    mSliders.clear();
    add_text(GetBackground(), kTitleID, 20, 8, groupName, 0, kTitleFont, kText[0], kText[1], kText[2]);
    if (mFirstRowCount > 0)
        BuildSection(window, incomeRows, true, SectionFirstID(true));
    if (mSecondRowCount > 0)
        BuildSection(window, expenseRows, false, SectionFirstID(false));
    AddBottomButtons(window, kKeepButton);
    if (mFirstRowCount > 0)
        AddScrollButtons(window, kFirstUp, kFirstDown, mFirstSectionTop, mFirstRowCount > kVisibleRows);
    if (mSecondRowCount > 0)
        AddScrollButtons(window, kSecondUp, kSecondDown, mSecondSectionTop, mSecondRowCount > kVisibleRows);
    mbInitialised = true;
}

void cVQMSubBudgetWindow::BuildSection(cIHBWin* window, const std::vector<Row>& rows, bool income,
                                       uint32 firstID)
{
    cIHBWin* background = GetBackground();
    // A reference, so the member itself advances and ends at the height of the total line.
    int32& rowY = income ? mFirstRowY : mSecondRowY;
    const uint8* amountColour = income ? kIncome : kExpense;
    const cJXString& left = income ? mS1 : mS3;
    const cJXString& right = income ? mS2 : mS4;
    add_text(background, firstID, 18, rowY - mRowHeight, left, 0, kHeadingFont, kText[0], kText[1], kText[2]);
    add_text(background, firstID + 1, mWidth - kAmountInset, rowY - mRowHeight, right, 6, kHeadingFont,
             kText[0], kText[1], kText[2]);
    mRunningTotal = 0;
    uint32 built = 0;
    uint32 textID = firstID + 2;
    for (const Row& row : rows)
    {
        // Only department rows are added up, because their totals already cover the items listed
        // beneath them.
        if (!row.item)
            mRunningTotal = VQMAddMoney(mRunningTotal, RowAmount(row, income));
        // Skips instead of leaving the loop, so that departments beyond the visible slots still
        // count towards the total.
        if (built >= kVisibleRows)
            continue;
        cJXString name, amount, secondary;
        bool showSecondary = false;
        RowTexts(row, income, name, amount, secondary, showSecondary);
        const int font = row.item ? kRowFont : kDepartmentFont;
        if (!income)
            BuildDepartmentRowSlot(window, built, row, rowY);
        add_text(background, textID, kNameX, rowY, name, 0, font, kText[0], kText[1], kText[2]);
        add_text(background, textID + 1, mWidth - kAmountInset, rowY, amount, 6, font, amountColour[0],
                 amountColour[1], amountColour[2]);
        add_text(background, textID + 2, kSecondaryX, rowY, secondary, 0, kRowFont, kText[0], kText[1],
                 kText[2]);
        nVQMBudgetControls::SetVisible(background, textID + 2, showSecondary);
        textID += 3;
        rowY += mRowHeight;
        ++built;
    }
    if (built % 2 == 0)
        rowY += mRowHeight;
    add_text(background, textID, kTotalLabelX, rowY, mS5, 0, kHeadingFont, kText[0], kText[1], kText[2]);
    cJXString total;
    nVQMBudgetControls::MoneyText(mRunningTotal, total);
    add_text(background, textID + 1, mWidth - kAmountInset, rowY, total, 6, kHeadingFont, amountColour[0],
             amountColour[1], amountColour[2]);
}

// The expense slot's row button, marker and slider, set for the row.
void cVQMSubBudgetWindow::BuildDepartmentRowSlot(cIHBWin* window, uint32 slot, const Row& row, int32 y)
{
    cIVQMDepartmentBudget* department = row.department;
    const VQMPercentage& maximum = department->GetMaxAllowedFundingPercentage();
    add_image_button2(window, kRowButtonBase + slot, kRowButtonX, y, kRowButtonImage, 0, false);
    if (cIHBWin* button = window->GetChildWindowFromIDRecursive(kRowButtonBase + slot))
        button->SetNotificationTarget(window);
    int32 markerX = kSliderX;
    const bool marker = MarkerX(maximum, kSliderX, 11000.0f, markerX);
    add_Bitmap(kMarkerImage, markerX, y, window, kMarkerBase + slot);
    add_slider(window, kSliderBase + slot, kSliderX, y, kDepartmentSliderWidth, 1, 0, SliderMaximum(maximum),
               nVQMBudgetControls::TruncatedInt(department->GetFundingPercentage().GetFraction() * 100.0f));
    if (cIHBWin* slider = window->GetChildWindowFromIDRecursive(kSliderBase + slot))
        slider->SetNotificationTarget(window);
    mSliders.push_back(SliderInfo{kSliderBase + slot, department});
    set_window_department(window, kRowButtonBase + slot, department);
    const bool departmentRow = !row.item;
    const bool fixed = department->GetIsFixedFunding();
    nVQMBudgetControls::SetVisible(window, kMarkerBase + slot, departmentRow && !fixed && marker);
    nVQMBudgetControls::SetVisible(window, kSliderBase + slot, departmentRow && !fixed);
    nVQMBudgetControls::SetVisible(window, kRowButtonBase + slot,
                                   departmentRow && ShowsRowButton(department));
}

// The left button keeps or applies what the dialog changed; 109 puts
// back what it had at opening.
void cVQMSubBudgetWindow::AddBottomButtons(cIHBWin* window, uint32 leftID, uint32 rightID)
{
    add_image_button2(window, leftID, 14, mHeight - 40, kBottomButtonImage, 0, true);
    add_image_button2(window, rightID, mWidth - 195, mHeight - 40, kBottomButtonImage, 0, true);
    const struct
    {
        uint32 id;
        uint32 group;
        uint32 caption;
    } buttons[] = {{leftID, kKeepCaptionGroup, kKeepCaption},
                   {rightID, kRestoreCaptionGroup, kRestoreCaption}};
    for (const auto& entry : buttons)
    {
        // The frame is a separate window whose ID is the button's plus kFrameOffset, so it has to
        // be resized along with the button.
        if (cIHBWin* frame = window->GetChildWindowFromID(entry.id + kFrameOffset))
            frame->SetSize(kButtonWidth, kButtonHeight);
        cIHBWin* button = window->GetChildWindowFromIDRecursive(entry.id);
        if (!button)
            continue;
        button->SetSize(kButtonWidth, kButtonHeight);
        cJXString caption;
        VQMLoadString(caption, entry.group, entry.caption, nullptr);
        button->SetCaption(caption);
        button->SetNotificationTarget(window);
    }
}

void cVQMSubBudgetWindow::AddScrollButtons(cIHBWin* window, uint32 up, uint32 down, int32 firstRowY,
                                           bool more)
{
    add_image_button2(window, up, mWidth - 33, firstRowY + 4, kScrollUpImage, 0, false);
    add_image_button2(window, down, mWidth - 33, firstRowY + 4 + 8 * mRowHeight, kScrollDownImage, 0, false);
    for (uint32 id : {up, down})
        if (cIHBWin* button = window->GetChildWindowFromIDRecursive(id))
            button->SetNotificationTarget(window);
    // The list opens at its top, so there is nothing to scroll up to yet. The down button shows
    // only if some rows did not fit.
    nVQMBudgetControls::SetVisible(window, up, false);
    nVQMBudgetControls::SetVisible(window, down, more);
}

bool cVQMSubBudgetWindow::UpdateValues(cIHBWin* window)
{
    // A call that arrives while a refresh is still running does nothing and returns false. This
    // keeps a nested call from clearing mSliders while the outer one is filling it.
    if (mbUpdating)
        return false;
    mbUpdating = true;
    uint32 groupID = 0;
    cJXString groupName;
    std::vector<cJXAutoRefCount<cIVQMDepartmentBudget>> departments;
    if (FetchGroup(groupID, groupName))
        FetchDepartments(groupID, departments);
    // Emptied here because UpdateExpenseSlotControls adds an entry for each filled expense slot;
    // otherwise entries for departments scrolled away would remain beside the new ones.
    mSliders.clear();
    std::vector<Row> rows;
    // Tests the count from opening, since that decided whether the section's controls were
    // created.
    if (mFirstRowCount != 0)
    {
        CollectRows(departments, groupID, true, rows);
        UpdateSection(window, rows, true, SectionFirstID(true));
    }
    if (mSecondRowCount != 0)
    {
        CollectRows(departments, groupID, false, rows);
        UpdateSection(window, rows, false, SectionFirstID(false));
    }
    mbUpdating = false;
    return true;
}

void cVQMSubBudgetWindow::UpdateSection(cIHBWin* window, const std::vector<Row>& rows, bool income,
                                        uint32 firstID)
{
    cIHBWin* background = GetBackground();
    const uint32 offset = income ? mFirstScrollOffset : mSecondScrollOffset;
    const uint32 built = income ? mFirstBuiltRows : mSecondBuiltRows;
    mRunningTotal = 0;
    uint32 filled = 0;
    for (uint32 index = 0; index < rows.size(); ++index)
    {
        const Row& row = rows[index];
        if (!row.item)
            mRunningTotal = VQMAddMoney(mRunningTotal, RowAmount(row, income));
        // Rows above the scroll offset or past the last built slot are not drawn, but their
        // departments have already been added to the total.
        if (index < offset || filled >= kVisibleRows || filled >= built)
            continue;
        cJXString name, amount, secondary;
        bool showSecondary = false;
        RowTexts(row, income, name, amount, secondary, showSecondary);
        const uint32 textID = firstID + 2 + 3 * filled;
        cIHBFont* font = nullptr;
        // The font is set again on each refresh because a slot can change between a department row
        // and an item row when the list scrolls.
        if (cIHBWinCtrlMgr* controls = JX::WCM())
            font = controls->SystemFont(row.item ? kRowFont : kDepartmentFont);
        for (uint32 id : {textID, textID + 1})
            if (cJXAutoRefCount<cIHBWinText> text = nVQMBudgetControls::Find<cIHBWinText>(background, id))
            {
                text->SetCaption(id == textID ? name : amount);
                if (font)
                    text->SetFont(font);
            }
        if (cIHBWin* text = background ? background->GetChildWindowFromIDRecursive(textID + 2) : nullptr)
        {
            text->SetCaption(secondary);
            text->SetFlag(cIHBWin::Visible, showSecondary);
        }
        if (!income)
            UpdateExpenseSlotControls(window, filled, &row);
        ++filled;
    }
    // Reached when scrolling leaves fewer rows than slots. With exactly kVisibleRows rows and an
    // offset of 1, the last slot has no row, so its old texts are blanked and its controls hidden.
    if (filled < kVisibleRows && rows.size() >= kVisibleRows && filled < built)
    {
        const uint32 textID = firstID + 2 + 3 * filled;
        cJXString empty;
        for (uint32 id = textID; id < textID + 3; ++id)
            if (cIHBWin* text = background ? background->GetChildWindowFromIDRecursive(id) : nullptr)
                text->SetCaption(empty);
        if (!income)
            UpdateExpenseSlotControls(window, filled, nullptr);
    }
    cJXString total;
    nVQMBudgetControls::MoneyText(mRunningTotal, total);
    // Skips the headings, the built rows and the total's label to reach its amount. With 4 built
    // rows this is firstID + 15, the last ID before the next section.
    if (cIHBWin* text =
            background ? background->GetChildWindowFromIDRecursive(firstID + 2 + 3 * built + 1) : nullptr)
        text->SetCaption(total);
}

// A filled expense slot follows its row; a cleared one (no row) hides its
// controls.
void cVQMSubBudgetWindow::UpdateExpenseSlotControls(cIHBWin* window, uint32 slot, const Row* row)
{
    const uint32 sliderID = kSliderBase + slot;
    const uint32 markerID = kMarkerBase + slot;
    const uint32 buttonID = kRowButtonBase + slot;
    if (!row)
    {
        for (uint32 id : {markerID, sliderID, buttonID})
            nVQMBudgetControls::SetVisible(window, id, false);
        return;
    }
    cIVQMDepartmentBudget* department = row->department;
    mSliders.push_back(SliderInfo{sliderID, department});
    set_window_department(window, buttonID, department);
    // An item row still records its slider and department above, but shows none of the slot's
    // controls.
    if (row->item)
    {
        for (uint32 id : {markerID, sliderID, buttonID})
            nVQMBudgetControls::SetVisible(window, id, false);
        return;
    }
    const VQMPercentage& maximum = department->GetMaxAllowedFundingPercentage();
    if (cJXAutoRefCount<cIHBWinSlider> slider = nVQMBudgetControls::Find<cIHBWinSlider>(window, sliderID))
    {
        // The range is set before the value, since the slot may last have served a department with
        // a different maximum.
        slider->SetMinimumValue(0);
        slider->SetMaximumValue(SliderMaximum(maximum));
        slider->SetValue(
            nVQMBudgetControls::TruncatedInt(department->GetFundingPercentage().GetFraction() * 100.0f));
    }
    int32 markerX = kSliderX;
    const bool marker = MarkerX(maximum, kSliderX, 11000.0f, markerX);
    const bool fixed = department->GetIsFixedFunding();
    // Only x changes; the marker keeps its own top, as slots never move vertically.
    if (cIHBWin* markerWindow = window->GetChildWindowFromIDRecursive(markerID); markerWindow && marker)
        markerWindow->HBWinMoveTo(markerX, markerWindow->GetT());
    nVQMBudgetControls::SetVisible(window, markerID, !fixed && marker);
    nVQMBudgetControls::SetVisible(window, sliderID, !fixed);
    nVQMBudgetControls::SetVisible(window, buttonID, ShowsRowButton(department));
}

// With no single department selected, each department gets back its funding from opening.
// Otherwise the buildings are restored one by one, each with two levels: first for the false flag,
// second for the true one. The rows on screen are not refreshed here.
void cVQMSubBudgetWindow::RestoreStartSettings(cIHBWin*)
{
    if (mDepartmentID == 0)
    {
        for (const BudgetRestoreInfo& info : mRestoreList)
            if (info.department)
                info.department->SetFundingPercentage(info.funding, 0);
        return;
    }
    for (const IndividualRestoreInfo& info : mIndividualRestoreList)
    {
        SetOccupantFundingLevel(info.building, false, info.first);
        SetOccupantFundingLevel(info.building, true, info.second);
    }
}
