#pragma once

class cIHBWin;
class cIVQMView3DWin;

// The game window as the libraries below the application see it: the global
// accessors keep it and take the city view from it.
class cIVQMGameWindow
{
public:
    // No reference added.
    virtual cIHBWin* AsIHBWin() = 0;
    // The city view while it is the current screen, else null.
    virtual cIVQMView3DWin* View3D() = 0;
    // The frames drawn since start, and the latest frames a second.
    virtual uint32 GetFrameCount() const = 0;
    virtual float GetFrameRate() const = 0;
    // The frames the loading screens put on the display since start: a city
    // that opens before the main loop shows only those.
    virtual uint32 GetProgressFrameCount() const = 0;
    // The colour (0xRRGGBB) at the middle of the latest of those frames.
    virtual uint32 GetProgressMiddleColour() const = 0;
    // Puts the region screen in the current screen's place; the current
    // screen stays when no region screen can be made (false).
    virtual bool ReplaceWithRegionScreen() = 0;

protected:
    ~cIVQMGameWindow() = default;
};
