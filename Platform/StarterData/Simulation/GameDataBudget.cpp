#include "Platform/StarterData/Simulation/GameDataBudget.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/Interface/GameDataLayoutText.h"
#include "Platform/StarterData/Interface/GameDataPanelLayouts.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMUI/Budget/cVQMBudgetUIWinProc.h"

#include <utility>

namespace GameDataFolder
{
namespace
{
constexpr uint32 kBudgetTextGroup = 0x6A3FF01C;
constexpr uint32 kBudgetKeepGroup = 0x0A554AE8;
constexpr uint32 kBudgetUndoGroup = 0x6A231EAA;
constexpr uint32 kBudgetFrameGroup = 0x46A006B0;
constexpr uint32 kBudgetSheetRGB = 0xDCE4EC;
constexpr uint32 kBudgetFrameDarkRGB = 0xC8D2DC;
// The buildings dialog's frame: a shade of its own, so that it tells apart
// from the departments' dialog under it.
constexpr uint32 kBudgetBuildingsDarkRGB = 0xC4D8C4;
constexpr int32 kBudgetBuildingsTopHeight = 40;
constexpr int32 kBudgetBuildingsHeadHeight = 30;
constexpr uint32 kBudgetRowButtonPicture = 0x140155B7;
constexpr int32 kBudgetRowHeight = 18;
constexpr int32 kBudgetSheetWidth = 280;
constexpr int32 kBudgetSheetLeft = 510;
constexpr int32 kBudgetSheetTop = 40;
constexpr int32 kBudgetTitleHeight = 24;
constexpr int32 kBudgetCaptionLeft = 34;
constexpr int32 kBudgetAmountLeft = 150;
constexpr int32 kBudgetAmountRight = 270;
constexpr int32 kBudgetRowButtonSide = 16;
constexpr uint32 kBudgetTaxTypes = 12;
constexpr int32 kBudgetTaxRowHeight = 22;
// The period toggles and the button that opens the income dialog, in a row
// below a sheet's title.
constexpr int32 kBudgetToggleTop = kBudgetTitleHeight + 4;
constexpr int32 kBudgetToggleHeight = 20;
constexpr cJXRect kBudgetMonthButton{8, 0, 90, kBudgetToggleHeight};
constexpr cJXRect kBudgetYearButton{94, 0, 176, kBudgetToggleHeight};
constexpr cJXRect kBudgetDetailsButton{180, 0, 272, kBudgetToggleHeight};
constexpr int32 kBudgetTaxesTop = 40;
constexpr int32 kBudgetTaxAmountLeft = 284;
constexpr int32 kBudgetTaxAmountRight = 388;

struct sBudgetRow
{
    uint32 caption;   // 0: the caption control is set by the game
    uint32 amount;    // the amount text
    int32 rowButton;  // -1: none
    const char* text; // the caption written into the layout
};

// The compact sheet: funds, income, expenses and the balance.
constexpr sBudgetRow kBudgetCompactRows[] = {
    {0xAA3AC107, 0xAA3AC100, -1, ""},
    {0xAA3AC105, 0xAA3AC101, 0, ""},
    {0xAA3AC106, 0xAA3AC102, -1, ""},
    {0xAA3AC104, 0xAA3AC103, -1, ""},
};

// The expanded sheet: the totals, then income and expenses by source with
// the row button that opens each row's window.
constexpr sBudgetRow kBudgetExpandedRows[] = {
    {0xAA3AC10D, 0xAA3AC10E, -1, ""},
    {0xAA3AC10B, 0xAA3AC10F, -1, ""},
    {0xAA3AC10C, 0xAA3AC110, -1, ""},
    {0xAA3AC10A, 0xAA3AC111, -1, ""},
    // One button opens the taxes dialog of all three: the panel looks each
    // button up by its ID, which only one window may carry.
    {0, 0xAA3AC112, 0, "Residential taxes"},
    {0, 0xAA3AC113, -1, "Commercial taxes"},
    {0, 0xAA3AC114, -1, "Industrial taxes"},
    {0, 0xAA3AC115, 1, "Ordinance income"},
    {0, 0xAA3AC120, 2, "Neighbour deals"},
    {0, 0xAA3AC122, 3, "Business deals"},
    {0, 0xAA3AC123, 4, "Transport income"},
    {0, 0xAA3AC124, 5, "Transport"},
    {0, 0xAA3AC125, 6, "Police and fire"},
    {0, 0xAA3AC126, 7, "Health and schools"},
    {0, 0xAA3AC127, 8, "Utilities"},
    {0, 0xAA3AC11F, 9, "Ordinance expenses"},
    {0, 0xAA3AC121, 10, "Neighbour payments"},
    {0, 0xAA3AC128, 11, "Parks and civic"},
    {0, 0xAA3AC129, 12, "Other"},
    {0, 0xAA3AC12A, 13, "Loan payments"},
};

struct sBudgetText
{
    uint32 group;
    uint32 instance;
    const char* text;
};

constexpr sBudgetText kBudgetTextList[] = {
    {kBudgetTextGroup, 0x0A569E48, "Budget"},
    {kBudgetTextGroup, 0x4A569EF8, "Balance"},
    {kBudgetTextGroup, 0xAA5690B0, "Income"},
    {kBudgetTextGroup, 0x4A569F44, "Expenses"},
    {kBudgetTextGroup, 0xCA569FA8, "Funds"},
    {kBudgetTextGroup, 0xCA569B75, "This month"},
    {kBudgetTextGroup, 0xCA569897, "Expenses"},
    {kBudgetTextGroup, 0xAA569DCD, "Income"},
    {kBudgetTextGroup, 0x0A569C81, "This year"},
    {kBudgetTextGroup, 0xEA569C2F, "Expenses"},
    {kBudgetTextGroup, 0x8A5796D1, "Total"},
    {kBudgetTextGroup, 0x4A5CB4B6, "There is nothing to fund here yet."},
    {kBudgetTextGroup, 0x6C04A35E, "Schools"},
    {kBudgetTextGroup, 0x4C04A355, "Hospitals"},
    {kBudgetTextGroup, 0x8C04A34B, "Police stations"},
    {kBudgetTextGroup, 0x4C04A33A, "Fire stations"},
    {kBudgetTextGroup, 0x2C04A366, "Power plants"},
    {kBudgetTextGroup, 0x0C04A37A, "Buses"},
    {kBudgetTextGroup, 0x6C04A36E, "Ambulances"},
    {kBudgetTextGroup, 0xAC04A30F, "Building"},
    {kBudgetTextGroup, 0x4C04A321, "Funding"},
    {kBudgetTextGroup, 0xCC04A330, "Service"},
    {kBudgetKeepGroup, 0x2A6CD8FD, "Keep"},
    {kBudgetTextGroup, 0x8A579F31, "Ordinances"},
    {kBudgetTextGroup, 0x0A5CB1A1, "No ordinances are available yet."},
    {kBudgetUndoGroup, 0xAA8713EA, "What this ordinance does"},
    {kBudgetTextGroup, 0x8A569BD2, "Monthly payment"},
    {kBudgetTextGroup, 0x4A569CE4, "Yearly payment"},
    {kBudgetTextGroup, 0xEA569D4B, "%d years %d months"},
    {kBudgetTextGroup, 0x2A579AD2, "Neighbour deals"},
    {kBudgetTextGroup, 0xCA5CB52D, "No neighbouring city can make a deal yet."},
    {kBudgetTextGroup, 0x4A579570, "Power"},
    {kBudgetKeepGroup, 0x0A6CD8F9, "Water"},
    {kBudgetTextGroup, 0x4A579C5B, "Garbage"},
    {kBudgetTextGroup, 0xCA579B63, "Sold"},
    {kBudgetTextGroup, 0x6A579CA4, "Taken in"},
    {kBudgetTextGroup, 0xEA579E1A, "Bought"},
    {kBudgetTextGroup, 0x8A579E78, "Sent away"},
    {kBudgetTextGroup, 0xCA5793C0, "No deal"},
    {kBudgetTextGroup, 0x2A5794A0, "End the deal"},
    {kBudgetTextGroup, 0xCA5793C1, "Not available"},
    {kBudgetTextGroup, 0xAA579B3A, "%u MWh"},
    {kBudgetTextGroup, 0x6A579C00, "%u kgal"},
    {kBudgetTextGroup, cVQMBudgetUIWinProc::kLoanRefusedText, "The bond was refused."},
};

// The sub-budget dialogs' pictures: width, height and two shades each.
struct sBudgetPicture
{
    uint32 instance;
    int32 width;
    int32 height;
};

constexpr sBudgetPicture kBudgetPictures[] = {
    // Small and big layouts: top, head, row pair, foot, head, row pair, foot, bottom.
    {0x140155F0, 600, 40},
    {0x140155F1, 600, 30},
    {0x140155F2, 600, 36},
    {0x140155F3, 600, 40},
    {0x140155F4, 600, 30},
    {0x140155F5, 600, 36},
    {0x140155F6, 600, 40},
    {0x140155F7, 600, 60},
    {0x140155D0, 600, 40},
    {0x140155D1, 600, 30},
    {0x140155D2, 600, 36},
    {0x140155D3, 600, 40},
    {0x140155D4, 600, 30},
    {0x140155D5, 600, 36},
    {0x140155D6, 600, 40},
    {0x140155D7, 600, 60},
    // The individual layout: section head, row pair, foot, bottom, top.
    {0x2BFEB0CB, 620, kBudgetBuildingsHeadHeight},
    {0x2BFEB0CC, 620, 36},
    {0x2BFEB0CD, 620, 40},
    {0x2BFEB0CE, 620, 60},
    {0x2BFEB0CF, 620, kBudgetBuildingsTopHeight},
    // Buttons, markers, boxes and the pop-up.
    {0x144161EB, 180, 30},
    {0x140155CB, 20, 16},
    {0x140155CC, 20, 16},
    {0x144161E4, 300, 100},
    {0x14416242, 300, 100},
    {0x140155B4, 20, 20},
    {kBudgetRowButtonPicture, 24, 16},
    {0x140155C8, 6, 14},
    // The neighbour deals' row strips behind the amount lists.
    {0x140155B9, 130, 17},
    {0x140155B8, 130, 17},
};

// The buildings dialog's pictures and the row button have shades of their
// own; the other pictures share the frame's.
std::pair<uint32, uint32> BudgetPictureShades(uint32 instance)
{
    if (instance == kBudgetRowButtonPicture)
        return {kBudgetRowButtonRGB, kBudgetRowButtonRGB};
    if ((instance & 0xFFFFFFF0u) == 0x2BFEB0C0u)
        return {kBudgetBuildingsLightRGB, kBudgetBuildingsDarkRGB};
    return {kBudgetFrameLightRGB, kBudgetFrameDarkRGB};
}

std::string BudgetTextTag(uint32 id, const cJXRect& area, const char* caption, const char* align = "left")
{
    return "<LEGACY clsid=HBWinText id=" + Hex(id) + " " + Area(area) + " caption=\"" + caption + "\" " +
           SeeThroughText() + " align=" + align + ">\n";
}

std::string BudgetButtonTag(uint32 id, const cJXRect& area, const char* caption,
                            const char* style = "standard")
{
    return "<LEGACY clsid=HBWinBtn id=" + Hex(id) + " " + Area(area) + " style=" + style + " caption=\"" +
           caption + "\" autosize=no>\n";
}

std::string BudgetWindowTag(uint32 id, const cJXRect& area, const char* title, const std::string& children)
{
    return "<LEGACY clsid=HBWinGen id=" + Hex(id) + " caption=\"" + title + "\" " + Area(area) +
           " fillcolor=" + Colour(kBudgetSheetRGB) + ">\n<children>\n" + children + "</children>\n";
}

int32 BudgetRowTop(size_t row)
{
    return kBudgetTitleHeight + 28 + int32(row) * kBudgetRowHeight;
}

cJXRect Below(const cJXRect& area, int32 top)
{
    return {area.left, top + area.top, area.right, top + area.bottom};
}

cJXRect InSheet(const cJXRect& sheet, const cJXRect& area)
{
    return {sheet.left + area.left, sheet.top + area.top, sheet.left + area.right, sheet.top + area.bottom};
}

int32 BudgetTaxRowTop(uint32 type)
{
    return kBudgetTitleHeight + 10 + int32(type) * kBudgetTaxRowHeight;
}

// The taxes dialog's sums below its rows, and its buttons below them.
int32 BudgetTaxSumsTop()
{
    return BudgetTaxRowTop(kBudgetTaxTypes) + 4;
}

int32 BudgetTaxButtonsTop()
{
    return BudgetTaxSumsTop() + 66;
}

cJXRect BudgetTaxesCancelArea()
{
    const int32 top = BudgetTaxButtonsTop();
    return {288, top, 388, top + 26};
}

cJXRect InTaxesDialog(const cJXRect& area)
{
    return InSheet(BudgetTaxesDialogArea(), area);
}

// The buttons of one sheet.
struct sBudgetSheetButtons
{
    uint32 rowButtons;
    uint32 resize;
    const char* resizeCaption;
    uint32 monthly;
    uint32 yearly;
    uint32 details;
    uint32 close;
};

// The rows, the period toggles and the income dialog's button over them,
// and the expand or collapse button and the close button under them.
std::string BudgetSheet(uint32 id, const cJXRect& area, std::span<const sBudgetRow> rows,
                        const sBudgetSheetButtons& buttons)
{
    const uint32 rowButtons = buttons.rowButtons;
    std::string children;
    for (size_t index = 0; index < rows.size(); ++index)
    {
        const sBudgetRow& row = rows[index];
        const int32 top = BudgetRowTop(index);
        if (row.rowButton >= 0)
            children +=
                BudgetButtonTag(rowButtons + uint32(row.rowButton),
                                {8, top + 1, 8 + kBudgetRowButtonSide, top + 1 + kBudgetRowButtonSide}, ">");
        children +=
            BudgetTextTag(row.caption ? row.caption : 0x0D47A0C1,
                          {kBudgetCaptionLeft, top, kBudgetAmountLeft, top + kBudgetRowHeight}, row.text);
        children += BudgetTextTag(
            row.amount, {kBudgetAmountLeft, top, kBudgetAmountRight, top + kBudgetRowHeight}, "", "right");
    }
    children +=
        BudgetButtonTag(buttons.monthly, Below(kBudgetMonthButton, kBudgetToggleTop), "Month", "togglebtn");
    children +=
        BudgetButtonTag(buttons.yearly, Below(kBudgetYearButton, kBudgetToggleTop), "Year", "togglebtn");
    children += BudgetButtonTag(buttons.details, Below(kBudgetDetailsButton, kBudgetToggleTop), "Details");
    const int32 bottom = area.Height() - 30;
    children += BudgetButtonTag(buttons.resize, {8, bottom, 130, bottom + 24}, buttons.resizeCaption);
    children +=
        BudgetButtonTag(buttons.close, {area.Width() - 98, bottom, area.Width() - 8, bottom + 24}, "Close");
    return BudgetWindowTag(id, area, "Budget", children);
}

std::string BudgetTaxesDialogTag()
{
    static const char* kTaxNames[kBudgetTaxTypes] = {
        "Homes, low",      "Homes, middle",           "Homes, high",
        "Shops, low",      "Shops, middle",           "Shops, high",
        "Offices, middle", "Offices, high",           "Farms",
        "Industry, dirty", "Industry, manufacturing", "Industry, high tech"};
    std::string children;
    for (uint32 type = 0; type < kBudgetTaxTypes; ++type)
    {
        const int32 top = BudgetTaxRowTop(type);
        children += BudgetTextTag(0x0D47A0C1, {12, top, 170, top + 20}, kTaxNames[type]);
        children += "<LEGACY clsid=HBWinSpinner id=" + Hex(0x200 + type) + " " +
                    Area({174, top, 214, top + 20}) + " minmax=(0,200) stepsize=1>\n";
        children += "<LEGACY clsid=HBWinTextEdit id=" + Hex(0x100 + type) + " " +
                    Area({218, top, 278, top + 20}) + " editable=yes>\n";
        children += BudgetTextTag(0x300 + type, {kBudgetTaxAmountLeft, top, kBudgetTaxAmountRight, top + 20},
                                  "", "right");
    }
    const int32 sums = BudgetTaxSumsTop();
    const char* sumNames[3] = {"Homes", "Shops and offices", "Industry"};
    for (uint32 group = 0; group < 3; ++group)
    {
        const int32 top = sums + int32(group) * 20;
        children += BudgetTextTag(0x0D47A0C1, {12, top, 200, top + 20}, sumNames[group]);
        children += BudgetTextTag(0x500 + group, {284, top, 388, top + 20}, "", "right");
    }
    const int32 buttons = BudgetTaxButtonsTop();
    children += BudgetButtonTag(0xAA4C353B, {12, buttons, 112, buttons + 26}, "OK");
    children += BudgetButtonTag(0xCA4C352F, BudgetTaxesCancelArea(), "Cancel");
    return BudgetWindowTag(kBudgetTaxesDialog, BudgetTaxesDialogArea(), "Taxes", children);
}
// Four rows of running loans (term, amount, balance, payment), the totals,
// and the amount spinner with its payment and the take button.
std::string BudgetLoanDialogTag()
{
    std::string children;
    const uint32 columns[4] = {0x4A4C33AD, 0x8A4C33D0, 0x0A4C3405, 0xCA4C3426};
    const char* headings[4] = {"Term", "Amount", "Balance", ""};
    for (uint32 column = 0; column < 4; ++column)
    {
        const int32 left = 12 + int32(column) * 95;
        children += BudgetTextTag(column == 3 ? 0x0A4C34BE : 0x0D47A0C1,
                                  {left, kBudgetTitleHeight + 8, left + 90, kBudgetTitleHeight + 26},
                                  headings[column]);
        for (int32 row = 0; row < 4; ++row)
        {
            const int32 top = kBudgetTitleHeight + 30 + row * 20;
            children += BudgetTextTag(columns[column] + uint32(row), {left, top, left + 90, top + 20}, "",
                                      column == 0 ? "left" : "right");
        }
    }
    const int32 side = kBudgetTitleHeight + 30;
    children += BudgetButtonTag(0x2A4C33A6, {396, side, 420, side + 20}, "^");
    children += BudgetButtonTag(0xAA4C339C, {396, side + 60, 420, side + 80}, "v");
    const struct
    {
        uint32 id;
        const char* label;
    } totals[] = {{0x6A4C3494, "Total payments"},
                  {0xEA4C34A6, "Borrowing limit"},
                  {0xCA4C349D, "Borrowed"},
                  {0x0A4C34DB, "Term of a new loan"}};
    int32 top = kBudgetTitleHeight + 120;
    for (const auto& total : totals)
    {
        children += BudgetTextTag(0x0D47A0C1, {12, top, 200, top + 20}, total.label);
        children += BudgetTextTag(total.id, {202, top, 392, top + 20}, "", "right");
        top += 20;
    }
    top += 6;
    children += BudgetTextTag(0x0D47A0C1, {12, top, 110, top + 20}, "New loan");
    // The game steps the spinner by the treasury's bond increment.
    children += "<LEGACY clsid=HBWinSpinner id=" + Hex(0x8A4C34D4) + " " + Area(BudgetLoanSpinnerArea()) +
                " minmax=(0,0)>\n";
    children += BudgetTextTag(0x0A4C3409, BudgetLoanAmountArea(), "", "right");
    children += BudgetTextTag(0xCA4C34E2, {254, top, 392, top + 20}, "", "right");
    children += BudgetButtonTag(0xAA4C33E6, BudgetLoanTakeButtonArea(), "Take loan");
    const int32 buttons = BudgetLoanTakeButtonArea().top;
    children += BudgetButtonTag(0x0A4C3354, {292, buttons, 410, buttons + 26}, "Close");
    return BudgetWindowTag(0xCA4C332D, BudgetLoanDialogArea(), "Loans", children);
}
} // namespace

cJXRect BudgetCompactArea()
{
    return {kBudgetSheetLeft, kBudgetSheetTop, kBudgetSheetLeft + kBudgetSheetWidth,
            kBudgetSheetTop + BudgetRowTop(std::size(kBudgetCompactRows)) + 40};
}

cJXRect BudgetExpandedArea()
{
    return {kBudgetSheetLeft, kBudgetSheetTop, kBudgetSheetLeft + kBudgetSheetWidth,
            kBudgetSheetTop + BudgetRowTop(std::size(kBudgetExpandedRows)) + 40};
}

// The expanded sheet's row of a row button; the row count for none.
static size_t ExpandedRowOfButton(uint32 index)
{
    size_t row = 0;
    while (row < std::size(kBudgetExpandedRows) && kBudgetExpandedRows[row].rowButton != int32(index))
        ++row;
    return row;
}

static cJXRect BudgetAmountArea(const cJXRect& sheet, size_t row)
{
    const int32 top = sheet.top + BudgetRowTop(row);
    return {sheet.left + kBudgetAmountLeft, top, sheet.left + kBudgetAmountRight, top + kBudgetRowHeight};
}

cJXRect BudgetExpandedRowButtonArea(uint32 index)
{
    const size_t row = ExpandedRowOfButton(index);
    if (row == std::size(kBudgetExpandedRows))
        return {};
    const cJXRect sheet = BudgetExpandedArea();
    const int32 top = sheet.top + BudgetRowTop(row) + 1;
    return {sheet.left + 8, top, sheet.left + 8 + kBudgetRowButtonSide, top + kBudgetRowButtonSide};
}

cJXRect BudgetExpandedRowAmountArea(uint32 index)
{
    const size_t row = ExpandedRowOfButton(index);
    return row == std::size(kBudgetExpandedRows) ? cJXRect{} : BudgetAmountArea(BudgetExpandedArea(), row);
}

cJXRect BudgetCloseButtonArea(bool expanded)
{
    const cJXRect sheet = expanded ? BudgetExpandedArea() : BudgetCompactArea();
    return {sheet.right - 98, sheet.bottom - 30, sheet.right - 8, sheet.bottom - 6};
}

cJXRect BudgetExpandedCloseButtonArea()
{
    return BudgetCloseButtonArea(true);
}

int32 BudgetBuildingsFirstRowTop()
{
    return kBudgetBuildingsTopHeight + kBudgetBuildingsHeadHeight;
}

cJXRect BudgetExpandButtonArea()
{
    const cJXRect sheet = BudgetCompactArea();
    return {sheet.left + 8, sheet.bottom - 30, sheet.left + 130, sheet.bottom - 6};
}

cJXRect BudgetLoanTakeButtonArea()
{
    // Below the new loan's row.
    const int32 top = BudgetLoanSpinnerArea().top + 30;
    return {12, top, 130, top + 26};
}

// Tall enough for the take button: the children stand below the dialog's
// own top.
cJXRect BudgetLoanDialogArea()
{
    constexpr int32 kTop = 120;
    return {190, kTop, 620, kTop + BudgetLoanTakeButtonArea().top + 40};
}

cJXRect BudgetCompactFundsArea()
{
    return BudgetAmountArea(BudgetCompactArea(), 0);
}

cJXRect BudgetCompactIncomeArea()
{
    return BudgetAmountArea(BudgetCompactArea(), 1);
}

cJXRect BudgetCompactExpensesArea()
{
    return BudgetAmountArea(BudgetCompactArea(), 2);
}

cJXRect BudgetCompactIncomeRowButtonArea()
{
    const cJXRect sheet = BudgetCompactArea();
    const int32 top = sheet.top + BudgetRowTop(1) + 1;
    return {sheet.left + 8, top, sheet.left + 8 + kBudgetRowButtonSide, top + kBudgetRowButtonSide};
}

cJXRect BudgetCompactYearButtonArea()
{
    return InSheet(BudgetCompactArea(), Below(kBudgetYearButton, kBudgetToggleTop));
}

cJXRect BudgetDetailsButtonArea(bool expanded)
{
    return InSheet(expanded ? BudgetExpandedArea() : BudgetCompactArea(),
                   Below(kBudgetDetailsButton, kBudgetToggleTop));
}

cJXRect BudgetTaxIncomeArea(uint32 type)
{
    const int32 top = BudgetTaxRowTop(type);
    return InTaxesDialog({kBudgetTaxAmountLeft, top, kBudgetTaxAmountRight, top + 20});
}

cJXRect BudgetTaxesCancelButtonArea()
{
    return InTaxesDialog(BudgetTaxesCancelArea());
}

cJXRect BudgetTaxesDialogArea()
{
    return {200, kBudgetTaxesTop, 600, kBudgetTaxesTop + BudgetTaxButtonsTop() + 40};
}

// Below the title, the heading, four loan rows and four totals.
cJXRect BudgetLoanSpinnerArea()
{
    const int32 top = kBudgetTitleHeight + 120 + 4 * 20 + 6;
    return {112, top, 152, top + 20};
}

cJXRect BudgetLoanAmountArea()
{
    const cJXRect spinner = BudgetLoanSpinnerArea();
    return {156, spinner.top, 250, spinner.bottom};
}

cJXRect BudgetExpandedFundsArea()
{
    return BudgetAmountArea(BudgetExpandedArea(), 0);
}

std::string BudgetLayoutText()
{
    using BW = cVQMBudgetUIWinProc;
    return BudgetSheet(kBudgetCompactPanel, BudgetCompactArea(), kBudgetCompactRows,
                       {BW::kRowButtons, kBudgetExpandButton, "More", BW::kMonthlyButtons[0],
                        BW::kYearlyButtons[0], BW::kIncomeDialogButtons[0], BW::kCloseButtons[0]}) +
           BudgetSheet(kBudgetExpandedPanel, BudgetExpandedArea(), kBudgetExpandedRows,
                       {kBudgetExpandedRowButtons, BW::kCollapseButton, "Less", BW::kMonthlyButtons[1],
                        BW::kYearlyButtons[1], BW::kIncomeDialogButtons[1], BW::kCloseButtons[1]}) +
           BudgetTaxesDialogTag() + BudgetLoanDialogTag();
}

bool WriteBudget(cPackageWriter& package, std::string& error)
{
    if (!package.Raw({0, kLayoutGroup, kBudgetLayout}, BudgetLayoutText()))
        return error = "cannot write the budget's layout", false;
    for (const sBudgetPicture& picture : kBudgetPictures)
    {
        const auto [light, dark] = BudgetPictureShades(picture.instance);
        const cJXAutoRefCount<cIHBBuffer> image =
            TwoColourPicture(picture.width, picture.height, light, dark);
        if (!package.Picture({kImageType, kBudgetFrameGroup, picture.instance}, image))
            return error = "cannot write a budget picture", false;
    }
    return true;
}

bool WriteBudgetTexts(cPackageWriter& package, std::string& error)
{
    for (const sBudgetText& text : kBudgetTextList)
        if (!package.Text({kVQMTextResourceType, text.group, text.instance}, text.text))
            return error = "cannot write a budget text", false;
    return true;
}
} // namespace GameDataFolder
