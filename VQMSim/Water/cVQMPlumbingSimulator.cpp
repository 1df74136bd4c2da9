// The plumbing simulator as a city component: its set-up, its references
// and the messages it answers.
#include "VQMSim/Water/cVQMPlumbingSimulator.h"

#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Budget/cIVQMLineItem.h"
#include "VQMSim/Neighbors/cIVQMNeighborDeal.h"
#include "VQMSim/Neighbors/cIVQMNeighborsSimulator.h"
#include "VQMSim/Pollution/cIVQMPollutionSimulator.h"
#include "VQMSim/Simulator/VQMAwaitsRegionalConnections.h"
#include "VQMSim/Simulator/VQMNeighborDeals.h"
#include "VQMSim/Simulator/cVQMSimulator.h"

#include <algorithm>

cVQMPlumbingSimulator::cVQMPlumbingSimulator()
{
    // The curves hold their defaults until the tuning is read.
    ReadSimulatorTunableValues();
}

cVQMPlumbingSimulator::~cVQMPlumbingSimulator()
{
    // A loaded city may be dropped before Init.
    ReleasePipes();
}

// The list holds one reference for each pipe in it. Clearing it after the releases makes a second
// call harmless, as when the destructor follows Shutdown.
void cVQMPlumbingSimulator::ReleasePipes()
{
    for (cIVQMPipeOccupant* pipe : mPipes)
        pipe->Release();
    mPipes.clear();
}

// Registration happens once until Shutdown, while the checks of the city data and grids run on
// every call. City data may already be present here, and it is kept if its cell counts match the
// city's.
bool cVQMPlumbingSimulator::Init()
{
    // This comes first because the clock, the department and the cell counts below all use these
    // references.
    TakeReferences();
    if (!mbRegistered)
    {
        mbRegistered = true;
        ReadSimulatorTunableValues();
        mLinks.JoinClock(
            mpCity, kAgentName, cVQMSimulator::kAgentRunsEstablished,
            {cVQMSimulator::kIntervalMonth, cVQMSimulator::kIntervalDay, cVQMSimulator::kIntervalIdle});
        mLinks.Subscribe(WL::spMS2, kSubscribedMessages);
        // A department already held is kept and just loses its old line item; a new one is made
        // only when there is none.
        if (mpDepartment)
            mpDepartment->RemoveLineItem(kOldLineItem);
        else
            MakeDepartment();
    }
    // A record of another city's cells is set aside for the city's own.
    if (mbHaveCityData && !CellsFitCity())
        DropCityData();
    if (!mbHaveCityData)
        SetUpCityData();
    // A record may hold no grids, or grids of other cells; the city always
    // has its own. Saved grids are read after the record that names them,
    // so only here can they be checked.
    if (!GridFitsCity(mpBackGrid))
        mpBackGrid = MakeGrid(kBackGridInstance);
    if (!GridFitsCity(mpFrontGrid))
        mpFrontGrid = MakeGrid(kFrontGridInstance);
    return true;
}

// Compares with the stored cell counts, not the city's own, so Init calls it only after those
// counts are settled. A null grid does not fit, and a tract size of 1 means one value per cell.
bool cVQMPlumbingSimulator::GridFitsCity(const cIVQMSimGrid<uint8>* grid) const
{
    return grid && grid->GetTractSize() == 1 && uint32(grid->GetTractCountX()) == mnCellCountX &&
           uint32(grid->GetTractCountZ()) == mnCellCountZ;
}

// Does nothing unless Init has registered the simulator; data held before Init is then left to the
// destructor.
bool cVQMPlumbingSimulator::Shutdown()
{
    if (!mbRegistered)
        return true;
    mbRegistered = false;
    mLinks.Unsubscribe(WL::spMS2);
    // The clock is left through mpCity, so this has to come before the references are released.
    mLinks.LeaveClock(mpCity);
    ReleaseReferences();
    DropCityData();
    return true;
}

