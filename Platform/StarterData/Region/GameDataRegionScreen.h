#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"

#include <string>

// The region screen: its tuning, the signposts over a selected tile with
// their rating gauge's picture, and the clouds' textures.
namespace GameDataFolder
{
constexpr uint32 kEstablishedSignpostLayout = 0xCA539340;
constexpr uint32 kEmptySignpostLayout = 0x0A8CD184;
constexpr uint32 kSignpostWindowID = 0x0A551C50;
constexpr uint32 kSignpostRGB = 0x304050;
// The city signpost's button that plays the city, and where it lies in the
// signpost.
constexpr uint32 kSignpostPlayButtonID = 0x4A560000;
cJXRect SignpostPlayButtonArea();

std::string SignpostLayoutText(bool established);
// The font styles of the city names and mayors the region view writes over
// the cities, larger for larger cities: lines of FontStyle.ini.
std::string RegionLabelFontStyleText();
bool WriteRegionScreen(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
