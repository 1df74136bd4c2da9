/*
 * Sets a developer up against the running city, tears it down again and turns incoming messages
 * into growth bookkeeping. Init must find the city's simulators before it makes grids, reads
 * tuning and joins the clock; a refused Init keeps what it already gained and can be called again.
 * From then on DoMessage routes the work: idle time and new days drive DoIdle, lot changes reach
 * UpdatePopulationCount and zone changes reach UpdateMaxCapacity. These paths meet in
 * mMapUpdateState, which StartMapUpdate arms and NewDay compares with the days elapsed. Shutdown
 * stops the messages before it frees the data their handlers use.
 */
#include "VQMSim/Growth/cVQMGrowthDeveloper.h"

#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Tools/HBLog/cIService.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMCellRegion.h"
#include "VQMLib/Utility/cIVQMDemand.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/LandValue/cIVQMLandValueSimulator.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"
#include "VQMSim/Simulator/cVQMSimulator.h"
#include "VQMSim/Traffic/cIVQMTrafficSimulator.h"

namespace
{
constexpr uint32 kGrowthDeveloperAgentFlags = 2;
// The clock's messages are numbered as a base plus the interval, so this must name the same idle
// interval that Init passes to JoinClock.
constexpr uint32 kMsgIdleTime = cVQMSimulator::kIntervalMessage + cVQMSimulator::kIntervalIdle;
constexpr const char* kGrowthDeveloperLogGroup = "Simulation";
// The occupancy scan's budget on a new day.
constexpr uint32 kNewDayMilliseconds = 5;

using GrowthLogPtr = cJXSysServPtr<nHBLog::cIService, nHBLog::cIService::kIID, nHBLog::cIService::kServiceID>;

// Fills only an empty holder, so a repeated Init keeps the references that an earlier, refused one
// took.
template <class T> void TakeMissingReference(cJXAutoRefCount<T>& held, T* current)
{
    if (!held)
        held = current;
}

template <class T> void MakeGrid(cJXAutoRefCount<cIVQMSimGrid<T>>& grid, uint32 instance, int tractSize)
{
    // A grid read from a record is laid over the city at the developer's
    // tract size, as the others are: the map update reads and writes them
    // all at the same tracts, and the grids do not check their bounds.
    if (grid)
    {
        grid->SetTractSize(tractSize);
        return;
    }
    cIHBCOM* registry = ZADID();
    if (!registry ||
        !registry->GetClassObject(kVQMSimGridClassID<T>, cIVQMSimGrid<T>::kIID, grid.AsPPVoidParam()) ||
        !grid)
        return;
    grid->Init();
    grid->SetTractSize(tractSize);
    // The instance is a per-grid base plus the developer type, which keeps the grids of different
    // developers apart: type 0x1010 gives its zoned-cell grid 0x1001010.
    grid->SetInstanceID(instance);
}

// Shuts the grid down explicitly, since letting go of the reference ends only this developer's
// hold on it. An empty holder is left as it is.
template <class T> void DropGrid(cJXAutoRefCount<cIVQMSimGrid<T>>& grid)
{
    if (grid)
        grid->Shutdown();
    grid = nullptr;
}
} // namespace

bool cVQMGrowthDeveloper::mbStaticInitialized = false;

cVQMGrowthDeveloper::cVQMGrowthDeveloper() = default;

cVQMGrowthDeveloper::~cVQMGrowthDeveloper() = default;

// Tries all six before judging, so a false result may leave some held; the next call then looks
// only for the rest.
bool cVQMGrowthDeveloper::TakeCityReferences()
{
    TakeMissingReference(mpCity, WL::spCity);
    TakeMissingReference(mpBuildingDevelopmentSim, WL::spBuildingDevelopmentSim);
    TakeMissingReference(mpOccupantManager, WL::spOccupantManager);
    TakeMissingReference(mpZoneManager, WL::spZoneManager);
    TakeMissingReference(mpLandValueSim, WL::spLandValueSim);
    TakeMissingReference(mpTrafficSim, WL::spTrafficSim);
    return mpCity && mpBuildingDevelopmentSim && mpOccupantManager && mpZoneManager && mpLandValueSim &&
           mpTrafficSim;
}

