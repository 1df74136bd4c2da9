/*
 * Ties a terrain to the renderer as a view object: it sets up the mesh data, owns the overlay
 * managers, the selection and the ripples, and turns terrain, water, view and lighting messages
 * into refreshed data or pending updates. StaticInit prepares what all views share, and Init runs
 * it on first use. Init then sizes the data, builds the parts and afterwards subscribes and
 * registers; Shutdown starts by undoing those two. Selection calls are passed on to the selection
 * object.
 */
#include "VQM000App/TerrainView/cTRNTerrainView3D.h"

#include "HBFrame/Graphic/cIHBGDriver.h"
#include "HBFrame/Halberd/HBMessageSubscriptions.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Q3DLib/cIQ3DTextureBindingFactory.h"
#include "Q3DLib/cQ3DTextureBinding.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQM000App/Terrain/TRNMessageRect.h"
#include "VQM000App/Terrain/cTRNSelectedTerrainArea.h"
#include "VQM000App/Terrain/cTRNTerrain.h"
#include "VQM000App/TerrainView/cTRNOverlayManager.h"
#include "VQM000App/Water/cTRNWaterRipple.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <bit>

namespace
{
// One list serves both subscribing and unsubscribing, so the two cannot drift apart.
constexpr uint32 kTerrainViewMessages[] = {
    cTRNTerrainView3D::kMsgGridToggle,    cTRNTerrainView3D::kMsgTerrainChanged,
    cTRNTerrainView3D::kMsgWaterChanged,  cTRNTerrainView3D::kMsgViewChanged,
    cTRNTerrainView3D::kMsgViewChangeSet, cTRNTerrainView3D::kMsgLightingChanged,
};

// The selection and the ripples: owned, initialised and shut down by the view.
template <class tPart> void ReleaseViewPart(tPart*& part)
{
    // The pointer is taken by reference, so the member itself ends up null and a second call does
    // nothing. Shutdown comes before Release, which may delete the part.
    if (!part)
        return;
    part->Shutdown();
    part->Release();
    part = nullptr;
}

template <class tPart> void CreateViewPart(tPart*& part, cTRNTerrain* terrain)
{
    // Any earlier part is released first, so calling again does not leak it.
    ReleaseViewPart(part);
    part = new tPart;
    part->AddRef();
    part->Init(terrain);
}
} // namespace

cIHBUnknown* ZADID_CreatecTRNTerrainView3D()
{
    // No reference is added here. The cast names one base because the class implements several
    // interfaces.
    return static_cast<cITRNTerrainView*>(new cTRNTerrainView3D);
}

cTRNTerrainView3D::cTRNTerrainView3D() = default;

cTRNTerrainView3D::~cTRNTerrainView3D()
{
    if (mbInitialized)
        Shutdown();
}

bool cTRNTerrainView3D::QueryInterface(uint32 iid, void** out)
{
    if (!out)
        return false;
    // Each interface gets its own cast, since with several bases the pointer value may differ from
    // this. Other IDs go to the base class, whose result is returned as it is, without the AddRef
    // below.
    switch (iid)
    {
    case cIVQMViewObject3D::kIID:
        *out = static_cast<cIVQMViewObject3D*>(this);
        break;
    case kCLSID:
        // The object itself: callers asking the class ID hold a cTRNTerrainView3D*.
        *out = this;
        break;
    case cITRNTerrainView::kIID:
        *out = static_cast<cITRNTerrainView*>(this);
        break;
    case cIHBMessageTarget2::kIID:
        *out = static_cast<cIHBMessageTarget2*>(this);
        break;
    case cIHBSerializable::kIID:
        *out = static_cast<cIHBSerializable*>(this);
        break;
    default:
        return cVQMViewObject3D::QueryInterface(iid, out);
    }
    AddRef();
    return true;
}

uint32 cTRNTerrainView3D::AddRef()
{
    // Several interfaces need AddRef and Release; forwarding both to cVQMViewObject3D keeps a
    // single count.
    return cVQMViewObject3D::AddRef();
}

uint32 cTRNTerrainView3D::Release()
{
    return cVQMViewObject3D::Release();
}

bool cTRNTerrainView3D::StaticInit()
{
    if (sbStaticsInitialized)
        return true;
    // The callback frees the shared data when the application shuts down; a view's own Shutdown
    // leaves that data alone.
    if (WL::spVQM)
        WL::spVQM->RegisterShutdownCallbackFunction(&cTRNTerrainView3D::StaticShutdown, nullptr);
    TakeImageFactory();
    sTuning = {};
    sTuning.Read(WL::spRM);
    TakeBindingFactory();
    LoadWaterImages();
    // Without a driver the view draws nothing textured; the mesh works alike.
    if (cIHBGDriver* driver = WL::spGDriver)
    {
        spDriver = driver;
        // StaticShutdown gives this reference back.
        spDriver->AddRef();
    }
    sTextureSpansForRows.assign(kTextureSpanRows, {});
    sbStaticsInitialized = true;
    return true;
}

