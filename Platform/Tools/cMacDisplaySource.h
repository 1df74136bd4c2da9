#pragma once
#include "Platform/Tools/MacPreferences.h"
#include "Platform/Tools/MacResItem.h"

#include <vector>

// What the display code asks of the system about its displays. Tests put a
// fake in place; the game uses SDL's answers.
class cMacDisplaySource
{
public:
    virtual ~cMacDisplaySource() = default;
    virtual int NumDisplays() = 0;
    // False when the display does not exist.
    virtual bool Bounds(int display, MacPreferences::Rect& bounds) = 0;
    // Every mode of the display, depth 32, 16 or 0 (an unknown encoding).
    virtual std::vector<MacResItem> Modes(int display) = 0;
    // The display's mode now; depth as for Modes.
    virtual MacResItem CurrentMode(int display) = 0;
};
