#pragma once
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

// The spy's picking mode: covers the main window, outlines the window under
// the mouse and ends its modal run at the left button's release.
class cHBWinSpyFinder : public cHBWin
{
public:
    static constexpr uint32 kOutlineWidth = 2;

    cHBWinSpyFinder() = default;

    bool Init() override;
    bool HBPaint() override;
    bool HBOnMouseUpL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseMove(int32 x, int32 y, uint32 modifiers) override;

    // The window picked so far, lent; null before the mouse moved.
    cIHBWin* GetCurrentWindow() const { return mpCurrent; }

protected:
    ~cHBWinSpyFinder() override = default;

private:
    cJXAutoRefCount<cIHBWin> mpCurrent;
};
