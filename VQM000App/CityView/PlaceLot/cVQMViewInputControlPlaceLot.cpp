/*
 * Starts and ends the lot placing tool and settles which lot configuration it places. Init fetches
 * the managers, lets the pickers fill in what the constructor left open, then prepares the
 * profile, preview, grid and data view for the chosen ID. The pickers narrow mCandidates with a
 * filter and offer them in a popup list at the last mouse position. Shutdown undoes Init and also
 * serves as its failure path.
 */
#include "VQM000App/CityView/PlaceLot/cVQMViewInputControlPlaceLot.h"

#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/CityView/PlaceLot/cVQMLotConfigurationFilterByBuildingType.h"
#include "VQM000App/CityView/PlaceLot/cVQMLotConfigurationFilterMonopoly.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/CityView/Window/cVQMCoverageRadiusEffectHelper.h"
#include "VQM000App/Occupants/cIVQMLotConfigurationManager.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"
#include "VQMLib/Occupants/cIVQMPropOccupant.h"
#include "VQMLib/Windows/VQMGameWindows.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Lots/cIVQMLotConfiguration.h"
#include "VQMUI/Views/cIVQMViewManager.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{
// Hash sets have no order of their own: the lowest ID is the first.
uint32 PlaceLotFirstCandidate(const std::unordered_set<uint32>& candidates)
{
    // Zero stands for no candidate. Taking the minimum keeps the default choice the same from run
    // to run.
    return candidates.empty() ? 0 : *std::min_element(candidates.begin(), candidates.end());
}

// A row of a pick list: the ID, and the name where there is one.
cJXString PickListName(uint32 id, const cJXString& name)
{
    // The formatted ID takes 10 characters and a terminator. ID 0x1A2B named Park gives the row
    // 0x00001A2B Park.
    char number[16];
    std::snprintf(number, sizeof(number), "0x%08X", id);
    cJXString row(number);
    if (name.Strlen() != 0)
    {
        row.Append(" ", 1);
        row.Append(name);
    }
    return row;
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
    // A second call keeps the running tool as it is, without subscribing or pushing the data view
    // again.
    if (IsInitialized())
        return true;
    SetID(kToolID);
    SetCursorID(kCursorID);
    cVQMViewInputControl::Init();
    Subscribe(true);
    // Both managers must be in place before the pickers below, which query them.
    mpLotConfigurations = WL::spLotConfigurationManager;
    mpBuildings = WL::spBuildingDevelopmentSim;
    // Only mode 1 can fail here. Shutdown then takes back the subscription and the managers
    // already acquired.
    if (mMode == 1 && !PickBuildingAndLot())
    {
        Shutdown();
        return false;
    }
    if (mMode == 0 && mLotConfigurationID == 0)
        PickLotConfiguration();
    // Read after the pickers, since they may have replaced the ID given to the constructor.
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
    // The building offered first is the constructor's, then the one last selected in the view,
    // then the first the simulator lists.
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
    // No building type at all is not a failure: the tool starts with the lot ID it was given. A
    // type that no lot holds does fail, below.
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
    // The last lot is offered again only if it holds the chosen building; otherwise the lowest
    // candidate ID is.
    const uint32 last = view ? view->GetLastSelectedLot() : 0;
    mLotConfigurationID = DoUserLotConfigurationTypePick(
        mCandidates.contains(last) ? last : PlaceLotFirstCandidate(mCandidates));
    if (view)
        view->SetLastSelectedLot(mLotConfigurationID);
    return true;
}

void cVQMViewInputControlPlaceLot::PickLotConfiguration()
{
    // Candidates already gathered are reused, so the monopoly filter, which loads exemplars, runs
    // only on an empty set.
    if (mCandidates.empty() && mpLotConfigurations)
    {
        cJXAutoRefCount<cVQMLotConfigurationFilterMonopoly> filter(new cVQMLotConfigurationFilterMonopoly(
            mbIncludeMonopolyLots, mpLotConfigurations, WL::spRM, mpBuildings));
        mpLotConfigurations->GetLotConfigurationIDsByFilter(mCandidates, filter);
    }
    mLotConfigurationID = DoUserLotConfigurationTypePick(PlaceLotFirstCandidate(mCandidates));
}

