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
    // The camera's zoom (0 to 4) and rotation, kept across a rebuilt city.
    virtual void GetZoomAndRotation(int& zoom, int& rotation) = 0;
    virtual void SetZoom(int zoom) = 0;
    virtual void SetRotation(int rotation) = 0;
};
