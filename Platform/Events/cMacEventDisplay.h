#pragma once
#include "Platform/Events/cIMacEventDisplay.h"

// The game's display, as the display code reports it.
class cMacEventDisplay : public cIMacEventDisplay
{
public:
    bool IsWindowMode() override;
    void WindowToGame(int32& x, int32& y) override;
    bool PtInDisplay(uint32 point) override;
};
