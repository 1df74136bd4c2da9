/*
 * Declares the layer between the drawers and the graphics driver, which holds copies of what the
 * driver was last told. The renderer attaches the driver and its helpers, calls Init and sets a
 * camera; a drawer then sets transform, shade and state, and draws. The setters share the packed
 * word in mCachedState and the stage copies in mStages, so code that calls the driver directly
 * must bring these copies into line. Shades and transparency last beyond a draw until they are
 * reset.
 */
#pragma once
#include "HBFrame/Graphic/GDTypes.h"
#include "HBFrame/Graphic/cGDCombiner.h"
#include "Q3DLib/VQMDrawTypes.h"
#include "Q3DLib/cQ3DMatrix4.h"
#include "Q3DLib/cQ3DTransform.h"
#include "Q3DLib/cQ3DVector3.h"
#include "Q3DLib/cQ3DVector4.h"
#include "VQM000App/Renderer/VQMHighlightType.h"
#include "VQM000App/Renderer/VQMViewUtilities.h"
#include "VQMLib/Drawing/cIVQMDrawContext.h"
#include "VQMLib/Drawing/cVQMPackedRenderState.h"

#include <vector>

class cIHBGDriver;
class cIHBGraphicSystem;
class cIHBGraphicSystem2;
class cITRNTerrain;
class cIVQM3DRender;
class cIVQMLightingManager;
class cIVQMRenderProperties;
class cIVQMViewObject3D;
class cQ3DCamera;
class cQ3DMaterial;
class cVQMCameraControl;
struct cQ3DBoundingBox;
struct cQ3DMesh;

// The one object through which the city view draws in 3D. It keeps a copy of
// the driver's render state and of each texture stage's settings and calls
// the driver only where a request differs from the copy, so that a drawer may
// set the whole state it needs before every draw at no cost.
class VQMDrawContext final : public cIVQMDrawContext
{
public:
    // What the context believes one texture stage of the driver holds.
    struct cStageInfo
    {
        // Starts at -1, so a stage that was never set can be told from one set to texture 0.
        int32 mTextureID = -1;
        int32 mCoordSource = -1;
        int32 mWrapU = -1;
        int32 mWrapV = -1;
        int32 mMinFilter = -1;
        int32 mMagFilter = -1;
        cGDCombiner mCombiner{1, {0, 3, 1}, 1, {0, 3, 1}, 0, 0};
        // The environment mode, not a combiner, was set last.
        bool mbEnvModeSet = true;
        // While this is false, the emulated second stage clears the texture matrix of stage 0
        // instead of loading mMatrix.
        bool mbMatrixSet = false;
        // Kept for stage 1 only, for the emulated second stage.
        float mMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    };

    // The largest float: fog start or end left as it is.
    static constexpr float kFogUnchanged = 3.4028235e38f;

    VQMDrawContext();
    ~VQMDrawContext() override;
    // Two contexts on one driver would each trust their own copy of its state, and a change
    // through one would make the other's copy wrong.
    VQMDrawContext(const VQMDrawContext&) = delete;
    VQMDrawContext& operator=(const VQMDrawContext&) = delete;

