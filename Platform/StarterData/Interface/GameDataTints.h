#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The tints shared by the control panel's buttons and the catalog's items:
// the roads', a zone's or a utility's button and its items in the menus show
// one colour.
namespace GameDataFolder
{
constexpr uint32 kRoadRGB = 0x404850;
constexpr uint32 kCommercialRGB = 0x1F4FA0;
constexpr uint32 kIndustrialRGB = 0xA07A10;
constexpr uint32 kUtilityRGB = 0x9A5A00;
} // namespace GameDataFolder
