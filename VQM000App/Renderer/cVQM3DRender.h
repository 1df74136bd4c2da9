/*
 * Declares the state and the steps by which one city view is drawn and kept up to date. Models
 * live in a quad grid, and their changes wait in a queue; areas of the static picture that need
 * repair wait in a second queue as dirty rectangles. The static part can be saved to a backing
 * store and restored from it, also shifted, while the dynamic part has drawing steps of its own.
 * Changes of zoom, rotation or viewport reach the grid, the draw context and the cached frustum
 * rectangles, which have to agree with each other. The driver and the backing store are static and
 * so shared, whereas the queues and the validity flag belong to one renderer.
 */
#pragma once
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/Graphic/cIHBGraphicSystem2.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Q3DLib/cQ3DVector3.h"
#include "Q3DLib/cQ3DVector4.h"
#include "VQM000App/Models/VQMModelChangeQueueItem.h"
#include "VQM000App/Renderer/VQMDirtyRectangleQueueItem.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Renderer/VQMViewObjectInfo.h"
#include "VQM000App/Renderer/VQMViewUtilities.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQM000App/Renderer/cIVQMLightingManager.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQM000App/Renderer/cIVQMViewObject3D.h"
#include "VQM000App/Renderer/cVQMCameraControl.h"
#include "VQM000App/Renderer/cVQMModelSortElement.h"
#include "VQM000App/Renderer/cVQMShake.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Utility/VQMRect.h"

#include <array>
#include <memory>
#include <vector>

class VQM3DGridElement;
class VQMQuadGrid;
class cIHBGBufferRegionExtension;
class cIHBGSnapshotExtension;
class cIHBMessage2Standard;

// The city's 3D renderer: one per city view. It owns the view utilities and
// follows the camera control's view changes; the driver and its extensions
// are shared by every renderer.
class cVQM3DRender final : public cIVQM3DRender, public cIHBMessageTarget2, public cIHBSerializable
{
public:
    // Serves twice: QueryInterface answers it with the cIVQM3DRender pointer, and GetHBCLSID
    // returns it as the class of the serialised object.
    static constexpr uint32 kCLSID = 0xE9C622D8;
    static constexpr uint32 kRecordVersion = 2;
    static constexpr int kHighlightColorCount = 11;
    static constexpr uint32 kTuningType = 0x6534284A;
    static constexpr uint32 kTuningGroup = 0x690F693F;
    static constexpr uint32 kTuningInstance = 0x4A639EF2;
    static constexpr uint32 kFirstHighlightColorProperty = 0xEA639FB1;

    static constexpr uint32 kMsgCityInitialized = 0x26D31EC1;
    static constexpr uint32 kMsgCameraMoved = 0x4A9F2FFE;
    static constexpr uint32 kMsgRedrawA = 0x6ACB92A9;
    static constexpr uint32 kMsgRedrawB = 0xA6B79621;
    static constexpr uint32 kMsgTerrainRedisplayed = 0x870BC918;
    static constexpr uint32 kMsgDeviceRestored = 0x8ACAA95F;
    static constexpr uint32 kMsgViewRotating = 0xA6B79601;
    static constexpr uint32 kMsgViewZoomedOrRotated = 0xA6B79602;
    static constexpr uint32 kMsgViewScrolled = 0xA6B79612;
    static constexpr uint32 kMsgExemplarChanged = 0xC53D10AA;
    static constexpr uint32 kMsgRenderPropertiesChanged = 0xC9F775BB;

    // Why the view is redrawn whole.
    static constexpr int32 kReasonOverflow = 4;
    // The reasons are declared in two places: 3, 7, 8 and 9 stand further down among the constants
    // for frame drawing. A new reason must differ from both groups.
    static constexpr int32 kReasonForced = 10;

    cVQM3DRender();
    // A copy would share the identity of a counted object, and its view utilities would still
    // point back to the renderer they were copied from, since the constructor alone sets that
    // link.
    cVQM3DRender(const cVQM3DRender&) = delete;
    cVQM3DRender& operator=(const cVQM3DRender&) = delete;

