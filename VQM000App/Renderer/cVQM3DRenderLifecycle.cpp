/*
 * Sets up and tears down a renderer, and manages the driver, its two optional extensions and the
 * backing store, which are statics shared between renderers. Init gathers the collaborators and
 * copies their pointers into the draw context, so the graphic system and camera control have to be
 * set beforehand. Shutdown lets go of what the instance holds but leaves the statics alone; those
 * go in StaticShutdown, which StaticInit registers with the application. Both halves have their
 * own flag, so repeated calls do nothing.
 */
#include "VQM000App/Renderer/cVQM3DRender.h"

#include "HBFrame/Graphic/cIHBGBufferRegionExtension.h"
#include "HBFrame/Graphic/cIHBGDriver.h"
#include "HBFrame/Graphic/cIHBGSnapshotExtension.h"
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/Graphic/cIHBGraphicSystem2.h"
#include "HBFrame/Halberd/HBMessageSubscriptions.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQM000App/Renderer/cIVQMViewObject3D.h"
#include "VQM000App/Renderer/cVQMCameraControl.h"
#include "VQM000App/Renderer/cVQMLightingManager.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"

namespace
{
// Subscribe uses this one list for both adding and removing, so the two cannot drift apart.
// DoMessage has a case for each type here; a new case needs its type added to this list too.
constexpr uint32 kMessageTypes[] = {cVQM3DRender::kMsgViewRotating,
                                    cVQM3DRender::kMsgViewZoomedOrRotated,
                                    cVQM3DRender::kMsgViewScrolled,
                                    cVQM3DRender::kMsgTerrainRedisplayed,
                                    cVQM3DRender::kMsgRedrawB,
                                    cVQM3DRender::kMsgCityInitialized,
                                    cVQM3DRender::kMsgRenderPropertiesChanged,
                                    cVQM3DRender::kMsgExemplarChanged,
                                    cVQM3DRender::kMsgCameraMoved,
                                    cVQM3DRender::kMsgDeviceRestored,
                                    cVQM3DRender::kMsgRedrawA};
// Indexed by view rotation, 0 to 3, and given for a map scale of 1. ComputeContainerOffsets
// multiplies them by the actual scale.
constexpr float kContainerOffsetX[4] = {3000, 1400, 5200, 6800};
constexpr float kContainerOffsetY[4] = {4500, 6400, 7200, 5300};
constexpr float kContainerSide = 8192.0f;
constexpr float kCameraDepthSize = 65536.0f;
constexpr float kUICameraFar = 32767.0f;

// A successful query hands over a reference, which the caller must release. A driver that lacks
// the extension gives null.
template <class T> T* QueryDriverExtension(cIHBGDriver* driver)
{
    void* extension = nullptr;
    return driver->QueryInterface(T::kIID, &extension) ? static_cast<T*>(extension) : nullptr;
}

// Takes the pointer by reference and nulls it, so releasing twice does nothing the second time.
template <class T> void ReleaseShared(T*& shared)
{
    if (shared)
        shared->Release();
    shared = nullptr;
}
} // namespace

cIHBGDriver* cVQM3DRender::spDriver = nullptr;
cIHBGBufferRegionExtension* cVQM3DRender::spBufferRegionExtension = nullptr;
cIHBGSnapshotExtension* cVQM3DRender::spSnapshotExtension = nullptr;
bool cVQM3DRender::sbBackingStoreEnabled = true;
uint32 cVQM3DRender::sMacBackingStoreFBO = 0;
bool cVQM3DRender::sbStaticInitialized = false;

bool cVQM3DRender::StaticInit()
{
    // Every Init comes through here, and the flag keeps the callback from being registered more
    // than once. StaticShutdown clears it again.
    if (sbStaticInitialized)
        return true;
    sbStaticInitialized = true;
    if (WL::spVQM)
        WL::spVQM->RegisterShutdownCallbackFunction(&StaticShutdownCallback, nullptr);
    return true;
}

bool cVQM3DRender::StaticShutdownCallback(void*)
{
    return StaticShutdown();
}

bool cVQM3DRender::StaticShutdown()
{
    // The frame buffer goes first, while spDriver still holds the driver it was used with.
    // StaticSetGDriver keeps to the same order.
    DeleteBackingStoreFrameBuffer();
    ReleaseShared(spBufferRegionExtension);
    ReleaseShared(spSnapshotExtension);
    ReleaseShared(spDriver);
    sbBackingStoreEnabled = true;
    sbStaticInitialized = false;
    return true;
}

cIHBGDriver* cVQM3DRender::GetSharedDriver()
{
    return spDriver;
}

