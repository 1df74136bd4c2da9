/*
 * Builds the query dialogs for residential, commercial and industrial buildings from tables of
 * rows, and writes their layouts into an open package. A dialog's kind selects its layout ID,
 * caption and rows; the number of rows then sets the dialog's height and the place of its buttons.
 * The area functions and the layout text share the same arithmetic, so a control's reported area
 * is the one written. Except for the dialog's own area, positions count from the dialog's top left
 * corner.
 */
#include "Platform/StarterData/Interface/GameDataBuildingQueryDialogs.h"

#include "Platform/StarterData/Buildings/GameDataBuildings.h"
#include "Platform/StarterData/Interface/GameDataControlPictures.h"
#include "Platform/StarterData/Interface/GameDataLayoutText.h"
#include "Platform/StarterData/Interface/GameDataPanelLayouts.h"
#include "Platform/StarterData/Interface/GameDataQueryDialog.h"

#include <iterator>

namespace GameDataFolder
{
namespace
{
using enum eQueryRowKind;

// A row's place in the table is its place on screen, so inserting one moves those below it and
// makes the dialog taller. The ID belongs to the control that shows the value; the label gets an
// ID of its own. A line has no label, hence the null, which RowText must not use.
constexpr sQueryRow kResidentialRows[] = {
    {0x1051, "Residents", kText},
    {0x1053, "Wealth", kMeter},
    {0x1056, "Land value", kText},
    {0x1057, "Commute", kText},
    {0x1054, "Pollution", kText},
    {0x1055, "Crime", kText},
    {0x1059, "Education", kText},
    {0x105A, "Health", kText},
    {0x1058, "Mayor rating", kText},
    {0x1076, "Power", kText},
    {0x1077, "Water", kText},
    {0x1079, nullptr, kLine},
    {0x107A, "Historical building", kCheckBox},
};
constexpr sQueryRow kCommercialRows[] = {
    {0x1051, "Workers", kText},    {0x1053, "Wealth", kMeter}, {0x105C, "Customers (%)", kText},
    {0x1056, "Land value", kText}, {0x1074, "Traffic", kText}, {0x1054, "Pollution", kText},
    {0x1055, "Crime", kText},      {0x1075, "Garbage", kText}, {0x1076, "Power", kText},
    {0x1077, "Water", kText},      {0x1079, nullptr, kLine},   {0x107A, "Historical building", kCheckBox},
};
constexpr sQueryRow kIndustrialRows[] = {
    {0x1051, "Workers", kText},
    {0x1056, "Land value", kText},
    {0x102C, "Air pollution", kText},
    {0x1016, "Water pollution", kText},
    {0x1074, "Traffic", kText},
    {0x1055, "Crime", kText},
    {0x1075, "Garbage", kText},
    {0x1076, "Power", kText},
    {0x1077, "Water", kText},
    {0x1079, nullptr, kLine},
    {0x107A, "Historical building", kCheckBox},
};

// Where the fire station's dialog opens, right of the middle of an
// 800 x 600 view: every query dialog has the same window ID, so the place
// the player last moved one to is where the next opens.
constexpr int32 kBuildingDialogLeft = 430;
constexpr int32 kBuildingDialogTop = 40;
// With its left edge at 430 the dialog ends at x 780, inside a view 800 wide.
constexpr int32 kBuildingDialogWidth = 350;
constexpr int32 kBuildingFirstRowTop = 64;
constexpr int32 kBuildingRowStep = 22;
constexpr int32 kBuildingRowHeight = 20;
constexpr int32 kBuildingLabelLeft = 20;
constexpr int32 kBuildingValueLeft = 130;
constexpr int32 kBuildingValueRight = 250;
constexpr int32 kBuildingButtonsHeight = 46;
constexpr int32 kBuildingButtonHeight = 26;
constexpr int32 kBuildingButtonWidth = 100;
// Labels need IDs clear of the statistics' bit.
constexpr uint32 kBuildingFirstLabelID = 0x0D48A130;
// Added to the portrait's ID, these give its caption and its frame IDs of their own.
constexpr uint32 kResidentCaptionOffset = 0x100;
constexpr uint32 kResidentFrameOffset = 0x200;
constexpr uint32 kResidentFrameRGB = 0x4A7AA8;

// Rows are 20 high at a step of 22, which leaves a gap of 2. Row 2 spans y 108 to 128, since 64 +
// 2 * 22 is 108.
cJXRect RowArea(size_t row, int32 left, int32 right)
{
    const int32 top = kBuildingFirstRowTop + int32(row) * kBuildingRowStep;
    return {left, top, right, top + kBuildingRowHeight};
}

// A row without a label: a line or a check box.
cJXRect WholeRowArea(size_t row)
{
    return RowArea(row, kBuildingLabelLeft, kBuildingDialogWidth - kBuildingLabelLeft);
}

// The index sets both the row's position and its label's ID, so it must be the row's place in its
// own table. A check box carries its label itself and a line has none; the other kinds get a
// separate label that ends 4 before the value column.
std::string RowText(const sQueryRow& row, size_t index)
{
    switch (row.kind)
    {
    case kCheckBox:
        return "<LEGACY clsid=HBWinBtn id=" + Hex(row.id) + " " + Area(WholeRowArea(index)) + " " +
               CheckBoxStyle() + " caption=\"" + row.label + "\" autosize=no>\n";
    case kLine:
        return QueryDialogText(row.id, WholeRowArea(index), "");
    case kMeter:
        return QueryDialogText(kBuildingFirstLabelID + uint32(index),
                               RowArea(index, kBuildingLabelLeft, kBuildingValueLeft - 4), row.label) +
               QueryDialogMeter(row.id,
                                RowArea(index, kBuildingValueLeft, kBuildingValueLeft + kQueryMeterWidth));
    // Text rows leave the switch for the return below, which also ensures that the function
    // returns a string whatever the kind.
    case kText:
        break;
    }
    return QueryDialogText(kBuildingFirstLabelID + uint32(index),
                           RowArea(index, kBuildingLabelLeft, kBuildingValueLeft - 4), row.label) +
           QueryDialogText(row.id, BuildingQueryValueArea(index), "");
}

// The frame behind the portrait, the portrait and its caption below; all
// three hide while no resident of the player's lives in the home.
std::string ResidentIconText()
{
    const cJXRect icon = QueryResidentIconArea();
    // The frame reaches 3 beyond the portrait on each side, to x 261 and 331. The caption below is
    // wider, from x 252 to 340, which still clears the value column ending at 250 and the dialog's
    // edge at 350.
    const cJXRect frame{icon.left - 3, icon.top - 3, icon.right + 3, icon.bottom + 3};
    return "<LEGACY clsid=HBWinText id=" + Hex(kQueryResidentIconID + kResidentFrameOffset) + " " +
           Area(frame) + " caption=\"\" fillcolor=" + Colour(kResidentFrameRGB) + ">\n" +
           "<LEGACY clsid=HBWinBMP id=" + Hex(kQueryResidentIconID) + " " + Area(icon) + ">\n" +
           QueryDialogText(
               kQueryResidentIconID + kResidentCaptionOffset,
               {icon.left - 12, frame.bottom + 2, icon.right + 12, frame.bottom + 2 + kBuildingRowHeight},
               "Lives here");
}

// The rows are only referred to, so they must live in tables that last as long as the program.
struct sBuildingQuery
{
    uint32 layout;
    const char* caption;
    std::span<const sQueryRow> rows;
};

// By eBuildingQuery.
const sBuildingQuery kBuildingQueries[] = {
    {kResidentialQueryLayout, "Residential building", kResidentialRows},
    {kCommercialQueryLayout, "Commercial building", kCommercialRows},
    {kIndustrialQueryLayout, "Industrial building", kIndustrialRows},
};

// The kind is used directly as an index without a range check, so the enum's values must match the
// table's order and a new kind needs an entry there.
const sBuildingQuery& QueryOf(eBuildingQuery kind)
{
    return kBuildingQueries[size_t(kind)];
}
} // namespace

std::span<const sQueryRow> BuildingQueryRows(eBuildingQuery kind)
{
    return QueryOf(kind).rows;
}

uint32 BuildingQueryLayout(eBuildingQuery kind)
{
    return QueryOf(kind).layout;
}

eBuildingQuery BuildingQueryOfPurpose(uint8 purpose)
{
    // Offices share the shops' dialog; farms and every industry the
    // factories'.
    constexpr uint8 kOfficePurpose = 3;
    if (purpose == kHousePurpose)
        return eBuildingQuery::kResidential;
    if (purpose == kShopPurpose || purpose == kOfficePurpose)
        return eBuildingQuery::kCommercial;
    // Any purpose not matched above ends up here, including values that stand for no known
    // purpose.
    return eBuildingQuery::kIndustrial;
}

// The height is the space above the rows, 22 per row and the strip for the buttons. Thirteen
// residential rows give 64 + 286 + 46 = 396, so that dialog spans y 40 to 436; twelve commercial
// rows give 374 and eleven industrial rows 352.
cJXRect BuildingQueryDialogArea(eBuildingQuery kind)
{
    const int32 height = kBuildingFirstRowTop + int32(BuildingQueryRows(kind).size()) * kBuildingRowStep +
                         kBuildingButtonsHeight;
    return {kBuildingDialogLeft, kBuildingDialogTop, kBuildingDialogLeft + kBuildingDialogWidth,
            kBuildingDialogTop + height};
}

cJXRect BuildingQueryOKButtonArea(eBuildingQuery kind)
{
    // Measured up from the bottom, so the buttons follow the last row. In the residential dialog
    // the top is 396 - 46 + 10 = 360, and the button ends at 386.
    const int32 top = BuildingQueryDialogArea(kind).Height() - kBuildingButtonsHeight + 10;
    return {60, top, 60 + kBuildingButtonWidth, top + kBuildingButtonHeight};
}

// Finds the check box by its kind rather than by a fixed row, because its index differs between
// the tables: it is 12 for homes, giving y 328 to 348. A table without one yields an empty
// rectangle.
cJXRect BuildingQueryCheckBoxArea(eBuildingQuery kind)
{
    const std::span<const sQueryRow> rows = BuildingQueryRows(kind);
    for (size_t index = 0; index < rows.size(); ++index)
        if (rows[index].kind == kCheckBox)
            return WholeRowArea(index);
    return {};
}

cJXRect BuildingQueryValueArea(size_t row)
{
    return RowArea(row, kBuildingValueLeft, kBuildingValueRight);
}

cJXRect QueryResidentIconArea()
{
    // Starts level with row 2, to the right of the value column: x 264 to 328 and y 108 to 168.
    // The height of 60 spans nearly three rows, so rows beside it must keep within the value
    // column.
    const cJXRect first = RowArea(2, kBuildingValueRight + 14, kBuildingDialogWidth - 22);
    return {first.left, first.top, first.right, first.top + 60};
}

std::string BuildingQueryLayoutText(eBuildingQuery kind)
{
    std::string children =
        QueryDialogNameEditor({kBuildingLabelLeft, 34, kBuildingDialogWidth - kBuildingLabelLeft, 34 + 24});
    const std::span<const sQueryRow> rows = BuildingQueryRows(kind);
    for (size_t index = 0; index < rows.size(); ++index)
        children += RowText(rows[index], index);
    // Only homes have a resident to show, so the other two dialogs leave that space empty.
    if (kind == eBuildingQuery::kResidential)
        children += ResidentIconText();
    const cJXRect ok = BuildingQueryOKButtonArea(kind);
    // Cancel repeats the OK button 130 further right, at x 190 to 290, which leaves a gap of 30
    // between them.
    const cJXRect cancel{ok.left + 130, ok.top, ok.right + 130, ok.bottom};
    children += QueryDialogButton(kQueryOKButtonID, ok, "OK") +
                QueryDialogButton(kQueryCancelButtonID, cancel, "Cancel");
    return "<LEGACY clsid=HBWinGen id=" + Hex(kQueryDialogWindowID) + " caption=\"" + QueryOf(kind).caption +
           "\" " + Area(BuildingQueryDialogArea(kind)) + " fillcolor=" + Colour(kQueryDialogRGB) +
           ">\n<children>\n" + children + "</children>\n";
}

bool WriteBuildingQueryDialogs(cPackageWriter& package, std::string& error)
{
    // Kinds are listed by hand, so a new one must be added here as well to have its layout
    // written. The first failure stops the loop, and layouts written before it remain in the
    // package.
    for (eBuildingQuery kind :
         {eBuildingQuery::kResidential, eBuildingQuery::kCommercial, eBuildingQuery::kIndustrial})
        if (!package.Raw({0, kLayoutGroup, BuildingQueryLayout(kind)}, BuildingQueryLayoutText(kind)))
            return error = "cannot write a building's query dialog layout", false;
    return true;
}
} // namespace GameDataFolder