    // Attachments, set by the renderer before Init; none is counted.
    void SetDriver(cIHBGDriver* driver) { mpDriver = driver; }
    cIHBGDriver* GetDriver() const { return mpDriver; }
    void SetGraphicSystems(cIHBGraphicSystem* system, cIHBGraphicSystem2* system2);
    cIHBGraphicSystem* GetGraphicSystem() const { return mpGraphicSystem; }
    cIHBGraphicSystem2* GetGraphicSystem2() const { return mpGraphicSystem2; }
    void SetRenderer(cIVQM3DRender* renderer) { mpRenderer = renderer; }
    cIVQM3DRender* GetRenderer() const { return mpRenderer; }
    void SetRenderProperties(cIVQMRenderProperties* properties) { mpRenderProperties = properties; }
    cIVQMRenderProperties* GetRenderProperties() const override { return mpRenderProperties; }
    void SetCameraControl(cVQMCameraControl* control) { mpCameraControl = control; }
    cVQMCameraControl* GetCameraControl() const { return mpCameraControl; }
    void SetLightingManager(cIVQMLightingManager* manager) { mpLightingManager = manager; }
    cIVQMLightingManager* GetLightingManager() const override { return mpLightingManager; }
    void SetViewUtilities(VQMViewUtilities* utilities) { mpViewUtilities = utilities; }
    VQMViewUtilities* GetViewUtilities() const override { return mpViewUtilities; }
    void SetTerrain(cITRNTerrain* terrain, cIVQMViewObject3D* terrainView);
    cITRNTerrain* GetTerrain() const { return mpTerrain; }
    cIVQMViewObject3D* GetTerrainView() const override { return mpTerrainView; }
    cQ3DCamera* GetCamera() const override { return mpCamera; }
    int32 GetPassNumber() const override { return mPassNumber; }
    int32 GetViewUpdateReason() const override { return mViewUpdateReason; }

    // What the renderer tells its drawers.
    int32 mPassNumber = 0;
    int32 mViewportWidth = 0;
    int32 mViewportHeight = 0;
    float mZoomAsFloat = 0.0f;
    int32 mZoom = 0;
    int32 mRotation = 0;
    // The animation tick manager's tick of the frame being drawn.
    uint32 mAnimationTick = 0;
    int32 mViewUpdateReason = 0;
    int32 mStage = 0;

    // Set-up.
    void Init();
    void Shutdown();
    bool IsInitialised() const { return mbInitialised; }
    void SetHighlightColor(int index, const cQ3DVector4& color);
    const cQ3DVector4& GetHighlightColor(int index) const;
    // Loads matrices at once for a camera that is not null, so the driver must be attached by
    // then. Null leaves the driver's matrices as they are.
    void SetCamera(cQ3DCamera* camera) override;
    // The driver's own number of texture units, which may be smaller than the number of stage
    // copies; 0 before Init.
    int32 GetStageCount() const { return mStageCount; }
    // False until Init has read the video mode.
    bool HasCombiners() const { return mbDriverFlag1; }

    // Transforms.
    void ResetModelViewTransform() override;
    // Model transforms do not stack: each call starts again from the camera's view, so a child
    // must pass its full transform into world space.
    void SetModelTransform(const cQ3DTransform& transform) override;
    void SetModelTransform(const cQ3DMatrix4& matrix) override;
    // Copies out the matrix loaded last, column after column; out16 needs room for sixteen floats.
    void GetModelViewMatrix(float* out16) const override;
    // For use after the camera's view or the driver's matrix was changed by other means. The next
    // ResetModelViewTransform then loads the view instead of taking it for current.
    void SetModelViewTransformChanged() { mbModelViewIsCameraView = false; }
    void SetDepthOffset(int steps) override;
    int GetDepthOffset() const { return mDepthOffset; }

    // Single settings; each reaches the driver only on a change.
    void EnableColorMaskFlag(bool on);
    void EnableDepthMaskFlag(bool on);
    void EnableDepthTestFlag(bool on);
    void EnableCullFaceFlag(bool on);
    void EnableAlphaTestFlag(bool on);
    void EnableBlendStateFlag(bool on) override;
    void EnableTextureStateFlag(bool on, int stage) override;
    void SetDepthFunc(int function);
    void SetBlendFunc(int source, int destination);
    void SetAlphaFunc(int function, float reference);
    void SetTexEnvMode(int mode, int stage);
    void SetTexture(int id, int stage) override;
    void SetTexCoord(eGDTexCoordSource source, int stage) override;
    void SetTexWrapModes(eGDTextureParam u, eGDTextureParam v, int stage) override;
    void SetTexFiltering(eGDTextureParam magnification, eGDTextureParam minification, int stage) override;
    void SetTexCombiner(const cGDCombiner& combiner, int stage) override;
    void SetTexColor(const cQ3DVector4& color) override;
    void SetTexTransform4(const cQ3DMatrix4& matrix, int stage) override;
    void ClearTexTransform(int stage) override;

