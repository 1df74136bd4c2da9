#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <string>

// The city scroll tool's tuning exemplar and the image that marks where a
// scroll began, in a package of their own. The tuning differs from the
// tool's built-in values, so a game that shows them read it.
namespace GameDataFolder
{
class cPackageWriter;

constexpr const char* kCityScrollPackage = "CityScroll.dat";
constexpr uint32 kCityScrollDeadZone = 10;
constexpr uint32 kCityScrollMaxOffset = 90;
// A ring of this colour, kScrollMarkerSide square, on the transparent
// magenta the tool keys out.
constexpr int32 kScrollMarkerSide = 15;
constexpr uint32 kScrollMarkerRGB = 0xF0F0F0;
constexpr uint32 kScrollMarkerTransparentRGB = 0xFF00FF;

bool WriteCityScroll(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
