/*
 * Starts the message, graphics, window and control services in that order, then readies a 640 x
 * 480 main window and a fixed-advance font for the benchmarks.
 */
#pragma once
#include "HBFrame/HBWin/tests/ControlTestBed.h"

// The services the controls look for, and a main window to hold them.
struct cBenchControlWorld
{
    cBenchControlWorld()
    {
        framework.Start(server);
        framework.Start(graphics);
        framework.Start(windows);
        framework.Start(controls);
        main = windows->GetMainWindow();
        main->SetArea(0, 0, 640, 480);
        controls->SetSystemFont(ControlTestBed::kDefaultFontID, font);
    }

    TestFramework framework;
    cJXAutoRefCount<cHBMessageServer> server{new cHBMessageServer};
    cJXAutoRefCount<cOpaqueRGBGraphics> graphics{new cOpaqueRGBGraphics};
    cJXAutoRefCount<cBedWinMgr> windows{new cBedWinMgr};
    cJXAutoRefCount<cHBWinCtrlMgr> controls{new cHBWinCtrlMgr};
    cJXAutoRefCount<cFixedAdvanceFont> font{new cFixedAdvanceFont(8, 10)};
    // A plain pointer obtained from the window manager, with no reference held here; null until
    // the constructor sets it.
    cIHBWin* main = nullptr;
};