    // Whole states.
    void SetRenderState(const cVQMPackedRenderState& state) override;
    void SetDefaultRenderState() override;
    void SetDefaultRenderStateUnilaterally() override;
    // May leave a colour or alpha multiplier on the driver. RenderModelInstance puts both back
    // after its last mesh; a drawer calling this directly has to do the same.
    void SetRenderState(const cQ3DMaterial& material, VQMDrawAttributes* attributes) override;
    void SetRenderStateHighlight(VQMHighlightType type);
    void SetRenderStateHighlight(const cQ3DMaterial& material, VQMDrawAttributes* attributes);
    // Belongs right after a mesh with two textures was drawn, with the same mesh drawn again
    // afterwards under an unchanged transform.
    void SetEmulatedSecondStageRenderState();
    // When not empty, its top replaces the default state.
    std::vector<cVQMPackedRenderState>& StateStack() { return mStateStack; }
    uint32 GetCachedState() const { return mCachedState; }
    // The stage is not checked. Stages 0 and 1 always exist; higher ones depend on the driver's
    // texture units.
    const cStageInfo& GetStageInfo(int stage) const { return mStages[size_t(stage)]; }

    // Shade, lighting, transparency, fog.
    void SetLighting(bool on);
    bool GetLighting() const { return mbLightingOn; }
    void SetShade(const cQ3DVector3& shade) override;
    // The base light is left out, so the colour given is the multiplier sent.
    void SetSelfLitShade(const cQ3DVector3& shade) override;
    void SetModelShade(cIQ3DModelInstance* instance, cQ3DVector3* tint) override;
    // Sends the base light again, but only if one of the three shade calls came since the last
    // reset.
    void ResetShade() override;
    void SetTransparency(float alpha) override;
    void ResetTransparency() override;
    void SetFog(bool on, const float* color, float start, float end);

    // Geometry.
    void SetVertexBuffer(eGDVertexFormat format, unsigned count, const void* data) override;
    // Only the pointer is kept, so the indices must stay in place until the last draw that uses
    // them.
    void SetIndexBuffer(unsigned count, const unsigned short* indices);
    void DrawPrims(eGDPrimType type, eGDVertexFormat format, unsigned count, const void* data) override;
    void DrawPrims(eGDPrimType type, int first, int count) override;
    void DrawPrimsIndexed(eGDPrimType type, int start, int count);
    void DrawPrimsIndexed(eGDPrimType type, int count, const unsigned short* indices) override;
    void RenderMesh(const cQ3DMesh& mesh) override;
    // Null attributes stand for a default VQMDrawAttributes, while instance and meshes must not be
    // null. The transform, shade and state are set inside, so nothing need be prepared.
    void RenderModelInstance(cIQ3DModelInstance* instance, cIQ3DMeshAndMaterial* meshes,
                             VQMDrawAttributes* attributes, bool highlight) override;
    // The corners go through whatever model-view matrix is loaded, so a box in world space needs
    // ResetModelViewTransform first.
    void DrawBoundingBox(const cQ3DBoundingBox& box, const cQ3DVector4& color) override;

