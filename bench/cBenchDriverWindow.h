#pragma once
#include "HBFrame/Graphic/KorGL/cHBGraphicSystem.h"
#include "HBFrame/Graphic/KorGLDriverDX7/cGDriver.h"
#include "HBFrame/Graphic/sGDMode.h"
#include "HBFrame/Halberd/cHBMessageServer2.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "Platform/Tools/MacDisplay.h"

#include <SDL.h>

// The graphics system on the Direct3D 7 driver in a window of the given size,
// with a message server: the set-up of the benches that draw on the display.
class cBenchDriverWindow
{
public:
    // False when there is no display or no windowed mode of that size.
    bool Open(int32 width, int32 height)
    {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || MacDisplay::Initialize() != 0)
            return false;
        framework->GetCOMObject()->RealInit();
        if (!framework.Start(server))
            return false;
        // Registered but not started: it needs no canvas to draw buffers.
        graphicSystem->SetGDriver(driver);
        framework->AddSystemService(graphicSystem);
        const int32 mode = WindowedMode(width, height);
        if (mode < 0)
            return false;
        driver->SetVideoMode(mode, nullptr, false, false);
        if (driver->GetError() != cIHBGDriver::kErrorNone)
            return false;
        // The driver draws from its first frame end after the window opened.
        driver->Flush();
        return true;
    }

    TestFramework framework;
    cJXAutoRefCount<cHBMessageServer2> server{new cHBMessageServer2};
    cJXAutoRefCount<cHBGraphicSystem> graphicSystem{new cHBGraphicSystem};
    cJXAutoRefCount<nKGLDX7::cGDriver> driver{new nKGLDX7::cGDriver};

private:
    int32 WindowedMode(int32 width, int32 height)
    {
        for (uint32 index = 0; index < driver->CountVideoModes(); ++index)
        {
            sGDMode mode;
            driver->GetVideoModeInfo(index, mode);
            if (!mode.fullScreen && mode.width == width && mode.height == height)
                return int32(index);
        }
        return -1;
    }
};
