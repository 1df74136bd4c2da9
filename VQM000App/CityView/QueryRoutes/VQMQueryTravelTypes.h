#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <array>

// How the route display draws and names each of the nine travel types.
struct tVQMQueryTravelType
{
    // 0xAARRGGBB; the alpha is replaced by the trip's weight.
    uint32 color;
    float opacityBase;
    // Metres above the ground; also the sort value of the type's paths.
    float heightOffset;
    // Bit n for each network type whose pieces carry the travel type.
    uint32 networkMask;
    // The kind of the piece's traffic paths the type follows.
    uint32 pathKind;
    // Text resource of the query texts' group.
    uint32 textInstance;
};

inline constexpr uint32 kVQMQueryTravelTypeCount = 9;
inline constexpr uint32 kVQMQuerySubwayTravelType = 6;

inline constexpr std::array<tVQMQueryTravelType, kVQMQueryTravelTypeCount> kVQMQueryTravelTypes = {{
    {0xFFFF00D2, 0.25f, 0.0f, 0x1C4D, 2, 0x2B8B39FE}, // walking
    {0xFF0CD21A, 0.25f, 3.0f, 0x1C4D, 1, 0x2B8B3A10}, // car
    {0xFF232BD8, 0.25f, 6.0f, 0x1C4D, 1, 0x8B8B3A1A}, // bus
    {0xFFF6821A, 0.25f, 6.0f, 0x0102, 3, 0xAB8B3A26}, // passenger train
    {0xFF1EF5F0, 0.25f, 0.0f, 0x1C4D, 1, 0x8B8B3AB4}, // freight truck
    {0xFF233366, 0.25f, 3.0f, 0x0102, 3, 0xCB8C5C08}, // freight train
    {0xFFD8CD23, 0.25f, 6.0f, 0x0080, 4, 0xAB8B3A4A}, // subway
    {0xFFD8CD23, 0.25f, 6.0f, 0x0300, 6, 0x2BC7E0D2}, // elevated rail
    {0xFF5D82B9, 0.25f, 6.0f, 0x0300, 7, 0xCC05A60F}, // monorail
}};
