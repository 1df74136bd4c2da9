#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Memory/ScanningIterator.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQMLib/Utility/VQMPercentage.h"
#include "VQMLib/Utility/VQMRect.h"
#include "VQMLib/Utility/cVQMDailyReseed.h"
#include "VQMLib/Utility/cVQMResponseCurve.h"
#include "VQMNetworks/Underground/cIVQMPipeOccupant.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"
#include "VQMSim/Simulator/VQMSimNumbers.h"
#include "VQMSim/Simulator/cVQMSimulatorLinks.h"
#include "VQMSim/Water/cIVQMPlumbingSimulator.h"

#include <array>
#include <deque>
#include <functional>
#include <limits>
#include <list>
#include <vector>

class cIKZProperty;
class cIVQMCity;
class cIVQMDepartmentBudget;
class cIVQMNeighborConnection;
class cIVQMNeighborsSimulator;
class cIVQMOccupantManager;
class cIVQMPollutionSimulator;
class cIVQMRegionalCity;
class cVQMDynamicLimitTimer;

// The city's water (see cIVQMPlumbingSimulator). A byte per cell keeps the
// pipes with their directions, the producers' lots and the consumers'
// cells; producers and pipes are kept in lists. A cycle of ten states,
// one per day or idle step, searches every pipe network from its producer,
// spreads the network's water ring by ring over the cells around the pipes
// until it runs out, and publishes the result by swapping its two supply
// grids. Main thread only.
class cVQMPlumbingSimulator
    : public cJXCountedObject<cVQMPlumbingSimulator, eJXLastRelease::kShutdownThenDelete,
                              cIVQMPlumbingSimulator, cIHBMessageTarget2, cIHBSerializable>
{
public:
    static constexpr uint32 kCLSID = 0x0990C075;
    static constexpr uint16 kRecordVersion = 4;
    static constexpr const char* kAgentName = "cVQMPlumbingSimulator";

    static constexpr uint32 kMsgOccupantInserted = 0x99EF1142;
    static constexpr uint32 kMsgOccupantRemoved = 0x99EF1143;
    static constexpr uint32 kMsgTuningReload = 0xCA1B151C;
    static constexpr uint32 kMsgPipeBurst = 0xEA1F0DCD;
    static constexpr uint32 kMsgCommoditySupplyChanged = 0xEA418D8F;
    static constexpr uint32 kMsgRegionalConnectionsCreated = 0x6AC284F3;
    static constexpr uint32 kMsgCityInitialized = 0x26D31EC1;
    static constexpr uint32 kMsgWaterCycleDone = 0x6946DC34;
    // Data 1 of the commodity-supply message at the end of a cycle.
    static constexpr uint32 kCommodityWater = 8;
    static constexpr std::array<uint32, 7> kSubscribedMessages = {
        kMsgOccupantInserted, kMsgOccupantRemoved,        kMsgTuningReload,
        kMsgPipeBurst,        kMsgCommoditySupplyChanged, kMsgRegionalConnectionsCreated,
        kMsgCityInitialized};

    // Building properties.
    static constexpr uint32 kPropConsumption = 0xC8ED2D84;
    static constexpr uint32 kPropCapacity = 0x88ED3303;
    static constexpr uint32 kPropSourceType = 0x48F23A7E;
    static constexpr uint32 kPropConditionCurve = 0x8A1E07EE;
    static constexpr uint32 kPropWear = 0xC910B4CF;
    static constexpr uint32 kPropWearRate = 0xEA1CF220;
    static constexpr uint32 kPropDistressWear = 0xEA1CF221;
    static constexpr uint32 kPropFailureWear = 0xEA1CF222;
    static constexpr uint32 kPropDelivered = 0x08D9763D;
    static constexpr uint32 kPropUnitCost = 0xEA1E3C53;
    static constexpr uint32 kPropCostCurve = 0x0911E2E7;
    static constexpr uint32 kPropMonthlyCost = 0x2A58D350;
    static constexpr uint32 kPropPreview = 0x029244DB;
    static constexpr float kDefaultWearLimit = 99.0f;

    // The budget item of water buildings, the department and its pipe line.
    static constexpr uint32 kWaterPurpose = 0xCA58C9D5;
    static constexpr uint32 kDepartmentID = 0xAA4014B4;
    static constexpr uint32 kDepartmentGroup = 0x4A357EAF;
    static constexpr uint32 kNameGroup = 0x6A3FF01C;
    static constexpr uint32 kDepartmentName = 0x2A4937D3;
    static constexpr uint32 kPipeLineItem = 2;
    static constexpr uint32 kOldLineItem = 1;
    static constexpr uint32 kPipeLineName = 0x8A75F61E;

    static constexpr uint32 kOrdinanceConsumptionFactor = 0xA8F4EB0C;
    static constexpr uint32 kPipeBurstDisaster = 0x4A1332E8;

    // Network flags of a pipe: distressed, burst, and placed only as a test.
    static constexpr uint32 kNetworkFlagDistressed = 0x00010000;
    static constexpr uint32 kNetworkFlagBurst = 0x00020000;
    static constexpr uint32 kNetworkFlagTest = 0x80000000;
    static constexpr int kPipeConnectionType = 5;

    // The cell-state byte.
    static constexpr uint8 kCellLeft = 0x01;
    static constexpr uint8 kCellUp = 0x02;
    static constexpr uint8 kCellRight = 0x04;
    static constexpr uint8 kCellDown = 0x08;
    static constexpr uint8 kCellPipe = 0x10;
    static constexpr uint8 kCellPipeBits = 0x1F;
    static constexpr uint8 kCellProducerLot = 0x20;
    static constexpr uint8 kCellConsumer = 0x40;

    // The supply grid's value.
    static constexpr uint8 kSupplyWatered = 0x01;
    static constexpr uint8 kSupplyBuilding = 0x02;
    static constexpr uint8 kSupplyProducer = 0x04;
    static constexpr uint8 kSupplyPipe = 0x08;
    static constexpr uint32 kBackGridInstance = 0x49D5BB8C;
    static constexpr uint32 kFrontGridInstance = 0x49D5BBA1;

    // The cycle's states; it rests in the last until something changed.
    enum CycleState : uint32
    {
        kStateBegin = 0,
        kStateProduction = 1,
        kStateClearGrid = 2,
        kStateNextNetwork = 3,
        kStateServeNetwork = 4,
        kStatePipes = 5,
        kStateLots = 6,
        kStateRedisplay = 7,
        kStateBookkeeping = 8,
        kStateRest = 9,
    };
    // Queued cells are two bytes: no city is larger.
    static constexpr uint32 kMaxCityCells = 256;

    // The tuning exemplar and its values.
    static constexpr uint32 kTuningType = 0x6534284A;
    static constexpr uint32 kTuningGroup = 0xE7E2C2DB;
    static constexpr uint32 kTuningInstance = 0xC911E35B;
    static constexpr uint32 kPropSpillRings = 0x68F5436A;
    static constexpr uint32 kPropNearWaterRadius = 0x68F5436B;
    static constexpr uint32 kPropAdjacentWaterRadius = 0x68F5436C;
    static constexpr uint32 kPropFarWaterPercent = 0x68F5436D;
    static constexpr uint32 kPropPollutionShutdown = 0xAA161F81;
    static constexpr uint32 kPropBurstFactor = 0x8A235C56;
    static constexpr uint32 kPropMaxDepartmentFunding = 0xEA4025A9;
    static constexpr uint32 kPropPipeUnitCost = 0x8A84778F;
    static constexpr uint32 kPropProductionByFunding = 0x6A410BF2;
    static constexpr uint32 kPropWearByFunding = 0x0911E2E8;
    static constexpr uint32 kPropWearByLoad = 0x0911E2E9;
    static constexpr uint32 kPropPipeRepairByFunding = 0xCA7138C4;

    // The producer's source: 0 needs water near it, 1 beside it, any other
    // none.
    using WaterSourceType = uint8;

    struct WaterProducer
    {
        int32 x = 0, z = 0;
        int32 x1 = 0, z1 = 0, x2 = 0, z2 = 0;
        uint32 capacity = 0;
        uint32 production = 0;
        bool reached = false;
        bool shareRecorded = false;
        float efficiency = 0.0f;
        bool polluted = false;
        cJXAutoRefCount<cIVQMOccupant> occupant;
    };
    struct QueuePoint
    {
        uint8 x = 0;
        uint8 z = 0;
    };
    // The four totals of a cycle.
    struct tWaterTotals
    {
        int64 production = 0;
        int64 consumption = 0;
        int64 imported = 0;
        int64 exported = 0;
    };

    cVQMPlumbingSimulator();

    // cIVQMPlumbingSimulator
    bool Init() override;
    bool Shutdown() override;
    uint32 GetSupplyValue(int x, int z) override;
    void GetSupplyValueMapPtr(cIVQMSimGrid<uint8>*& grid) override { grid = mpFrontGrid; }
    cIVQMSimGrid<uint8>* GetWateredGrid() override { return mpFrontGrid; }
    bool AreWateredBuildingsInCell(int x, int z) override;
    bool IsBuildingWatered(cIVQMOccupant* building) override;
    uint32 GetWaterProduction(cIVQMOccupant* building) override;
    bool IsCellWatered(int x, int z) override;
    uint32 GetNumWaterSources() override { return uint32(mProducers.size()); }
    uint32 GetNumPollutedWaterSources() override { return mnPollutedSourceCount; }
    uint32 GetWaterProductionCapacity() override { return uint32(mReported.production); }
    uint32 GetWaterConsumed() override { return uint32(mReported.consumption); }
    uint32 GetWaterImported() override { return uint32(mReported.imported); }
    uint32 GetWaterExported() override { return uint32(mReported.exported); }
    uint32 GetNumPipes() override { return mnPipeCount; }
    uint32 GetNumDistressedPipes() override { return mnDistressedPipeCount; }
    uint32 GetNumBurstPipes() override { return mnBurstPipeCount; }
    int32 GetNumWateredBuildings() override { return mnWateredConsumerCount; }
    int32 GetNumUnwateredBuildings() override { return mnConsumerCount - mnWateredConsumerCount; }
    uint32 GetWaterDemand() override { return uint32(mnWaterDemand); }
    bool GetWaterProducerInfo(cIVQMOccupant* building, uint32* production, uint32* capacity,
                              VQMPercentage* efficiency, bool* polluted, uint32* delivered) override;
    bool GetWaterProducerConditionPercent(cIVQMOccupant* building, VQMPercentage& condition) override;
    bool GetOccupantMonthlyUpkeepCost(cIVQMOccupant* building, int64& cost) override;
    bool FindWaterBuildings(cIVQMOccupant** leastFunded, VQMPercentage& funding, cIVQMOccupant** mostWorn,
                            int& wornPercent) override;
    bool GetWaterProducers(ilist<cIVQMOccupant*>& producers) override;

    // cIHBSerializable. Read refuses every version but the current one and
    // any record that does not hold its cells whole, leaving the simulator
    // as it was; Init sets aside a record of another city's cells.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }

    // cIHBMessageTarget2
    bool DoMessage(cIHBMessage2* message) override;

    // One step of the cycle within the milliseconds given; false when a
    // time-limited step ran out of time.
    bool DoIdle(uint32 milliseconds);
    void ReadSimulatorTunableValues();
    void UpdateWaterProduction();
    // The ring distance of the nearest water cell within the radius; -1 for
    // none, 0 at once for a source that needs no water.
    int32 NearestWater(int32 x, int32 z, WaterSourceType type, int32 radius) const;
    void AgeWaterProducer(WaterProducer& producer);
    // The consumption of the buildings in the cell.
    int32 BuildingConsumption(int32 x, int32 z) const;
    // ORs the value over the occupant's lot.
    void FillGridAtOccupant(cIVQMSimGrid<uint8>* grid, cIVQMOccupant* occupant, uint8 value) const;
    void ApplyPipeFunding(float funding);
    void DoOccupantInserted(cIVQMOccupant* occupant);
    void DoOccupantRemoved(cIVQMOccupant* occupant);

protected:
    virtual ~cVQMPlumbingSimulator();

    using tBitmap = std::vector<uint32>;
    // Everything the record carries, so that a read fills a copy and the
    // simulator adopts it only when whole.
    struct tRecord
    {
        cJXAutoRefCount<cIVQMSimGrid<uint8>> backGrid;
        cJXAutoRefCount<cIVQMSimGrid<uint8>> frontGrid;
        uint32 cellCountX = 0;
        uint32 cellCountZ = 0;
        std::vector<uint8> cellState;
        int32 cycleCount = 0;
        uint32 averageSourcePollution = 0;
        int64 productionCost = 0;
        uint32 pollutedSourceCount = 0;
        std::list<WaterProducer> producers;
        cJXAutoRefCount<cIVQMOccupant> currentProducer;
        ScanningIterator scan;
        int64 waterDemand = 0;
        uint32 pipeCount = 0;
        uint32 distressedPipeCount = 0;
        uint32 burstPipeCount = 0;
        std::vector<cJXAutoRefCount<cIVQMPipeOccupant>> pipes;
        cJXAutoRefCount<cIVQMDepartmentBudget> department;
        tWaterTotals reported;
    };

    // Set-up.
    void TakeReferences();
    void ReleaseReferences();
    void SetUpCityData();
    // Forgets the cells, grids, producers and pipes.
    void DropCityData();
    bool CellsFitCity() const;
    void AllocateVisited();
    void ReleasePipes();
    void MakeDepartment();
    cJXAutoRefCount<cIVQMSimGrid<uint8>> MakeGrid(uint32 instance) const;
    // A grid of one tract per city cell.
    bool GridFitsCity(const cIVQMSimGrid<uint8>* grid) const;
    void DoCityInitialized();
    void DoPipeBurst(int32 x, int32 z);
    void DoSupplyChanged(cIHBMessage2* message);
    float DepartmentFunding() const;

    // Occupants.
    bool IsPipe(cIVQMOccupant* occupant, cJXAutoRefCount<cIVQMPipeOccupant>& pipe) const;
    void DoPipeChanged(cIVQMPipeOccupant* pipe, cIVQMOccupant* occupant, bool inserted);
    void DoBuildingChanged(cIVQMOccupant* building, bool inserted);
    void ChangeConsumer(cIVQMOccupant* building, int32 x, int32 z, bool inserted);
    // Another consumer whose position lies in the cell, the building left out.
    bool OtherConsumerInCell(cIVQMOccupant* building, int32 x, int32 z) const;
    void ChangeBudget(cIVQMOccupant* building, bool inserted);
    void InsertProducer(cIVQMOccupant* building, int32 x, int32 z);
    void RemoveProducer(cIVQMOccupant* building);
    void SetProducerLot(const WaterProducer& producer, bool set);
    void ChargePipes();
    std::list<WaterProducer>::iterator FindProducer(cIVQMOccupant* building);
    const WaterProducer* ProducerOf(cIVQMOccupant* building) const;
    void PositionCell(cIVQMOccupant* occupant, int32& x, int32& z) const;
    bool GetWaterItem(cIVQMOccupant* building, cIVQMBudgetSimulator::BudgetItem& item) const;
    static float GetPropertyFloat(cIVQMOccupant* occupant, uint32 id, float fallback);
    // The building's property; null without one or without a holder.
    static cIKZProperty* BuildingProperty(cIVQMOccupant* building, uint32 id);
    void RepairOrDistressPipes(std::vector<cIVQMPipeOccupant*>& pipes, uint32 target);
    void BurstPipes(std::vector<cIVQMPipeOccupant*>& pipes, int32 bursts);

    // The cycle.
    bool StepCycle(uint32 milliseconds);
    void BeginCycle();
    void ClearBackGrid();
    void NextNetwork();
    bool SeedFromProducer(QueuePoint& seed, int64& supply);
    // The first bought water still owed, at an unvisited connection whose
    // other side is active.
    bool SeedFromBoughtWater(QueuePoint& seed, int64& supply);
    // The network's sales to its neighbours, then its use booked against
    // what it bought.
    int64 SellWater();
    void BookBoughtWater();
    // True when a pipe connection to the city lies among the visited cells.
    bool IsNeighborConnectedToCurrentNetwork(cIVQMRegionalCity* city, bool markVisited);
    // The connection's outside cell, held inside the city.
    void ConnectionCell(const cIVQMNeighborConnection& connection, int32& x, int32& z) const;
    void SearchPipes(const QueuePoint& seed, int64 supply);
    void VisitPipeCell(int32 x, int32 z);
    // The network's sales, its spreading and its purchases; false when the
    // slice ran out while the water spread, to go on from there.
    bool ServeNetwork(uint32 milliseconds);
    void BeginServing();
    // False when the slice ran out with cells still to take.
    bool SpreadWater(cVQMDynamicLimitTimer& timer);
    void TakeRingNeighbours(int32 x, int32 z);
    void RecordProducerShares(int64 own);
    // States 5 and 6 within one slice; false when it ran out.
    bool MarkPipesAndLots(uint32 milliseconds);
    bool UpdatePipesAndConnections(cVQMDynamicLimitTimer& timer);
    bool CompleteBuildingLots(cVQMDynamicLimitTimer& timer);
    bool RedisplayChanges(uint32 milliseconds);
    void DoBookkeeping();
    void BookProducerCosts();
    void RecordHistory() const;
    void ForEachPipeConnection(const std::function<void(cIVQMNeighborConnection&)>& visit) const;
    void Post(uint32 type, uint32 data1, cIHBUnknown* object) const;
    uint8 CellState(int32 x, int32 z) const { return mCellState[size_t(x) + size_t(z) * mnCellCountX]; }
    uint8& CellState(int32 x, int32 z) { return mCellState[size_t(x) + size_t(z) * mnCellCountX]; }
    bool InCity(int32 x, int32 z) const
    {
        return x >= 0 && z >= 0 && uint32(x) < mnCellCountX && uint32(z) < mnCellCountZ;
    }
    bool Visited(int32 x, int32 z) const;
    void MarkVisited(int32 x, int32 z);
    // The producer's efficiency from its water, pollution and condition.
    void UpdateProducer(WaterProducer& producer, float funding);

    // The record.
    bool ReadRecord(cIHBIStream& stream, tRecord& record) const;
    bool ReadCellState(cIHBIStream& stream, tRecord& record) const;
    bool ReadProducers(cIHBIStream& stream, tRecord& record) const;
    static bool ReadProducer(cIHBIStream& stream, WaterProducer& producer);
    static bool ProducerFits(const WaterProducer& producer, const tRecord& record);
    static bool ReadPipes(cIHBIStream& stream, tRecord& record);
    void AdoptRecord(tRecord& record);
    static bool WriteProducer(cIHBOStream& stream, const WaterProducer& producer);

    // Counts and sums wrap around instead of overflowing.
    template <class T> static T WrapAdd(T a, T b) { return VQMSimNumbers::WrapAdd(a, b); }
    template <class T> static T Truncate(float value) { return VQMSimNumbers::Truncate<T>(value); }
    template <class T> static cJXAutoRefCount<T> Face(cIHBUnknown* object)
    {
        return VQMSimNumbers::Face<T>(object);
    }

    bool mbRegistered = false;
    bool mbHaveCityData = false;
    bool mbActive = false;

    cJXAutoRefCount<cIVQMCity> mpCity;
    cJXAutoRefCount<cIVQMOccupantManager> mpOccupantManager;
    cJXAutoRefCount<cIVQMPollutionSimulator> mpPollutionSimulator;
    cJXAutoRefCount<cIVQMNeighborsSimulator> mpNeighborsSimulator;
    cJXAutoRefCount<cIVQMBudgetSimulator> mpBudgetSimulator;
    // Pipe shuffles and bursts; tests seed it.
    cJXRandom mRandom;
    cVQMDailyReseed mDailyReseed{[this](uint32 day) { mRandom.Seed(cVQMDailyReseed::SeedFor(day, kCLSID)); }};
    cJXAutoRefCount<cIVQMSimGrid<uint8>> mpBackGrid;
    cJXAutoRefCount<cIVQMSimGrid<uint8>> mpFrontGrid;
    std::deque<QueuePoint> mSearchQueue;
    std::deque<QueuePoint> mReachedQueue;
    std::vector<uint8> mCellState;
    uint32 mnCellCountX = 0;
    uint32 mnCellCountZ = 0;
    tBitmap mVisited;
    int32 mnVisitedSide = 0;
    int32 mnCycleCount = 0;
    uint32 mnAverageSourcePollution = 0;
    cJXAutoRefCount<cIVQMDepartmentBudget> mpDepartment;
    uint32 mnSpillRings = 7;
    uint32 mnNearWaterRadius = 2;
    uint32 mnAdjacentWaterRadius = 1;
    uint32 mnFarWaterPercent = 20;
    uint32 mnPollutionShutdown = 100;
    std::list<WaterProducer> mProducers;
    uint32 mnCycleState = kStateRest;
    bool mbDirty = false;
    bool mbAgeProducers = false;
    int64 mnNetworkSupply = 0;
    int64 mnNetworkUsed = 0;
    int64 mnNetworkImport = 0;
    // A network being served: its own water and its sales, booked before
    // the spreading began.
    bool mbServing = false;
    int64 mnNetworkOwn = 0;
    int64 mnNetworkSold = 0;
    int32 mnRingRemaining = 0;
    int32 mnRing = 0;
    float mfOrdinanceFactor = 1.0f;
    tWaterTotals mTotals;
    tWaterTotals mReported;
    int64 mnWaterDemand = 0;
    uint32 mnPipesCounted = 0;
    uint32 mnPipesCountedSpare = 0;
    // The next pipe of the pipes' pass.
    size_t mnPipeScan = 0;
    WaterProducer* mpCurrentProducer = nullptr;
    ScanningIterator mScan;
    int64 mnProductionCost = 0;
    cVQMResponseCurve mWearByFunding;
    cVQMResponseCurve mWearByLoad;
    std::vector<cIVQMPipeOccupant*> mPipes;
    uint32 mnPipeCount = 0;
    uint32 mnDistressedPipeCount = 0;
    uint32 mnBurstPipeCount = 0;
    float mfPipeDistress = 0.0f;
    float mfBurstFactor = 0.3f;
    int32 mnConsumerCount = 0;
    int32 mnWateredConsumerCount = 0;
    int32 mnCycleConsumerCount = 0;
    int32 mnCycleWateredConsumerCount = 0;
    uint32 mnPollutedSourceCount = 0;
    VQMPercentage mMaxDepartmentFunding{1.2f};
    cVQMResponseCurve mProductionByFunding;
    cVQMResponseCurve mPipeRepairByFunding;
    float mfPipeUnitCost = 0.0f;
    cVQMSimulatorLinks mLinks{this};
};