bool cTRNTerrainView3D::StaticShutdown(void*)
{
    if (!sbStaticsInitialized)
        return false;
    // Cleared first, so a nested or second call returns at once.
    sbStaticsInitialized = false;
    if (WL::spVQM)
        WL::spVQM->UnregisterShutdownCallbackFunction(&cTRNTerrainView3D::StaticShutdown, nullptr);
    FreeSizedArrays();
    ReleaseWaterStatics();
    ReleaseImageAndBindingFactories();
    sTextureSpansForRows = {};
    if (spDriver)
        spDriver->Release();
    spDriver = nullptr;
    sCellsX = sCellsZ = sVertsX = sVertsZ = sVertexCount = 0;
    sExtentX = sExtentZ = 0.0f;
    sCurTerrainType = 1;
    sCurrentZoom = 5;
    sCurrentRotation = 4;
    sTuning = {};
    return true;
}

bool cTRNTerrainView3D::Init(cTRNTerrain* terrain)
{
    if (!sbStaticsInitialized)
        StaticInit();
    if (mbInitialized || !terrain)
        return false;
    mbInitialized = true;
    // A grid flag read from a saved record wins over the one in the preferences, provided Read was
    // called before Init.
    if (!mbLoaded)
        TakeGridFlagFromPreferences();
    mpTerrain = terrain;
    // The size comes first: WholeCityRect and the row loops below work from the shared cell
    // counts.
    SetTerrainSize(terrain->CellCountX(), terrain->CellCountZ());
    ChangeTerrainType(terrain->TerrainType());
    sCurrentRotation = 4;
    sCurrentZoom = 5;

    const VQMRect<int> whole = WholeCityRect();
    ObtainHeightFieldInfo(whole);
    ObtainWaterSurfaceInfo(whole);
    SetLightingUpdateRect(nullptr);
    MarkTextureSpanInfoDirty(0, int(sCellsZ) - 1);
    CreateOverlayManagers();
    CreateSelectionArea();
    CreateViewPart(mpWaterRipple, mpTerrain);
    SetTriangleIndicesForAllRows();
    for (uint32 row = 0; row < sCellsZ; ++row)
    {
        std::fill(sAllLevelCellIndices[row].begin(), sAllLevelCellIndices[row].end(), uint16(0));
        sLevelCellQuads[row].clear();
        sLevelCellInfos[row].clear();
    }
    // These follow the creation of the parts: Register adds the overlay managers without testing
    // for null, and messages from here on find a view with all its parts.
    Subscribe(true);
    Register(true);
    for (cPoint& point : sWaterPoints)
        point.a = 0;
    ReleaseGridTexture();
    // GetBinding leaves a reference in mpGridTexture, which ReleaseGridTexture gives back.
    if (cIQ3DTextureBindingFactory* bindings = WL::spTextureBindingFactory)
        bindings->GetBinding(kGridTextureID, &mpGridTexture);
    return true;
}

bool cTRNTerrainView3D::Shutdown()
{
    if (!mbInitialized)
        return false;
    mbInitialized = false;
    // Unregistering needs the parts still alive, so it precedes their release.
    Register(false);
    Subscribe(false);
    ReleaseOverlayManagers();
    ReleaseSelectionArea();
    ReleaseViewPart(mpWaterRipple);
    mpTerrain = nullptr;
    // Saves the grid flag where an Init without a loaded record picks it up.
    if (VQMPreferences* preferences = WL::spPreferences)
        preferences->mbTerrainGridShown = mbDisplayGrid ? 1 : 0;
    ReleaseGridTexture();
    return true;
}

void cTRNTerrainView3D::CreateOverlayManagers()
{
    ReleaseOverlayManagers();
    for (int type = 0; type < kOverlayManagerCount; ++type)
    {
        mpOverlayManagers[type] = new cTRNOverlayManager;
        mpOverlayManagers[type]->AddRef();
        // The two flags, dynamic and on water, decide in the manager whether overlays are filed by
        // cell and which mesh they are drawn with.
        mpOverlayManagers[type]->Init(this, type == kDynamicLand || type == kDynamicWater,
                                      type == kStaticWater || type == kDynamicWater);
    }
}

void cTRNTerrainView3D::CreateSelectionArea()
{
    CreateViewPart(mpSelection, mpTerrain);
}

void cTRNTerrainView3D::ReleaseSelectionArea()
{
    ReleaseViewPart(mpSelection);
}

