/*
 * Brings the simulator up for a city and takes it down again. Init collects its references, joins
 * the clock, settles the tract sizes and then builds the grids, departments and scan position that
 * rest on them. Shutdown undoes this in an order that keeps the clock and message server reachable
 * until they have been left. Both may be called repeatedly, and the destructor cleans up after an
 * Init that stopped half way.
 */
#include "VQMSim/Residents/cVQMResidentialSimulator.h"

#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMHistoryWarehouse.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Utility/cIVQMDemand.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"
#include "VQMSim/Demand/cIVQMDemandSimulator.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Growth/cIVQMGrowthDeveloper.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"
#include "VQMSim/Simulator/cVQMSimulator.h"

#include <algorithm>

// The counts in parentheses give every vector one empty entry per building type, seven for schools
// and three for hospitals, so a type can index them from the start.
cVQMResidentialSimulator::cVQMResidentialSimulator()
    : mSchoolCoverageMaps(kSchoolTypeCount), mHospitalCoverageMaps(kHospitalTypeCount),
      mSchoolLists(kSchoolTypeCount), mHospitalLists(kHospitalTypeCount)
{
    mSchoolDepartment.mnStrikeMessageType = kEducation.strikeMessage;
    mHealthDepartment.mnStrikeMessageType = kHealth.strikeMessage;
    // The curves hold their defaults until the tuning is read.
    ReadSimulatorTunableValues();
}

cVQMResidentialSimulator::~cVQMResidentialSimulator()
{
    // An Init that failed part way may have subscribed.
    mLinks.Unsubscribe(mpMessageServer);
    ReleaseAllOccupantLists();
}

bool cVQMResidentialSimulator::Init()
{
    if (mbInitialized)
        return true;
    // A failed attempt keeps what it already holds. The next Init fills only the references that
    // are still null.
    if (!TakeReferences())
        return false;
    cIVQMSimulator* clock = mpCity ? mpCity->GetSimulator() : nullptr;
    if (!clock)
        return false;
    mLinks.JoinClock(mpCity, kAgentName, cVQMSimulator::kAgentRunsEstablished,
                     {cVQMSimulator::kIntervalSimulationBegin, cVQMSimulator::kIntervalIdle,
                      cVQMSimulator::kIntervalMonth, cVQMSimulator::kIntervalDay});
    SetHistoryQueueLengths();
    // Sizes that were set earlier stay in force as long as they fit the open city.
    if (!mbTractSizesSet || !TractSizesFitCity())
        TakeTractSizes();
    if (!mbInitialized)
    {
        ReadSimulatorTunableValues();
        // Health comes first here. Both lists have the same type, so swapped arguments would
        // compile unnoticed.
        GetOrdinanceEffects(mHealthOrdinanceEffects, mEducationOrdinanceEffects);
    }
    CreateGrids();
    CreateDepartments();
    // This must follow CreateGrids, because the bounds come from the tract counts of the
    // low-wealth population grid.
    ResetScanIteratorToGrid();
    ReadTunablePopulationValues();
    mnLifeExpectancySum = 0;
    // The flag is set last, so after an early return Shutdown does nothing and a later Init starts
    // over.
    mbInitialized = true;
    return true;
}

// Only a missing demand or message server makes this fail. The other references may stay null, and
// Init checks the city itself. The developers are looked up after the development simulator
// because they come from it.
bool cVQMResidentialSimulator::TakeReferences()
{
    if (!mpCity)
        mpCity = WL::spCity;
    if (!mpBuildingDevelopmentSimulator)
        mpBuildingDevelopmentSimulator = WL::spBuildingDevelopmentSim;
    if (!mpOccupantManager)
        mpOccupantManager = WL::spOccupantManager;
    for (int32 w = 0; w < kWealthCount; ++w)
        if (!mpResidentialDevelopers[size_t(w)] && mpBuildingDevelopmentSimulator)
            mpResidentialDevelopers[size_t(w)] =
                mpBuildingDevelopmentSimulator->GetDeveloper(kResidentialDeveloperTypes[size_t(w)]);
    if (!mpResidentialDemand)
        if (cIVQMDemandSimulator* demands = WL::spDemandSim)
            mpResidentialDemand = demands->GetDemand(kResidentialDemandID, 0);
    if (!mpResidentialDemand)
        return false;
    if (!mpMessageServer)
    {
        mpMessageServer = WL::spMS2;
        if (!mpMessageServer)
            return false;
        // Subscribing happens only when the server is first taken, so a repeated call does not
        // subscribe twice.
        mLinks.Subscribe(mpMessageServer, kSubscribedMessages);
    }
    if (!mpBudgetSimulator)
        mpBudgetSimulator = WL::spBudgetSim;
    return true;
}

