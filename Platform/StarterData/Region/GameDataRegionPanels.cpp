/*
 * Builds the layout texts of the region screen, its main panel, the three panels above it, the
 * legends and the dialogs, and writes them with the key tables into an open package. Tables of
 * buttons describe the panels, and one function turns a table entry into a rectangle. The layout
 * texts use it with the panel's own origin and the public area functions with the panel's place on
 * the screen, so a button is found where it is drawn.
 */
#include "Platform/StarterData/Region/GameDataRegionPanels.h"

#include "Platform/StarterData/Interface/GameDataDialogs.h"
#include "Platform/StarterData/Interface/GameDataKeys.h"
#include "Platform/StarterData/Interface/GameDataLayoutText.h"
#include "Platform/StarterData/Interface/GameDataPanelLayouts.h"

#include <iterator>

namespace GameDataFolder
{
// Unity builds put other writers' helpers beside these.
namespace RegionPanelLayouts
{
constexpr int32 kMainWidth = 480;
constexpr int32 kMainHeight = 60;
constexpr int32 kButtonTop = 18;
// With the button height and the gap these give a panel's height: 40 for one row, 70 for two.
constexpr int32 kPanelButtonTop = 7;
constexpr int32 kButtonHeight = 26;
constexpr int32 kRowGap = 4;
constexpr uint32 kRegionNameTextID = 0xEA5BD179;
constexpr uint32 kPopulationTextID = 0xC9E41918;
constexpr uint32 kQuitButtonID = 0x26C10A3E;
constexpr uint32 kMarkerID = 0xAAAA;
// The large legend and the small one, under the same IDs as the two windows of the traffic query's
// legend.
constexpr uint32 kLegendIDs[] = {0x0BB0F5E7, 0x6BB92BCA};
// Each button stands at the index of the legend it brings up, so a legend holds the button of the
// other index.
constexpr uint32 kLegendButtonIDs[] = {0x4BB92C1F, 0xEBB91356};
// The scroll keys, quit, escape and the cheat box's.
constexpr uint32 kRegionKeyCommands[] = {0x6A935CD8, 0x2A948275, 0x6A935CE0, 0x2A94826E,
                                         0x6A935CDD, 0x2A948272, 0x6A935CE2, 0x2A94826B,
                                         0x6A935E3C, 0x6A935CF1, 0x2A9496C9};
constexpr uint32 kTextGroup = 0x6A231EAA;

// One button of a panel. Its place is given only across and by row, since the top depends on
// whether it is laid out in its panel or found on the screen.
struct sRegionButton
{
    uint32 id;
    const char* caption;
    const char* tip;
    // The style word, handed on to the dialog button as it is.
    const char* style;
    // Both edges are measured from the panel's left edge.
    int32 left;
    int32 right;
    // The row of a panel of two, from the top.
    int32 row = 0;
};

// The three toggles follow the order of kPanels, as their IDs and the panels' IDs go by the same
// index. The first starts at 176, clear of the status lines, which end at 168.
constexpr sRegionButton kMainButtons[] = {
    {kRegionPanelButtonIDs[0], "Regions",
     "New, load and delete regions, and import or delete the picked tile's city", "togglebtn", 176, 248},
    {kRegionPanelButtonIDs[1], "Map", "How the region is shown: cities, terrain, transport, names and grid",
     "togglebtn", 252, 324},
    {kRegionPanelButtonIDs[2], "Options", "Video and game options", "togglebtn", 328, 400},
    {kQuitButtonID, "Quit", "Quit the game (Ctrl+Q)", "standard", 408, 472},
};
// The regions, and below them the selected tile's city and the whole
// region made from a height map.
constexpr sRegionButton kRegionsPanel[] = {
    {kNewRegionButtonID, "New region", "Make a new region", "standard", 8, 128},
    {kLoadRegionButtonID, "Load region", "Open another region", "standard", 132, 252},
    {0x2A5B0002, "Delete region", "Delete this region and its cities", "standard", 256, 376},
    {kImportCityButtonID, "Import city", "Bring a saved city onto the picked tile", "standard", 8, 128, 1},
    {kDeleteCityButtonID, "Delete city", "Delete the picked tile's city", "standard", 132, 252, 1},
    {kMakeRegionButtonID, "From height map", "Make every city of the region from one grey height map",
     "standard", 256, 376, 1},
};
constexpr sRegionButton kMapPanel[] = {
    {kRegionMapModeButtonIDs[0], "Cities", "The region's cities as they look", "radiobtn", 8, 80},
    {kRegionMapModeButtonIDs[1], "Terrain", "The region's land and roads, without the buildings", "radiobtn",
     84, 156},
    {kRegionMapModeButtonIDs[2], "Transport", "The region's cities with their airports and seaports",
     "radiobtn", 160, 240},
    {kRegionLabelsButtonID, "Names", "Show or hide the cities' names", "checkbox", 248, 320},
    {kRegionGridButtonID, "Grid", "Show or hide the tiles' grid", "checkbox", 324, 392},
};
constexpr sRegionButton kOptionsPanel[] = {
    {0x098F4F6C, "Video", "Video options", "standard", 8, 108},
    {0x0A5510A9, "Game", "Game options", "standard", 112, 212},
};

// A range of one of the tables above, which it does not own. The rows must be one more than the
// highest row among its buttons, or the lowest buttons would fall below the panel's edge.
struct sPanel
{
    const sRegionButton* begin;
    const sRegionButton* end;
    int32 rows = 1;

