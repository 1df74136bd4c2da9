#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Interface/GameDataDataViewTable.h"

#include <string>

// The mayor's map panel: the data views' layout with the mini map, a button
// for each data view (and one for none), the larger map with its legend and
// the traffic panel, the data views' exemplars and texts, the mini map's
// shading ramps, and the compass of the control panel.
namespace GameDataFolder
{
constexpr uint32 kDataViewsLayoutInstance = 0x2BC9060F;
constexpr uint32 kDataViewsButton = 0x99887755;
// The large map, with the legend, and back to the small one; the traffic
// panel has a way back of its own.
constexpr uint32 kLargerMapButton = 0x4A32CA92;
constexpr uint32 kSmallerMapButton = 0x0A32CAC3;
constexpr uint32 kTrafficSmallerMapButton = 0xA32CACD4;
// The legend title's box, under its text.
constexpr uint32 kLegendTitleRGB = 0x3D6B96;
// The mini map's background before any terrain is shaded.
constexpr uint32 kMiniMapFillRGB = 0x64647F;
constexpr uint32 kCompassID = 0xEA8CAD14;
constexpr uint32 kCompassFaceRGB[4] = {0xC03030, 0x30C030, 0x3030C0, 0xC0C030};
// The compass's tip.
constexpr const char* kCompassTip = "Which way the map is turned; press to turn north up";

// Where the map panel lies in the view; the mini map, the small layout's
// frame of buttons, the large layout's column (its way back, or the traffic
// panel) and the legend in the panel; a button in its frame or column; the
// legend's title, its first row's text and that row's swatch in the legend
// (each further row lower by the row's text height, rounded up to 18
// pixels); and the compass in the control panel.
cJXRect DataViewsArea();
cJXRect MiniMapArea();
cJXRect SmallFrameArea();
cJXRect LargeColumnArea();
cJXRect LegendArea();
cJXRect DataViewButtonArea(uint32 id);
cJXRect LegendTitleArea();
cJXRect LegendTextArea();
cJXRect LegendSwatchArea();
cJXRect CompassArea();

std::string DataViewsLayoutText();
std::string CompassLayoutText();
bool WriteDataViews(cPackageWriter& package, std::string& error);
// The buttons' captions and tips and the legends' words.
bool WriteDataViewTexts(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
