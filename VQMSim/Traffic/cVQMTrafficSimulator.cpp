/*
 * Brings the traffic simulator up over a city, takes it down again and routes incoming messages to
 * their handlers. Init reads the tuning, joins the clock and the message server, measures the city
 * and then builds what depends on its size: grids, cell records and iterators. Parts read from a
 * save record beforehand are kept where they fit the city. Shutdown gives back the grids, network
 * records, iterators and references, and both return at once when the simulator is already in the
 * state asked for. The message dispatcher only chooses a handler or sets a flag, and it ignores
 * unknown types.
 */
#include "VQMSim/Traffic/cVQMTrafficSimulator.h"

#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBMessage2.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMLib/Utility/VQMLocalTimeSeed.h"
#include "VQMLib/Utility/cVQMSafeListIterator.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Simulator/VQMReadSimGrid.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"
#include "VQMSim/Simulator/cVQMSimulator.h"
#include "VQMSim/Traffic/cIVQMPathFinder.h"

cVQMTrafficSimulator::cVQMTrafficSimulator(uint32 randomSeed) : mRandomSeed(randomSeed)
{
    // Room for one pass's candidates without regrowing.
    mPotentialAccidents.reserve(100);
    mPublishedPotentialAccidents.reserve(100);
}

cVQMTrafficSimulator::~cVQMTrafficSimulator()
{
    // Does nothing unless Init ran. After a real shutdown the grid pointers are null, so the
    // release that follows only matters for grids read from a record.
    Shutdown();
    // A simulator that read a record but never started still holds its grids.
    ReleaseGrids(false);
}

bool cVQMTrafficSimulator::Init()
{
    if (mbInitialized)
        return true;
    mbInitialized = true;
    mbStaticInitialized = true;
    ReadSimulatorTunableValues();
    mpCity = WL::spCity;
    mLinks.JoinClock(mpCity, kAgentName, kAgentFlags,
                     {cVQMSimulator::kIntervalSimulationBegin, cVQMSimulator::kIntervalMonth,
                      cVQMSimulator::kIntervalDay});
    mpMessageServer = WL::spMS2;
    mLinks.Subscribe(mpMessageServer, kSubscribedMessages);
    RegisterCommand(true);
    // The cell counts set here are used by the grids' fit test, the cell records and the
    // iterators, so this step has to come before them.
    ReadCityGeometry();
    CreateGrids();
    AllocateCellRecords();
    SeedRandom();
    CreateBudgetDepartments();
    CreateIterators();
    CreateTripPools();
    CreateWaterPathFinder();
    mAccidentTimer.Start();
    return true;
}

bool cVQMTrafficSimulator::Shutdown()
{
    if (!mbInitialized)
        return true;
    mbInitialized = false;
    // Cleared so that a later Init builds fresh flags and iterators instead of fitting those of
    // the old record.
    mbRecordLoaded = false;
    RegisterCommand(false);
    // Both links need the server and city pointers, which are dropped only at the end.
    mLinks.Unsubscribe(mpMessageServer);
    mLinks.LeaveClock(mpCity);
    ReleaseGrids();
    FreeNetworkInfo();
    mpPathNodeInfo.reset();
    mpRandom.reset();
    mpRoadsBudget = nullptr;
    mpMassTransitBudget = nullptr;
    mpCellIterator.reset();
    mpBorderIterator.reset();
    mpTrafficSourceIterator.reset();
    // The trip parameters hold references of their own to both path finders and the source, so
    // they are reset as well.
    mTripParams = StandardTripParams();
    mpPathFinder = nullptr;
    mpPathFinder2 = nullptr;
    ReleaseWaterPathFinder();
    if (mpLotIterator)
        mpLotIterator->Release();
    mpLotIterator = nullptr;
    mNeighborTripPools.clear();
    mDefaultTripPool = nullptr;
    mpTrafficNetwork = nullptr;
    mpMessageServer = nullptr;
    mpCity = nullptr;
    mAccidentTimer.Stop();
    return true;
}

bool cVQMTrafficSimulator::DoMessage(cIHBMessage2* message)
{
    // Only the daily step passes its own result on; every other type, unknown ones included,
    // answers true.
    switch (message->GetType())
    {
    case cVQMSimulator::kIntervalMessage + cVQMSimulator::kIntervalSimulationBegin:
        mbNetworkChanged = true;
        return true;
    case cVQMSimulator::kMsgNewDay:
        return DoDailySimulation();
    case cVQMSimulator::kMsgNewMonth:
        DoMonthlySimulation();
        return true;
    case kMessageOccupantInserted:
    case kMessageOccupantRemoved:
        DoNetworkPieceMessage(message, message->GetType() == kMessageOccupantInserted);
        return true;
    case kMessageCityInitialized:
        DoPostCityInit();
        return true;
    case kMessageOrdinanceSwitched:
        UpdateTravelStrategies();
        return true;
    case kMessageExemplarChanged:
        if (IsTuningExemplar(message))
            ReadSimulatorTunableValues();
        return true;
    case kMessageFundingChanged:
        if (IsMassTransitFunding(message))
            UpdateTransitFundingEffect();
        return true;
    case kMessageLotStateChanged:
        DoLotMessage(message);
        return true;
    case kMessageNeighborConnectionMade:
    case kMessageNeighborConnectionRemoved:
        DoNeighborConnectionMessage(message);
        return true;
    case kCmdGetCommuterCount:
        DoGetCommuterCount(message);
        return true;
    default:
        return true;
    }
}