bool cVQM3DRender::StaticSetGDriver(cIHBGDriver* driver)
{
    // Setting the current driver again leaves the reference count, the extensions and the backing
    // store as they are.
    if (driver == spDriver)
        return true;
    DeleteBackingStoreFrameBuffer();
    // The static owns one reference of its own. The new one is taken before the old driver is let
    // go.
    if (driver)
        driver->AddRef();
    ReleaseShared(spDriver);
    spDriver = driver;
    ReleaseShared(spBufferRegionExtension);
    ReleaseShared(spSnapshotExtension);
    if (driver)
    {
        spBufferRegionExtension = QueryDriverExtension<cIHBGBufferRegionExtension>(driver);
        spSnapshotExtension = QueryDriverExtension<cIHBGSnapshotExtension>(driver);
        // Comes last, when spDriver and both extension pointers already belong to the new driver.
        CreateBackingStore();
    }
    return true;
}

bool cVQM3DRender::SetGDriver(cIHBGDriver* driver)
{
    // The driver is shared, but the flags derived from it and the camera are per renderer, so they
    // are brought up to date here.
    StaticSetGDriver(driver);
    TakeDriverExtensionFlags();
    AdjustCameraDepth();
    return true;
}

void cVQM3DRender::TakeDriverExtensionFlags()
{
    if (!spBufferRegionExtension)
        return;
    mbPartialRegionWrites = spBufferRegionExtension->CanDoPartialRegionWrites();
    ReadPartialCopyFlag();
}

void cVQM3DRender::ReadPartialCopyFlag()
{
    // The 0 for missing properties is not used as an id, because the next expression tests the
    // pointer first.
    const uint32 id =
        mpRenderProperties ? mpRenderProperties->BoolPropertyIDFromName("NoPartialBackingStoreCopies") : 0;
    const bool noPartialCopies =
        mpRenderProperties && id != cIVQMRenderProperties::kNotFound && mpRenderProperties->BoolValue(id);
    // Both sides must agree: the driver has to manage partial writes and the property must not
    // forbid them. A missing property forbids nothing.
    mbPartialCopiesAllowed = mbPartialRegionWrites && !noPartialCopies;
}

int cVQM3DRender::RenderIntProperty(const char* name, int fallback) const
{
    // The fallback serves two cases: no properties object at all, and a name the object does not
    // know.
    if (!mpRenderProperties)
        return fallback;
    const uint32 id = mpRenderProperties->IntPropertyIDFromName(name);
    return id == cIVQMRenderProperties::kNotFound ? fallback : mpRenderProperties->IntValue(id);
}

void cVQM3DRender::AdjustCameraDepth()
{
    // SetCamera and SetGDriver both call this, so the depth is applied whichever of them comes
    // last.
    if (mpCamera)
        mpCamera->SetDepthSize(kCameraDepthSize);
}

bool cVQM3DRender::SetGraphicSystem(cIHBGraphicSystem2* system)
{
    mpGraphicSystem2 = system;
    // Cleared before the query, so a null system or a failed query does not leave the former
    // interface behind. The driver names are emptied for the same reason.
    mpGraphicSystem = nullptr;
    if (system)
        system->QueryInterface(cIHBGraphicSystem::kIID, mpGraphicSystem.AsPPVoidParam());
    mVideoDriverName.FromChar("");
    mVideoDriverDescription.FromChar("");
    if (mpGraphicSystem)
        mpGraphicSystem->GetVideoDriverInfoCurrent(mVideoDriverName, mVideoDriverDescription);
    return true;
}

bool cVQM3DRender::SetCamera(cQ3DCamera* camera)
{
    mpCamera = camera;
    if (camera)
    {
        AdjustCameraDepth();
        // One less than the camera's present state, so the remembered value differs from it and
        // the projection counts as changed.
        mLastProjectionState = camera->GetProjectionState() - 1;
    }
    return true;
}

void cVQM3DRender::ComputeContainerOffsets()
{
    // For example, scale 2 gives a container side of 16384, and rotation 1 gets the offsets 2800
    // and 12800.
    const float scale = float(mMapScaleFactor);
    mContainerSize = kContainerSide * scale;
    for (int rotation = 0; rotation < 4; ++rotation)
    {
        mContainerOffsetX[rotation] = kContainerOffsetX[rotation] * scale;
        mContainerOffsetY[rotation] = kContainerOffsetY[rotation] * scale;
    }
}

void cVQM3DRender::Subscribe(bool on)
{
    if (cIHBMessageServer2* server = WL::spMS2)
        HBSetNotifications(*server, static_cast<cIHBMessageTarget2*>(this), kMessageTypes, on);
}

