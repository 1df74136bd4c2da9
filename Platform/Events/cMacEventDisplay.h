#pragma once
#include "Platform/Events/cIMacEventDisplay.h"

// The game's display, as the display code reports it.
class cMacEventDisplay : public cIMacEventDisplay
{
public:
    bool IsWindowMode() override;
    void GetDisplayScale(float* x, float* y) override;
    bool PtInDisplay(uint32 point) override;
};
