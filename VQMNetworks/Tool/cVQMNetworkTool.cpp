/*
 * Sets up, resets and tears down a network tool, along with the rule data that tools share. Init
 * loads the shared data through StaticInit if that has not happened, then builds the preview, the
 * piece filter, the bridge lists and the city references, and registers for zoom messages, which
 * DoMessage turns into mZoomLevel. Shutdown undoes the per-tool part and also runs from the
 * destructor. Reset clears the state of a drag but keeps the tool initialised.
 */
#include "VQMNetworks/Tool/cVQMNetworkTool.h"

#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Utility/VQMCellRegion.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cVQMNetworkORFilter.h"
#include "VQMNetworks/Pieces/cVQMNetworkOccupant.h"
#include "VQMNetworks/Tool/cIVQMNetworkPreview.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

#include <cmath>

tPerNetworkType<cVQMNetworkTypeInfo> cVQMNetworkTool::sNetworkTypeInfo;
cVQMNetworkTool::tAllMixedTypeSolutions cVQMNetworkTool::sAllMixedTypeSolutions;
cVQMNetworkTool::tIntersectionRules cVQMNetworkTool::sIntersectionRules;
bool cVQMNetworkTool::sbInited = false;

namespace
{
// Clearing the pointer lets the teardown methods run twice, or before anything was acquired,
// without a second release.
template <class T> void ReleaseAndClear(T*& object)
{
    if (object)
        object->Release();
    object = nullptr;
}

template <class T> T* AddRefTo(T* object)
{
    if (object)
        object->AddRef();
    return object;
}

cIVQMNetworkPreview* CreatePreview()
{
    cIVQMNetworkPreview* preview = nullptr;
    cIHBCOM* registry = ZADID();
    if (!registry || !registry->GetClassObject(cIVQMNetworkPreview::kCLSID, cIVQMNetworkPreview::kIID,
                                               reinterpret_cast<void**>(&preview)))
        return nullptr;
    return preview;
}

// The piece class loads its shared tables on its first Init; doing that here
// keeps the cost out of the first real placement.
void WarmUpNetworkPieceTables()
{
    cJXAutoRefCount<cVQMNetworkOccupant> piece(new cVQMNetworkOccupant);
    piece->Init();
    piece->Shutdown();
}

int32 CurrentZoomLevel()
{
    int zoom = 0;
    int rotation = 0;
    if (WL::spView3D && WL::spRenderer)
        WL::spView3D->GetZoomAndRotation(zoom, rotation);
    return zoom;
}
} // namespace

cVQMNetworkTool::cVQMNetworkTool(eNetworkType type)
    : mOtherSurfaceTypesMask(kNetworkMaskSurfaceTransport & ~kFlagForNetworkType[type]),
      mpTypeInfo(&sNetworkTypeInfo[type]), mNetworkType(type)
{
}

// During destruction a virtual call reaches this class's Shutdown, not an override in a derived
// class, so a derived tool must clean up its own part itself.
cVQMNetworkTool::~cVQMNetworkTool()
{
    Shutdown();
}

bool cVQMNetworkTool::Init()
{
    if (mbInitialized)
        return true;
    mpTypeInfo = &sNetworkTypeInfo[mNetworkType];
    // The shared records have to be loaded before the type's own data is reloaded and its
    // placement parameters and bridge designs are read below.
    if (!sbInited)
        StaticInit();
    ReloadNetworkSpecificInfo(kNetworkPlacementExemplarIDs[mNetworkType]);
    InitPreview();

    // A surface transport type filters for all surface transport types, so its tool also finds the
    // others' pieces; any other type filters for its own flag alone.
    mNetworkFilterMask = (kNetworkMaskSurfaceTransport & kFlagForNetworkType[mNetworkType])
                             ? kNetworkMaskSurfaceTransport
                             : kFlagForNetworkType[mNetworkType];
    ReleaseAndClear(mpNetworkFilter);
    mpNetworkFilter = AddRefTo(new cVQMNetworkORFilter(mNetworkFilterMask));

    // AcquireCityServices derives the slope rise from this copy, so the copy has to be made first.
    mPlacementParams = mpTypeInfo->mPlacementParams;
    mWaterBridgeTypes.clear();
    mLandBridgeTypes.clear();
    IdentifyWaterAndLandBridgeTypes(&mpTypeInfo->mBridgeTypes, mWaterBridgeTypes, mLandBridgeTypes);
    mbHasBridgeTypes = !mpTypeInfo->mBridgeTypes.empty();

    AcquireCityServices();
    mZoomLevel = CurrentZoomLevel();
    WarmUpNetworkPieceTables();
    if (WL::spMS2)
        WL::spMS2->AddNotification(this, kViewZoomedMessage);
    mbInitialized = true;
    return true;
}

void cVQMNetworkTool::InitPreview()
{
    cIVQMNetworkPreview* preview = CreatePreview();
    // The old preview goes even when no new one could be created; the tool then works with a null
    // mpPreview.
    RemovePreview();
    mpPreview = preview;
    if (!mpPreview)
        return;
    mpPreview->Init();
    if (WL::spRenderer)
        WL::spRenderer->AddViewObject(mpPreview->AsViewObject(), cIVQMNetworkPreview::kRenderStage,
                                      cIVQMNetworkPreview::kRenderPriority);
}