void cVQMResidentialSimulator::SetHistoryQueueLengths() const
{
    cIVQMHistoryWarehouse* history = WL::spHistoryWarehouse;
    if (!history)
        return;
    for (uint32 group = 0; group < kAgeGroupCount; ++group)
    {
        history->SetHistoryDataQueueLength(kHistoryAgeGroupCounts + group, 2);
        history->SetHistoryDataQueueLength(kHistoryAgeGroupEQ + group, 2);
    }
    history->SetHistoryDataQueueLength(kHistoryHospitalCoverage, 2);
    history->SetHistoryDataQueueLength(kHistorySchoolCoverage, 2);
}

bool cVQMResidentialSimulator::TractSizesFitCity() const
{
    // The shorter side decides: in a city of 64 by 128 cells a tract may measure 64 cells at most.
    // Without a city, or with no cells yet, any size passes.
    const int32 cells = mpCity ? std::min(mpCity->CellCountX(), mpCity->CellCountZ()) : 0;
    return cells < 1 || std::max({mnProximityTractSize, mnPopulationTractSize, mnQuotientTractSize}) <= cells;
}

void cVQMResidentialSimulator::TakeTractSizes()
{
    // A record of another city may leave no tract here: it starts afresh.
    mnProximityTractSize = kDefaultProximityTractSize;
    mnPopulationTractSize = mnQuotientTractSize = kDefaultPopulationTractSize;
    cIVQMGrowthDeveloper* low = mpResidentialDevelopers[0];
    const cIVQMSimGrid<int16>* map = low ? low->GetPopulationMap() : nullptr;
    if (map)
        mnPopulationTractSize = mnQuotientTractSize = map->GetTractSize();
    mnPopulation = 0;
    mnPopulationAccumulator = 0;
    // The counts and the state belong to the old tracts, so the cycle starts again from its first
    // state.
    meDailyState = kStateBeginCycle;
    mbTractSizesSet = true;
}

void cVQMResidentialSimulator::ResetScanIteratorToGrid()
{
    const cIVQMSimGrid<uint16>* low = mpPopulationGrids[0];
    // The bounds are inclusive: 16 tracts across give a right edge of 15. Without a grid the
    // rectangle is the single tract 0, 0.
    const cJXRect rect{0, 0, low ? std::max(0, low->GetTractCountX() - 1) : 0,
                       low ? std::max(0, low->GetTractCountZ() - 1) : 0};
    // A pass saved part way over the same tracts carries on where it was.
    const bool resumes = mScanIterator.mRect.left == rect.left && mScanIterator.mRect.top == rect.top &&
                         mScanIterator.mRect.right == rect.right &&
                         mScanIterator.mRect.bottom == rect.bottom && mScanIterator.mStep == 1 &&
                         mScanIterator.mX >= 0 && mScanIterator.mX <= rect.right && mScanIterator.mZ >= 0 &&
                         mScanIterator.mZ <= rect.bottom;
    if (resumes)
        return;
    mScanIterator = ScanningIterator(rect);
}

bool cVQMResidentialSimulator::Shutdown()
{
    if (!mbInitialized)
        return true;
    mbInitialized = false;
    // The clock and the message server are left while their references are still held.
    // ReleaseReferences clears those pointers afterwards.
    mLinks.LeaveClock(mpCity);
    mLinks.Unsubscribe(mpMessageServer);
    ShutDownGrids();
    ReleaseReferences();
    ReleaseAllOccupantLists();
    return true;
}

void cVQMResidentialSimulator::ReleaseReferences()
{
    mpMessageServer = nullptr;
    mpBudgetSimulator = nullptr;
    for (tDepartmentData* data : {&mSchoolDepartment, &mHealthDepartment})
    {
        data->mpDepartment = nullptr;
        data->mpSecondaryDepartment = nullptr;
    }
    mpResidentialDemand = nullptr;
    mpCity = nullptr;
    mpBuildingDevelopmentSimulator = nullptr;
    mpOccupantManager = nullptr;
    for (auto& developer : mpResidentialDevelopers)
        developer = nullptr;
}

void cVQMResidentialSimulator::ReleaseOccupants(OccupantList& list)
{
    // Each entry owns one reference, which is given back before the list is emptied. A second call
    // finds nothing to release, so Shutdown and the destructor can both come here.
    for (cIVQMOccupant* occupant : list)
        if (occupant)
            occupant->Release();
    list.clear();
}

void cVQMResidentialSimulator::ReleaseAllOccupantLists()
{
    for (tOccupantLists* lists : {&mSchoolLists, &mHospitalLists})
        for (OccupantList& list : *lists)
            ReleaseOccupants(list);
    for (OccupantList* list :
         {&mNewSchools, &mNewHospitals, &mNewHealthAffectingBuildings, &mHealthAffectingBuildings})
        ReleaseOccupants(*list);
}