void cVQMTrafficSimulator::ReadCityGeometry()
{
    // Without a city the counts are 0 and the last cell is -1, which leaves the four connection
    // sides empty.
    mCellCountX = mpCity ? mpCity->CellCountX() : 0;
    mCellCountZ = mpCity ? mpCity->CellCountZ() : 0;
    mMaxCellX = mCellCountX - 1;
    mMaxCellZ = mCellCountZ - 1;
    mCityRect = {0, 0, mMaxCellX, mMaxCellZ};
    // West and east edges run along z and the other two along x, so the sides differ in length
    // when the city is not square. Assigning also drops connections of an earlier city.
    mNeighborConnections[kSideWest].assign(size_t(mCellCountZ), TrafficNeighborConnection());
    mNeighborConnections[kSideEast].assign(size_t(mCellCountZ), TrafficNeighborConnection());
    mNeighborConnections[kSideNorth].assign(size_t(mCellCountX), TrafficNeighborConnection());
    mNeighborConnections[kSideSouth].assign(size_t(mCellCountX), TrafficNeighborConnection());
    mpTrafficNetwork = mpCity ? mpCity->GetTrafficNetwork() : nullptr;
}

namespace
{
// Takes the pointer by reference and nulls it, so a second release does nothing. Without shutDown
// only this simulator's reference goes, and the grid is not shut down under its other holders.
template <class T> void ReleaseTrafficGrid(cIVQMSimGrid<T>*& grid, bool shutDown)
{
    if (!grid)
        return;
    if (shutDown)
        grid->Shutdown();
    grid->Release();
    grid = nullptr;
}
} // namespace

template <class T>
void cVQMTrafficSimulator::CreateGrid(cIVQMSimGrid<T>*& grid, uint32 instance, int tractSize)
{
    // A grid from the record stays when it is laid over this city.
    if (grid && grid->GetTractSize() == tractSize && VQMSimGridFitsCity(grid))
        return;
    ReleaseTrafficGrid(grid, true);
    cIHBCOM* registry = ZADID();
    if (!registry ||
        !registry->GetClassObject(kVQMSimGridClassID<T>, cIVQMSimGrid<T>::kIID,
                                  reinterpret_cast<void**>(&grid)) ||
        !grid)
    {
        // Failure leaves a null grid and Init still goes on to return true, so code that uses a
        // grid has to allow for null.
        grid = nullptr;
        return;
    }
    grid->Init();
    grid->SetTractSize(tractSize);
    grid->SetInstanceID(instance);
}

void cVQMTrafficSimulator::CreateGrids()
{
    CreateGrid(mpAirPollutingTrafficMap, kAirPollutingTrafficMapID, mTractSize);
    CreateGrid(mpTrafficVolumeMap, kTrafficVolumeMapID, mTractSize);
    CreateGrid(mpCommercialTrafficMap, kCommercialTrafficMapID, kCommercialTractSize);
    CreateGrid(mpRoadLoadMap, kRoadLoadMapID, kCommercialTractSize);
    CreateGrid(mpTripMap, kTripMapID, 1);
    CreateGrid(mpTripLengthMap, kTripLengthMapID, 1);
    for (uint32 network = 0; network < kTransitNetworks; ++network)
        CreateGrid(mpTransitNetworkTrafficMaps[network], kTransitNetworkTrafficMapID + network, 1);
    CreateGrid(mpUnusedFloatMap, kUnusedFloatMapID, 1);
    CreateGrid(mpCongestionMap, kCongestionMapID, 1);
    CreateGrid(mpCongestionRatioMap, kCongestionRatioMapID, 1);
    CreateGrid(mpSwitchEntryMap, kSwitchEntryMapID, 1);
    CreateGrid(mpTransitSwitchMap, kTransitSwitchMapID, 1);
}

void cVQMTrafficSimulator::ReleaseGrids(bool shutDown)
{
    ReleaseTrafficGrid(mpAirPollutingTrafficMap, shutDown);
    ReleaseTrafficGrid(mpTrafficVolumeMap, shutDown);
    ReleaseTrafficGrid(mpCommercialTrafficMap, shutDown);
    ReleaseTrafficGrid(mpRoadLoadMap, shutDown);
    ReleaseTrafficGrid(mpTripMap, shutDown);
    ReleaseTrafficGrid(mpTripLengthMap, shutDown);
    for (cIVQMSimGrid<float>*& grid : mpTransitNetworkTrafficMaps)
        ReleaseTrafficGrid(grid, shutDown);
    ReleaseTrafficGrid(mpUnusedFloatMap, shutDown);
    ReleaseTrafficGrid(mpCongestionMap, shutDown);
    ReleaseTrafficGrid(mpCongestionRatioMap, shutDown);
    ReleaseTrafficGrid(mpSwitchEntryMap, shutDown);
    ReleaseTrafficGrid(mpTransitSwitchMap, shutDown);
}

