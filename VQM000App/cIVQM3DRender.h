#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

class VQMViewUtilities;
class cQ3DCamera;
class cIVQMLightingManager;

// The city renderer.
class cIVQM3DRender : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x681BD529;

    // No reference added.
    virtual VQMViewUtilities* GetViewUtilities() = 0;
    virtual cIVQMLightingManager* GetLightingManager() = 0;
    // Redraws the whole view on the next frame, the static image included.
    virtual void ForceFullRedraw() = 0;
    // The city view's camera; null before the renderer has one.
    virtual cQ3DCamera* GetCamera() = 0;
};
