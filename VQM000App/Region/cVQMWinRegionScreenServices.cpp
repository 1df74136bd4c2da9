/*
 * Builds the region screen's 3D services in the order they depend on each other and takes them
 * down in reverse. Several are also published through the shared WL pointers, which shutdown
 * clears before the objects behind them go. When graphics are missing, the build returns false
 * with the terrain map and camera made but no renderer, so the other methods first test for what
 * they need. Scrolling reaches the camera through UpdateRendererPosition, which turns a picture
 * position into a ground point.
 */
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/Graphic/cIHBGraphicSystem2.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "Q3DLib/cQ3DCamera.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQM000App/City/cIVQMRegion.h"
#include "VQM000App/Models/cVQMAnimationTickManager.h"
#include "VQM000App/Region/cVQMRegionalTerrainMap.h"
#include "VQM000App/Region/cVQMRegionalTerrainView.h"
#include "VQM000App/Region/cVQMWinRegionScreen.h"
#include "VQM000App/Renderer/cVQM3DRender.h"
#include "VQM000App/Renderer/cVQMCameraControl.h"
#include "VQMEffects/Manager/VQMStartedEffect.h"
#include "VQMEffects/Manager/cVQMEffectsManager.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cmath>
#include <utility>

// The region screen's own small 3D scene: the flat terrain, the camera and
// its control, the renderer and the animation ticks.

namespace
{
constexpr float kMetresPerTile = 1024.0f;
constexpr float kCustomMagnification = 0.25f;
constexpr int32 kCellsPerMapScale = 64;
// At 1024 metres to a tile this is the middle of the tile at the origin. It only serves until
// UpdateRendererPosition sets the real target.
const cQ3DVector3 kInitialTarget{512.0f, 0.0f, 512.0f};

// Region-image pixels of a ground point (x, 0, z) in metres, and back: the
// picture's projection of the region.
constexpr double kPixelXPerX = 0.088388346, kPixelXPerZ = -0.03661165;
constexpr double kPixelYPerX = 0.018305825, kPixelYPerZ = 0.044194173;

// Solves the two projection equations for x and z by Cramer's rule. Pixel (90.51, 18.75) comes
// back as about (1024, 0, 0), one tile along x. The four constants must keep a nonzero
// determinant, here about 0.004576.
cQ3DVector3 GroundPointOfPixel(double px, double py)
{
    const double determinant = kPixelXPerX * kPixelYPerZ - kPixelXPerZ * kPixelYPerX;
    return {float((kPixelYPerZ * px - kPixelXPerZ * py) / determinant), 0.0f,
            float((kPixelXPerX * py - kPixelYPerX * px) / determinant)};
}
} // namespace

// An empty or reversed extent still gives one tile of cells, and an oversized one is cut to
// kMostTilesASide, so the terrain map never gets a zero or negative size.
int32 cVQMWinRegionScreen::TerrainCells(int32 tiles)
{
    return std::clamp(tiles, 1, kMostTilesASide) * kCellsPerTile;
}

bool cVQMWinRegionScreen::InitApplicationServices()
{
    mpTickManager = cJXAutoRefCount<cIVQMAnimationTickManager>(new cVQMAnimationTickManager);
    mpTickManager->Init();

    VQMRect<int> tiles;
    if (cIVQMRegion* region = ActiveRegion())
        region->GetBoundingRect(tiles);
    // The bounds include both end tiles, hence the + 1: x1 = 0 and x2 = 3 make four tiles.
    const int32 cellsX = TerrainCells(tiles.x2 - tiles.x1 + 1),
                cellsZ = TerrainCells(tiles.z2 - tiles.z1 + 1);
    mpTerrainMap =
        cJXAutoRefCount<cVQMRegionalTerrainMap>(new cVQMRegionalTerrainMap(uint32(cellsX), uint32(cellsZ)));
    mpTerrainMap->Init();
    WL::spTerrainMap = mpTerrainMap;

    mpCamera = cJXAutoRefCount<cQ3DCamera>(new cQ3DCamera);
    mpCamera->Init();
    mpCameraControl = cJXAutoRefCount<cVQMCameraControl>(new cVQMCameraControl);
    mpCameraControl->SetViewportSize(ShownWidth(), ShownHeight());
    // The same inclusive count in metres: x1 = 0 and x2 = 3 give 3 x 1024 + 1024 = 4096.
    mpCameraControl->SetCitySize(float(tiles.x2 - tiles.x1) * kMetresPerTile + kMetresPerTile,
                                 float(tiles.z2 - tiles.z1) * kMetresPerTile + kMetresPerTile);
    mpCameraControl->Init(kInitialTarget, mpCamera);

    cJXAutoRefCount<cIHBGraphicSystem2> graphics;
    cIHBGraphicSystem* system = WL::spGS;
    // Without graphics the scene stays unmade; the region's picture and its
    // signposts still show.
    if (!system || !system->QueryInterface(cIHBGraphicSystem2::kIID, graphics.AsPPVoidParam()) || !graphics)
        return false;
    cJXAutoRefCount<cVQM3DRender> renderer(new cVQM3DRender);
    renderer->SetGraphicSystem(graphics);
    renderer->SetViewportSize(unsigned(ShownWidth()), unsigned(ShownHeight()));
    renderer->SetGDriver(graphics->GetGDriver());
    renderer->SetCamera(mpCamera);
    renderer->SetCameraControl(mpCameraControl);
    renderer->EnableTransparentBackground(true);
    // Rounds each side up to whole blocks of 64 cells and takes the larger, at least 1. A side of
    // 64 cells gives 1, 65 gives 2 and 129 gives 3.
    renderer->SetMapScaleFactor(std::max({1, (cellsX + kCellsPerMapScale - 1) / kCellsPerMapScale,
                                          (cellsZ + kCellsPerMapScale - 1) / kCellsPerMapScale}));
    renderer->Init();
    cJXAutoRefCount<cVQMRegionalTerrainView> ground(new cVQMRegionalTerrainView);
    renderer->AddViewObject(ground, 0, 0);
    mpRenderer = cJXAutoRefCount<cIVQM3DRender>(renderer);
    mpCameraControl->SetCustomMagnification(kCustomMagnification);
    WL::spViewUtilities = mpRenderer->GetViewUtilities();
    WL::spLightingManager = mpRenderer->GetLightingManager();
    WL::spRenderer = mpRenderer;
    // Must follow the assignment of mpRenderer, because the method does nothing without one.
    UpdateRendererPosition();
    StartEffectsManager();
    PostRegionScreenMessage(kSceneReadyMessage);
    PostRegionScreenMessage(cVQMEffectsManager::kMsgCityViewReady);
    return true;
}

