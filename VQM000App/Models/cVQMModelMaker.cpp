#include "VQM000App/Models/cVQMModelMaker.h"

#include "HBFrame/Jaxell/Objects/cJXVersion.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQM000App/App/VQMAppSwitches.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/Models/cIVQMAnimationTickManager.h"
#include "VQM000App/Models/cVQMAnimationCoordinator.h"
#include "VQM000App/Models/cVQMModelBackgroundLoader.h"
#include "VQM000App/Models/cVQMModelMakerUtility.h"
#include "VQM000App/Models/cVQMZoomRotationModelChangeOccupantFilter.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Renderer/VQMViewUtilities.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cVQMOccupantTypesFilterHashed.h"
#include "VQMLib/Occupants/cVQMViewFilterInformation.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/LotDevelopment/cIVQMLotDeveloper.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

#include <algorithm>
#include <cmath>

namespace
{
// The occupant types that have models, in the order they are registered.
constexpr uint32 kModelTypes[] = {cIVQMOccupant::kTypeBuilding,
                                  cIVQMOccupant::kTypeFoundation,
                                  cIVQMOccupant::kTypeLotRetainingWall,
                                  cIVQMOccupant::kTypeFlora,
                                  cIVQMOccupant::kTypeProp,
                                  cIVQMOccupant::kTypeLotBaseTexture,
                                  cIVQMOccupant::kTypeNetwork,
                                  cIVQMOccupant::kTypePowerPole,
                                  cIVQMOccupant::kTypePipeToBuildingConnection,
                                  cIVQMOccupant::kTypeSubwayToStationConnection,
                                  cIVQMOccupant::kTypeLandfill};
// The types whose occupants replace the terrain under them.
constexpr uint32 kTerrainHidingTypes[] = {
    cIVQMOccupant::kTypeFoundation, cIVQMOccupant::kTypeLotBaseTexture, cIVQMOccupant::kTypeNetwork,
    cIVQMOccupant::kTypePipeToBuildingConnection, cIVQMOccupant::kTypeSubwayToStationConnection};

constexpr int32 kDefaultLoadRadius = 256;
constexpr int32 kMinimumLoadRadius[cVQMModelMaker::kZoomCount] = {8, 8, 6, 6, 6};
constexpr double kLoadRadiusPerMiB[cVQMModelMaker::kZoomCount] = {0.5, 0.25, 0.125, 0.0625, 0.03125};

template <size_t kCount>
cJXAutoRefCount<cVQMOccupantTypesFilterHashed> MakeTypesFilter(const uint32 (&types)[kCount])
{
    cJXAutoRefCount<cVQMOccupantTypesFilterHashed> filter(new cVQMOccupantTypesFilterHashed);
    filter->Types().insert(std::begin(types), std::end(types));
    return filter;
}

// A held reference taken from a process-wide pointer, unless one is held.
template <class tService> void TakeIfMissing(cJXAutoRefCount<tService>& held, tService* service)
{
    if (!held)
        held = service;
}
} // namespace

cVQMModelMaker::cVQMModelMaker()
{
    mLoadRadius.fill(kDefaultLoadRadius);
}

cVQMModelMaker::~cVQMModelMaker() = default;

bool cVQMModelMaker::QueryInterface(uint32 iid, void** out)
{
    if (iid == cIHBUnknown::kIID || iid == cIHBMessageTarget2::kIID || iid == kIID)
        *out = static_cast<cIHBMessageTarget2*>(this);
    else if (iid == cIHBSerializable::kIID)
        *out = static_cast<cIHBSerializable*>(this);
    else
        return false;
    AddRef();
    return true;
}

uint32 cVQMModelMaker::AddRef()
{
    return ++mRefCount;
}

uint32 cVQMModelMaker::Release()
{
    if (mRefCount > 1)
        return --mRefCount;
    // Shutdown may hand out and take back references: keep this one until
    // it is done.
    Shutdown();
    delete this;
    return 0;
}

