/*
 * Fakes the game window, its 3D view and the view's renderer for tests that need no real graphics.
 * The window leads to the view and the view to the renderer, each held as a member, so the
 * pointers handed out stay valid as long as the window does.
 */
#pragma once
#include "VQM000App/cIVQM3DRender.h"
#include "VQM000App/cIVQMView3DWin.h"
#include "VQM000App/cWinVQMApp.h"
#include "VQMLib/tests/Uncounted.h"

#include <string>
#include <vector>

class cFakeRenderer : public cUncounted<cIVQM3DRender>
{
public:
    VQMViewUtilities* GetViewUtilities() override { return StandIn<VQMViewUtilities>(1); }
    cIVQMLightingManager* GetLightingManager() override { return StandIn<cIVQMLightingManager>(2); }
};

class cFakeView : public cUncounted<cIVQMView3DWin>
{
public:
    cIHBWin* AsIHBWin() override { return StandIn<cIHBWin>(3); }
    cIVQM3DRender* GetRenderer() override { return &mRenderer; }
    cIVQMViewManager* GetViewManager() override { return StandIn<cIVQMViewManager>(4); }
    // Gives back what SetZoom and SetRotation stored last, without limiting it, or 0 before the
    // first call.
    void GetZoomAndRotation(int& zoom, int& rotation) override
    {
        zoom = mZoom;
        rotation = mRotation;
    }
    void SetZoom(int zoom) override { mZoom = zoom; }
    void SetRotation(int rotation) override { mRotation = rotation; }

    cFakeRenderer mRenderer;
    int mZoom = 0;
    int mRotation = 0;
};

// The game window showing the city view.
class cFakeGameWindow : public cUncounted<cWinVQMApp>
{
public:
    cIVQMView3DWin* View3D() override { return &mView; }
    bool DestroyCurrentScreen() override
    {
        mScreens.push_back("destroy");
        return true;
    }
    bool CreateCityScreen() override
    {
        mScreens.push_back("city");
        return true;
    }
    bool CreateRegionScreen() override
    {
        mScreens.push_back("region");
        return true;
    }

    cFakeView mView;
    // Destroying and creating screens go into one list, so a test can check their order as well as
    // their number.
    std::vector<std::string> mScreens;
};