void cTRNTerrainView3D::ReleaseOverlayManagers()
{
    for (cTRNOverlayManager*& manager : mpOverlayManagers)
    {
        if (!manager)
            continue;
        manager->Shutdown();
        manager->Release();
        manager = nullptr;
    }
}

void cTRNTerrainView3D::ReleaseGridTexture()
{
    if (mpGridTexture)
        mpGridTexture->Release();
    mpGridTexture = nullptr;
}

void cTRNTerrainView3D::TakeGridFlagFromPreferences()
{
    if (const VQMPreferences* preferences = WL::spPreferences)
        mbDisplayGrid = preferences->mbTerrainGridShown != 0;
}

void cTRNTerrainView3D::Subscribe(bool on)
{
    if (cIHBMessageServer2* server = WL::spMS2)
        HBSetNotifications(*server, static_cast<cIHBMessageTarget2*>(this), kTerrainViewMessages, on);
}

void cTRNTerrainView3D::Register(bool on)
{
    cIVQM3DRender* renderer = WL::spRenderer;
    if (!renderer)
        return;
    cIVQMViewObject3D* self = static_cast<cIVQMViewObject3D*>(this);
    auto manager = [this](tOverlayManagerType type)
    { return static_cast<cIVQMViewObject3D*>(mpOverlayManagers[type]); };
    if (!on)
    {
        for (cTRNOverlayManager* overlays : mpOverlayManagers)
            if (overlays)
                renderer->RemoveViewObject(overlays);
        if (mpSelection)
            renderer->RemoveViewObject(mpSelection);
        if (mpWaterRipple)
            renderer->RemoveViewObject(mpWaterRipple);
        renderer->RemoveViewObject(self);
        return;
    }
    // Static overlays go into the cached image with the ground and water,
    // dynamic ones over it every frame.
    renderer->AddViewObject(self, kGroundStage, 0);
    // The view is added twice, for the ground and for the water, with the static land overlays
    // between the two.
    renderer->AddViewObject(manager(kStaticLand), kWaterStage, 0);
    renderer->AddViewObject(self, kWaterStage, kWaterPriority);
    renderer->AddViewObject(manager(kStaticWater), kWaterStage, kWaterOverlayPriority);
    renderer->AddViewObject(manager(kDynamicLand), kDynamicStage, kWaterPriority);
    renderer->AddViewObject(manager(kDynamicWater), kDynamicStage, kWaterOverlayPriority);
    if (mpSelection)
        renderer->AddViewObject(mpSelection, kDynamicStage, kSelectionPriority);
    if (mpWaterRipple)
        renderer->AddViewObject(mpWaterRipple, kDynamicStage, kRipplePriority);
}

VQMRect<int> cTRNTerrainView3D::WholeCityRect() const
{
    return {0, 0, int(sCellsX), int(sCellsZ)};
}

cJXRect cTRNTerrainView3D::WholeVertexRect()
{
    return {0, 0, int(sVertsX), int(sVertsZ)};
}

void cTRNTerrainView3D::AddToPending(bool& clean, VQMRect<int>& pending, const VQMRect<int>& rect)
{
    // A set clean flag means the stored rectangle is spent, so it is replaced; joining it would
    // redo old areas. Otherwise 0,0,4,4 and 10,10,12,12 become 0,0,12,12, which covers both and
    // the gap between them.
    if (clean)
        pending = rect;
    else
        pending.UnionRect(pending, rect);
    clean = false;
}

void cTRNTerrainView3D::SetLightingUpdateRect(const VQMRect<int>* rect)
{
    // Null stands for the whole city.
    AddToPending(mbLightingClean, mLightingRect, rect ? *rect : WholeCityRect());
}

void cTRNTerrainView3D::SetWaterGlareStatus(bool on)
{
    // Without this test each repeated call would mark all the water for recolouring.
    if (on == mbWaterGlareEnabled)
        return;
    mbWaterGlareEnabled = on;
    AddToPending(mbWaterColorClean, mWaterColorRect, WholeCityRect());
}

bool cTRNTerrainView3D::SetAutomaticCellCursorUpdateStatus(bool on)
{
    const bool previous = mbAutomaticCellCursorUpdate;
    mbAutomaticCellCursorUpdate = on;
    // The old value lets a caller restore the setting later.
    return previous;
}

void cTRNTerrainView3D::SetDisplayGridFlag(bool on)
{
    if (on == mbDisplayGrid)
        return;
    mbDisplayGrid = on;
    // The ground is part of a cached image, so the grid would not appear or vanish there without a
    // redisplay.
    if (mpTerrain)
        mpTerrain->RedisplayTerrain(false, false, WholeCityRect(), 0);
}

