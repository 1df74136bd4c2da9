#pragma once
#include "HBFrame/HBWin/cHBWin.h"

class cIVQMView3DWin;

// The top window of the game's own window tree, holding one full-screen
// screen at a time. Only what other parts already use is declared here; the
// window itself comes with the window system.
class cWinVQMApp : public cHBWin
{
public:
    // The city view while it is the current screen, else null.
    virtual cIVQMView3DWin* View3D() = 0;
    // The full-screen screens: the current one goes, a city or region
    // screen takes its place.
    virtual void DestroyCurrentScreen() = 0;
    virtual bool CreateCityScreen() = 0;
    virtual bool CreateRegionScreen() = 0;
};