bool cVQMModelMaker::Init()
{
    if (mbInitialised)
        return true;
    if (!mpViewFilter)
        TakeCurrentViewFilter();
    SetUpOccupantFilters();
    mInitMessages.AddMessageType(kPreSaveMessage);
    mInitMessages.AddMessageType(kPostSaveMessage);
    mInitMessages.AddMessageType(kPostCityInitMessage);
    mInitMessages.AddAllNotifications(this, WL::spMS2);
    mpResourceManager = WL::spRM;
    mpRenderer = WL::spView3D ? WL::spView3D->GetRenderer() : nullptr;
    mpViewUtilities = static_cast<VQMViewUtilities*>(mpRenderer ? mpRenderer->GetViewUtilities() : nullptr);
    mGlobalLight.fill(0.0f);
    ReadModelLODOffset();
    ComputeLoadRadii();
    mbInitialised = true;
    return true;
}

void cVQMModelMaker::SetUpOccupantFilters()
{
    if (!mpModelTypeFilter)
        mpModelTypeFilter = MakeTypesFilter(kModelTypes);
    if (!mpTerrainHidingFilter)
        mpTerrainHidingFilter = MakeTypesFilter(kTerrainHidingTypes);
    if (!mpZoomRotationFilter)
        mpZoomRotationFilter = new cVQMZoomRotationModelChangeOccupantFilter;
}

void cVQMModelMaker::TakeCurrentViewFilter()
{
    cVQMViewFilterInformation info;
    if (WL::spView3D && WL::spView3D->GetCurrentViewFilterInfo(info))
        mpViewFilter = info.mpFilter;
}

bool cVQMModelMaker::Shutdown()
{
    if (!mbInitialised)
        return true;
    ShutdownAnimationCoordinator();
    ShutdownBackgroundLoader();
    if (mbSubscribed)
    {
        if (mpAnimationTickManager)
            mpAnimationTickManager->RemoveTickableObject(this, kTickPriority);
        mCityMessages.RemoveAllNotifications(this, WL::spMS2);
        mbSubscribed = false;
    }
    mInitMessages.RemoveAllNotifications(this, WL::spMS2);
    ReleaseServices();
    for (auto& texture : mConditionTextures)
        texture = nullptr;
    mpViewFilter = nullptr;
    mpModelTypeFilter = nullptr;
    mpTerrainHidingFilter = nullptr;
    mpZoomRotationFilter = nullptr;
    mDeferred.clear();
    mbInitialised = false;
    return true;
}

void cVQMModelMaker::ReleaseServices()
{
    mpAnimationTickManager = nullptr;
    mpTerrain = nullptr;
    mpLotDeveloper = nullptr;
    mpLotManager = nullptr;
    mpOccupantManager = nullptr;
    mpRenderer = nullptr;
    mpViewUtilities = nullptr;
    mpResourceManager = nullptr;
}

void cVQMModelMaker::ReadModelLODOffset()
{
    int offset = 0;
    if (cIVQMRenderProperties* properties = WL::spRenderProperties)
        if (const uint32 id = properties->IntPropertyIDFromName("ModelLODOffset");
            id != cIVQMRenderProperties::kNotFound)
            offset = properties->IntValue(id);
    cVQMModelMakerUtility::nModelLODOffset = std::clamp(offset, 0, cVQMModelMakerUtility::kMaxModelLODOffset);
}

void cVQMModelMaker::ComputeLoadRadii()
{
    uint32 total = 0, available = 0;
    if (!QuerySystemMemory(total, available))
        return;
    for (int zoom = 0; zoom < kZoomCount; ++zoom)
        mLoadRadius[size_t(zoom)] =
            std::max(kMinimumLoadRadius[zoom], int32(std::floor(kLoadRadiusPerMiB[zoom] * double(total))));
}