void cVQMNetworkTool::RemovePreview()
{
    if (!mpPreview)
        return;
    // Reverses InitPreview: the view object leaves the renderer before the preview is shut down
    // and released.
    if (WL::spRenderer)
        WL::spRenderer->RemoveViewObject(mpPreview->AsViewObject());
    mpPreview->Shutdown();
    ReleaseAndClear(mpPreview);
}

void cVQMNetworkTool::AcquireCityServices()
{
    cIVQMCity* city = WL::spCity;
    mCellCountX = city ? city->CellCountX() : 0;
    mCellCountZ = city ? city->CellCountZ() : 0;
    // A row of cells has one more vertex than cells: 64 cells make 65 vertices.
    // FillEdgeVertexOffsets uses this as its row length, so it must follow.
    mVertexCountX = mCellCountX + 1;
    mVertexCountZ = mCellCountZ + 1;
    FillEdgeVertexOffsets();

    // References from an earlier call are dropped first, so that a repeated call does not leak
    // them.
    ReleaseCityServices();
    mpTerrain = AddRefTo(WL::spTerrain);
    mCellSize = mpTerrain ? mpTerrain->CellWidth() : 16.0f;
    mpOccupantManager = AddRefTo(WL::spOccupantManager);
    mpLotManager = AddRefTo(WL::spLotManager);
    // The height gained across one cell at the steepest allowed angle, which is in radians: an
    // angle of pi/4 and a cell size of 16 give a rise of 16.
    mSlopeRisePerCell = std::tan(mPlacementParams.mMaxSlopeAngle) * mCellSize;
}

void cVQMNetworkTool::ReleaseCityServices()
{
    ReleaseAndClear(mpLotManager);
    ReleaseAndClear(mpOccupantManager);
    ReleaseAndClear(mpTerrain);
}

// Entry i of the two arrays holds the two end vertices of line i, relative to the cell's first
// vertex. Even entries are the cell's sides and odd ones its diagonals: with 65 vertices in a row,
// entry 0 is 66 and 1, the side at x + 1, and entry 1 is 65 and 1, a diagonal.
void cVQMNetworkTool::FillEdgeVertexOffsets()
{
    const int32 v = mVertexCountX;
    const int32 offsetsA[8] = {v + 1, v, v, 0, 0, 1, 1, v + 1};
    const int32 offsetsB[8] = {1, 1, v + 1, v + 1, v, v, 0, 0};
    std::copy(std::begin(offsetsA), std::end(offsetsA), mEdgeVertexOffsetA);
    std::copy(std::begin(offsetsB), std::end(offsetsB), mEdgeVertexOffsetB);
}

bool cVQMNetworkTool::Shutdown()
{
    // Makes the destructor's call harmless after an explicit Shutdown, and for a tool that was
    // never initialised.
    if (!mbInitialized)
        return true;
    if (WL::spMS2)
        WL::spMS2->RemoveNotification(this, kViewZoomedMessage);
    mPossibleBridges.clear();
    ClearOccupantHighlights();
    mAnchorPoints.clear();
    mDraggedCells.clear();
    ClearCellPreviews();
    ReleaseCityServices();
    ReleaseAndClear(mpNetworkFilter);
    RemovePreview();
    mbInitialized = false;
    return true;
}

bool cVQMNetworkTool::Reset()
{
    mWorldCache.Clear();
    ClearOccupantHighlights();
    ClearCellPreviews();
    mAnchorPoints.clear();
    mDraggedCells.clear();
    mPossibleBridges.clear();
    mAdditionalDraws.clear();
    // -1 stands for no preferred bridge, and -1.0 below for no altitude override, the same values
    // a new tool starts with.
    mPreferredBridge = -1;
    mBridgeAltitudeOverride = -1.0f;
    mFailureReason = kNoFailure;
    return true;
}

bool cVQMNetworkTool::DoMessage(cIHBMessage2* message)
{
    if (message->GetType() != kViewZoomedMessage)
        return true;
    cJXAutoRefCount<cIHBMessage2Standard> standard;
    if (message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam()))
        if (const auto* zoom = static_cast<const int32*>(standard->GetVoid2()))
            mZoomLevel = *zoom;
    return true;
}

void cVQMNetworkTool::IdentifyWaterAndLandBridgeTypes(const std::vector<cVQMNetworkBridgeTypeInfo>* types,
                                                      std::vector<int32>& water, std::vector<int32>& land)
{
    water.clear();
    land.clear();
    if (!types)
        return;
    // The lists hold indices into types: if design 0 is for land and design 1 for both, land
    // becomes 0, 1 and water becomes 1. A design with neither flag is in neither list.
    for (size_t design = 0; design < types->size(); ++design)
    {
        if ((*types)[design].mbLandBridge)
            land.push_back(int32(design));
        if ((*types)[design].mbWaterBridge)
            water.push_back(int32(design));
    }
}

bool cVQMNetworkTool::StaticInit()
{
    if (sbInited)
        return true;
    // Set before the rules are read, so a call arriving during ReloadRules returns at once instead
    // of loading them again.
    sbInited = true;
    if (WL::spVQM)
        WL::spVQM->RegisterShutdownCallbackFunction(&StaticShutdown, nullptr);
    ReloadRules();
    return true;
}

bool cVQMNetworkTool::StaticShutdown(void*)
{
    // Clears just the flag: the tables keep their contents, and the next StaticInit registers this
    // callback again and reloads the rules.
    sbInited = false;
    return true;
}