    // Sprites (in VQMDrawContextSprites.cpp).
    int32 GetZoom() const override { return mZoom; }
    int32 GetRotation() const override { return mRotation; }
    // World length covered by one pixel, times the custom magnification where a camera control is
    // attached; 0 if there is nothing to measure with.
    float GetPixelWorldSize() const override;
    // Needs four vertices, in the order of a triangle fan.
    void RenderSprite(cIQ3DModelInstance* instance, const VQMDrawAttributes& attributes, uint32 textureID,
                      const cQ3DSpriteVertex* vertices) override;

private:
    bool BoolProperty(uint32 index) const;
    // When this is false, RenderModelInstance draws a mesh with two textures twice, the second
    // time with the second texture on stage 0.
    bool UseSecondStage() const;
    // Whether texture calls for the stage go to the driver now.
    bool StageReachesDriver(int stage) const;
    // Goes by the copies, not by the driver's units: with a single unit, stage 1 still counts as
    // cached and its settings can be remembered.
    bool IsCachedStage(int stage) const { return stage >= 0 && stage < int(mStages.size()); }
    void SetCachedBit(uint32 bit, bool on);
    void SwitchDriverState(eGDDriverState state, bool on);
    // Changes a cached switch and the driver state it stands for.
    void SwitchCached(uint32 bit, eGDDriverState state, bool on);
    void ApplyChangedSwitches(uint32 changed);
    void ApplyChangedFunctions(uint32 changed);
    void ApplyChangedStage1(uint32 changed);
    void ApplyStageDefaults();
    void LoadModelView(const cQ3DTransform& transform);
    void LoadModelViewMatrix();
    void LoadProjection();
    void SendLighting();
    void SetColorMultiplier(const cQ3DVector3& color);
    void ApplyMaterialStage(const cQ3DMaterial& material, int stage);
    bool SkipsSmallModel(cIQ3DModelInstance* instance);
    void DrawInstanceBoxes(cIQ3DModelInstance* instance);

    bool mbInitialised = false;
    VQMViewUtilities* mpViewUtilities = nullptr;
    cIHBGraphicSystem* mpGraphicSystem = nullptr;
    cIHBGraphicSystem2* mpGraphicSystem2 = nullptr;
    cIHBGDriver* mpDriver = nullptr;
    cIVQM3DRender* mpRenderer = nullptr;
    cIVQMRenderProperties* mpRenderProperties = nullptr;
    cQ3DCamera* mpCamera = nullptr;
    cVQMCameraControl* mpCameraControl = nullptr;
    cIVQMLightingManager* mpLightingManager = nullptr;
    cITRNTerrain* mpTerrain = nullptr;
    cIVQMViewObject3D* mpTerrainView = nullptr;

    cQ3DVector4 mHighlightColors[kVQMHighlightCount];
    // Whether the video mode reported combiners; read in Init.
    bool mbDriverFlag1 = false;
    // Whether the video mode reported multitexturing; read in Init.
    bool mbDriverFlag2 = false;
    int32 mStageCount = 0;
    uint32 mCachedState = 0;
    cVQMPackedRenderState mDefaultState;
    bool mbLightingOn = false;
    // The global light as of the last time lighting was switched on, white before that. It is the
    // factor in SetShade and the value ResetShade restores.
    cQ3DVector3 mBaseShade{1, 1, 1};
    bool mbFogOn = false;
    // The fog copies start at a value that stands for no real setting, so the first real colour
    // and distances differ from them and are sent.
    float mFogColor[4] = {kFogUnchanged, kFogUnchanged, kFogUnchanged, kFogUnchanged};
    float mFogStart = kFogUnchanged;
    float mFogEnd = kFogUnchanged;
    // The steps asked for, before they are multiplied by the unit from the render properties.
    int32 mDepthOffset = 0;
    cGDCombiner mMaterialCombiner;
    cVQMPackedRenderState mHighlightState;
    cGDCombiner mHighlightCombiner;
    // Init may resize this, after which references obtained from GetStageInfo can no longer be
    // used.
    std::vector<cStageInfo> mStages;
    cQ3DTransform mModelTransform;
    // Goes up with each model transform given as a cQ3DTransform, so a changed number means a new
    // transform was set.
    uint32 mModelTransformChanges = 0;
    cQ3DTransform mModelViewTransform;
    // Goes up for such model transforms and also when the plain camera view is loaded.
    uint32 mModelViewChanges = 0;
    // Held column after column as the driver takes it, with the translation in elements 12 to 14.
    float mModelViewMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // Set once the plain camera view is loaded and cleared when a model matrix takes its place.
    bool mbModelViewIsCameraView = false;
    // Tells ResetShade that a shade was sent over the base light.
    bool mbShadeSet = false;
    std::vector<cVQMPackedRenderState> mStateStack;
    // Not owned. RenderMesh points it at the mesh's own indices, so a buffer set earlier must be
    // set again after an indexed mesh.
    const unsigned short* mpIndexBuffer = nullptr;
};