    // The margin above and below, the rows, and a gap between each two of them.
    int32 Height() const { return 2 * kPanelButtonTop + rows * kButtonHeight + (rows - 1) * kRowGap; }
};
// The index of a panel here also picks its window ID, so the order must match that of
// kRegionPanelIDs.
constexpr sPanel kPanels[] = {{std::begin(kRegionsPanel), std::end(kRegionsPanel), 2},
                              {std::begin(kMapPanel), std::end(kMapPanel)},
                              {std::begin(kOptionsPanel), std::end(kOptionsPanel)}};

// The top given is that of row 0. In a panel of two rows with top 7, row 1 runs from 37 to 63,
// which leaves the same margin of 7 below it.
cJXRect ButtonArea(const sRegionButton& button, int32 top, int32 left = 0)
{
    const int32 rowTop = top + button.row * (kButtonHeight + kRowGap);
    return {left + button.left, rowTop, left + button.right, rowTop + kButtonHeight};
}

// A dialog's button with its tip, written into its tag.
std::string WithTip(std::string tag, const char* tip)
{
    // Searching from the end finds the bracket that closes the tag, even if a caption holds one,
    // and keeps the line break after it. A tag without a bracket would make the insertion throw.
    tag.insert(tag.rfind('>'), std::string(" tips=yes tiptext=\"") + tip + "\"");
    return tag;
}

std::string TippedButton(const sRegionButton& button, const cJXRect& area)
{
    return WithTip(DialogButton(button.id, area, button.caption, button.style), button.tip);
}

// The areas count from the panel's own left edge, as the texts are children of the panel's window.
std::string Buttons(const sRegionButton* begin, const sRegionButton* end, int32 top)
{
    std::string buttons;
    for (const sRegionButton* button = begin; button != end; ++button)
        buttons += TippedButton(*button, ButtonArea(*button, top));
    return buttons;
}

// The line starts with an empty caption; its ID is what the text can be set by.
std::string StatusLine(uint32 id, const cJXRect& area)
{
    return "<LEGACY clsid=HBWinText id=" + Hex(id) + " " + Area(area) + " caption=\"\" " + SeeThroughText() +
           ">\n";
}

// A panel stands on the main panel: its marker, at its bottom left corner,
// goes to the main panel's top left corner.
std::string PanelText(size_t index)
{
    const sPanel& panel = kPanels[index];
    const int32 height = panel.Height();
    // The marker is one pixel in size, just under the panel's last row, and is not shown. Its
    // caption is the main panel's ID without the first two characters of the hex text.
    const std::string marker = "<LEGACY clsid=HBWinGen id=" + Hex(kMarkerID) + " " +
                               Area({0, height, 1, height + 1}) + " caption=\"" +
                               Hex(kRegionMainPanelID).substr(2) + "\" titlebar=no winflag_visible=no>\n";
    return FacedWindow(kRegionPanelIDs[index], {0, 0, kMainWidth, height}, kRegionPanelRGB,
                       Buttons(panel.begin, panel.end, kPanelButtonTop) + marker);
}

// Index 0 is the large legend and 1 the small one; the button takes the ID at the other index.
// Both windows have the same size.
std::string LegendText(size_t index, const char* caption, const char* other, const char* tip)
{
    return FacedWindow(kLegendIDs[index], {0, 0, 180, 64}, kRegionLegendRGB,
                       Label({8, 6, 172, 28}, caption) +
                           WithTip(DialogButton(kLegendButtonIDs[1 - index], {8, 32, 172, 56}, other), tip));
}

cJXRect RegionDialogArea(int32 height)
{
    return {0, 0, kRegionDialogWidth, height};
}

// Answer buttons are 100 by 26 and end 14 above the dialog's bottom. They hang from the bottom, so
// dialogs of different heights can share them.
cJXRect RegionAnswerArea(int32 left, int32 dialogHeight)
{
    return {left, dialogHeight - 40, left + 100, dialogHeight - 14};
}

// Places both answers through the public area functions, so those tell where the buttons really
// are.
std::string Answers(int32 dialogHeight)
{
    return DialogButton(kRegionDialogOKButtonID, RegionDialogOKArea(dialogHeight), "OK") +
           DialogButton(kRegionDialogCancelButtonID, RegionDialogCancelArea(dialogHeight), "Cancel");
}

// The two delete questions share this text and differ in window ID, title and words; the label
// ends at 70, above the answers.
std::string QuestionLayoutText(uint32 windowID, const char* title, const char* question)
{
    return Dialog(windowID, RegionDialogArea(kRegionDialogHeight), title,
                  Label({20, 40, kRegionDialogWidth - 20, 70}, question, 0x1000) +
                      Answers(kRegionDialogHeight));
}

// Name and edit box share one line, from 40 to 64, and the choice of land or water stands on the
// next, from 70 to 94.
std::string NewRegionLayoutText()
{
    const std::string children = Label({20, 40, 90, 64}, "Name") + "<LEGACY clsid=HBWinTextEdit id=0x2000 " +
                                 Area({96, 40, kRegionDialogWidth - 20, 64}) + " caption=\"New Region\">\n" +
                                 DialogButton(0x1000, {96, 70, 196, 94}, "Land", "radiobtn") +
                                 DialogButton(0x1001, {200, 70, 300, 94}, "Water", "radiobtn") +
                                 Answers(kRegionDialogHeight);
    return Dialog(0xEA5BA0D1, RegionDialogArea(kRegionDialogHeight), "New region", children);
}

std::string LoadRegionLayoutText()
{
    // The list takes its place from the public function, so a changed list area moves both the
    // drawn list and the answer that function gives.
    const std::string children = "<LEGACY clsid=HBWinListBox id=0x1000 " + Area(LoadRegionListArea()) +
                                 ">\n" + Answers(kLoadRegionDialogHeight);
    return Dialog(0x4A5BA0E7, RegionDialogArea(kLoadRegionDialogHeight), "Load a region", children);
}

// The tree of regions and their cities, under a line that says which size
// of city fits the tile.
std::string ImportCityLayoutText()
{
    constexpr const char* kSizeLines[] = {"Cities of one tile", "Cities of 2 x 2 tiles",
                                          "Cities of 4 x 4 tiles"};
    // The three lines lie on the same spot and all start hidden, so just one should be shown at a
    // time: 0x2000 for one tile, 0x2001 for 2 x 2 and 0x2002 for 4 x 4.
    std::string children;
    for (uint32 size = 0; size < std::size(kSizeLines); ++size)
        children += "<LEGACY clsid=HBWinText id=" + Hex(0x2000 + size) + " " +
                    Area({20, 34, kRegionDialogWidth - 20, 56}) + " caption=\"" + kSizeLines[size] + "\" " +
                    SeeThroughText() + " winflag_visible=no>\n";
    // The tree ends 50 above the dialog's bottom, 10 above the answer buttons.
    children += "<LEGACY clsid=HBWinTreeView id=0x1000 " +
                Area({20, 60, kRegionDialogWidth - 20, kImportDialogHeight - 50}) + ">\n" +
                Answers(kImportDialogHeight);
    return Dialog(0x0A5BA192, RegionDialogArea(kImportDialogHeight), "Import a city", children);
}
} // namespace RegionPanelLayouts

// Stands at the screen's bottom left, with its last two pixels below the edge: on 800 x 600 it
// spans 5 to 485 across and 542 to 602 down. A screen more than three times as wide as high moves
// it to the middle third, so 5760 x 1080 gives a left edge of 1925; exactly three times still
// gives 5.
cJXRect RegionMainPanelArea(int32 screenWidth, int32 screenHeight)
{
    const int32 left = screenWidth > 3 * screenHeight ? screenWidth / 3 + 5 : 5;
    const int32 top = screenHeight + 2 - RegionPanelLayouts::kMainHeight;
    return {left, top, left + RegionPanelLayouts::kMainWidth, top + RegionPanelLayouts::kMainHeight};
}

// The main panel's area stretched upwards by the tallest panel, 70 for the regions, so it covers
// whichever panel is open: on 800 x 600 its top is 472.
cJXRect RegionPanelsArea(int32 screenWidth, int32 screenHeight)
{
    cJXRect area = RegionMainPanelArea(screenWidth, screenHeight);
    int32 tallest = 0;
    for (const RegionPanelLayouts::sPanel& panel : RegionPanelLayouts::kPanels)
        tallest = std::max(tallest, panel.Height());
    area.top -= tallest;
    return area;
}

// Looks through the main panel first, then the panels standing on it. On 800 x 600 the import
// button is in row 1 of a panel whose top is 472, so it lies at 13 to 133 across and 509 to 535
// down. An ID in none of the tables gives a default rectangle.
cJXRect RegionPanelButtonArea(uint32 buttonID, int32 screenWidth, int32 screenHeight)
{
    const cJXRect main = RegionMainPanelArea(screenWidth, screenHeight);
    for (const RegionPanelLayouts::sRegionButton& button : RegionPanelLayouts::kMainButtons)
        if (button.id == buttonID)
            return RegionPanelLayouts::ButtonArea(button, main.top + RegionPanelLayouts::kButtonTop,
                                                  main.left);
    // A panel's bottom meets the main panel's top, so its own height is taken off before the
    // margin is added.
    for (const RegionPanelLayouts::sPanel& panel : RegionPanelLayouts::kPanels)
        for (const RegionPanelLayouts::sRegionButton* button = panel.begin; button != panel.end; ++button)
            if (button->id == buttonID)
                return RegionPanelLayouts::ButtonArea(
                    *button, main.top - panel.Height() + RegionPanelLayouts::kPanelButtonTop, main.left);
    return {};
}

// Runs from 80 to 180, and the cancel button from 200 to 300.
cJXRect RegionDialogOKArea(int32 dialogHeight)
{
    return RegionPanelLayouts::RegionAnswerArea(80, dialogHeight);
}

cJXRect RegionDialogCancelArea(int32 dialogHeight)
{
    return RegionPanelLayouts::RegionAnswerArea(200, dialogHeight);
}

// Starts at 36, under the title, and stops 10 short of the answer buttons.
cJXRect LoadRegionListArea()
{
    return {20, 36, kRegionDialogWidth - 20, kLoadRegionDialogHeight - 50};
}

std::string RegionMainPanelLayoutText()
{
    std::string text = FacedWindow(
        kRegionMainPanelID, {0, 0, RegionPanelLayouts::kMainWidth, RegionPanelLayouts::kMainHeight},
        kRegionPanelRGB,
        RegionPanelLayouts::StatusLine(RegionPanelLayouts::kRegionNameTextID, {8, 6, 168, 28}) +
            RegionPanelLayouts::StatusLine(RegionPanelLayouts::kPopulationTextID, {8, 32, 168, 54}) +
            RegionPanelLayouts::Buttons(std::begin(RegionPanelLayouts::kMainButtons),
                                        std::end(RegionPanelLayouts::kMainButtons),
                                        RegionPanelLayouts::kButtonTop));
    // The panels follow the main panel as windows of their own in the same text, not as its
    // children.
    for (size_t index = 0; index < std::size(RegionPanelLayouts::kPanels); ++index)
        text += RegionPanelLayouts::PanelText(index);
    return text;
}

std::string RegionLegendLayoutText()
{
    return RegionPanelLayouts::LegendText(0, "Airports and seaports", "Smaller", "A smaller legend") +
           RegionPanelLayouts::LegendText(1, "Ports", "Larger", "A larger legend");
}

std::string RegionKeyAcceleratorText()
{
    return KeyAcceleratorText("The region's keys", RegionPanelLayouts::kRegionKeyCommands);
}

bool WriteRegionPanels(cPackageWriter& package, std::string& error)
{
    // The two key tables share type and group and differ by instance; if the first fails, the
    // second is not tried.
    if (!package.Raw({kKeyAcceleratorType, RegionPanelLayouts::kTextGroup, kRegionKeyAcceleratorInstance},
                     RegionKeyAcceleratorText()) ||
        !package.Raw({kKeyAcceleratorType, RegionPanelLayouts::kTextGroup, kAppKeyAcceleratorInstance},
                     AppKeyAcceleratorText()))
        return error = "cannot write the region's and the application's keys", false;
    // Pairs each instance with its text. All texts are built before the first is written, so a
    // failed write leaves only the earlier layouts in the package.
    const struct
    {
        uint32 instance;
        std::string text;
    } kLayouts[] = {
        {kRegionMainPanelLayout, RegionMainPanelLayoutText()},
        {kRegionLegendLayout, RegionLegendLayoutText()},
        {0x8A5AB1CB, RegionPanelLayouts::NewRegionLayoutText()},
        {0x8A5AB1CC, RegionPanelLayouts::LoadRegionLayoutText()},
        {0x8A5AB1CD, RegionPanelLayouts::ImportCityLayoutText()},
        {0x8A5AB1CE, RegionPanelLayouts::QuestionLayoutText(0x6A5BA20C, "Delete the region",
                                                            "Delete this region and its cities?")},
        {0x8A5AB1D0, RegionPanelLayouts::QuestionLayoutText(0x8A5AB1D0, "Delete the city",
                                                            "Delete this city from the region?")},
    };
    for (const auto& layout : kLayouts)
        if (!package.Raw({0, kLayoutGroup, layout.instance}, layout.text))
            return error = "cannot write the region screen's panels", false;
    return true;
}
} // namespace GameDataFolder