bool cTRNTerrainView3D::MarkSelected(std::vector<VQMPoint<int>>& cells,
                                     cITRNTerrain::eHilightColorType colour, bool clearFirst)
{
    // Without a selection object, as before Init or after Shutdown, nothing is marked and the
    // result is false. The other overloads do the same.
    return mpSelection && mpSelection->MarkSelected(cells, colour, clearFirst);
}

bool cTRNTerrainView3D::MarkSelected(VQMRect<int>& rect, cITRNTerrain::eHilightColorType colour,
                                     bool clearFirst)
{
    return mpSelection && mpSelection->MarkSelected(rect, colour, clearFirst);
}

bool cTRNTerrainView3D::MarkSelected(const VQMPoint<int>& cell, cITRNTerrain::eHilightColorType colour,
                                     bool clearFirst)
{
    return mpSelection && mpSelection->MarkSelected(cell, colour, clearFirst);
}

bool cTRNTerrainView3D::MarkSelected(const VQMPoint<int>& cell, const cHBPersistResourceKey& texture,
                                     uint8 rotation, bool mirrored, cITRNTerrain::eHilightColorType colour,
                                     uint8 alpha, bool clearFirst)
{
    return mpSelection &&
           mpSelection->MarkSelected(cell, texture, rotation, mirrored, colour, alpha, clearFirst);
}

bool cTRNTerrainView3D::MarkSelected(const VQMPoint<int>& cell, const cHBPersistResourceKey& texture,
                                     uint8 rotation, bool mirrored, uint32 colour, cGDCombiner::tOp operation,
                                     bool clearFirst)
{
    return mpSelection &&
           mpSelection->MarkSelected(cell, texture, rotation, mirrored, colour, operation, clearFirst);
}

void cTRNTerrainView3D::ClearCurrentSelections()
{
    if (mpSelection)
        mpSelection->ClearCurrentSelections();
}

cITRNOverlayManager* cTRNTerrainView3D::GetOverlayManager(tOverlayManagerType type) const
{
    // The unsigned cast turns a negative type into a large number, so one comparison rejects both
    // ends. The pointer comes without an added reference.
    return uint32(type) < uint32(kOverlayManagerCount) ? mpOverlayManagers[type] : nullptr;
}

bool cTRNTerrainView3D::DoMessage(cIHBMessage2* message)
{
    cJXAutoRefCount<cIHBMessage2Standard> standard;
    // Messages without the standard interface are ignored. The result is true in every case, so it
    // does not tell whether a message was used.
    if (!message || !message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam()))
        return true;
    switch (message->GetType())
    {
    case kMsgGridToggle:
        SetDisplayGridFlag(!mbDisplayGrid);
        break;
    case kMsgTerrainChanged:
        ObtainHeightFieldInfo(TRNUnpackMessageRect(*standard));
        // Changed heights can alter which parts are in view, so the frustum data is marked stale
        // too.
        mbViewFrustumDirty = true;
        break;
    case kMsgWaterChanged:
        ObtainWaterSurfaceInfo(TRNUnpackMessageRect(*standard));
        mbViewFrustumDirty = true;
        break;
    case kMsgViewChanged:
    case kMsgViewChangeSet:
        mbViewFrustumDirty = true;
        break;
    case kMsgLightingChanged:
        SetLightingUpdateRect(nullptr);
        AddToPending(mbWaterColorClean, mWaterColorRect, WholeCityRect());
        // The message carries the float's bits in an integer: 0x3F000000 means 0.5. An ordinary
        // cast would yield a huge number.
        mDarkness = std::bit_cast<float>(uint32(standard->GetData2()));
        break;
    default:
        break;
    }
    return true;
}

bool cTRNTerrainView3D::Write(cIHBOStream& stream) const
{
    // The record is a 16-bit version followed by an 8-bit grid flag. Read must take them in the
    // same order.
    stream.SetUint16(kRecordVersion);
    stream.SetUint8(mbDisplayGrid ? 1 : 0);
    return !stream.GetError();
}

bool cTRNTerrainView3D::Read(cIHBIStream& stream)
{
    // Set even if the read fails, so a later Init keeps the current flag and ignores the
    // preferences.
    mbLoaded = true;
    uint16 version = 0;
    uint8 grid = 0;
    // A record of another version is refused, and mbDisplayGrid is left as it was.
    if (!stream.GetUint16(version) || version != kRecordVersion || !stream.GetUint8(grid))
        return false;
    mbDisplayGrid = grid != 0;
    return true;
}

bool cTRNTerrainView3D::Pick(const cQ3DVector3& origin, const cQ3DVector3& direction, VQMDrawContext* context,
                             float* hit)
{
    // Runs the longer overload with its extra flag off.
    return Pick(origin, direction, context, hit, false);
}
