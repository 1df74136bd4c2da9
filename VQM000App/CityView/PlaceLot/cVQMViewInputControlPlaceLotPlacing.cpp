/*
 * Builds the lot in the city. PlaceLot settles the spot, runs the checks and dry runs, then clears
 * and zones the site for real and leaves the rest to BuildLot, which creates the lot, has its
 * building constructed, takes the money and connects the building underground. PlaceLotOnce does
 * the same through a temporary tool, without player input. The order matters, because demolition
 * cannot be undone and the cost is charged only once the building has been constructed.
 */
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQM000App/City/cIVQMDemolition.h"
#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQM000App/CityView/PlaceLot/cVQMPlaceLotOccupantFilter.h"
#include "VQM000App/CityView/PlaceLot/cVQMViewInputControlPlaceLot.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQMAdvisors/Tutorial/cIVQMTutorialSystem.h"
#include "VQMAdvisors/Tutorial/cIVQMTutorialTask.h"
#include "VQMEffects/Manager/cIVQMEffectsManager.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMSim/Aura/cIVQMAuraSimulator.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/LotDevelopment/cIVQMLotDeveloper.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotConfiguration.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr uint32 kPlaceLotClearingFlags = 0x2000;
constexpr const char* kPlaceLotPlacementEffects[] = {"placement_effects_1x1", "placement_effects_2x2",
                                                     "placement_effects_3x3", "placement_effects_4x4"};
constexpr uint32 kPlaceLotCoverageFinished = 0x49D5B83F;

VQMCellRegion<int> PlaceLotRegion(const VQMRect<int>& cells)
{
    VQMCellRegion<int> region(cells);
    region.SetRectInclusion(cells, true);
    return region;
}

bool PlaceLotRectsEqual(const VQMRect<int>& a, const VQMRect<int>& b)
{
    return a.x1 == b.x1 && a.z1 == b.z1 && a.x2 == b.x2 && a.z2 == b.z2;
}
} // namespace

// True when no tutorial task is active. During a task the cells must match its region exactly;
// overlapping it or lying inside it is not enough.
bool cVQMViewInputControlPlaceLot::IsInCityTutorialRegion(const VQMRect<int>& cells)
{
    cIVQMTutorialSystem* tutorial = WL::spTutorialSystem;
    cIVQMTutorialTask* task = tutorial && tutorial->IsTutorial() ? tutorial->GetCurrentTask() : nullptr;
    return !task || PlaceLotRectsEqual(task->GetRegion(), cells);
}

// With commit false nothing is demolished and only the answer counts. Both passes use the same
// flags and filter, so the dry run asks the same question as the real one. Without a demolition
// service the answer is false.
bool cVQMViewInputControlPlaceLot::ClearSite(const VQMCellRegion<int>& region, bool commit)
{
    cIVQMDemolition* demolition = WL::spDemolition;
    cJXAutoRefCount<cVQMPlaceLotOccupantFilter> keepWires(new cVQMPlaceLotOccupantFilter);
    return demolition && demolition->DemolishRegion(commit, region, cIVQMDemolition::kPrivilegePlayer,
                                                    kPlaceLotClearingFlags, false, keepWires, nullptr,
                                                    nullptr, nullptr, 0, 0);
}

// The seaport test comes first, so a lot that is compatible with water is zoned as a seaport even
// if its building is in the airport group. What matches neither gets the zone for plopped
// buildings.
int cVQMViewInputControlPlaceLot::GetLotZoneType()
{
    cIVQMLotConfiguration* configuration = GetLotConfiguration();
    cJXAutoRefCount<cIKZResExemplar> exemplar;
    const cIKZPropertyHolder* properties =
        GetBuildingExemplar(exemplar) ? exemplar->AsIKZPropertyHolder() : nullptr;
    if ((configuration && configuration->IsCompatibleWithWater()) ||
        BuildingHasGroup(properties, kSeaportGroup))
        return cIVQMZoneManager::kSeaport;
    if (BuildingHasGroup(properties, kAirportGroup))
        return cIVQMZoneManager::kAirport;
    return cIVQMZoneManager::kPloppedBuilding;
}

