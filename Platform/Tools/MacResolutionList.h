#pragma once
#include "Platform/Tools/MacResItem.h"

#include <vector>

// The mode lists the game offers, built from the display's own modes.
namespace MacResolutionList
{
// The 32-bit modes that fit the display and are at least 800 x 600, largest
// first, then the standard sizes that are missing.
std::vector<MacResItem> Build(const std::vector<MacResItem>& modes, int displayWidth, int displayHeight,
                              bool skip1680x944);
// Up to four sizes of the display's own shape, smallest first.
std::vector<MacResItem> BuildNative(const std::vector<MacResItem>& resolutions);
} // namespace MacResolutionList
