#pragma once
#include "Platform/Tools/cMacDisplaySource.h"

// The displays as SDL's video subsystem reports them (every SDL mode is
// unscaled).
class cSDLDisplaySource : public cMacDisplaySource
{
public:
    int NumDisplays() override;
    bool Bounds(int display, MacPreferences::Rect& bounds) override;
    std::vector<MacResItem> Modes(int display) override;
    MacResItem CurrentMode(int display) override;

    // Four bytes a pixel count as 32 (a 24-bit X screen comes as RGB888),
    // 15 or 16 bits as 16, anything else as 0.
    static int32 DepthOf(uint32 pixelFormat);
};