// Takes the old zones off the site, then zones it for the lot.
bool cVQMViewInputControlPlaceLot::ZoneSite(const VQMCellRegion<int>& site, bool commit, int64 cost)
{
    cIVQMZoneManager* zones = WL::spZoneManager;
    if (!zones)
        return false;
    // Each call gets its own copy, so whatever the first does to its region cannot reach the
    // second. The second zoning is not tried when the first fails.
    VQMCellRegion<int> dezoned = site;
    VQMCellRegion<int> zoned = site;
    return zones->PlaceZone(dezoned, cIVQMZoneManager::kUnzoned, commit, cost == 0, true, true, false,
                            nullptr, nullptr, nullptr) &&
           zones->PlaceZone(zoned, GetLotZoneType(), commit, true, true, true, false, nullptr, nullptr,
                            nullptr);
}

// Places one lot without an active tool in the view. The temporary tool is shut down whether or
// not the placing succeeds, and the held reference keeps it alive until after that.
bool cVQMViewInputControlPlaceLot::PlaceLotOnce(uint32 lotConfigurationID, const cQ3DVector3& position,
                                                int facing, bool showEffects)
{
    cJXAutoRefCount<cVQMViewInputControlPlaceLot> tool(
        new cVQMViewInputControlPlaceLot(0, lotConfigurationID, 0, false));
    if (!tool->Init())
        return false;
    VQMRect<int> cells;
    const bool placed = tool->PlaceLot(position, facing, showEffects, cells);
    tool->Shutdown();
    return placed;
}

// Returns true only when the lot stands with its building. The rectangle in cells should be used
// only then, since a refusal may leave it at -1 or at the cells of the refused spot.
bool cVQMViewInputControlPlaceLot::PlaceLot(const cQ3DVector3& position, int facing, bool showEffects,
                                            VQMRect<int>& cells)
{
    cells = {-1, -1, -1, -1};
    cIVQMLotConfiguration* configuration = GetLotConfiguration();
    if (!configuration || mRemainingPlacements <= 0)
        return false;
    cQ3DVector3 at = position;
    // The booth is picked again for this very position, because the road under it decides lot and
    // facing. The configuration has to be fetched anew after the change, or the checks would use
    // the old one.
    if (mbTollBoothMode)
    {
        uint32 tollBooth = mLotConfigurationID;
        int tollBoothFacing = facing;
        if (!PickTollBoothLotAndOrientation(tollBooth, tollBoothFacing, at, cells))
            return false;
        ChangeLotConfiguration(tollBooth);
        configuration = GetLotConfiguration();
        at = CellsMidpoint(cells, at.y);
        facing = tollBoothFacing;
        if (!configuration)
            return false;
    }
    // Every check runs, the site's clearing and both zonings as dry runs,
    // before anything in the city changes: what is cleared cannot be put
    // back when the building then fails.
    bool onMap = false;
    int64 cost = 0;
    int result = 0;
    cJXString message;
    if (!CanPlaceLot(at, facing, cells, onMap, cost, result, message))
        return false;
    mPlacementCost = cost;
    mFacingInUse = facing;
    cIVQMBudgetSimulator* budget = WL::spBudgetSim;
    const VQMCellRegion<int> site = PlaceLotRegion(cells);
    // A cost equal to the funds is accepted: with 500 in the budget, 500 passes and 501 does not.
    // A free lot needs no budget simulator at all. The cheap tests stand first, and the dry runs
    // come last.
    if (!IsInCityTutorialRegion(cells) || (cost != 0 && (!budget || cost > budget->GetTotalFunds())) ||
        !CanBuildLot() || !ClearSite(site, false) || !ZoneSite(site, false, cost))
        return false;
    // Clearing goes before zoning, as in the dry runs.
    if (!ClearSite(site, true) || !ZoneSite(site, true, cost))
        return false;
    const bool built = BuildLot(cells, facing, cost);
    if (built && showEffects)
        StartPlacementEffects(at, cells);
    return built;
}