void cVQM3DRender::CreateUICamera()
{
    mpUICamera = new cQ3DCamera;
    mpUICamera->Init();
    mpUICamera->SetViewport(float(mViewportWidth), float(mViewportHeight));
    // One unit is one pixel. The vertical bounds are passed as height, then 0, the reverse of the
    // horizontal pair.
    mpUICamera->SetOrtho(0, float(mViewportWidth), float(mViewportHeight), 0, 0, kUICameraFar);
    mpUICamera->MakeIdentity();
    const cQ3DMatrix4& projection = mpUICamera->ProjectionMatrix();
    // Stored column by column, the layout OpenGL expects: m[1][3] lands at index 3 * 4 + 1 = 13.
    // This is a copy, so it does not follow later changes to the camera.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            mUIProjectionMatrix[size_t(column * 4 + row)] = projection.m[row][column];
}

bool cVQM3DRender::Init()
{
    if (mbInitialized)
        return true;
    StaticInit();
    ComputeContainerOffsets();
    CreateQuadGrid();
    // Needed before TakeDriverExtensionFlags, which looks up a property through it.
    mpRenderProperties = WL::spRenderProperties;
    TakeDriverExtensionFlags();
    Subscribe(true);
    if (!mpLightingManager)
        mpLightingManager = new cVQMLightingManager;
    CreateUICamera();
    mViewUtilities.SetRenderer(this);
    // A provisional size; OnCityInitialized replaces it with the real one.
    mViewUtilities.SetCitySize(4096, 4096);
    // Has to precede FillDrawContext, which reads zoom and rotation back from the utilities.
    if (mpCameraControl)
        mViewUtilities.UpdateCameraPosition(mpCameraControl);
    RebuildDrawFrustum();
    FillDrawContext();
    // Runs after FillDrawContext because the highlight colours are written into the context
    // prepared there.
    ReadProperties();
    mpLightingManager->Init();
    mDirtyQueueAreaLimit = 0x7FFFFFFF;
    mbInitialized = true;
    return true;
}

void cVQM3DRender::FillDrawContext()
{
    VQMDrawContext& context = *mpDrawContext;
    context.mPassNumber = 0;
    context.SetViewUtilities(&mViewUtilities);
    context.SetGraphicSystems(mpGraphicSystem, mpGraphicSystem2);
    context.SetDriver(spDriver);
    context.SetRenderer(this);
    context.SetRenderProperties(mpRenderProperties);
    context.SetCameraControl(mpCameraControl);
    context.SetLightingManager(mpLightingManager);
    // The terrain is not known yet; OnCityInitialized supplies it.
    context.SetTerrain(nullptr, nullptr);
    context.mViewportWidth = mViewportWidth;
    context.mViewportHeight = mViewportHeight;
    // Writes straight into the context, so the float copy of the zoom must come after it.
    mViewUtilities.GetZoomAndRotation(context.mZoom, context.mRotation);
    context.mZoomAsFloat = float(context.mZoom);
    context.Init();
}

void cVQM3DRender::ReadProperties()
{
    cJXAutoRefCount<cIKZResExemplar> exemplar = VQMLoadExemplar({kTuningType, kTuningGroup, kTuningInstance});
    // Without the exemplar the context keeps the colours it has. This also runs again whenever an
    // exemplar changes.
    if (!exemplar)
        return;
    cIKZPropertyHolder* holder = exemplar->AsIKZPropertyHolder();
    for (int i = 0; i < kHighlightColorCount; ++i)
    {
        std::vector<float> values;
        // The colours sit in consecutive properties, so colour 2 is read from the first id plus 2.
        // An entry without exactly four values is skipped and its colour left unchanged.
        if (cKZPropertyHelp::GetPropertyValue(holder, kFirstHighlightColorProperty + uint32(i), values) &&
            values.size() == 4)
            mpDrawContext->SetHighlightColor(i, {values[0], values[1], values[2], values[3]});
    }
}

bool cVQM3DRender::Shutdown()
{
    if (!mbInitialized)
        return true;
    ClearModelChangeQueue();
    ReleaseQuadGrid();
    ClearDirtyRectangleQueue();
    ReleaseViewObjects();
    mpDrawContext->Shutdown();
    // What the context points to is let go below.
    mpDrawContext->SetTerrain(nullptr, nullptr);
    mpDrawContext->SetLightingManager(nullptr);
    // Ends message delivery before the members that the handlers use are released.
    Subscribe(false);
    if (mpLightingManager)
        mpLightingManager->Shutdown();
    mpLightingManager = nullptr;
    ReleaseBackgroundPicture();
    mpCamera = nullptr;
    mpCameraControl = nullptr;
    mpGraphicSystem = nullptr;
    mpGraphicSystem2 = nullptr;
    mpTerrainView = nullptr;
    mpTerrain = nullptr;
    if (mpUICamera)
        mpUICamera->Shutdown();
    mpUICamera = nullptr;
    mpRenderProperties = nullptr;
    // Init may run again after this, but the camera, camera control and graphic system were
    // dropped above and must be set anew.
    mbInitialized = false;
    return true;
}
