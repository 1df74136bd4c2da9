#pragma once
#include "HBFrame/Jaxell/cJXRect.h"
#include "Platform/StarterData/GameDataPackageWriter.h"

#include <string>

// The mayor's map panel: the data views' layout with the mini map, two
// view buttons (none and land value), the buttons between the small map and
// the large one with its legend, the land-value data view, the mini map's
// shading ramps, and the compass of the control panel.
namespace GameDataFolder
{
constexpr uint32 kDataViewsLayoutInstance = 0x2BC9060F;
constexpr uint32 kDataViewsButton = 0x99887755;
constexpr uint32 kNoDataViewButton = 0x5001;
constexpr uint32 kLandValueViewButton = 0x500A;
// The large map, with the legend, and back to the small one.
constexpr uint32 kLargerMapButton = 0x4A32CA92;
constexpr uint32 kSmallerMapButton = 0x0A32CAC3;
constexpr uint32 kLandValueView = 2;
// The land-value ramp: one colour from the lowest value to the highest.
constexpr uint32 kLandValueARGB = 0xE0FF00FF;
constexpr const char* kLandValueTitle = "Land value";
// The legend title's box, under its text.
constexpr uint32 kLegendTitleRGB = 0x3D6B96;
// The mini map's background before any terrain is shaded.
constexpr uint32 kMiniMapFillRGB = 0x64647F;
constexpr uint32 kCompassID = 0xEA8CAD14;
constexpr uint32 kCompassFaceRGB[4] = {0xC03030, 0x30C030, 0x3030C0, 0xC0C030};

// Where the map panel lies in the view; the mini map, the buttons' frame
// and the legend in the panel; a button in its frame, the legend's title in
// the legend, its first row's text and swatch; and the compass in the
// control panel.
cJXRect DataViewsArea();
cJXRect MiniMapArea();
cJXRect SmallFrameArea();
cJXRect LegendArea();
cJXRect DataViewButtonArea(uint32 id);
cJXRect LegendTitleArea();
cJXRect LegendTextArea();
cJXRect LegendSwatchArea();
cJXRect CompassArea();

std::string DataViewsLayoutText();
std::string CompassLayoutText();
bool WriteDataViews(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
