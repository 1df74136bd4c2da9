#pragma once
#include "HBFrame/Graphic/HBDraw/tests/TestGraphicSystem.h"
#include "HBFrame/Graphic/cHBBufferColorType.h"

// The test graphics system with a 32-bit screen, as the game's display
// has: pictures load in the screen's colours, as the game's interface loads
// them.
class cScreenGraphicSystem : public cTestGraphicSystem
{
public:
    cHBBufferColorType GetScreenColorType() override { return {cHBBufferColorType::kColorType8888, 32}; }
};
