#pragma once
#include "VQM000App/Renderer/cIVQM3DRender.h"

// A renderer that draws nothing and holds nothing, for stand-ins that watch
// only a few of its calls.
class cNullVQM3DRender : public cIVQM3DRender
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    void SetMapScaleFactor(int) override {}
    bool SetGraphicSystem(cIHBGraphicSystem2*) override { return true; }
    bool SetGDriver(cIHBGDriver*) override { return true; }
    cIVQMViewUtilities* GetViewUtilities() override { return nullptr; }
    cIVQMLightingManager* GetLightingManager() override { return nullptr; }
    cIVQMDrawContext* GetDrawContext() override { return nullptr; }
    // Both sizes are written, unlike most outputs here, and both are zero; an aspect ratio
    // computed from them would divide by zero.
    void GetViewportSize(unsigned& width, unsigned& height) override { width = height = 0; }
    void SetViewportSize(unsigned, unsigned) override {}
    void SetSubpixelImageBias(float, float) override {}
    cQ3DCamera* GetCamera() override { return nullptr; }
    // The camera is accepted but not kept, so GetCamera still returns null and ownership stays
    // with the caller.
    bool SetCamera(cQ3DCamera*) override { return true; }
    cIVQMCameraControl* GetCameraControl() override { return nullptr; }
    bool SetCameraControl(cVQMCameraControl*) override { return true; }
    // There is no matrix to read; callers must test for null before indexing the entries.
    const float* GetProjectionMatrixEntries() override { return nullptr; }
    const float* GetViewMatrixEntries() override { return nullptr; }
    void ForceFullRedraw() override {}
    bool Draw() override { return true; }
    // Paired with a Draw that succeeds at once: a loop that draws until the view is at rest ends
    // without waiting.
    bool IsAtRest() const override { return true; }
    // On this refusal the buffer pointer is left as it was, so there is nothing for the caller to
    // release.
    bool TakeSnapshot(cIHBBuffer**, bool) override { return false; }
    bool TakeSnapshot(cIHBString&, bool) override { return false; }
    void Set3DCameraView() override {}
    void Set2DCameraView() override {}
    void SetUICameraView() override {}
    // The scene stays empty: insertion below is refused too, so a model offered to InsertModel is
    // still not reported as inserted and no reference to it is held.
    bool IsModelInserted(cIQ3DModelInstance*) override { return false; }
    bool InsertModel(cIQ3DModelInstance*) override { return false; }
    bool RemoveModel(cIQ3DModelInstance*) override { return false; }
    bool MoveModel(cIQ3DModelInstance*) override { return false; }
    bool ChangeModel(cIQ3DModelInstance*, int) override { return false; }
    bool AddViewObject(cIVQMViewObject3D*, int, unsigned) override { return false; }
    bool RemoveViewObject(cIVQMViewObject3D*) override { return false; }
    bool FindViewObject(cIVQMViewObject3D*) override { return false; }
    // Zoom and rotation requests are refused, whatever the value, so callers that update their own
    // state on success leave it alone.
    bool SetZoom(int) override { return false; }
    bool ZoomIn() override { return false; }
    bool ZoomOut() override { return false; }
    bool SetRotation(int) override { return false; }
    bool RotateLeft() override { return false; }
    bool RotateRight() override { return false; }
    bool SetZoomAndRotation(int, int) override { return false; }
    // Zero comes back for both forms of shake, and StopScreenShake refuses that number like
    // others; no shake is tracked.
    unsigned StartScreenShake(float, float) override { return 0; }
    unsigned StartScreenShake(const cVQMShakeDescription&, const cQ3DVector2*) override { return 0; }
    bool StopScreenShake(unsigned) override { return false; }
    // Writes both offsets as zero, so a view position that adds them stays where it was.
    void GetShakeOffsets(float& x, float& y) override { x = y = 0.0f; }
    void SetViewportClearColor(const float*) override {}
    void ClearViewport(bool) override {}
    void ClearViewportWithSolidColor(const float*, bool, bool) override {}
    void DrawViewportRectangle(const cJXRect&, const float*, bool, bool) override {}
    void DrawTexturedViewportRectangle(const cJXRect&, unsigned, float, bool, bool) override {}
    void EnableBackgroundPicture(bool) override {}
    // The bool behind the pointer is not written; only the null return carries information.
    cIHBBuffer* GetBackgroundPicture(bool*) override { return nullptr; }
    bool SetBackgroundPicture(cIHBBuffer*, bool) override { return false; }
    bool SetBackgroundPicture(unsigned, int, int, bool) override { return false; }
    void EnableTransparentBackground(bool) override {}
    bool GetBackingStoreEnabled() override { return false; }
    void SetBackingStoreEnabled(bool) override {}
    void BorrowRenderSystem() override {}
    void ReturnRenderSystem() override {}
    // The four terrain picks miss, including the two named Always, and leave the float output
    // untouched. A test that needs a hit must override the overload its code calls, by ray or by
    // screen position.
    bool PickTerrain(const float*, const float*, float*, bool, bool) override { return false; }
    bool PickTerrain(int, int, float*, bool, bool) override { return false; }
    bool PickTerrainAlways(const float*, const float*, float*, bool) override { return false; }
    bool PickTerrainAlways(int, int, float*, bool) override { return false; }
    // The model reference keeps its earlier value on this miss, so callers should look at the
    // result before the pointer.
    bool Pick(int, int, cIVQMOccupantFilter*, cIQ3DModelInstance*&) override { return false; }
    bool Pick(int, int, const float*, const float*, cIVQMOccupantFilter*, cIQ3DModelInstance*&) override
    {
        return false;
    }
    // Neither the array nor the count is changed. The count must not be taken for the number of
    // models found when this returns false.
    bool GetModelsInVolume(const cQ3DBoundingBox&, cIQ3DModelInstance**, unsigned&) override { return false; }
    bool IsModelVisible(cIQ3DModelInstance*, FrustumType) override { return false; }
    bool IsModelVisible(VQM3DGridElement*, FrustumType) override { return false; }
    bool GetViewFogEnabled() override { return false; }
    void SetViewFogEnabled(bool) override {}
    bool GetLightingEnabled() override { return false; }
    void SetLightingEnabled(bool) override {}
    // Leaves the string alone, so old text in it survives the call.
    void GetStatsString1(cIHBString&) override {}
    void GetStatsString2(cIHBString&) override {}
};