void cVQMWinRegionScreen::StartEffectsManager()
{
    // A missing registry or class leaves mpEffectsManager unset, and the scene then runs without
    // effects. The pointer is held raw, so EndEffectsManager has to release it explicitly.
    cIHBCOM* registry = ZADID();
    void* made = nullptr;
    if (!registry ||
        !registry->GetClassObject(cVQMEffectsManager::kCLSID, cIVQMEffectsManager::kIID, &made) || !made)
        return;
    mpEffectsManager = static_cast<cIVQMEffectsManager*>(made);
    mpEffectsManager->Init();
    WL::spEffectsManager = mpEffectsManager;
}

void cVQMWinRegionScreen::EndEffectsManager()
{
    if (!mpEffectsManager)
        return;
    // The shared pointer goes first, so nothing can reach the manager through it during Shutdown.
    WL::spEffectsManager = nullptr;
    mpEffectsManager->Shutdown();
    // Clears the member before the release runs, so a second call finds null and returns early.
    std::exchange(mpEffectsManager, nullptr)->FinalRelease();
}

void cVQMWinRegionScreen::StartRegionEffect()
{
    if (!mpTerrainMap)
        return;
    // One cell width serves both axes. With 128 x 64 cells of width 16, the effect starts at
    // (1024, 0, 512), the middle of the terrain.
    const float width = mpTerrainMap->CellWidth();
    mpRegionEffect = VQMStartEffectAt(mpEffectsManager, kRegionEffect,
                                      {float(mpTerrainMap->CellCountX()) * 0.5f * width, 0.0f,
                                       float(mpTerrainMap->CellCountZ()) * 0.5f * width});
}

void cVQMWinRegionScreen::ShutdownApplicationServices()
{
    // Each step checks its own member, so this also works after a build that stopped early and
    // when called twice. Effects end before the renderer, and the renderer before the camera and
    // terrain it was built on.
    EndEffectsManager();
    if (mpRenderer)
    {
        WL::spLightingManager = nullptr;
        WL::spViewUtilities = nullptr;
        WL::spRenderer = nullptr;
        mpRenderer->Shutdown();
        mpRenderer = nullptr;
    }
    if (mpCameraControl)
        mpCameraControl->Shutdown();
    mpCameraControl = nullptr;
    if (mpCamera)
        mpCamera->Shutdown();
    mpCamera = nullptr;
    if (mpTerrainMap)
    {
        // Clears the shared pointer only while it still names this map, so a map published later
        // by someone else stays in place.
        if (WL::spTerrainMap == mpTerrainMap)
            WL::spTerrainMap = nullptr;
        mpTerrainMap->Shutdown();
    }
    mpTerrainMap = nullptr;
    if (mpTickManager)
        mpTickManager->Shutdown();
    mpTickManager = nullptr;
}

// The camera looks at the ground point under the middle of the screen.
void cVQMWinRegionScreen::UpdateRendererPosition()
{
    // Dividing by 2.0 keeps the half pixel of an odd screen size. An 800 x 600 screen at scroll
    // (0, 0) looks at pixel (400, 300), which is ground point (6263, 0, 4194) to the nearest
    // metre.
    if (mpCameraControl && mpRenderer)
        mpCameraControl->SetViewTargetPosition(
            GroundPointOfPixel(ShownWidth() / 2.0 + mScrollX, ShownHeight() / 2.0 + mScrollY));
}