// Returns the simulator to having no city data, so that Init can build it afresh. The grids are
// shut down before their references are dropped, and the flag goes down with the data because
// handlers such as DoPipeBurst check it before touching the cells.
void cVQMPlumbingSimulator::DropCityData()
{
    mbHaveCityData = false;
    for (cIVQMSimGrid<uint8>* grid :
         {static_cast<cIVQMSimGrid<uint8>*>(mpBackGrid), static_cast<cIVQMSimGrid<uint8>*>(mpFrontGrid)})
        if (grid)
            grid->Shutdown();
    mpBackGrid = nullptr;
    mpFrontGrid = nullptr;
    mCellState.clear();
    mVisited.clear();
    mpCurrentProducer = nullptr;
    mProducers.clear();
    ReleasePipes();
    mnPipeCount = mnDistressedPipeCount = mnBurstPipeCount = mnPollutedSourceCount = 0;
}

// Without a city nothing fits, so Init then drops a loaded record. Both sides are widened to
// compare signed and unsigned counts by value.
bool cVQMPlumbingSimulator::CellsFitCity() const
{
    return mpCity && int64(mnCellCountX) == int64(mpCity->CellCountX()) &&
           int64(mnCellCountZ) == int64(mpCity->CellCountZ());
}

// Fills only the references that are still null, so a repeated Init keeps those it has and picks
// up any that were not available before.
void cVQMPlumbingSimulator::TakeReferences()
{
    if (!mpCity)
        mpCity = WL::spCity;
    if (!mpOccupantManager)
        mpOccupantManager = WL::spOccupantManager;
    if (!mpPollutionSimulator)
        mpPollutionSimulator = WL::spPollutionSim;
    if (!mpNeighborsSimulator)
        mpNeighborsSimulator = WL::spNeighborsSim;
    if (!mpBudgetSimulator)
        mpBudgetSimulator = WL::spBudgetSim;
}

void cVQMPlumbingSimulator::ReleaseReferences()
{
    mpCity = nullptr;
    mpOccupantManager = nullptr;
    mpPollutionSimulator = nullptr;
    mpNeighborsSimulator = nullptr;
    mpBudgetSimulator = nullptr;
    mpDepartment = nullptr;
}

void cVQMPlumbingSimulator::SetUpCityData()
{
    mbHaveCityData = true;
    // The counts come first, since the cell states, the visited map and the scan below are all
    // sized from them. Without a city both are 0, and larger cities are cut to kMaxCityCells.
    mnCellCountX = uint32(std::clamp(mpCity ? mpCity->CellCountX() : 0, 0, int32(kMaxCityCells)));
    mnCellCountZ = uint32(std::clamp(mpCity ? mpCity->CellCountZ() : 0, 0, int32(kMaxCityCells)));
    mpBackGrid = MakeGrid(kBackGridInstance);
    mpFrontGrid = MakeGrid(kFrontGridInstance);
    mCellState.assign(size_t(mnCellCountX) * mnCellCountZ, 0);
    AllocateVisited();
    // The rectangle includes its last cell, hence the minus one: 64 cells run from 0 to 63.
    mScan = ScanningIterator(cJXRect{0, 0, int32(mnCellCountX) - 1, int32(mnCellCountZ) - 1});
    mnCycleState = kStateBegin;
    mbDirty = true;
}

void cVQMPlumbingSimulator::AllocateVisited()
{
    // The one-bit map holds whole words only: a side of a multiple of 8
    // gives every cell its bit.
    mnVisitedSide = int32((std::max({mnCellCountX, mnCellCountZ, 1u}) + 7) / 8 * 8);
    // A city of 100 by 60 cells gets a side of 104, and 104 times 104 bits fill exactly 338 words
    // of 32 bits. The 1 in the maximum above gives even an empty city a side of 8, which is two
    // words.
    mVisited.assign(size_t(mnVisitedSide) * size_t(mnVisitedSide) / 32, 0);
}

// Without a budget simulator, or if the department can't be created, mpDepartment stays null and
// DepartmentFunding reports 0.
void cVQMPlumbingSimulator::MakeDepartment()
{
    if (!mpBudgetSimulator)
        return;
    mpDepartment = mpBudgetSimulator->CreateDepartmentBudget(kDepartmentID, kDepartmentGroup);
    if (!mpDepartment)
        return;
    mpDepartment->SetDepartmentName(kNameGroup, kDepartmentName);
    mpDepartment->SetMaxAllowedFundingPercentage(mMaxDepartmentFunding);
    if (cIVQMLineItem* line = mpDepartment->CreateLineItem(kPipeLineItem, false))
        line->SetName(kNameGroup, kPipeLineName);
}

