#include "VQM000App/CityView/PlaceLot/cVQMViewInputControlPlaceLot.h"

#include "VQM000App/CityView/PlaceLot/cVQMLotConfigurationFilterByBuildingType.h"
#include "VQM000App/CityView/PlaceLot/cVQMLotConfigurationFilterMonopoly.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/CityView/Window/cVQMCoverageRadiusEffectHelper.h"
#include "VQM000App/Occupants/cIVQMLotConfigurationManager.h"
#include "VQMEffects/cIVQMVisualEffect.h"
#include "VQMLib/Occupants/cIVQMPropOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Lots/cIVQMLotConfiguration.h"
#include "VQMUI/cIVQMViewManager.h"

#include <algorithm>
#include <vector>

namespace
{
// Hash sets have no order of their own: the lowest ID is the first.
uint32 PlaceLotFirstCandidate(const std::unordered_set<uint32>& candidates)
{
    return candidates.empty() ? 0 : *std::min_element(candidates.begin(), candidates.end());
}
} // namespace

cVQMViewInputControlPlaceLot::cVQMViewInputControlPlaceLot(int mode, uint32 lotConfigurationID,
                                                           uint32 buildingType, bool includeMonopolyLots)
    : mMode(mode), mLotConfigurationID(lotConfigurationID), mBuildingType(buildingType),
      mbIncludeMonopolyLots(includeMonopolyLots)
{
}

cVQMViewInputControlPlaceLot::~cVQMViewInputControlPlaceLot() = default;

bool cVQMViewInputControlPlaceLot::Init()
{
    if (IsInitialized())
        return true;
    SetID(kToolID);
    SetCursorID(kCursorID);
    cVQMViewInputControl::Init();
    Subscribe(true);
    mpLotConfigurations = WL::spLotConfigurationManager;
    mpBuildings = WL::spBuildingDevelopmentSim;
    if (mMode == 1 && !PickBuildingAndLot())
    {
        Shutdown();
        return false;
    }
    if (mMode == 0 && mLotConfigurationID == 0)
        PickLotConfiguration();
    mbTollBoothMode = mLotConfigurationID == kTollBoothLotConfiguration;
    ReadBuildingProfile();
    GetBuildingPreviewModel();
    mLocalGrid.Init();
    if (mDataView != 0)
        if (cIVQMViewManager* views = WL::ViewManager())
            views->PushView(mDataView);
    return true;
}

bool cVQMViewInputControlPlaceLot::PickBuildingAndLot()
{
    cIVQMView3DWin* view = GetView();
    if (mBuildingType == 0 && view)
        mBuildingType = view->GetLastSelectedBuilding();
    if (mBuildingType == 0 && mpBuildings)
    {
        std::vector<uint32> types;
        mpBuildings->GetAllBuildingTypes(types);
        mBuildingType = types.empty() ? 0 : types.front();
    }
    mBuildingType = DoUserBuildingTypePick(mBuildingType);
    if (view)
        view->SetLastSelectedBuilding(mBuildingType);
    if (mBuildingType == 0)
        return true;
    if (mpLotConfigurations)
    {
        cJXAutoRefCount<cVQMLotConfigurationFilterByBuildingType> filter(
            new cVQMLotConfigurationFilterByBuildingType(mBuildingType, mpLotConfigurations));
        mpLotConfigurations->GetLotConfigurationIDsByFilter(mCandidates, filter);
    }
    if (mCandidates.empty())
        return false;
    const uint32 last = view ? view->GetLastSelectedLot() : 0;
    mLotConfigurationID = DoUserLotConfigurationTypePick(
        mCandidates.contains(last) ? last : PlaceLotFirstCandidate(mCandidates));
    if (view)
        view->SetLastSelectedLot(mLotConfigurationID);
    return true;
}

void cVQMViewInputControlPlaceLot::PickLotConfiguration()
{
    if (mCandidates.empty() && mpLotConfigurations)
    {
        cJXAutoRefCount<cVQMLotConfigurationFilterMonopoly> filter(new cVQMLotConfigurationFilterMonopoly(
            mbIncludeMonopolyLots, mpLotConfigurations, WL::spRM, mpBuildings));
        mpLotConfigurations->GetLotConfigurationIDsByFilter(mCandidates, filter);
    }
    mLotConfigurationID = DoUserLotConfigurationTypePick(PlaceLotFirstCandidate(mCandidates));
}

// Waits for: the grid control (`cHBWinGrid`)
// The pick dialogs need it; until then the current choice stands.
uint32 cVQMViewInputControlPlaceLot::DoUserLotConfigurationTypePick(uint32 current)
{
    return current;
}

uint32 cVQMViewInputControlPlaceLot::DoUserBuildingTypePick(uint32 current)
{
    return current;
}

bool cVQMViewInputControlPlaceLot::Shutdown()
{
    if (!IsInitialized())
        return cVQMViewInputControl::Shutdown();
    if (mbPlacementEffectRunning)
    {
        mbPlacementEffectRunning = false;
        RecalcCoverage();
    }
    if (cIVQMView3DWin* view = GetView())
    {
        if (mDataView != 0)
            if (cIVQMViewManager* views = WL::ViewManager())
                views->PopView(mDataView);
        view->ClearCursorText(kCursorTextID);
        view->ClearCostIndicator(false);
        if (cVQMCoverageRadiusEffectHelper* coverage = view->GetCoverageHelper())
        {
            coverage->SetCategories(0);
            coverage->RecalcCoverage();
        }
    }
    mLocalGrid.Shutdown();
    ReleaseLotConfigurationEffects();
    mpBuildings = nullptr;
    mpLotConfigurations = nullptr;
    Subscribe(false);
    return cVQMViewInputControl::Shutdown();
}

cIVQMLotConfiguration* cVQMViewInputControlPlaceLot::GetLotConfiguration()
{
    return mpLotConfigurations && mLotConfigurationID != 0
               ? mpLotConfigurations->GetLotConfiguration(mLotConfigurationID)
               : nullptr;
}

void cVQMViewInputControlPlaceLot::ChangeLotConfiguration(uint32 id)
{
    if (id == mLotConfigurationID)
        return;
    ReleaseLotConfigurationEffects();
    mLotConfigurationID = id;
    GetBuildingPreviewModel();
}
