#pragma once
#include "HBFrame/Graphic/tests/NullGraphicSystem.h"

// A graphics system whose screen has one colour type: what buffers of the
// screen colour types become.
class cFixedScreenGraphicSystem : public cNullGraphicSystem
{
public:
    explicit cFixedScreenGraphicSystem(cHBBufferColorType screen) : mScreen(screen) {}

    cHBBufferColorType GetScreenColorType() override { return mScreen; }

private:
    cHBBufferColorType mScreen;
};