void cVQMTrafficSimulator::AllocateCellRecords()
{
    // Flags from a record stay when their shape fits. Otherwise one cell of border on each side
    // gives a 64 by 64 city 66 by 66 flags; cell (0, 0) lies at 1 * 66 + 1 = 67 and the corner
    // (-1, -1) at 0.
    if (!mbRecordLoaded || !DestinationFlagsFitCity())
    {
        mDestinationFlagRows = uint32(mCellCountX + 2);
        mDestinationFlagRowLength = uint32(mCellCountZ + 2);
        mDestinationFlags.assign(size_t(mDestinationFlagRows) * mDestinationFlagRowLength, 0);
    }
    // The old chains have to be deleted before the table is refilled with nulls, or their records
    // would be lost without being freed.
    FreeNetworkInfo();
    mNetworkInfo.assign(size_t(mCellCountX) * size_t(mCellCountZ), nullptr);
    mRoadSubnetworkEdges.assign(mNetworkInfo.size() * 4, 0);
    mRoadNetworkInfo.assign(mNetworkInfo.size(), nullptr);
    mLotSubnetworkCache.Reset(mCellCountX, mCellCountZ);
    // Always 256 by 256 nodes, whatever the city's size, because a node's index is x * 256 + z.
    mpPathNodeInfo = std::make_unique<PathNodeInfo[]>(kPathNodeCount);
}

void cVQMTrafficSimulator::FreeNetworkInfo()
{
    for (NetworkInfo*& first : mNetworkInfo)
    {
        while (first)
        {
            NetworkInfo* next = first->mpNext;
            delete first;
            first = next;
        }
    }
    mNetworkInfo.clear();
    mRoadSubnetworkEdges.clear();
    // These pointers lead into the chains just deleted, so they are dropped and not deleted again.
    mRoadNetworkInfo.clear();
    mLotSubnetworkCache.Reset(0, 0);
}

void cVQMTrafficSimulator::SeedRandom()
{
    // mDailyReseed seeds this same generator from the day number and class ID whenever it runs, so
    // the seed chosen here holds only until then.
    mpRandom = std::make_unique<cJXRandomSuper>(mRandomSeed ? mRandomSeed : VQMLocalTimeSeed(0));
}

void cVQMTrafficSimulator::CreateIterators()
{
    if (mbRecordLoaded)
        FitRecordIteratorsToCity();
    else
        CreateCycleIterators();
    CreatePathFinder(reinterpret_cast<cIVQMPathFinder**>(mpPathFinder.AsPPVoidParam()));
    CreatePathFinder(reinterpret_cast<cIVQMPathFinder**>(mpPathFinder2.AsPPVoidParam()));
    mTripParams.mpPathFinder = mpPathFinder;
    mTripParams.mpPathFinder2 = mpPathFinder2;
    cIVQMLotManager* lots = WL::spLotManager;
    if (!mpLotIterator && lots)
        mpLotIterator = lots->GetSafeLotIterator();
    mpTrafficSourceIterator = std::make_unique<TrafficSourceIterator>();
    ResetTrafficSourceIterator();
}

void cVQMTrafficSimulator::CreateCycleIterators()
{
    mCyclePhase = 0;
    mpCellIterator = std::make_unique<ScanningIterator>();
    mpCellIterator->mX1 = mMaxCellX;
    mpCellIterator->mZ1 = mMaxCellZ;
    mpCellIterator->Reset();
    mpBorderIterator = std::make_unique<BoundaryIterator>();
    // The border lies one cell outside the city, from -1 to the cell count: -1 to 64 for 64 cells,
    // where the inclusive cell scan above runs from 0 to 63.
    mpBorderIterator->mX0 = -1;
    mpBorderIterator->mZ0 = -1;
    mpBorderIterator->mX1 = std::max(mCellCountX, -1);
    mpBorderIterator->mZ1 = std::max(mCellCountZ, -1);
    mpBorderIterator->Reset();
    mWorkingTripCounts.assign(kTravelTypes, 0);
    mTripCounts.assign(kTravelTypes, 0);
}

void cVQMTrafficSimulator::CreateTripPools()
{
    mDefaultTripPool = new cKZPropertyHolder();
    // The freight kind alone is given a capacity here, and it is the largest a uint32 can hold.
    SetMaxTripCapacity(mDefaultTripPool, kFreightDestinationKind, kUnlimitedTripCapacity);
}