    // Once per program; also done by Init.
    static bool StaticInit();
    static bool StaticSetGDriver(cIHBGDriver* driver);
    static bool StaticShutdown();
    static cIHBGDriver* GetSharedDriver();

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool Init() override;
    bool Shutdown() override;
    // Stores the factor and nothing more. Unlike SetViewFogEnabled it asks for no redraw, so a
    // caller that wants the change seen at once has to call ForceFullRedraw.
    void SetMapScaleFactor(int factor) override { mMapScaleFactor = factor; }
    bool SetGraphicSystem(cIHBGraphicSystem2* system) override;
    bool SetGDriver(cIHBGDriver* driver) override;

    // Points into the renderer itself, so it is valid just as long as the renderer is and must not
    // be deleted or kept beyond the caller's reference.
    VQMViewUtilities* GetViewUtilities() override { return &mViewUtilities; }
    cIVQMLightingManager* GetLightingManager() override { return mpLightingManager; }
    // Made in the constructor and owned by the renderer; the caller only borrows it.
    VQMDrawContext* GetDrawContext() override { return mpDrawContext.get(); }
    void GetViewportSize(unsigned& width, unsigned& height) override;
    void SetViewportSize(unsigned width, unsigned height) override;
    void SetSubpixelImageBias(float x, float y) override;
    cQ3DCamera* GetCamera() override { return mpCamera; }
    bool SetCamera(cQ3DCamera* camera) override;
    cVQMCameraControl* GetCameraControl() override { return mpCameraControl; }
    bool SetCameraControl(cVQMCameraControl* control) override;
    // This and the view matrix getter below return null whatever the state of the camera, so a
    // caller must test the result before reading entries from it.
    const float* GetProjectionMatrixEntries() override { return nullptr; }
    const float* GetViewMatrixEntries() override { return nullptr; }

    void ForceFullRedraw() override { DoFullViewUpdate(kReasonForced); }
    bool Draw() override;
    bool IsAtRest() const override;
    bool TakeSnapshot(cIHBBuffer** out, bool flag) override;
    bool TakeSnapshot(cIHBString& path, bool flag) override;
    void Set3DCameraView() override;
    void Set2DCameraView() override;
    void SetUICameraView() override;

    bool IsModelInserted(cIQ3DModelInstance* model) override;
    bool InsertModel(cIQ3DModelInstance* model) override;
    bool RemoveModel(cIQ3DModelInstance* model) override;
    bool MoveModel(cIQ3DModelInstance* model) override;
    bool ChangeModel(cIQ3DModelInstance* model, int kind) override;
    bool AddViewObject(cIVQMViewObject3D* object, int stage, unsigned priority) override;
    bool RemoveViewObject(cIVQMViewObject3D* object) override;
    bool FindViewObject(cIVQMViewObject3D* object) override;

    bool SetZoom(int zoom) override;
    bool ZoomIn() override;
    bool ZoomOut() override;
    bool SetRotation(int rotation) override;
    bool RotateLeft() override;
    bool RotateRight() override;
    bool SetZoomAndRotation(int zoom, int rotation) override;

    unsigned StartScreenShake(float amplitude, float duration) override;
    unsigned StartScreenShake(const cVQMShakeDescription& description, const cQ3DVector2* position) override;
    bool StopScreenShake(unsigned key) override;
    void GetShakeOffsets(float& x, float& y) override;

    void SetViewportClearColor(const float* rgba) override;
    void ClearViewport(bool force) override;
    void ClearViewportWithSolidColor(const float* rgba, bool depth, bool flag) override;
    void DrawViewportRectangle(const cJXRect& rect, const float* rgba, bool writeDepth,
                               bool writeColor) override;
    void DrawTexturedViewportRectangle(const cJXRect& rect, unsigned texture, float depth, bool writeDepth,
                                       bool writeColor) override;
    // Only flips the switch: the picture itself stays set, so it can be hidden and shown again
    // without being handed over anew.
    void EnableBackgroundPicture(bool enable) override { mbBackgroundPictureEnabled = enable; }
    cIHBBuffer* GetBackgroundPicture(bool* flag) override;
    bool SetBackgroundPicture(cIHBBuffer* buffer, bool flag) override;
    bool SetBackgroundPicture(unsigned texture, int width, int height, bool flag) override;
    void EnableTransparentBackground(bool enable) override { mbTransparentBackground = enable; }
    bool GetBackingStoreEnabled() override;
    void SetBackingStoreEnabled(bool enable) override;
    // A flag and not a count: a second borrow before the return leaves no trace, so borrows cannot
    // be nested.
    void BorrowRenderSystem() override { mbRenderSystemBorrowed = true; }
    void ReturnRenderSystem() override;

