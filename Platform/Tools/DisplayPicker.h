#pragma once
#include "Platform/Tools/MacPreferences.h"

class cMacDisplaySource;

// Checks a remembered display against the displays there are now.
namespace DisplayPicker
{
constexpr int kNoRect = -50;
constexpr int kInvalidDisplay = -6229;

// 0 and the display's ID when the display exists with exactly these bounds.
int ValidateDisplay(cMacDisplaySource& source, int index, const MacPreferences::Rect* rect, uint32& id);
} // namespace DisplayPicker
