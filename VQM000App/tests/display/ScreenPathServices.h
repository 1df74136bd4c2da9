#pragma once
#include "HBFrame/Graphic/HBDraw/cHBDrawSystem.h"
#include "HBFrame/Graphic/KorGL/cHBCanvasW32.h"
#include "HBFrame/Graphic/KorGL/cHBGraphicSystemW32.h"
#include "HBFrame/Graphic/KorGLDriverDX7/cGDriver.h"
#include "HBFrame/Graphic/KorGLDriverDX7/tests/ScreenPathWindow.h"
#include "HBFrame/HBWin/HBWinSDL/cHBWinMgrW32.h"
#include "HBFrame/Halberd/cHBMessageServer.h"
#include "HBFrame/Halberd/cHBMessageServer2.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

#include <SDL.h>

// The game's screen path on a real display, as the city screen runs on it:
// both message servers, the draw system, the graphics system and canvas over
// the real driver in an 800 × 600 window, and SDL's window manager.
struct cScreenPathServices
{
    // False when a service does not start; the display is initialised already.
    bool Start(TestFramework& framework)
    {
        return framework.Start(mServer2) && framework.Start(mServer) && framework.Start(mDrawSystem) &&
               OpenScreenPathWindow(framework, mGraphicSystem, mDriver, mCanvas) && framework.Start(mWindows);
    }
    // The canvas is the framework's service without being started by it.
    void Stop(TestFramework& framework)
    {
        if (!mCanvas->IsInitialized())
            return;
        mCanvas->Shutdown();
        framework->RemoveSystemService(mCanvas);
    }

    cJXAutoRefCount<cHBMessageServer2> mServer2{new cHBMessageServer2};
    cJXAutoRefCount<cHBMessageServer> mServer{new cHBMessageServer};
    cJXAutoRefCount<cHBDrawSystem> mDrawSystem{new cHBDrawSystem};
    cJXAutoRefCount<nKGLDX7::cGDriver> mDriver{new nKGLDX7::cGDriver};
    cJXAutoRefCount<cHBCanvasW32> mCanvas{new cHBCanvasW32};
    cJXAutoRefCount<cHBGraphicSystemW32> mGraphicSystem{new cHBGraphicSystemW32};
    cJXAutoRefCount<cHBWinMgrW32> mWindows{new cHBWinMgrW32};
};

// A press or release of the mouse button at the window point, queued as SDL
// queues the player's; false when the queue refuses it.
inline bool PushMouseButton(uint32 type, uint8 button, int32 x, int32 y)
{
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    return SDL_PushEvent(&event) == 1;
}