    bool PickTerrain(const float* origin, const float* direction, float* hit, bool groundFallback,
                     bool flag) override;
    bool PickTerrain(int x, int y, float* hit, bool groundFallback, bool flag) override;
    bool PickTerrainAlways(const float* origin, const float* direction, float* hit, bool flag) override;
    bool PickTerrainAlways(int x, int y, float* hit, bool flag) override;
    bool Pick(int x, int y, cIVQMOccupantFilter* filter, cIQ3DModelInstance*& out) override;
    bool Pick(int x, int y, const float* origin, const float* direction, cIVQMOccupantFilter* filter,
              cIQ3DModelInstance*& out) override;
    bool GetModelsInVolume(const cQ3DBoundingBox& box, cIQ3DModelInstance** out, unsigned& count) override;
    bool IsModelVisible(cIQ3DModelInstance* model, FrustumType type) override;
    bool IsModelVisible(VQM3DGridElement* element, FrustumType type) override;

    bool GetViewFogEnabled() override { return mbViewFogEnabled; }
    void SetViewFogEnabled(bool enable) override;
    bool GetLightingEnabled() override { return mbLightingEnabled; }
    void SetLightingEnabled(bool enable) override;
    void GetStatsString1(cIHBString& out) override;
    void GetStatsString2(cIHBString& out) override;

    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }

    bool DoMessage(cIHBMessage2* message) override;

    // The model registry.
    // The queue length at which deferred repairs give way to a full redraw.
    static constexpr size_t kModelChangeQueueOverflow = 200;
    // IsModelInserted settles a queue of this length before answering.
    static constexpr size_t kModelChangeQueueSettle = 9;
    // The quadrant flag that asks for the quadrant to be drawn again.
    static constexpr unsigned kQuadrantRedraw = 1;
    // Null while no grid exists, as the pointer starts empty and the grid is made separately from
    // the renderer. The caller must test it and must not keep it over a release of the grid.
    VQMQuadGrid* GetQuadGrid() const { return mpQuadGrid.get(); }
    // The live queue and not a copy. Processing or clearing it invalidates iterators and
    // references into it, so take a copy before calling anything that may change models.
    const std::vector<VQMModelChangeQueueItem>& GetModelChangeQueue() const { return mModelChangeQueue; }
    void ProcessModelChangeQueue();
    void ClearModelChangeQueue();
    void UpdateGridElementObjectFlags(cIQ3DModelInstance* model, VQM3DGridElement* element);
    bool ModelShouldGoIntoBackingStore(const VQM3DGridElement* element) const;
    void WorldToContainerRect(const cQ3DVector3& min, const cQ3DVector3& max, VQMRect<float>& rect,
                              int rotation) const;
    // Re-lists the element for the model's current box; on failure the
    // element is gone and the model no longer refers to it.
    bool MoveGridElement(VQM3DGridElement* element, cIQ3DModelInstance* model);
    void RebuildQuadGrid(int oldZoom, int oldRotation, int newZoom, int newRotation);
    void ReevaluateBackingStoreObjectFlags();

