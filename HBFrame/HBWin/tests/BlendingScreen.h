#pragma once
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Graphic/HBDraw/cHBDrawContext.h"
#include "HBFrame/Graphic/HBDraw/cHBDrawContextAsBuffer.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"

// A 640 x 480 32-bit screen drawn through a draw context, installed as the
// bed's screen while it lives: what controls paint there goes through the
// context, alpha blending included.
class cBlendingScreen
{
public:
    cBlendingScreen(cOpaqueRGBGraphics& graphics, cIHBWin* main)
    {
        mPixels->Init(640, 480, {cHBBufferColorType::kColorType8888, 32});
        mPixels->Fill(0, nullptr);
        mScreen->Init(mContext, mPixels);
        graphics.mScreen = mScreen->AsIHBBuffer();
        main->SetBufferToDrawToRecursive();
    }

    uint32 RGB(uint32 x, uint32 y) { return mPixels->GetPixel(x, y) & 0xFFFFFF; }

private:
    cJXAutoRefCount<cHBBuffer> mPixels{new cHBBuffer};
    cJXAutoRefCount<cHBDrawContext> mContext{new cHBDrawContext};
    cJXAutoRefCount<cHBDrawContextAsBuffer> mScreen{new cHBDrawContextAsBuffer};
};
