#pragma once
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

// A parent whose buffer its children paint into, once it is given one.
class cCanvasWin : public cHBWin
{
public:
    explicit cCanvasWin(cIHBWinMgr* manager) : cHBWin(manager, nullptr) {}
    cIHBBuffer* GetPrivateBuffer() override { return mpCanvas; }
    cJXAutoRefCount<cIHBBuffer> mpCanvas;
};