private:
    void FillDrawContext();
    void CreateQuadGrid();
    void ReleaseQuadGrid();
    int CurrentRotation() const;
    // Every element once.
    std::vector<VQM3DGridElement*> CollectGridElements() const;
    // Takes the model's world box into the element and its grid rectangle
    // for the rotation.
    void PlaceElement(const VQMQuadGrid& grid, VQM3DGridElement* element, int rotation) const;
    // The draw context takes the new view; the grid follows it.
    void PlaceModelsForView(int oldZoom, int oldRotation, int newZoom, int newRotation);
    // Static, so the flags can depend on the element but not on this renderer's zoom, rotation or
    // viewport.
    static unsigned QuadrantFlagsFor(const VQM3DGridElement* element);
    // Any kind when kind is negative.
    bool IsModelChangeQueued(const cIQ3DModelInstance* model, int kind) const;
    void AppendModelChange(cIQ3DModelInstance* model, VQM3DGridElement* element, int kind,
                           const cQ3DBoundingBox& oldBox);
    bool RemoveGridElement(cIQ3DModelInstance* model, VQM3DGridElement* element);
    // Takes the step as a member pointer, so one walk over the queue can serve two ends:
    // ProcessModelChange carries a change out and DropModelChange discards it. Both have the
    // signature that apply needs.
    void DrainModelChangeQueue(void (cVQM3DRender::*apply)(const VQMModelChangeQueueItem&));
    void ProcessModelChange(const VQMModelChangeQueueItem& item);
    void DropModelChange(const VQMModelChangeQueueItem& item);
    void ProcessModelMove(VQM3DGridElement* element, cIQ3DModelInstance* model,
                          const cQ3DBoundingBox& oldBox);
    void ProcessModelReevaluation(VQM3DGridElement* element);
    bool CanRepairStaticImage() const;
    int32 StaticRepairType(const VQM3DGridElement* element) const;
    void RepairStaticImage(int32 type, const cQ3DBoundingBox& box, cIQ3DModelInstance* model, int32 urgency);

    // Members are destroyed in reverse order of declaration. Standing first, the draw context
    // outlives the grid, the queues and the counted pointers below, unless one is reset earlier.
    std::unique_ptr<VQMDrawContext> mpDrawContext;
    std::unique_ptr<VQMQuadGrid> mpQuadGrid;
    std::vector<VQMModelChangeQueueItem> mModelChangeQueue;
    bool mbProcessingModelChangeQueue = false;

public:
    void ReadProperties();
    void DoFullViewUpdate(int32 reason);
    void AddDirtyRectangle(int32 type, const cJXRect& rect, cIQ3DModelInstance* model, int32 urgency);
    void ClearDirtyRectangleQueue();
    void DoViewRotationChange(int oldZoom, int oldRotation, int newZoom, int newRotation);
    void DoViewZoomChange(int oldZoom, int oldRotation, int newZoom, int newRotation);
    // Frame buffer name 0 is the window's own in OpenGL and never one that was created, so it can
    // stand for no store. A true result says that the store exists, not that its picture is
    // current; IsBackingStoreValid tells that for this renderer.
    bool HasBackingStore() const { return sMacBackingStoreFBO != 0; }

    bool IsInitialized() const { return mbInitialized; }
    // In the order they are updated; empty for a stage that has no list.
    const std::vector<VQMViewObjectInfo>& GetViewObjects(int stage);
    bool IsBackingStoreValid() const { return mbBackingStoreValid; }
    // Can only raise the flag. Call it after the static picture has really been saved, since a
    // restore under a wrongly raised flag would show old pixels.
    void SetBackingStoreValid() { mbBackingStoreValid = true; }
    const std::vector<VQMDirtyRectangleQueueItem>& GetDirtyRectangleQueue() const { return mDirtyQueue; }
    void GetPendingScrollOffset(int& x, int& y) const;
    int32 GetUpdateReason() const { return mUpdateReason; }
    bool IsFullRedrawPending() const { return mbFullRedrawPending; }
    void GetCitySize(float& x, float& z) const;
    const cJXRect& GetViewportRect() const { return mViewportRect; }
    uint32 GetViewChangeCount() const { return mViewChangeCount; }
    // Clears the pending flag alone; the update reason, the dirty rectangles and the pending
    // scroll offset stay as they are.
    void SetFrameDrawn() { mbFullRedrawPending = false; }

    // Frame drawing and the backing store.
    static constexpr int32 kReasonScroll = 3;
    static constexpr int32 kReasonRepair = 7;
    static constexpr int32 kReasonRepairModel = 8;
    static constexpr int32 kReasonCleanup = 9;
    static constexpr int32 kDirtyAddedModel = 0;
    static constexpr int32 kDirtyModelArea = 1;
    static constexpr int32 kDirtyModelLeft = 2;
    static constexpr int32 kDirtyArea = 3;
    // The values jump from 3 to 6, so the kinds are not a dense range: a table indexed by kind
    // needs seven entries, not five.
    static constexpr int32 kDirtyMerged = 6;
    // Passes a frame makes over its model lists at most.
    static constexpr int32 kMaxModelPasses = 12;
    static bool CreateBackingStore();
    bool SaveBackingStore();
    bool SaveBackingStore(int32 x, int32 y, int32 width, int32 height);
    void RestoreBackingStore();
    // Source and destination are given apart so that a saved picture can be put back shifted. To
    // scroll an 800 pixel wide view by 10, copy 790 columns from x 10 to x 0; the 10 columns left
    // over have to be drawn anew.
    void RestoreBackingStore(int32 sourceX, int32 sourceY, int32 width, int32 height, int32 destX,
                             int32 destY);
    void ProcessDirtyRectangleQueue();
    void DoPartialViewUpdate(const cJXRect& rect, int32 reason);
    void DoSingleModelStaticDrawAddition(cIQ3DModelInstance* model, const cJXRect& rect);
    void UpdateViewportRect(const cJXRect& rect);
    bool AttemptTranslatedViewUpdate(int32 dx, int32 dy);
    void DoTranslatedViewUpdate(int32 dx, int32 dy);
    void DoViewCleanup();
    void SetClipRect(const cJXRect& rect);
    void UnsetClipRect();
    int64 GetDirtyQueueArea() const { return mDirtyQueueArea; }
    int64 GetDirtyQueueDueFrame() const { return mDirtyQueueDueFrame; }
    uint32 GetFrameCount() const { return mFrameCount; }
    bool IsViewCleanupPending() const { return mbViewCleanupPending; }
    const cJXRect& GetViewCleanupRect() const { return mViewCleanupRect; }
    void SetShakeOffset(int32 x, int32 y);
    static uint8 ViewportColorByte(float value);
    void GetVisibleContainerRect(VQMRect<float>& rect, FrustumType type);
    void GetViewportRayContainerRect(int x, int y, VQMRect<float>& rect);