bool cVQMModelMaker::QuerySystemMemory(uint32& total, uint32& available)
{
    cJXVersion version;
    return version.GetSystemMemory(total, available);
}

void cVQMModelMaker::LoadForZoomLevelCompleted(int)
{
    mbLoading = false;
}

void cVQMModelMaker::DoPostCityInit()
{
    ReadCommandLineSwitches();
    if (mbBackgroundLoading)
        CreateBackgroundLoader();
    CreateAnimationCoordinator();
    TakeCityServices();
    TakeViewZoomAndRotation();
    UpdateModelLoadRect();
    TakeCurrentViewFilter();
    mbBulkUpdate = true;
    for (const auto& occupant : CollectOccupants(mCityRect, mpModelTypeFilter))
    {
        const uint32 type = occupant->GetType();
        DoOccupantCreated(occupant, false, type);
        DoOccupantShown(occupant, occupant->IsFlagSet(cIVQMOccupant::kFlagVisible), type);
    }
    FinishBulkUpdate();
    SubscribeForCity();
}

// A switch's "on" or "off" sets the flag; any other value leaves it.
static void ReadOnOffSwitch(const char* name, bool& flag)
{
    cJXString value;
    if (!VQMLoweredSwitchValue({name}, value))
        return;
    if (value.IsEqual("off", 3, true))
        flag = false;
    else if (value.IsEqual("on", 2, true))
        flag = true;
}

void cVQMModelMaker::ReadCommandLineSwitches()
{
    ReadOnOffSwitch("backgroundLoader", mbBackgroundLoading);
    ReadOnOffSwitch("IgnoreMissingModelDataBugs", mbIgnoreMissingModelData);
}

void cVQMModelMaker::TakeCityServices()
{
    TakeIfMissing(mpOccupantManager, WL::spOccupantManager);
    TakeIfMissing(mpLotManager, WL::spLotManager);
    if (!mpLotDeveloper && WL::spBuildingDevelopmentSim)
        mpLotDeveloper = WL::spBuildingDevelopmentSim->GetLotDeveloper();
    TakeIfMissing(mpTerrain, WL::spTerrain);
    if (mpTerrain)
    {
        mCityWidth = int32(mpTerrain->CellCountX());
        mCityDepth = int32(mpTerrain->CellCountZ());
        mCityRect = {0, 0, mCityWidth - 1, mCityDepth - 1};
    }
    mpAnimationTickManager = WL::ATM();
}

void cVQMModelMaker::TakeViewZoomAndRotation()
{
    if (!mpViewUtilities)
        return;
    int zoom = 0, rotation = 0;
    mpViewUtilities->GetZoomAndRotation(zoom, rotation);
    mZoom = mCurrentZoom = zoom;
    mRotation = mCurrentRotation = rotation;
}

std::vector<cJXAutoRefCount<cIVQMOccupant>> cVQMModelMaker::CollectOccupants(const VQMRect<int>& cells,
                                                                             cIVQMOccupantFilter* filter)
{
    std::vector<cJXAutoRefCount<cIVQMOccupant>> found;
    if (!mpOccupantManager || cells.x2 < cells.x1 || cells.z2 < cells.z1)
        return found;
    const int min[2] = {cells.x1, cells.z1}, max[2] = {cells.x2, cells.z2};
    auto keep = [](cIVQMOccupant* occupant, void* data)
    {
        static_cast<std::vector<cJXAutoRefCount<cIVQMOccupant>>*>(data)->emplace_back(occupant);
        return true;
    };
    mpOccupantManager->IterateOccupantsByStandardCityCell(keep, &found, min, max, filter);
    return found;
}

cIVQMOccupantFilter* cVQMModelMaker::GetModelTypeFilter() const
{
    return mpModelTypeFilter;
}

cIVQMOccupantFilter* cVQMModelMaker::GetTerrainHidingFilter() const
{
    return mpTerrainHidingFilter;
}