bool cVQMGrowthDeveloper::Init(cIKZPropertyHolder* exemplar)
{
    if (mbInitialized)
        return true;
    mbStaticInitialized = true;
    if (!TakeCityReferences())
    {
        // Asked again every time the simulator makes its developers: say it once.
        uint32 type = mDeveloperType;
        // Read into a local for the log line, because mDeveloperType is not set until the
        // references are complete.
        if (exemplar)
            cKZPropertyHelp::GetPropertyValue(exemplar, kPropDeveloperType, type);
        if (GrowthLogPtr log; log && !mbRefusalLogged)
            log->Output(kGrowthDeveloperLogGroup,
                        "Growth developer 0x%08X waits for the city's simulators (land value among them)\n",
                        type);
        mbRefusalLogged = true;
        return false;
    }
    mpExemplar = exemplar;
    // Must come before CreateGrids, which builds the grid instance IDs from this type.
    if (exemplar)
        cKZPropertyHelp::GetPropertyValue(exemplar, kPropDeveloperType, mDeveloperType);
    CreateGrids();
    mMapUpdateState = kMapIdle;
    // A scan left by an earlier attempt keeps its position; only a new one needs its rectangle
    // set.
    if (!mpOccupancyScan)
    {
        mpOccupancyScan = std::make_unique<OccupancyScan>();
        ResetOccupancyRectangle();
    }
    ReadSimulatorTunableValues();
    // An attempt that found the message server but no simulator has already subscribed, so the
    // retry must not do so twice.
    if (!mLinks.Subscribed())
    {
        if (!WL::spMS2)
            return false;
        mLinks.Subscribe(WL::spMS2, kSubscribedMessages);
    }
    if (!WL::spSimulator)
        return false;
    mLinks.JoinClock(WL::spSimulator, "cVQMGrowthDeveloper", kGrowthDeveloperAgentFlags,
                     {cVQMSimulator::kIntervalIdle, cVQMSimulator::kIntervalDay});
    // Set last, so that any earlier return lets the next call run the whole sequence again.
    mbInitialized = true;
    return true;
}

bool cVQMGrowthDeveloper::Shutdown()
{
    if (!mbInitialized)
        return true;
    mbInitialized = false;
    // The clock and message server go first: a message arriving later would work on grids and a
    // scan that are already gone.
    mLinks.LeaveClock(WL::spSimulator);
    mLinks.Unsubscribe(WL::spMS2);
    mpOccupancyScan.reset();
    ShutdownGrids();
    mSpecialBuildings.clear();
    mpExemplar = nullptr;
    mpSourceDemand = nullptr;
    mpCity = nullptr;
    mpBuildingDevelopmentSim = nullptr;
    mpLandValueSim = nullptr;
    mpOccupantManager = nullptr;
    mpTrafficSim = nullptr;
    mpZoneManager = nullptr;
    // The array keeps one slot per Curve value, so its entries are emptied in place, while the
    // stage curves vary in number and are cleared.
    for (auto& curve : mCurves)
        curve.reset();
    mStageCurves.clear();
    return true;
}

void cVQMGrowthDeveloper::CreateGrids()
{
    MakeGrid(mpZonedCells, kZonedCellsBase + mDeveloperType, mTractSize);
    MakeGrid(mpWorkingDesirability, kWorkingDesirabilityBase + mDeveloperType, mTractSize);
    MakeGrid(mpDesirability, kDesirabilityBase + mDeveloperType, mTractSize);
    MakeGrid(mpPopulation, kPopulationBase + mDeveloperType, mTractSize);
    MakeGrid(mpCapacity, kCapacityBase + mDeveloperType, mTractSize);
    MakeGrid(mpMaxCapacity, kMaxCapacityBase + mDeveloperType, mTractSize);
}

void cVQMGrowthDeveloper::ShutdownGrids()
{
    DropGrid(mpZonedCells);
    DropGrid(mpWorkingDesirability);
    DropGrid(mpDesirability);
    DropGrid(mpPopulation);
    DropGrid(mpCapacity);
    DropGrid(mpMaxCapacity);
}