private:
    enum CameraView : int32
    {
        // Equals none of the three real views, so while it is current a request for any of them
        // counts as a change.
        kCameraViewNone = 0,
        kCameraView2D = 1,
        kCameraView3D = 2,
        kCameraViewUI = 3,
    };

    // Private, so the object cannot live on the stack or in a plain unique_ptr: it is made with
    // new and ends in Release.
    ~cVQM3DRender() override;

    static bool StaticShutdownCallback(void*);
    static void DeleteBackingStoreFrameBuffer();
    void TakeDriverExtensionFlags();
    void AdjustCameraDepth();
    void Subscribe(bool on);
    void CreateUICamera();
    void ComputeContainerOffsets();
    void ReadPartialCopyFlag();
    void OnCityInitialized();
    void OnTerrainRedisplayed(const cIHBMessage2Standard& message);
    void OnDeviceRestored();
    void OnViewRotating(const cIHBMessage2Standard& message);
    void OnViewZoomedOrRotated(const cIHBMessage2Standard& message);
    void OnViewScrolled();
    void OnRenderPropertiesChanged();
    void UpdateVisibleTerrainMetrics();
    void RebuildDrawFrustum();
    // A stage is not an index into mViewObjects. Stage 3 has slot 0, stage 5 slot 1, stage 0 slot
    // 2 and stage 2 slot 3; used directly, stage 5 would reach past the four slots. A pointer is
    // returned so that null can stand for a stage without a list.
    std::vector<VQMViewObjectInfo>* ViewObjectList(int stage);
    static bool IsStaticStage(int stage);
    void ReleaseViewObjects();
    // The property table itself reads an index past its end as 0, which could pass for a real
    // setting. The fallback lets each caller choose what a missing property means.
    int RenderIntProperty(const char* name, int fallback) const;

    static cIHBGDriver* spDriver;
    static cIHBGBufferRegionExtension* spBufferRegionExtension;
    static cIHBGSnapshotExtension* spSnapshotExtension;
    static bool sbBackingStoreEnabled;
    // One frame buffer serves the whole program, while mbBackingStoreValid is kept for each
    // renderer. One renderer's flag therefore says nothing about what another has drawn into the
    // store since.
    static uint32 sMacBackingStoreFBO;
    static bool sbStaticInitialized;

    bool mbInitialized = false;
    // Starts at 0 and not at 1: the maker has to call AddRef or QueryInterface first, for a
    // Release at 0 already deletes the object.
    int32 mRefCount = 0;
    cJXAutoRefCount<cIHBGraphicSystem> mpGraphicSystem;
    cJXAutoRefCount<cIHBGraphicSystem2> mpGraphicSystem2;
    cJXString mVideoDriverName;
    cJXString mVideoDriverDescription;
    cJXAutoRefCount<cIVQMRenderProperties> mpRenderProperties;
    bool mbRenderSystemBorrowed = false;
    bool mbBackgroundPictureEnabled = true;
    cJXAutoRefCount<cIHBBuffer> mpBackgroundPicture;
    // In OpenGL 0 names no texture that was created, so it stands for no picture here.
    uint32 mBackgroundTexture = 0;
    // The picture's own size, not that of the padded texture. A picture of 800 by 600 in a texture
    // of 1024 by 1024 has coordinate limits of 0.78125 and 0.5859375; beyond them lies padding
    // that must not be shown.
    int32 mBackgroundWidth = 0;
    int32 mBackgroundHeight = 0;
    // The picture's share of its texture, which is padded to a square power of two.
    float mBackgroundTexCoordMax[2] = {1.0f, 1.0f};
    bool mbBackgroundFlag = true;
    // Made here from a picture buffer, so released here too.
    bool mbOwnsBackgroundTexture = false;
    bool mbTransparentBackground = false;
    bool mbPartialRegionWrites = true;
    bool mbPartialCopiesAllowed = true;
    bool mbBackingStoreValid = false;
    // Kept signed, unlike the interface's unsigned sizes, so that offsets and differences reckoned
    // from it can go below 0 without wrapping.
    int32 mViewportWidth = 0;
    int32 mViewportHeight = 0;
    cJXRect mViewportRect;
    float mSubpixelBiasX = 0.0f;
    float mSubpixelBiasY = 0.0f;
    cJXAutoRefCount<cQ3DCamera> mpCamera;
    // May be null at any time, as SetCameraControl accepts it; each use has to test it first, as
    // the zoom and rotation methods do.
    cJXAutoRefCount<cVQMCameraControl> mpCameraControl;
    uint32 mLastProjectionState = 0xFFFFFFFF;
    uint32 mLastViewState = 0xFFFFFFFF;
    // All zeros until it is filled, which is not the identity: used as a projection it would turn
    // every point into 0, 0, 0, 0 and nothing would be drawn.
    std::array<float, 16> mUIProjectionMatrix{};
    cJXAutoRefCount<cQ3DCamera> mpUICamera;
    int32 mCurrentCameraView = kCameraViewNone;
    int32 mPendingScrollX = 0;
    int32 mPendingScrollY = 0;
    bool mbLightingEnabled = true;
    bool mbViewFogEnabled = false;
    cQ3DVector4 mFogColor{1, 1, 1, 1};
    // The two distances of a linear fog, so the share of fog grows evenly between them: none at
    // 10000, half at 12500, full from 15000 on. End must stay above start, since their difference
    // is the divisor.
    float mFogStart = 10000.0f;
    float mFogEnd = 15000.0f;
    bool mbDrawing = false;
    bool mbLastFrameAtRest = false;
    bool mbFullRedrawPending = false;
    // A default that GetCitySize also returns before the real size has been taken over, so the
    // result is not proof that a city is there.
    float mCitySizeX = 4096.0f;
    float mCitySizeZ = 4096.0f;
    VQMViewUtilities mViewUtilities;
    float mContainerSize = 8192.0f;
    uint32 mFrameCount = 0;
    uint32 mViewChangeCount = 0;
    // Stages 3, 5, 0 and 2.
    std::array<std::vector<VQMViewObjectInfo>, 4> mViewObjects;
    cJXAutoRefCount<cIVQMViewObject3D> mpTerrainView;
    cJXAutoRefCount<cITRNTerrain> mpTerrain;
    cQ3DVector4 mClearColor{0, 0, 0, 0};
    bool mbClearColorHandedOver = false;
    float mClearDepth = 1.0f;
    std::vector<VQMDirtyRectangleQueueItem> mDirtyQueue;
    // The sum needs 64 bits: a rectangle of 4096 by 4096 has 16777216 pixels, and 128 of them make
    // 2147483648, one more than int32 can hold.
    int64 mDirtyQueueArea = 0;
    // Starts at the largest int32, so high that the area hardly limits the queue until a lower
    // value is set.
    int64 mDirtyQueueAreaLimit = 0x7FFFFFFF;
    // 0 is none of the kReason values, the lowest of which is 3, so it can stand for no update.
    int32 mUpdateReason = 0;
    int32 mMapScaleFactor = 1;
    // One entry for each rotation 0..3, with X and Y read at the same index. Bring a rotation into
    // that range before using it here.
    std::array<float, 4> mContainerOffsetX{};
    std::array<float, 4> mContainerOffsetY{};
    // Both statistics texts read these same slots under different labels: GetStatsString1 takes 0
    // to 7 and GetStatsString2 all ten. A further value in the second text needs a larger array.
    std::array<uint32, 10> mStatistics{};
    cJXAutoRefCount<cIVQMLightingManager> mpLightingManager;

    // Frame drawing and the backing store.
    struct cBlit
    {
        // One width and height serve both ends, so a blit can shift pixels but cannot stretch
        // them.
        int32 sourceX, sourceY, width, height, destX, destY;
    };
    static void BlitBackingStore(bool toStore, const cBlit& blit);
    bool SaveBackingStoreOnce();
    bool AddsDirtyRectangle(int32 type, const cJXRect& rect, cIQ3DModelInstance* model);
    bool MergeDirtyRectangle(size_t index, const cJXRect& rect);
    bool GrowDirtyQueueArea(int64 area);
    // Changes rect in place; a caller that still needs the unclipped rectangle has to keep a copy.
    bool ClipToViewport(cJXRect& rect) const;
    void ResetForFullRedraw();
    void ResetForViewChange(int oldZoom, int oldRotation, int newZoom, int newRotation);
    // The form without an argument calls this with the whole viewport. A smaller rectangle narrows
    // the culling to the area under repair and stays in force until the frustum is built again.
    void RebuildDrawFrustum(const cJXRect& rect);
    // After the repairs of the static part the moving part culls against the
    // whole view again, not the last rectangle repaired; shown update regions
    // keep it, so that what they cover can be seen.
    void RestoreWholeDrawFrustum();
    void ClearFrustumRectCaches();
    bool RenderBoolProperty(const char* name, bool fallback) const;
    void SetUpdateReason(int32 reason);
    // The draw context once it can reach a driver.
    VQMDrawContext* ActiveDrawContext();
    void SubmitQueuedDrawing();
    void ApplyDriverViewport();
    void DrawStage(int stage);
    void DrawStaticPart();
    void DrawDynamicPart();
    void DrawStaticModels();
    void DrawDynamicModels();
    void SetViewFogAndLighting();
    void ResetViewFogAndLighting();
    void TweakCameraPosition();
    void RedrawUncoveredStrips(int32 dx, int32 dy);
    // Viewport depth as a plane through world space, for the sort keys.
    struct cSortDepthPlane
    {
        // The depth of a point is x * px + y * py + z * pz + offset, one short sum instead of a
        // full projection for each model. With x and y 0, z 2 and offset 5, a point at height, or
        // z, 10 gets 25.
        float x, y, z, offset;
    };
    cSortDepthPlane SortDepthPlane() const;
    // Keys can be compared only when they come from the same plane, so build the plane once for a
    // whole list. The sort orders take a larger key as nearer and are not stable, so models with
    // equal keys may be drawn in either order.
    uint32 SortKey(const cSortDepthPlane& plane, const VQM3DGridElement* element, bool withSortValue) const;
    void DrawModelList(std::vector<cVQMModelSortElement>& list, VQMDrawContext& context);
    bool SortDynamicElement(const VQM3DGridElement* element, bool first, const cSortDepthPlane& plane);
    void DrawHighlightedModels(VQMDrawContext& context);
    VQMRect<float> ViewportToContainerRect(const cJXRect& rect) const;
    bool PickTerrainOnce(const float* origin, const float* direction, float* hit, bool flag);
    bool PickTerrainOrAbove(const float* origin, const float* direction, float* hit, bool flag);
    // Turns a viewport pixel into the origin and direction that the ray forms of the pick methods
    // take. Both outputs need room for three floats.
    bool EyeRay(int x, int y, float* origin, float* direction);
    std::vector<VQM3DGridElement*> PickCandidates(int x, int y);
    static bool IsPickedOccupant(cIQ3DModelInstance* model, cIVQMOccupantFilter* filter);
    void SetVisibleTerrainMetrics(cQ3DVector3 centre, float halfSize);
    bool NearestVisibleBorderVertex(cQ3DVector3& nearest) const;
    bool DrawStaticFrame();
    bool IsWorkWaiting() const;
    int32 DriverDrawCount() const;
    void RepairStaticFrame();
    // The graphics system presents only frames it was told were drawn.
    void AskForPresentation();
    void FollowDriverViewportSize();
    void HandOverClearColor();
    void UpdateShakeOffsets();
    void SetShakeOffsets();
    float ShakeTime() const;
    // x and y are passed by reference so that the offsets of several running shakes can add up;
    // set both to 0 before the first one.
    bool AddsShake(cVQMShake& shake, float now, float delta, float& x, float& y) const;
    bool ViewReachesOutside() const;
    // The fields lie without gaps: position at byte 0, colour at 12, texture coordinates at 16, 24
    // bytes in all. Whatever describes this layout to the driver by offsets and stride must change
    // together with it.
    struct cViewportQuadVertex
    {
        float x, y, z;
        uint8 rgba[4];
        float u, v;
    };
    static constexpr float kViewportRectangleDepth = 32500.0f;
    void DrawViewportQuad(const cJXRect& rect, const uint8* rgba, unsigned texture, float depth,
                          int depthFunc, bool writeDepth, bool writeColor,
                          const float* texCoordMax = nullptr);
    bool HasUsableBackgroundPicture() const;
    void ClearViewportPlain(bool force);
    void ClearViewportOverGround(bool force);
    void ClearDepthForGround();
    void DrawBackgroundGroundTiles(bool force);
    void DrawGroundTile(VQMDrawContext& context, float x, float z, float size);
    void FillHorizonBands();
    float HorizonRayViewportY(int y) const;
    void TileBackgroundPicture();
    void ReleaseBackgroundPicture();

    // The colour of the store is a texture and can be sampled when drawing; its depth is a
    // renderbuffer, which can be blitted but not sampled.
    static uint32 sBackingStoreColorTexture;
    static uint32 sBackingStoreDepthRenderbuffer;
    static int32 sBackingStoreWidth;
    static int32 sBackingStoreHeight;
    // Wider than the uint32 frame counter, so a due frame reckoned as the count plus a delay does
    // not wrap near 4294967295. Reckon the sum in 64 bits too.
    int64 mDirtyQueueDueFrame = 0;
    bool mbProcessingDirtyQueue = false;
    bool mbClipRectSet = false;
    cJXRect mClipRect;
    // This flag and the next tell whether mViewFrustumRect and mDrawFrustumRect still hold. They
    // start false, so the rectangles must be worked out before their first use. Whatever moves the
    // camera or rebuilds a frustum has to clear them, or culling goes on with the old view.
    bool mbViewFrustumRectValid = false;
    bool mbDrawFrustumRectValid = false;
    bool mbViewCleanupEnabled = true;
    bool mbViewCleanupPending = false;
    cJXRect mViewCleanupRect;
    cJXTimer mViewCleanupTimer{cJXTimer::kMilliseconds};
    int32 mShakeOffsetX = 0;
    int32 mShakeOffsetY = 0;
    // Newest first.
    std::vector<cVQMShake> mShakes;
    // Counts seconds, while the cleanup timer above counts milliseconds; values read from the two
    // must not be mixed.
    cJXTimer mShakeTimer{cJXTimer::kSeconds};
    // The time of the step before, from which the delta for AddsShake follows: at 2.5 seconds with
    // 2.25 kept here it is 0.25. Update it once for all shakes, or the later ones would get a
    // delta of 0.
    float mShakePreviousTime = 0.0f;
    uint32 mShakeKeyCount = 0;
    // Kept from frame to frame for their storage.
    std::vector<cVQMModelSortElement> mOpaqueModels;
    std::vector<cVQMModelSortElement> mTranslucentModels;
    std::vector<cVQMModelSortElement> mFinalModels;
    std::vector<cVQMModelSortElement> mHighlightedModels;
    VQMRect<float> mViewFrustumRect;
    VQMRect<float> mDrawFrustumRect;
};
