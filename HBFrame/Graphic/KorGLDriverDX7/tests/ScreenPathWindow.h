#pragma once
#include "HBFrame/Graphic/KorGL/cHBCanvasW32.h"
#include "HBFrame/Graphic/KorGL/cHBGraphicSystemW32.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "Platform/Tools/MacDisplay.h"

// Opens the game's screen path in an 800 x 600 window on the real display:
// the graphics system drawing through the given driver, and the canvas. The
// display and the services the graphics system needs are started already.
inline bool OpenScreenPathWindow(TestFramework& framework, cHBGraphicSystemW32* graphics, cIHBGDriver* driver,
                                 cHBCanvasW32* canvas)
{
    int width = 0, height = 0, depth = 0;
    MacDisplay::GetCurrentMode(width, height, depth);
    cHBGraphicSystem::mbDesiredWindowedMode = true;
    cHBGraphicSystem::mDesiredStartupDisplayMetrics = {800, 600, uint32(depth)};
    graphics->SetGDriver(driver);
    framework->AddSystemService(canvas);
    return framework.Start(graphics) && canvas->Init();
}
