#include "Platform/StarterData/Interface/GameDataLotEditor.h"

#include "Platform/StarterData/Buildings/GameDataBuildings.h"
#include "Platform/StarterData/Buildings/GameDataProps.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Interface/GameDataDialogs.h"
#include "Platform/StarterData/Interface/GameDataLayoutText.h"
#include "Platform/StarterData/Interface/GameDataPanelLayouts.h"
#include "Platform/StarterData/Terrain/GameDataFlora.h"

#include <fstream>

namespace GameDataFolder
{
namespace
{
constexpr uint32 kLotChooserClass = 0xC918C6FF;
constexpr uint32 kNetworkLotChooserClass = 0x29AAD0F6;
constexpr uint32 kLotEditorClass = 0x4918C704;
constexpr uint32 kNetworkLotEditorClass = 0x29AB0142;
// The chooser's list and commands.
constexpr uint32 kChooserGridID = 0x091C91BA;
constexpr uint32 kNewButtonID = 0x091C91BB;
constexpr uint32 kEditButtonID = 0x091C91BC;
constexpr uint32 kDeleteButtonID = 0x091C91BD;
constexpr uint32 kSortByIDButtonID = 0x0942D1CB;
constexpr uint32 kSortByNameButtonID = 0x0942D1CC;
constexpr uint32 kCloseButtonID = 0x42B7C353;
// The editor's canvas, its frame and the status line.
constexpr uint32 kCanvasID = 0x692352B5;
constexpr uint32 kCanvasFrameID = 0x6946DA25;
constexpr uint32 kStatusLineID = 0x29235446;

constexpr int32 kChooserWidth = 360;
constexpr int32 kChooserHeight = 320;
constexpr int32 kChooserButtonTop = 270;
constexpr int32 kChooserButtonWidth = 52;
// The editor lies over the city view's left part; the canvas is the size
// the lot editor's scale is figured for.
constexpr int32 kEditorLeft = 8;
constexpr int32 kEditorTop = 40;
constexpr int32 kCanvasWidth = 407;
constexpr int32 kCanvasHeight = 207;
constexpr int32 kCanvasInset = 16;
constexpr int32 kCanvasTop = 36;

std::string ChooserLayoutText(uint32 windowClass, uint32 windowID, const char* title, bool withDelete)
{
    std::string children = "<LEGACY clsid=HBWinGrid id=" + Hex(kChooserGridID) + " " +
                           Area({10, 30, kChooserWidth - 10, kChooserButtonTop - 10}) + ">\n";
    const struct
    {
        uint32 id;
        const char* caption;
    } buttons[] = {
        {kNewButtonID, "New"},        {kEditButtonID, "Edit"},          {kDeleteButtonID, "Delete"},
        {kSortByIDButtonID, "By ID"}, {kSortByNameButtonID, "By name"}, {kCloseButtonID, "Close"}};
    int32 left = 10;
    for (const auto& button : buttons)
    {
        if (button.id == kDeleteButtonID && !withDelete)
            continue;
        children += DialogButton(
            button.id, {left, kChooserButtonTop, left + kChooserButtonWidth, kChooserButtonTop + 24},
            button.caption);
        left += kChooserButtonWidth + 4;
    }
    return "<LEGACY clsid=" + Hex(windowClass) + " id=" + Hex(windowID) + " caption=\"" + title + "\" " +
           Area({40, 60, 40 + kChooserWidth, 60 + kChooserHeight}) + ">\n<children>\n" + children +
           "</children>\n";
}

std::string EditorLayoutText(uint32 windowClass)
{
    const int32 right = kCanvasInset + kCanvasWidth;
    const int32 bottom = kCanvasTop + kCanvasHeight;
    const std::string children = "<LEGACY clsid=HBWinFlatRect id=" + Hex(kCanvasFrameID) + " " +
                                 Area({kCanvasInset - 4, kCanvasTop - 4, right + 4, bottom + 4}) + ">\n" +
                                 "<LEGACY clsid=HBWinBMP id=" + Hex(kCanvasID) + " " +
                                 Area({kCanvasInset, kCanvasTop, right, bottom}) + ">\n" +
                                 Label({kCanvasInset, bottom + 10, right, bottom + 30}, "", kStatusLineID);
    return "<LEGACY clsid=" + Hex(windowClass) + " id=0xC9235387 caption=\"Lot Editor\" " +
           Area({kEditorLeft, kEditorTop, kEditorLeft + right + kCanvasInset, kEditorTop + bottom + 40}) +
           ">\n<children>\n" + children + "</children>\n";
}
} // namespace

bool WriteLotEditorLayouts(cPackageWriter& package, std::string& error)
{
    return (package.Raw(
                {0, kLayoutGroup, kLotChooserLayout},
                ChooserLayoutText(kLotChooserClass, kLotChooserWindowID, "Lot Configurations", true)) &&
            package.Raw({0, kLayoutGroup, kNetworkLotChooserLayout},
                        ChooserLayoutText(kNetworkLotChooserClass, kNetworkLotChooserWindowID,
                                          "Network Lot Configurations", false)) &&
            package.Raw({0, kLayoutGroup, kLotEditorLayout}, EditorLayoutText(kLotEditorClass)) &&
            package.Raw({0, kLayoutGroup, kNetworkLotEditorLayout},
                        EditorLayoutText(kNetworkLotEditorClass))) ||
           (error = "cannot write the lot editor's layouts", false);
}

bool WriteFamilyNames(const std::filesystem::path& folder, std::string& error)
{
    std::error_code failure;
    std::filesystem::create_directories(folder / "Sys", failure);
    std::ofstream out(folder / "Sys" / "FamilyNames.ini", std::ios::binary);
    out << "[PropFamilies]\n"
        << Hex(kLampPropType) << "=Street Lamps\n[BuildingFamilies]\n"
        << Hex(kBuildingFamily) << "=Starter Buildings\n[FloraFamilies]\n"
        << Hex(kTreeFamily) << "=Trees\n";
    return out.good() || (error = "cannot write the family names", false);
}
} // namespace GameDataFolder
