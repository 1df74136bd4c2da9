/*
 * Builds the city's data windows as layout text and writes them to the package with the news
 * strip's picture, two graph exemplars and a table of texts. Small tag helpers nest into one
 * another: button and text tags become the children string of a window tag, so a layout grows from
 * the inside out. Children are placed relative to their parent window, while the public area
 * functions answer in the view's coordinates; both draw on the same constants, which keeps them in
 * step. The two write functions share nothing but the package, stop at the first failed write and
 * then leave a message in error.
 */
#include "Platform/StarterData/Interface/GameDataDataWindows.h"
#include "Platform/StarterData/Folder/GameDataFolder.h"

#include "Platform/StarterData/Buildings/GameDataBuildings.h"
#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/Interface/GameDataLayoutText.h"
#include "Platform/StarterData/Interface/GameDataPanelLayouts.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"

#include <vector>

namespace GameDataFolder
{
namespace
{
constexpr uint32 kDataTextGroup = 0x6A231EAA;
constexpr uint32 kDataGraphGroup = 0xCA4AD545;
// The class of both the news strip's flipper and the pane's list. It goes into clsid as a hex
// number, where the other tags give a class name.
constexpr uint32 kDataAdviceListClass = 0xCA1492AC;
constexpr uint32 kDataFlipperBackground = 0x14416265;
constexpr uint32 kDataWindowRGB = 0xDCE4EC;
constexpr uint32 kDataGraphsWindowID = 0x0A4A8176;
constexpr uint32 kDataTickerStripID = 0xCA2AEDC0;
// The frame and the folded panel share this left and top, so the folded panel sits in the frame's
// upper left corner; the row of graph buttons takes the same left and width under the frame.
constexpr int32 kDataLeft = 330;
constexpr int32 kDataTop = 40;
constexpr int32 kDataWidth = 500;

// The labels of the graphs' lines and bars.
constexpr uint32 kDataLineLabels[3] = {0x0D4C1001, 0x0D4C1002, 0x0D4C1003};
constexpr uint32 kDataBarLabels[3] = {0x0D4C1011, 0x0D4C1012, 0x0D4C1013};

struct sDataWindowText
{
    uint32 instance;
    const char* text;
};
// The four spans come in pairs, the span's name and then the words for its far end. The line and
// bar labels reuse the constants that the graph exemplars list, so a label's instance can be
// changed in one place.
constexpr sDataWindowText kDataWindowTexts[] = {
    {0x2A5D4165, "One year"},      {0x2A5D4166, "A year ago"},     {0xCA5D417F, "Five years"},
    {0xCA5D4180, "5 years ago"},   {0xCA5D4184, "Ten years"},      {0xCA5D4185, "10 years ago"},
    {0x8A5D4189, "Fifty years"},   {0x8A5D418A, "50 years ago"},   {0x8A5D420D, "Now"},
    {kDataLineLabels[0], "Funds"}, {kDataLineLabels[1], "Income"}, {kDataLineLabels[2], "Expenses"},
    {kDataBarLabels[0], "Homes"},  {kDataBarLabels[1], "Shops"},   {kDataBarLabels[2], "Industry"},
};

// Nothing is put between the area and rest, so rest must begin with its own space. The kind may be
// a class name or a class number in hex.
std::string DataTag(const char* kind, uint32 id, const cJXRect& area, const std::string& rest = "")
{
    return "<LEGACY clsid=" + std::string(kind) + " id=" + Hex(id) + " " + Area(area) + rest + ">\n";
}

// The caption goes between the quotes unchanged, so it must not hold a double quote itself; the
// same goes for the text and window tags.
std::string DataButtonTag(uint32 id, const cJXRect& area, const char* caption)
{
    return DataTag("HBWinBtn", id, area,
                   " style=standard caption=\"" + std::string(caption) + "\" autosize=no");
}

std::string DataTextTag(uint32 id, const cJXRect& area, const char* caption = "")
{
    return DataTag("HBWinText", id, area, " caption=\"" + std::string(caption) + "\" " + SeeThroughText());
}

// The children follow the window's own tag inside a children block, which is written even when it
// is empty. The look lands inside the window's tag, right after the fill colour, and so needs a
// leading space as well.
std::string DataWindowTag(uint32 id, const cJXRect& area, const char* title, uint32 rgb,
                          const std::string& children, const char* look = "")
{
    return DataTag("HBWinGen", id, area,
                   " caption=\"" + std::string(title) + "\" fillcolor=" + Colour(rgb) + look) +
           "<children>\n" + children + "</children>\n";
}

cJXRect DataSized(int32 left, int32 top, int32 width, int32 height)
{
    return {left, top, left + width, top + height};
}

// The graph buttons under the frame, the frame with the graph's place, the
// span slider and its caption, and the folded panel.
std::string DataGraphsLayoutText()
{
    // Both areas are in the view: the frame is {330, 40, 830, 340} and the plot {338, 68, 822,
    // 300}.
    const cJXRect frame = GraphsFrameArea();
    const cJXRect plot = GraphsPlotArea();
    // The button ids are 0x4000 plus the graph's number: 0x4001 for graph 1 and 0x400E for graph
    // 14.
    const std::string buttons = DataWindowTag(0xAA9244B6, {0, 0, kDataWidth, 32}, "", kDataWindowRGB,
                                              DataButtonTag(0x4001, {4, 4, 124, 28}, "Funds") +
                                                  DataButtonTag(0x400E, {128, 4, 248, 28}, "Demand"),
                                              " titlebar=no outline=no");
    // The row under the plot, in the frame's own coordinates: 300 - 40 + 6 = 266. The Fold button
    // is the tallest thing there and ends at 288, inside the frame's height of 300.
    const int32 below = plot.bottom - frame.top + 6;
    // A child counts from its parent's corner, so the frame's left and top are taken off the
    // plot's edges and give {8, 28, 492, 260}. Without this the graph's place would be shifted by
    // the frame's own position.
    const std::string inFrame =
        DataTag(
            "HBWinGen", 0x8A4B0AA0,
            {plot.left - frame.left, plot.top - frame.top, plot.right - frame.left, plot.bottom - frame.top},
            " titlebar=no outline=no") +
        DataTag("HBWinSlider", 0xEA4A7CF2, {8, below, 160, below + 20},
                " minmaxvalue=(0,3) direction=horizontal") +
        DataTextTag(0x8A2871D9, {170, below, 400, below + 20}) +
        DataButtonTag(0x0A8B7E00, {frame.Width() - 90, below - 2, frame.Width() - 8, below + 22}, "Fold");
    // The three windows stand beside each other at the top of the layout, not inside one another.
    // The button row begins 4 pixels below the frame, at 344.
    return DataWindowTag(kDataGraphsWindowID, DataSized(kDataLeft, frame.bottom + 4, kDataWidth, 32), "",
                         kDataWindowRGB, buttons, " titlebar=no") +
           DataWindowTag(0x8A8B5B71, frame, "Graphs", kGraphsFrameRGB, inFrame) +
           DataWindowTag(0x8A8B5B72, DataSized(kDataLeft, kDataTop, 200, 36), "", kGraphsFrameRGB,
                         DataButtonTag(0x0A8B7E01, {4, 4, 124, 30}, "Graphs"), " titlebar=no");
}

// The strip holds the viewport, which shows two of the flipper's three
// lines; the pane opens below it.
std::string DataTickerLayoutText()
{
    const cJXRect strip = TickerStripArea();
    // With the strip 480 by 40 this is {4, 2, 420, 38}, which leaves the last 60 pixels for the
    // News button.
    const cJXRect viewport{4, 2, strip.Width() - 60, strip.Height() - 2};
    // The flipper is as wide as the viewport and three times as high, 108 pixels against 36, so
    // the viewport shows a part of it at a time. The hex string is a temporary, but it lives until
    // DataTag has returned its own copy.
    const std::string flipper = DataTag(Hex(kDataAdviceListClass).c_str(), 0xAA12F33C,
                                        {0, 0, viewport.Width(), 3 * viewport.Height()});
    const std::string inStrip =
        DataWindowTag(0xCA2AEEC0, viewport, "", kTickerStripRGB, flipper, " titlebar=no outline=no") +
        DataButtonTag(0xCA2AEDCC, {strip.Width() - 56, 6, strip.Width() - 4, 30}, "News");
    // The pane hangs 4 pixels under the strip, at {8, 48, 488, 348}. Its list stops 36 pixels
    // above the pane's bottom to leave room for the Close button.
    const cJXRect pane = DataSized(strip.left, strip.bottom + 4, strip.Width(), 300);
    const std::string inPane =
        DataTag(Hex(kDataAdviceListClass).c_str(), 0x6A231531,
                {4, 28, pane.Width() - 4, pane.Height() - 36}) +
        DataButtonTag(0x4A231510,
                      {pane.Width() - 84, pane.Height() - 32, pane.Width() - 4, pane.Height() - 6}, "Close");
    return DataWindowTag(kDataTickerStripID, strip, "", kTickerStripRGB, inStrip, " titlebar=no") +
           DataWindowTag(0xAA231508, pane, "News", kDataWindowRGB, inPane);
}

std::string DataClockLayoutText()
{
    // The children are measured from the clock's right and bottom edges, so they follow a change
    // of its size: at 140 by 56 the text ends at 100 and the button runs from 106 to 134.
    const cJXRect clock = ClockArea();
    return DataWindowTag(
        0xCA5E6261, clock, "Clock", kClockRGB,
        DataTextTag(0x4A5E623E, {8, 26, clock.Width() - 40, clock.Height() - 6}) +
            DataButtonTag(0x42B7C356, {clock.Width() - 34, 26, clock.Width() - 6, clock.Height() - 6}, "X"));
}

constexpr cJXRect kDataIncomeDialogArea{260, 120, 260 + 452, 120 + 296};
// Left and right count from the dialog's edge, but top and bottom count from the row: the bottom
// of 20 serves as the row's height.
constexpr cJXRect kDataMonthlyAmount{250, 0, 340, 20};
constexpr cJXRect kDataIncomeCloseButton{340, 256, 440, 282};

// One row of amounts: a caption, the monthly and the yearly amount.
std::string DataAmountRow(int32 top, const char* caption, uint32 monthly, uint32 yearly)
{
    // The captions of all rows share one id, while the two amounts take ids of their own from the
    // caller.
    return DataTextTag(0x0D47A0C1, {12, top, 170, top + 20}, caption) +
           DataTextTag(monthly, {kDataMonthlyAmount.left, top, kDataMonthlyAmount.right, top + 20}) +
           DataTextTag(yearly, {344, top, 440, top + 20});
}

// Rows 0, 1 and 2 start at 34, 60 and 86. The layout and IncomeDialogRowAmountArea both ask here,
// so the reported place stays on the drawn row.
int32 DataIncomeRowTop(uint32 row)
{
    return 34 + int32(row) * 26;
}

std::string DataIncomeDialogText()
{
    // Tax types 1, 4 and 10.
    constexpr const char* kRows[3] = {"Homes, middle", "Shops, middle", "Industry, manufacturing"};
    // The ids run on like decimal digits although they are hex: 0x19 is followed by 0x20, not
    // 0x1A. They therefore stand in a table and can't be had by adding to the first one.
    constexpr uint32 kTexts[3][2] = {{0x15, 0x16}, {0x17, 0x18}, {0x19, 0x20}};
    std::string children;
    for (uint32 row = 0; row < 3; ++row)
    {
        const int32 top = DataIncomeRowTop(row);
        children += DataAmountRow(top, kRows[row], kTexts[row][0], kTexts[row][1]);
        children += "<LEGACY clsid=HBWinSpinner id=" + Hex(0x501 + row) + " " +
                    Area({180, top, 240, top + 20}) +
                    " minmax=(0,20) stepsize=1 digits=left autonumber=yes>\n";
    }
    // These rows have fixed tops, starting below the last tax row, which ends at 86 + 20 = 106. A
    // further tax row would start at 112 and run into the ordinances at 116.
    children += DataAmountRow(116, "Ordinances", 0x21, 0x22) +
                DataAmountRow(142, "Total income", 0x32, 0x33) + DataAmountRow(168, "Expenses", 0x34, 0x35) +
                DataAmountRow(194, "Balance", 0x36, 0x37) + DataAmountRow(220, "Funds", 0x38, 0x39);
    children += DataButtonTag(0x101, {12, 256, 112, 282}, "Expenses") +
                DataButtonTag(0x102, {116, 256, 216, 282}, "Income") +
                DataButtonTag(0x107, kDataIncomeCloseButton, "Close");
    return DataWindowTag(0x10000000, kDataIncomeDialogArea, "Income", kDataWindowRGB, children);
}

std::string DataExpenseDialogText()
{
    // The names and the id pairs are matched by index, so both tables and the loop's count of 7
    // must change together.
    constexpr const char* kRows[7] = {"Schools", "Health", "Police", "Fire", "Power", "Transport", "Transit"};
    constexpr uint32 kTexts[7][2] = {{0x215, 0x216}, {0x217, 0x218}, {0x219, 0x220}, {0x221, 0x222},
                                     {0x223, 0x224}, {0x225, 0x226}, {0x227, 0x228}};
    std::string children;
    for (uint32 row = 0; row < 7; ++row)
    {
        const int32 top = 34 + int32(row) * 26;
        children += DataAmountRow(top, kRows[row], kTexts[row][0], kTexts[row][1]);
        // The slider begins at 100, within the caption's box of 12 to 170, so these rows need
        // short captions.
        children += "<LEGACY clsid=HBWinSlider id=" + Hex(0x301 + row) + " " +
                    Area({100, top, 240, top + 20}) + " minmaxvalue=(0,150) direction=horizontal>\n";
    }
    children += DataAmountRow(220, "Ordinances", 0x229, 0x230) + DataAmountRow(246, "Income", 0x240, 0x241) +
                DataAmountRow(272, "Total expenses", 0x242, 0x243) +
                DataAmountRow(298, "Balance", 0x244, 0x245) + DataAmountRow(324, "Funds", 0x246, 0x247);
    children += DataButtonTag(0x101, {12, 356, 112, 382}, "Expenses") +
                DataButtonTag(0x102, {116, 356, 216, 382}, "Income") +
                DataButtonTag(0x111, {340, 356, 440, 382}, "Save");
    // This window and its Expenses and Income buttons carry the same ids as in the income dialog;
    // the two dialogs are told apart by the layout instance they are written under.
    return DataWindowTag(0x10000000, DataSized(260, 80, 452, 396), "Expenses", kDataWindowRGB, children);
}

// Lays each colour out as red, green, blue, so three colours give nine bytes. The cast keeps the
// low eight bits after the shift: 0x00A000 becomes 0, 160, 0.
std::vector<uint8> DataColourBytes(const uint32 (&rgb)[3])
{
    std::vector<uint8> bytes;
    for (uint32 colour : rgb)
        for (int shift : {16, 8, 0})
            bytes.push_back(uint8(colour >> shift));
    return bytes;
}

// Graph 1: three lines over the span the slider picks; graph 14: the
// city's demand as bars.
void FillDataLineGraph(cKZResExemplar& record)
{
    cIKZPropertyHolder* graph = record.AsIKZPropertyHolder();
    cKZPropertyHelp::SetPropertyValue(graph, 0x20, cJXString("City funds"));
    cKZPropertyHelp::SetPropertyValue(graph, 0xAA4C0D1B, uint32(1));
    // The histories, labels, colours and factors are parallel lists in the order funds, income,
    // expenses. Reordering one means reordering them all, or a line gets another's name, colour or
    // scale.
    cKZPropertyHelp::SetPropertyValue(graph, 0x6A4AEE40,
                                      std::vector<uint32>{0x4A5BA3D0, 0x6A51178B, 0xCA5BA3FB});
    cKZPropertyHelp::SetPropertyValue(
        graph, 0x6A4AEEDC, std::vector<uint32>(std::begin(kDataLineLabels), std::end(kDataLineLabels)));
    cKZPropertyHelp::SetPropertyValue(graph, 0x6A4AEEDF, DataColourBytes(kGraphLineRGB));
    // The history keeps the balance in thousands; the line shows it in the
    // same money as the income and expense beside it.
    cKZPropertyHelp::SetPropertyValue(graph, 0x6A4AEEE2, std::vector<float>{1000.0f, 1.0f, 1.0f});
}

// The bars read the daily record of the active demand of the homes, shops
// and industry the starter buildings grow (developer types 0x1010, 0x3110
// and 0x4200): the demand simulator keeps only the latest day of it. The
// axis spans the active demand's whole range, falling demand downwards,
// and the bars are compressed as the demand bars are, so a small demand
// still shows; each kind has its demand bar's colour.
void FillDataBarGraph(cKZResExemplar& record)
{
    constexpr uint32 kCompressed = 5;
    cIKZPropertyHolder* graph = record.AsIKZPropertyHolder();
    cKZPropertyHelp::SetPropertyValue(graph, 0x20, cJXString("Demand"));
    cKZPropertyHelp::SetPropertyValue(graph, 0xAA4C0D1B, uint32(2));
    cKZPropertyHelp::SetPropertyValue(
        graph, 0x6A4AEE40,
        std::vector<uint32>(std::begin(kDemandGraphHistory), std::end(kDemandGraphHistory)));
    // The parentheses matter: they make three elements of 5, while braces would make the two
    // elements 3 and 5.
    cKZPropertyHelp::SetPropertyValue(graph, 0x6A4AEE68, std::vector<uint32>(3, kCompressed));
    cKZPropertyHelp::SetPropertyValue(
        graph, 0x6A4AEEDC, std::vector<uint32>(std::begin(kDataBarLabels), std::end(kDataBarLabels)));
    cKZPropertyHelp::SetPropertyValue(graph, 0x6A4AEEE3, std::vector<uint32>{0, 1, 2});
    cKZPropertyHelp::SetPropertyValue(graph, 0x6A4AEEE4, DataColourBytes(kDemandGraphRGB));
    cKZPropertyHelp::SetPropertyValue(graph, 0x6A4AEDED, float(kDeveloperDemandRange));
    // Both ends come from one constant, which keeps zero in the middle of the axis. The minus is
    // applied after the conversion to float, so it can't wrap around whatever integer type the
    // constant has.
    cKZPropertyHelp::SetPropertyValue(graph, 0xEA4AEDC6, -float(kDeveloperDemandRange));
}
} // namespace

cJXRect GraphsFrameArea()
{
    return DataSized(kDataLeft, kDataTop, kDataWidth, 300);
}

// Leaves 8 pixels at each side, 28 above and 40 below for the slider, its caption and the Fold
// button.
cJXRect GraphsPlotArea()
{
    const cJXRect frame = GraphsFrameArea();
    return {frame.left + 8, frame.top + 28, frame.right - 8, frame.bottom - 40};
}

cJXRect TickerStripArea()
{
    return DataSized(8, 4, 480, 40);
}

cJXRect ClockArea()
{
    return DataSized(860, 60, 140, 56);
}

cJXRect IncomeDialogArea()
{
    return kDataIncomeDialogArea;
}

// Moves the button from the dialog's coordinates into the view's: {340, 256, 440, 282} in a dialog
// at 260, 120 becomes {600, 376, 700, 402}.
cJXRect IncomeDialogCloseButtonArea()
{
    const cJXRect& dialog = kDataIncomeDialogArea;
    return {dialog.left + kDataIncomeCloseButton.left, dialog.top + kDataIncomeCloseButton.top,
            dialog.left + kDataIncomeCloseButton.right, dialog.top + kDataIncomeCloseButton.bottom};
}

// The row isn't checked, so the caller must keep to 0 to 2. Row 0 gives {510, 154, 600, 174}.
cJXRect IncomeDialogRowAmountArea(uint32 row)
{
    const int32 top = kDataIncomeDialogArea.top + DataIncomeRowTop(row);
    return {kDataIncomeDialogArea.left + kDataMonthlyAmount.left, top,
            kDataIncomeDialogArea.left + kDataMonthlyAmount.right, top + kDataMonthlyAmount.bottom};
}

bool WriteDataWindows(cPackageWriter& package, std::string& error)
{
    const std::pair<uint32, std::string> layouts[] = {{kGraphsLayout, DataGraphsLayoutText()},
                                                      {kTickerLayout, DataTickerLayoutText()},
                                                      {0xAA5E60D1, DataClockLayoutText()},
                                                      {0xE91A0FA3, DataIncomeDialogText()},
                                                      {0x691A0FB4, DataExpenseDialogText()}};
    // The comma makes the return set the message first and then yield false. Layouts written
    // before the failing one stay with the package.
    for (const auto& [instance, text] : layouts)
        if (!package.Raw({0, kLayoutGroup, instance}, text))
            return error = "cannot write a data window's layout", false;
    // Both colours are the strip's own fill, which makes the picture one plain field that matches
    // the strip.
    if (!package.Picture({kImageType, kInterfaceImageGroup, kDataFlipperBackground},
                         TwoColourPicture(64, 64, kTickerStripRGB, kTickerStripRGB)))
        return error = "cannot write the news strip's picture", false;
    const bool graphs =
        package.Exemplar({cIKZResExemplar::kType, kDataGraphGroup, 1}, FillDataLineGraph) &&
        package.Exemplar({cIKZResExemplar::kType, kDataGraphGroup, kDemandGraph}, FillDataBarGraph);
    // The message is set on failure alone; a graph that fails also keeps the next from being
    // tried.
    return graphs || (error = "cannot write a graph", false);
}

bool WriteDataWindowTexts(cPackageWriter& package, std::string& error)
{
    for (const sDataWindowText& text : kDataWindowTexts)
        if (!package.Text({kVQMTextResourceType, kDataTextGroup, text.instance}, text.text))
            return error = "cannot write a data window's text", false;
    return true;
}
} // namespace GameDataFolder
