/*
 * Answers display questions from two public vectors that a test can fill, so display code runs
 * without SDL. Each entry of bounds is one display, and all displays share the same modes.
 */
#pragma once
#include "Platform/Tools/cMacDisplaySource.h"

#include <vector>

// One display of the bounds and modes a test gives, currently 1920 x 1080.
class cFakeDisplaySource : public cMacDisplaySource
{
public:
    std::vector<MacPreferences::Rect> bounds{{0, 0, 1920, 1080}};
    std::vector<MacResItem> modes;

    int NumDisplays() override { return int(bounds.size()); }
    bool Bounds(int display, MacPreferences::Rect& rect) override
    {
        // Checked before the cast below, which would turn -1 into a huge index.
        if (display < 0 || display >= NumDisplays())
            return false;
        rect = bounds[size_t(display)];
        return true;
    }
    std::vector<MacResItem> Modes(int) override { return modes; }
    MacResItem CurrentMode(int) override { return {1920, 1080, 32}; }
};
