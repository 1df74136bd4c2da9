#pragma once
#include "HBFrame/HBWin/cIHBWin.h"

class cIVQMView3DWin;

// The top window of the game's own window tree, holding one full-screen
// screen at a time. Only what other parts already use is declared here; the
// window itself comes with the window system.
class cWinVQMApp : public cIHBWin
{
public:
    // The city view while it is the current screen, else null.
    virtual cIVQMView3DWin* View3D() = 0;
};
