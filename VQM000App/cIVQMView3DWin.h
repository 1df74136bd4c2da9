#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

class cIHBWin;
class cIVQM3DRender;
class cIVQMViewManager;

// The city view window.
class cIVQMView3DWin : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xFA47B3F9;

    // No reference added.
    virtual cIHBWin* AsIHBWin() = 0;
    virtual cIVQM3DRender* GetRenderer() = 0;
    virtual cIVQMViewManager* GetViewManager() = 0;
};