// Gives a zeroed grid with one value per cell, or null when the class registry can't supply one.
// Callers store the result unchecked, so the grid members may be null and need testing before use.
cJXAutoRefCount<cIVQMSimGrid<uint8>> cVQMPlumbingSimulator::MakeGrid(uint32 instance) const
{
    cJXAutoRefCount<cIVQMSimGrid<uint8>> grid;
    cIHBCOM* registry = ZADID();
    if (!registry ||
        !registry->GetClassObject(kVQMSimGridClassID<uint8>, cIVQMSimGrid<uint8>::kIID,
                                  grid.AsPPVoidParam()) ||
        !grid)
        return nullptr;
    grid->Init();
    grid->SetTractSize(1);
    grid->SetInstanceID(instance);
    grid->SetTractValues(0);
    return grid;
}

float cVQMPlumbingSimulator::DepartmentFunding() const
{
    return mpDepartment ? mpDepartment->GetFundingPercentage().GetFraction() : 0.0f;
}

bool cVQMPlumbingSimulator::DoMessage(cIHBMessage2* message)
{
    // The cast is unchecked, so the data fields may be read only in cases whose message type
    // carries them. DoSupplyChanged gets the original message and does its own test.
    const auto* standard = static_cast<cIHBMessage2Standard*>(message);
    switch (message->GetType())
    {
    case kMsgOccupantInserted:
        DoOccupantInserted(static_cast<cIVQMOccupant*>(standard->GetVoid1()));
        break;
    case kMsgOccupantRemoved:
        DoOccupantRemoved(static_cast<cIVQMOccupant*>(standard->GetVoid1()));
        break;
    case kMsgTuningReload:
        ReadSimulatorTunableValues();
        break;
    case kMsgPipeBurst:
        DoPipeBurst(int32(standard->GetData1()), int32(standard->GetData2()));
        break;
    case kMsgCommoditySupplyChanged:
        DoSupplyChanged(message);
        break;
    case kMsgRegionalConnectionsCreated:
        mbActive = true;
        break;
    case kMsgCityInitialized:
        DoCityInitialized();
        break;
    // Both the daily and the idle message drive DoIdle and return its result; the day passes a
    // fixed 5, the idle interval the figure carried in its message.
    case cVQMSimulator::kMsgNewDay:
        return DoIdle(5);
    case cVQMSimulator::kIntervalMessage + cVQMSimulator::kIntervalIdle:
        return DoIdle(uint32(standard->GetData3()));
    // A new month sets the flags for a fresh calculation and for ageing the producers, and applies
    // the funding to the pipes at once.
    case cVQMSimulator::kMsgNewMonth:
        mbDirty = true;
        mbAgeProducers = true;
        ApplyPipeFunding(DepartmentFunding());
        break;
    default:
        break;
    }
    return true;
}

// The position comes from a message, so it is checked before it indexes the cell states, which are
// empty while there is no city data. Only the pipe bits are cleared; the cell's other bits stay.
void cVQMPlumbingSimulator::DoPipeBurst(int32 x, int32 z)
{
    if (!mbHaveCityData || !InCity(x, z))
        return;
    CellState(x, z) &= uint8(~kCellPipeBits);
    mbDirty = true;
}

void cVQMPlumbingSimulator::DoSupplyChanged(cIHBMessage2* message)
{
    if (!VQMIsDealSupplyChange(message, cIVQMNeighborDeal::kBuyWater))
        return;
    // Whatever state the cycle was in is abandoned here, and the dirty flag is set along with it.
    // Messages about other goods have already returned above.
    mnCycleState = kStateRest;
    mbDirty = true;
}

// For a city that has to wait, mbActive is set later, when kMsgRegionalConnectionsCreated arrives
// in DoMessage.
void cVQMPlumbingSimulator::DoCityInitialized()
{
    // A city founded on a region's tile waits for its regional city to
    // rebuild the neighbour connections; any other starts its cycle now.
    if (!VQMAwaitsRegionalConnections())
        mbActive = true;
}