// The developers' pick dialogs: a list of the choices at the cursor. A
// dismissed list, or one that cannot be shown, keeps the current choice.
uint32 cVQMViewInputControlPlaceLot::DoUserLotConfigurationTypePick(uint32 current)
{
    std::vector<uint32> ids(mCandidates.begin(), mCandidates.end());
    // Sorted so that the rows keep one order; names are then built in that same order, because the
    // picked row is used as an index into ids.
    std::sort(ids.begin(), ids.end());
    std::vector<cJXString> names;
    for (uint32 id : ids)
        names.push_back(PickListName(id, LotConfigurationName(id)));
    return PickFromList(ids, names, current);
}

uint32 cVQMViewInputControlPlaceLot::DoUserBuildingTypePick(uint32 current)
{
    std::vector<uint32> types;
    if (mpBuildings)
        mpBuildings->GetAllBuildingTypes(types);
    std::vector<cJXString> names;
    for (uint32 type : types)
        names.push_back(PickListName(type, cJXString()));
    return PickFromList(types, names, current);
}

cJXString cVQMViewInputControlPlaceLot::LotConfigurationName(uint32 id) const
{
    cJXString name;
    if (mpLotConfigurations)
        if (cIVQMLotConfiguration* configuration = mpLotConfigurations->GetLotConfiguration(id))
            configuration->GetName(name);
    return name;
}

uint32 cVQMViewInputControlPlaceLot::PickFromList(const std::vector<uint32>& ids,
                                                  const std::vector<cJXString>& names, uint32 current)
{
    cIVQMView3DWin* view = GetView();
    if (ids.empty() || !view)
        return current;
    // The row returned is an index into names, so ids must run parallel to it. A negative or too
    // large row falls back to current.
    const int row =
        VQMDoPopupStringListMenu(view->AsIHBWin(), mLastMouseX, mLastMouseY, names, nullptr, kToolID);
    return row >= 0 && size_t(row) < ids.size() ? ids[size_t(row)] : current;
}

bool cVQMViewInputControlPlaceLot::Shutdown()
{
    // A tool that never started has nothing of its own to undo and goes straight to the base
    // class.
    if (!IsInitialized())
        return cVQMViewInputControl::Shutdown();
    if (mbPlacementEffectRunning)
    {
        mbPlacementEffectRunning = false;
        RecalcCoverage();
    }
    if (cIVQMView3DWin* view = GetView())
    {
        // Pairs with the push in Init, so mDataView must still hold the value that was pushed.
        if (mDataView != 0)
            if (cIVQMViewManager* views = WL::ViewManager())
                views->PopView(mDataView);
        view->ClearCursorText(kCursorTextID);
        view->ClearCostIndicator(false);
        if (cVQMCoverageRadiusEffectHelper* coverage = view->GetCoverageHelper())
        {
            // Clearing the categories before recalculating removes this tool's coverage from the
            // view.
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
    // Null for ID 0 and also after Shutdown has dropped the manager, so callers must check the
    // result.
    return mpLotConfigurations && mLotConfigurationID != 0
               ? mpLotConfigurations->GetLotConfiguration(mLotConfigurationID)
               : nullptr;
}

void cVQMViewInputControlPlaceLot::ChangeLotConfiguration(uint32 id)
{
    // Choosing the same lot again keeps its effects and preview. Otherwise the old lot's effects
    // are released before the ID changes, and the preview is rebuilt once the new ID is in place.
    if (id == mLotConfigurationID)
        return;
    ReleaseLotConfigurationEffects();
    mLotConfigurationID = id;
    GetBuildingPreviewModel();
}
