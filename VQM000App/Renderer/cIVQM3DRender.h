/*
 * Declares the abstract interface through which the rest of the program sets up, steers, draws and
 * queries the renderer of a city view. It holds no state or code: an implementing class must
 * supply each pure virtual method. Their order fixes the virtual table layout, so inserting or
 * moving one means rebuilding whatever calls through the interface. VQMViewUtilities keeps a plain
 * pointer to this type and is not ready until the renderer has a camera.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// Declarations are enough here because these types appear only as pointers and references; code
// that uses their members must include their own headers.
class VQM3DGridElement;
class cIHBBuffer;
class cIHBGDriver;
class cIHBGraphicSystem2;
class cIHBString;
class cIQ3DModelInstance;
class cIVQMLightingManager;
class cIVQMCameraControl;
class cIVQMDrawContext;
class cIVQMOccupantFilter;
class cIVQMViewObject3D;
class cIVQMViewUtilities;
struct cJXRect;
struct cQ3DBoundingBox;
class cQ3DCamera;
struct cQ3DVector2;
class cVQMCameraControl;
struct cVQMShakeDescription;

// The city renderer: one per city view. Getters add no reference.
class cIVQM3DRender : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x681BD529;

    // Which frustum a visibility test uses.
    enum FrustumType : int32
    {
        // The draw frustum covers the part of the screen being redrawn, so a model can be on
        // screen and still fail this test. Zero is neither value, so a zeroed variable does not
        // select a frustum.
        kDrawFrustum = 1,
        kViewFrustum = 2,
    };

    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    // Takes effect at the next Init.
    virtual void SetMapScaleFactor(int factor) = 0;
    virtual bool SetGraphicSystem(cIHBGraphicSystem2* system) = 0;
    virtual bool SetGDriver(cIHBGDriver* driver) = 0;

    // The renderer owns the utilities, so the pointer must not be used after the renderer is gone.
    virtual cIVQMViewUtilities* GetViewUtilities() = 0;
    virtual cIVQMLightingManager* GetLightingManager() = 0;
    virtual cIVQMDrawContext* GetDrawContext() = 0;
    // Unsigned here but int in VQMViewUtilities; convert before subtracting, or a result below
    // zero wraps to a huge value.
    virtual void GetViewportSize(unsigned& width, unsigned& height) = 0;
    virtual void SetViewportSize(unsigned width, unsigned height) = 0;
    virtual void SetSubpixelImageBias(float x, float y) = 0;
    // The city view's camera; null before the renderer has one.
    virtual cQ3DCamera* GetCamera() = 0;
    virtual bool SetCamera(cQ3DCamera* camera) = 0;
    virtual cIVQMCameraControl* GetCameraControl() = 0;
    // Takes cVQMCameraControl, as UpdateCameraPosition does, while the getter returns the
    // different type cIVQMCameraControl.
    virtual bool SetCameraControl(cVQMCameraControl* control) = 0;
    // Always null: the matrices are the camera's.
    virtual const float* GetProjectionMatrixEntries() = 0;
    virtual const float* GetViewMatrixEntries() = 0;

    // Redraws the whole view on the next frame, the static image included.
    virtual void ForceFullRedraw() = 0;
    // A caller may skip this while IsAtRest returns true, since the frame would look the same.
    virtual bool Draw() = 0;
    // True when the last frame showed only the stored image, with nothing
    // moving on it, and nothing waits to change it: the next frame would
    // look the same.
    virtual bool IsAtRest() const = 0;
    virtual bool TakeSnapshot(cIHBBuffer** out, bool flag) = 0;
    virtual bool TakeSnapshot(cIHBString& path, bool flag) = 0;
    virtual void Set3DCameraView() = 0;
    virtual void Set2DCameraView() = 0;
    virtual void SetUICameraView() = 0;

    virtual bool IsModelInserted(cIQ3DModelInstance* model) = 0;
    virtual bool InsertModel(cIQ3DModelInstance* model) = 0;
    virtual bool RemoveModel(cIQ3DModelInstance* model) = 0;
    virtual bool MoveModel(cIQ3DModelInstance* model) = 0;
    virtual bool ChangeModel(cIQ3DModelInstance* model, int kind) = 0;
    // Stages 0, 2, 3 and 5; lower priorities are updated first.
    virtual bool AddViewObject(cIVQMViewObject3D* object, int stage, unsigned priority) = 0;
    // The pointer alone identifies the object; its stage and priority are not needed again.
    virtual bool RemoveViewObject(cIVQMViewObject3D* object) = 0;
    virtual bool FindViewObject(cIVQMViewObject3D* object) = 0;

    // The view utilities keep angles for zooms 0 to 4 and clamp others to that range.
    virtual bool SetZoom(int zoom) = 0;
    virtual bool ZoomIn() = 0;
    virtual bool ZoomOut() = 0;
    // Counts quarter turns; the view utilities' rectangle and corner methods handle only 0 to 3.
    virtual bool SetRotation(int rotation) = 0;
    virtual bool RotateLeft() = 0;
    virtual bool RotateRight() = 0;
    virtual bool SetZoomAndRotation(int zoom, int rotation) = 0;

    // Both return the new shake's key.
    virtual unsigned StartScreenShake(float amplitude, float duration) = 0;
    virtual unsigned StartScreenShake(const cVQMShakeDescription& description,
                                      const cQ3DVector2* position) = 0;
    // The key is the only handle on a running shake, so keep the one StartScreenShake returned if
    // it may have to end early.
    virtual bool StopScreenShake(unsigned key) = 0;
    virtual void GetShakeOffsets(float& x, float& y) = 0;

    // Colours are bare float pointers, so the compiler cannot check that all the components are
    // there.
    virtual void SetViewportClearColor(const float* rgba) = 0;
    virtual void ClearViewport(bool force) = 0;
    virtual void ClearViewportWithSolidColor(const float* rgba, bool depth, bool flag) = 0;
    virtual void DrawViewportRectangle(const cJXRect& rect, const float* rgba, bool writeDepth,
                                       bool writeColor) = 0;
    virtual void DrawTexturedViewportRectangle(const cJXRect& rect, unsigned texture, float depth,
                                               bool writeDepth, bool writeColor) = 0;
    virtual void EnableBackgroundPicture(bool enable) = 0;
    virtual cIHBBuffer* GetBackgroundPicture(bool* flag) = 0;
    virtual bool SetBackgroundPicture(cIHBBuffer* buffer, bool flag) = 0;
    virtual bool SetBackgroundPicture(unsigned texture, int width, int height, bool flag) = 0;
    virtual void EnableTransparentBackground(bool enable) = 0;
    virtual bool GetBackingStoreEnabled() = 0;
    virtual void SetBackingStoreEnabled(bool enable) = 0;
    virtual void BorrowRenderSystem() = 0;
    virtual void ReturnRenderSystem() = 0;

    // The two trailing bools are easily swapped. PickTerrainAlways has no groundFallback, so its
    // last argument is flag.
    virtual bool PickTerrain(const float* origin, const float* direction, float* hit, bool groundFallback,
                             bool flag) = 0;
    // Takes a viewport pixel in place of a ray; VQMViewUtilities::ViewportPositionToRay does that
    // conversion for callers that need the ray itself.
    virtual bool PickTerrain(int x, int y, float* hit, bool groundFallback, bool flag) = 0;
    virtual bool PickTerrainAlways(const float* origin, const float* direction, float* hit, bool flag) = 0;
    virtual bool PickTerrainAlways(int x, int y, float* hit, bool flag) = 0;
    // Check the return value before using out.
    virtual bool Pick(int x, int y, cIVQMOccupantFilter* filter, cIQ3DModelInstance*& out) = 0;
    virtual bool Pick(int x, int y, const float* origin, const float* direction, cIVQMOccupantFilter* filter,
                      cIQ3DModelInstance*& out) = 0;
    virtual bool GetModelsInVolume(const cQ3DBoundingBox& box, cIQ3DModelInstance** out, unsigned& count) = 0;
    virtual bool IsModelVisible(cIQ3DModelInstance* model, FrustumType type) = 0;
    // A bare nullptr as first argument is ambiguous between the two overloads and does not
    // compile.
    virtual bool IsModelVisible(VQM3DGridElement* element, FrustumType type) = 0;

    virtual bool GetViewFogEnabled() = 0;
    virtual void SetViewFogEnabled(bool enable) = 0;
    virtual bool GetLightingEnabled() = 0;
    virtual void SetLightingEnabled(bool enable) = 0;
    virtual void GetStatsString1(cIHBString& out) = 0;
    virtual void GetStatsString2(cIHBString& out) = 0;
};
