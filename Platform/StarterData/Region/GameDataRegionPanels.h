#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"

#include <string>

// The region screen's panels: the main panel along the bottom with the
// region's name, its population and the buttons of three panels (regions
// and their cities, the map's look, the game's settings), the two map-mode
// legends, and the dialogs the region panel opens.
namespace GameDataFolder
{
constexpr uint32 kRegionMainPanelLayout = 0xAA920991;
constexpr uint32 kRegionLegendLayout = 0xABC0ED33;
constexpr uint32 kRegionMainPanelID = 0x09EBE9EE;
constexpr uint32 kRegionPanelIDs[] = {0x09EBEE45, 0xEA54DF28, 0x09EBEE60};
constexpr uint32 kRegionPanelButtonIDs[] = {0x09EBF2BD, 0x09EBF2C8, 0x09EBF2C3};
constexpr uint32 kRegionMapModeButtonIDs[] = {0xABA290E1, 0xCBA290EC, 0xABA290F6};
constexpr uint32 kRegionLabelsButtonID = 0xCA5CFEE2;
constexpr uint32 kRegionGridButtonID = 0xEA5A96E6;
constexpr uint32 kNewRegionButtonID = 0x2A5B0000;
constexpr uint32 kLoadRegionButtonID = 0x2A5B0001;
// The regions panel's second row: the selected tile's city imported or
// deleted, and the whole region made from a height map ("RegionBitmapLoad").
constexpr uint32 kImportCityButtonID = 0x4A560002;
constexpr uint32 kDeleteCityButtonID = 0x4A560003;
constexpr uint32 kMakeRegionButtonID = 0x6A9757C2;
constexpr uint32 kRegionPanelRGB = 0x283848;
constexpr uint32 kRegionLegendRGB = 0x384828;
// The dialogs' buttons.
constexpr uint32 kRegionDialogOKButtonID = 0x8A5B9959;
constexpr uint32 kRegionDialogCancelButtonID = 0xCA5B9966;
constexpr int32 kRegionDialogWidth = 380;
constexpr int32 kRegionDialogHeight = 150;
constexpr int32 kImportDialogHeight = 330;
constexpr int32 kLoadRegionDialogHeight = 260;
// The region's keys: those of the city view whose commands the region runs
// too (scrolling, quitting, leaving the selection).
constexpr uint32 kRegionKeyAcceleratorInstance = 0x6A9362F0;

// Where the main panel lies on a screen of that size, and where a button
// lies on the screen: a button of the main panel, or of a panel while it
// shows above the main panel. An empty rectangle for another button.
cJXRect RegionMainPanelArea(int32 screenWidth, int32 screenHeight);
// The main panel with the room above it that its tallest panel takes open.
cJXRect RegionPanelsArea(int32 screenWidth, int32 screenHeight);
cJXRect RegionPanelButtonArea(uint32 buttonID, int32 screenWidth, int32 screenHeight);
// The OK and Cancel buttons of a region dialog, in the dialog.
cJXRect RegionDialogOKArea(int32 dialogHeight);
cJXRect RegionDialogCancelArea(int32 dialogHeight);
// The load-region dialog's list of regions, in the dialog.
cJXRect LoadRegionListArea();

std::string RegionMainPanelLayoutText();
std::string RegionLegendLayoutText();
std::string RegionKeyAcceleratorText();
bool WriteRegionPanels(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
