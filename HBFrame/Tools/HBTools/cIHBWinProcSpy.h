#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBWin;

// The spy window's procedure as its properties sheets reach it.
class cIHBWinProcSpy : public cIHBUnknown
{
public:
    // Selects the window's row of the tree; a window without row is ignored.
    virtual void JumpToWindow(cIHBWin* window) = 0;
};
