/*
 * Supplies a 3D view and its renderer for code that needs to reach them but not to draw. The view
 * owns its renderer as a member and remembers zoom and rotation, while the renderer counts full
 * redraws. Other objects come from StandIn, with a different number for each of the four.
 */
#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/tests/Utility/NullVQM3DRender.h"
#include "VQMLib/tests/Utility/NullView3DWin.h"

class cFakeRenderer : public cUncounted<cNullVQM3DRender>
{
public:
    cIVQMViewUtilities* GetViewUtilities() override { return StandIn<cIVQMViewUtilities>(1); }
    cIVQMLightingManager* GetLightingManager() override { return StandIn<cIVQMLightingManager>(2); }
    void ForceFullRedraw() override { ++mFullRedraws; }
    /* Code under test has to cope with a view that has no camera. */
    cQ3DCamera* GetCamera() override { return nullptr; }

    int mFullRedraws = 0;
};

class cFakeView : public cUncounted<cNullView3DWin>
{
public:
    cIHBWin* AsIHBWin() override { return StandIn<cIHBWin>(3); }
    /* The pointer is good for as long as the view lives. */
    cIVQM3DRender* GetRenderer() override { return &mRenderer; }
    cIVQMViewManager* GetViewManager() override { return StandIn<cIVQMViewManager>(4); }
    void GetZoomAndRotation(int& zoom, int& rotation) override
    {
        zoom = mZoom;
        rotation = mRotation;
    }
    bool SetZoom(int zoom) override
    {
        /* Takes whatever value it is given, with no range check. */
        mZoom = zoom;
        return true;
    }
    bool SetRotation(int rotation) override
    {
        mRotation = rotation;
        return true;
    }

    cFakeRenderer mRenderer;
    int mZoom = 0;
    int mRotation = 0;
};
