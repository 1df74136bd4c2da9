#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <cstddef>

// How zoned land looks: the zone tuning's colours, one per zone type, and the
// outline textures that the zone tool's preview and the empty lots of a zone
// show tinted in them. The textures are plain mid-grey, so that the tint
// (added, less a half) shows each zone's colour as it is; they stand at each
// outline's ID and at that ID plus every view zoom.
namespace GameDataFolder
{
class cPackageWriter;

constexpr uint32 kZoneMarkingTextureGroup = 0x0986135E;
// The plain fill, the sides, corners, ends and fronts of a lot's outline.
constexpr uint32 kZoneMarkingTextures[] = {0x2000, 0x2100, 0x2200, 0x2300, 0x2400, 0x2500,
                                           0x2600, 0x2700, 0x2800, 0x2900, 0x3000};
constexpr uint32 kZoneMarkingZoomCount = 6;
constexpr uint32 kZoneMarkingBGRA = 0xFF808080;

// How opaque the zones' colours lie on the ground: the ground shows through.
constexpr uint8 kZoneDisplayAlpha = 0xA0;
// Each zone type's colour, red in the high byte; the low byte is how
// opaque the tool's preview draws it. Residential zones green, commercial
// blue, industrial ochre, each deeper as it is denser.
constexpr uint32 kZoneDragColours[] = {
    0xC0C0C080,                         // unzoned
    0x60F06080, 0x30C03080, 0x10901080, // residential
    0x60A0FF80, 0x3070E080, 0x1040B080, // commercial
    0xE0C04080, 0xF0A03080, 0xC0701080, // industrial
    0x80808080, 0xB0B0B080, 0x40C0C080, 0xD0D0FF80, 0x90705080, 0xFFFFFF80,
};
constexpr size_t kZoneTypes = sizeof(kZoneDragColours) / sizeof(kZoneDragColours[0]);
// The texture of each zone type, in its own colour, at this instance plus
// the zone type: the zone tool marks the cells it dezones and the landfill
// it zones with it.
constexpr uint32 kZoneTextureFirstInstance = 0x0D47E000;

// Writes the outline textures and the zone types' textures into the open
// package; false when one could not be written.
bool WriteZoneMarkings(cPackageWriter& package);
} // namespace GameDataFolder
