/*
 * Builds the layout text of the traffic legend, a root that holds two sibling windows, the full
 * legend and the small one it folds to, and writes it into an open package. One table of boxes
 * drives the rows, the legend's height and the list of IDs handed to the route display, so a box
 * added there reaches all three. Rows are numbered from the title down: the two ways take rows 0
 * and 1, and the boxes follow in table order.
 */
#include "Platform/StarterData/Interface/GameDataTrafficLegend.h"

#include "Platform/StarterData/Interface/GameDataControlPictures.h"
#include "Platform/StarterData/Interface/GameDataLayoutText.h"
#include "Platform/StarterData/Interface/GameDataPanelLayouts.h"
#include "Platform/StarterData/Interface/GameDataQueryDialog.h"

#include <array>
#include <iterator>

namespace GameDataFolder
{
namespace
{
struct sLegendBox
{
    uint32 id;
    const char* caption;
};

// By travel type; subways and elevated trains share a box, and control 1
// stands for the ferries.
constexpr sLegendBox kLegendBoxes[] = {
    {0x2BB0F616, "On foot"},
    {0x4BB0F628, "Cars"},
    {0xEBB0F630, "Buses"},
    {0x4BB91326, "Passenger trains"},
    {0x6BB91318, "Freight trucks"},
    {0x2BB9131F, "Freight trains"},
    {0xABB0F639, "Subway and elevated"},
    {0x4C081783, "Monorail"},
    {1, "Ferries"},
};

// A row spans this width less the inset on both sides, from 8 to 182.
constexpr int32 kLegendWidth = 190;
constexpr int32 kLegendRowStep = 22;
// Two less than the step, which keeps a gap of 2 between rows.
constexpr int32 kLegendRowHeight = 20;
constexpr int32 kLegendInset = 8;
constexpr int32 kLegendFirstRowTop = 28;
// Counted from the table, so the height grows with it: nine boxes and the two ways give 28 + 11 *
// 22 + 8 = 278.
constexpr int32 kLegendBoxCount = int32(std::size(kLegendBoxes));
// The two ways and the boxes below the title.
constexpr int32 kLegendHeight = kLegendFirstRowTop + (2 + kLegendBoxCount) * kLegendRowStep + kLegendInset;
constexpr int32 kMinimizedWidth = 80;
constexpr int32 kMinimizedHeight = 24;
constexpr uint32 kTrafficLegendTitleID = 0x0D48A160;

// Row 0 runs from 28 to 48, and the last box, row 10, from 248 to 268.
cJXRect LegendRow(int32 row)
{
    const int32 top = kLegendFirstRowTop + row * kLegendRowStep;
    return {kLegendInset, top, kLegendWidth - kLegendInset, top + kLegendRowHeight};
}

// The button's style with its picture, if any, as in "style=standard".
std::string LegendButton(uint32 id, const cJXRect& area, const std::string& style, const char* caption,
                         const char* more = "")
{
    // The caption goes between quotes as it is, so it must hold no double quote. Nothing parts the
    // style from what follows it, so a non-empty addition must start with a space.
    return "<LEGACY clsid=HBWinBtn id=" + Hex(id) + " " + Area(area) + " " + style + more + " caption=\"" +
           caption + "\" autosize=no>\n";
}

std::string LegendChildren()
{
    // The title ends at 158 and the fold button starts at 162, so neither covers the other.
    std::string children =
        "<LEGACY clsid=HBWinText id=" + Hex(kTrafficLegendTitleID) + " " +
        Area({kLegendInset, 4, kLegendWidth - 32, 24}) +
        " caption=\"Traffic routes\" fillcolor=" + Colour(kQueryDialogRGB) + ">\n" +
        LegendButton(kTrafficLegendMinimizeButton, {kLegendWidth - 28, 4, kLegendWidth - 6, 24},
                     "style=standard", "-") +
        LegendButton(kTrafficLegendFirstRouteToggle, LegendRow(0), RadioButtonStyle(), "Going") +
        LegendButton(kTrafficLegendSecondRouteToggle, LegendRow(1), RadioButtonStyle(), "Coming back");
    // The boxes start at row 2, below the two ways.
    for (int32 row = 0; row < kLegendBoxCount; ++row)
        children += LegendButton(kLegendBoxes[row].id, LegendRow(row + 2), CheckBoxStyle(),
                                 kLegendBoxes[row].caption, " toggle=yes");
    return children;
}
} // namespace

// The legend's boxes, which the route display reads.
std::span<const uint32> TrafficLegendBoxes()
{
    // Built on the first call and kept for the rest of the program, since the span returned only
    // points into it; a plain local array would be gone by the time a caller read it.
    static const auto ids = []
    {
        std::array<uint32, std::size(kLegendBoxes)> all{};
        for (size_t box = 0; box < all.size(); ++box)
            all[box] = kLegendBoxes[box].id;
        return all;
    }();
    return ids;
}

cJXRect TrafficLegendArea()
{
    return {0, 0, kLegendWidth, kLegendHeight};
}

std::string TrafficLegendLayoutText()
{
    const std::string legend = "<LEGACY clsid=HBWinGen id=" + Hex(kTrafficLegendID) + " " +
                               Area(TrafficLegendArea()) + " fillcolor=" + Colour(kQueryDialogRGB) +
                               ">\n<children>\n" + LegendChildren() + "</children>\n";
    const std::string minimized =
        "<LEGACY clsid=HBWinGen id=" + Hex(kTrafficLegendMinimizedID) + " " +
        Area({0, 0, kMinimizedWidth, kMinimizedHeight}) + " fillcolor=" + Colour(kQueryDialogRGB) +
        ">\n<children>\n" +
        LegendButton(kTrafficLegendRestoreButton, {2, 2, kMinimizedWidth - 2, kMinimizedHeight - 2},
                     "standard", "Routes") +
        "</children>\n";
    // The root is as large as the full legend, and both windows start at its top left corner.
    return "<LEGACY clsid=HBWinGen id=" + Hex(kTrafficLegendRootID) + " " +
           Area({0, 0, kLegendWidth, kLegendHeight}) + ">\n<children>\n" + legend + minimized +
           "</children>\n";
}

bool WriteTrafficLegend(cPackageWriter& package, std::string& error)
{
    // The comma expression runs only when the write fails: it sets the reason and yields false, so
    // a success leaves the error as it was.
    return package.Raw({0, kLayoutGroup, kTrafficLegendLayout}, TrafficLegendLayoutText()) ||
           (error = "cannot write the traffic query's legend", false);
}
} // namespace GameDataFolder