void cVQMGrowthDeveloper::GetConstructionInfo(ConstructionProfile& profile)
{
    // The zone types chosen here lead back to the same kind through ConvertZoneToType: 1 gives 1,
    // 4 gives 2, 7 and 8 give 3. For kind 3 with a purpose outside 5 to 8, mZoneType stays as the
    // caller set it.
    switch (mDeveloperKind)
    {
    case 1:
        profile.mZoneType = 1;
        break;
    case 2:
        profile.mZoneType = 4;
        break;
    case 3:
        if (mPurpose == 5)
            profile.mZoneType = 7;
        else if (mPurpose >= 6 && mPurpose <= 8)
            profile.mZoneType = 8;
        break;
    default:
        profile.mZoneType = 0;
        break;
    }
    profile.mReserved = mReserved;
    profile.mWealth = mWealth;
    profile.mPurpose = mPurpose;
    profile.mLandValueMin = mLandValueMin;
    profile.mLandValueMax = mLandValueMax;
}

uint32 cVQMGrowthDeveloper::ConvertZoneToType(int32 zone)
{
    // The range test is needed because integer division truncates towards zero: zone 0 would
    // otherwise give (0 - 1) / 3 + 1 = 1. Within the range, zone 6 gives 5 / 3 + 1 = 2 and zone 7
    // gives 3.
    if (zone >= 1 && zone <= 9)
        return uint32((zone - 1) / 3 + 1);
    return 0;
}

void cVQMGrowthDeveloper::GetSubjectiveThresholds(int index, int& low, int& high)
{
    constexpr int kLowDefault = -4;
    constexpr int kHighDefault = 20;
    // Each list is checked on its own, so an index past the end of one takes that default while
    // the other still supplies its entry. The sign test comes first, as a negative index would
    // turn into a huge size_t.
    const auto at = [index](const std::vector<int32>& list, int fallBack)
    { return index >= 0 && size_t(index) < list.size() ? list[size_t(index)] : fallBack; };
    low = at(mLowThresholds, kLowDefault);
    high = at(mHighThresholds, kHighDefault);
}

void cVQMGrowthDeveloper::StartMapUpdate()
{
    // A request made during a run is dropped and the run goes on from its current step.
    if (mMapUpdateState == kMapIdle)
        mMapUpdateState = kMapStart;
}

bool cVQMGrowthDeveloper::DoMessage(cIHBMessage2* message)
{
    cJXAutoRefCount<cIHBMessage2Standard> standard;
    if (!message || !message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam()) ||
        !standard)
        return true;
    switch (standard->GetType())
    {
    case cVQMSimulator::kMsgNewDay:
        return NewDay();
    case kMsgIdleTime:
        DoIdle(uint32(standard->GetData3()));
        return true;
    case kMsgLotStateChanged:
        OnLotStateChanged(standard);
        return true;
    case kMsgZoneChanged:
        if (const auto* region = static_cast<const VQMCellRegion<int>*>(standard->GetVoid2()))
            UpdateMaxCapacity(region->Bounds());
        return true;
    default:
        return true;
    }
}

bool cVQMGrowthDeveloper::NewDay()
{
    DoIdle(kNewDayMilliseconds);
    if (mMapUpdateState == kMapIdle || !WL::spSimulator)
        return true;
    // A run never falls more than one step a day behind: ask at once again.
    const uint32 days = WL::spSimulator->GetSimDateNumber() - mUpdateStartDay;
    // With a start on day 100 and today 103, three days have passed: step 2 returns false, step 3
    // returns true. DoIdle has already run above, so the step compared is the one it left.
    return !(mMapUpdateState < days);
}

void cVQMGrowthDeveloper::OnLotStateChanged(cIHBMessage2* message)
{
    auto* standard = static_cast<cIHBMessage2Standard*>(message);
    // Data1 and data2 carry the old and new lot states. A move between 2 and 3 leaves the lot
    // built and changes no count; 1 to 2 adds its capacity and 3 to 1 takes it away.
    const auto isBuilt = [](uint64 state) { return state == 2 || state == 3; };
    const bool wasBuilt = isBuilt(standard->GetData1());
    const bool nowBuilt = isBuilt(standard->GetData2());
    if (int32(standard->GetData4()) != mWealth || wasBuilt == nowBuilt)
        return;
    cJXAutoRefCount<cIVQMLot> lot;
    cIHBUnknown* object = standard->GetIHBUnknown();
    if (!object || !object->QueryInterface(cIVQMLot::kIID, lot.AsPPVoidParam()) || !lot)
        return;
    uint32 buildingType = uint32(standard->GetData3());
    // A message without a building type falls back on what the lot itself reports.
    if (buildingType == 0)
        buildingType = lot->GetBuildingType(true);
    UpdatePopulationCount(lot, buildingType, nowBuilt);
}