// The lot manager and developer are there, and a building the tool names is
// one the city can build (without one the developer picks a buildable one).
bool cVQMViewInputControlPlaceLot::CanBuildLot()
{
    return WL::spLotManager && WL::spLotDeveloper &&
           (mBuildingType == 0 || (mpBuildings && mpBuildings->IsBuildingTypeValid(mBuildingType)));
}

// Expects a configuration, which it uses without a test; PlaceLot has made sure of it. The site
// must already be cleared and zoned.
bool cVQMViewInputControlPlaceLot::BuildLot(const VQMRect<int>& cells, int facing, int64 cost)
{
    cIVQMLotManager* lots = WL::spLotManager;
    cIVQMLotDeveloper* developer = WL::spLotDeveloper;
    cIVQMLotConfiguration* configuration = GetLotConfiguration();
    cIVQMLot* created = nullptr;
    // The size is counted from inclusive bounds: cells 10 to 13 give 13 - 10 + 1 = 4.
    if (!lots ||
        !lots->CreateLotIfPossible(cells.x1, cells.z1, cells.x2 - cells.x1 + 1, cells.z2 - cells.z1 + 1,
                                   facing, created, true, configuration->IsCompatibleWithWater(),
                                   configuration) ||
        !created)
        return false;
    // The holder takes a reference of its own, so the one that came with the creation is released;
    // otherwise the lot would never be freed.
    cJXAutoRefCount<cIVQMLot> lot(created);
    created->Release();
    if (!developer ||
        !developer->ConstructDefaultLot(lot, configuration, mBuildingType, configuration->IsDoConstruction()))
    {
        // A lot without its building would stand empty for good.
        lots->DeleteLot(lot);
        return false;
    }
    // Withdrawn only here, after construction has succeeded, so a failed attempt costs nothing.
    if (cost != 0)
        if (cIVQMBudgetSimulator* budget = WL::spBudgetSim)
            budget->WithdrawFunds(cost);
    // A lot that reports no building still counts as built; it just gets no aura effect and no
    // underground connections.
    if (cIVQMBuildingOccupant* building = lot->GetBuilding())
    {
        float where[3] = {};
        building->AsOccupant()->GetPosition(where);
        if (cIVQMAuraSimulator* aura = WL::spAuraSim)
            aura->AddTransientEffect(where[0], where[2], cIVQMAuraSimulator::TransientAuraEffect(2));
        ConnectBuilding(cells, building->AsOccupant());
    }
    return true;
}

void cVQMViewInputControlPlaceLot::StartPlacementEffects(const cQ3DVector3& position,
                                                         const VQMRect<int>& cells)
{
    // The difference of inclusive bounds is one less than the size and so serves as the index. A
    // lot of 3 by 2 cells gives max(2, 1) = 2, the 3x3 effect, and anything longer than 4 cells
    // uses the 4x4 one.
    const int extent = std::clamp(std::max(cells.x2 - cells.x1, cells.z2 - cells.z1), 0, 3);
    StartEffectAt(kPlaceLotPlacementEffects[extent], position, 1.0f);
    // Without a coverage effect name the flag below stays untouched, and inserted occupants go on
    // triggering a recalculation.
    if (mPlacementCoverageEffectName.Strlen() == 0)
        return;
    if (cJXAutoRefCount<cIVQMVisualEffect> coverage =
            StartEffectAt(mPlacementCoverageEffectName.ToChar(), position, 2.0f * mOuterRadius))
    {
        coverage->SetFinishNotifyMessage(kPlaceLotCoverageFinished, 0);
        // Set only when the effect really exists, because DoMessage waits for its finish before it
        // recalculates the coverage again.
        mbPlacementEffectRunning = true;
    }
}
