#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQMLib/Utility/VQMPercentage.h"
#include "VQMLib/Utility/VQMRect.h"
#include "VQMLib/Utility/cVQMDailyReseed.h"
#include "VQMLib/Utility/cVQMResponseCurve.h"
#include "VQMNetworks/PowerLines/cIVQMPowerPoleOccupant.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"
#include "VQMSim/Neighbors/cIVQMNeighborsSimulator.h"
#include "VQMSim/Power/cIVQMPowerSimulator.h"
#include "VQMSim/Simulator/VQMSimNumbers.h"
#include "VQMSim/Simulator/cVQMSimulatorLinks.h"

#include <array>
#include <limits>
#include <list>
#include <random>
#include <type_traits>
#include <vector>

class cIKZPropertyHolder;
class cIVQMCity;
class cIVQMDemolition;
class cIVQMDepartmentBudget;
class cIVQMLot;
class cIVQMLotManager;
class cIVQMNeighborConnection;
class cIVQMOccupantManager;
class cIVQMPowerPoleOccupant;
class cIVQMZoneManager;

// The city's power (see cIVQMPowerSimulator). Conductors (buildings, poles,
// power-line cells, conducting network pieces and zoned land) set the wire
// map around them as they arrive; what leaves is pended in one rectangle
// that the grid cycle recomputes. Consumers keep their consumption in a
// per-cell map at their centre cell; plants are kept in a list with their
// visit state. Main thread only.
class cVQMPowerSimulator : public cJXCountedObject<cVQMPowerSimulator, eJXLastRelease::kShutdownThenDelete,
                                                   cIVQMPowerSimulator, cIHBMessageTarget2, cIHBSerializable>
{
public:
    static constexpr uint32 kCLSID = 0x0990C005;
    static constexpr uint16 kRecordVersion = 6;
    static constexpr const char* kAgentName = "cVQMPowerSimulator";

    static constexpr uint32 kMsgOccupantInserted = 0x99EF1142;
    static constexpr uint32 kMsgOccupantRemoved = 0x99EF1143;
    static constexpr uint32 kMsgZonesChanged = 0x07699455;
    static constexpr uint32 kMsgTuningReload = 0xCA1B151C;
    static constexpr uint32 kMsgTerrainChanged = 0x278E6003;
    static constexpr uint32 kMsgOrdinanceSwitched = 0xC2C09554;
    static constexpr uint32 kMsgLotStateChanged = 0xE8BDA2E7;
    static constexpr uint32 kMsgCommoditySupplyChanged = 0xEA418D8F;
    static constexpr uint32 kMsgRegionalConnectionsCreated = 0x6AC284F3;
    static constexpr uint32 kMsgCityInitialized = 0x26D31EC1;
    static constexpr uint32 kMsgBlockPowerChanged = 0x8A07AE00;
    static constexpr uint32 kMsgPoweredLotsChanged = 0x6A07C2EE;
    static constexpr uint32 kMsgNuclearPlantFailed = 0xAA552F77;
    // Data 1 of the commodity-supply message at the end of a cycle.
    static constexpr uint32 kCommodityPower = 8;
    static constexpr std::array<uint32, 10> kSubscribedMessages = {
        kMsgOccupantInserted, kMsgOccupantRemoved,        kMsgZonesChanged,
        kMsgTuningReload,     kMsgTerrainChanged,         kMsgOrdinanceSwitched,
        kMsgLotStateChanged,  kMsgCommoditySupplyChanged, kMsgRegionalConnectionsCreated,
        kMsgCityInitialized};

    // Building properties.
    static constexpr uint32 kPropConsumption = 0x27812854;
    static constexpr uint32 kPropCapacity = 0x27812852;
    static constexpr uint32 kPropSourceType = 0x27812853;
    static constexpr uint32 kPropDelivered = 0x08D9763D;
    static constexpr uint32 kPropWear = 0xC910B4CF;
    static constexpr uint32 kPropDistressWear = 0xEA1CF221;
    static constexpr uint32 kPropFailureWear = 0xEA1CF222;
    static constexpr uint32 kPropConditionCurve = 0x8A1E07EE;
    static constexpr uint32 kPropMonthlyCost = 0x2A58D350;
    static constexpr uint32 kPropPoleUpkeep = 0x09132DE8;
    static constexpr uint32 kPropWearRate = 0xEA1CF220;
    static constexpr uint32 kPropFailureCause = 0x6A43150F;
    static constexpr uint32 kPropCostCurve = 0x0911E2E7;
    static constexpr uint32 kPropCostPerUnit = 0xC910B4CE;
    static constexpr uint32 kPropRadiationAmount = 0xAA5C04C5;
    static constexpr uint32 kPropRadiationRadius = 0xAA5C04C8;
    // A failing plant's lot is demolished with its cause and these bits.
    static constexpr uint32 kFailureDemolitionBits = 0x300;
    static constexpr float kDefaultWearLimit = 99.0f;

    // The budget item that pays for generation, and the department.
    static constexpr uint32 kGenerationPurpose = 0xCA58E540;
    static constexpr uint32 kDepartmentID = 0x8910BC8A;
    static constexpr uint32 kDepartmentGroup = 0x4A357EAF;
    static constexpr uint32 kNameGroup = 0x6A3FF01C;
    static constexpr uint32 kDepartmentName = 0x4A493980;
    static constexpr uint32 kGenerationLineItem = 1;
    static constexpr uint32 kGenerationLineName = 0x2A75F757;

    static constexpr uint32 kNuclearFreeOrdinance = 0xE0D0722E;
    static constexpr uint32 kOrdinanceConsumptionFactor = 0x0911E117;
    static constexpr uint32 kNuclearFreeDemolitionCause = 1;

    // Network flags: a piece that conducts, and one placed only as a test.
    static constexpr uint32 kNetworkFlagConducts = 0x00040000;
    static constexpr uint32 kNetworkFlagTest = 0x80000000;

    // History series of the production by type 1 to 9.
    static constexpr std::array<uint32, 9> kProductionHistory = {0xAA120D5E, 0xAA120D61, 0xAA120D63,
                                                                 0xAA120D65, 0xAA120D66, 0xAA120D68,
                                                                 0xAA120D6A, 0xAA120D6B, 0xAA120D6D};

    // History series of the cycle's statistics.
    static constexpr uint32 kHistoryProduction = 0xAA11F7CE;
    static constexpr uint32 kHistoryImport = 0x0AB2F224;
    static constexpr uint32 kHistoryExport = 0x4AB2F236;
    static constexpr uint32 kHistoryConsumption = 0xAA11F7D2;
    static constexpr uint32 kHistoryDemand = 0xAA11F7D5;
    static constexpr uint32 kHistorySurplus = 0xAA11F7D8;
    static constexpr uint32 kHistoryCostPerUnit = 0xAA11F7DC;
    static constexpr uint32 kHistoryUnpoweredPercent = 0xAA11FB59;

    // The grid cycle: a flood stops after this many passes; blocks of this
    // side share the power; plants deliver this much above their output.
    static constexpr int kMaxFloodPasses = 600;
    static constexpr int kBlockSide = 8;
    static constexpr float kSupplyMargin = 1.1f;
    static constexpr int kPowerConnectionType = 4;

    static constexpr uint32 kSupplyGridInstance = 0x49D5BC86;
    static constexpr uint8 kSupplyUnwired = 0;
    static constexpr uint8 kSupplyWired = 1;
    static constexpr uint8 kSupplyPowered = 2;

    // The cycle waits in this state until something changed.
    static constexpr uint32 kCycleRest = 4;
    // Records hold no larger city than this.
    static constexpr uint32 kMaxCityCells = 256;

    // The tuning exemplar and its values.
    static constexpr uint32 kTuningType = 0x6534284A;
    static constexpr uint32 kTuningGroup = 0xE7E2C2DB;
    static constexpr uint32 kTuningInstance = 0xC911E35B;
    struct tTuning
    {
        float maxDepartmentFunding = 1.2f;
        float strikeEfficiency = 0.5f;
        cVQMResponseCurve fundingEfficiency;
        cVQMResponseCurve fundingWearSpeed;
        cVQMResponseCurve loadWearSpeed;
        cVQMResponseCurve poleRepair;
    };

    struct PowerPlantNode
    {
        uint32 state = 0; // 0 not reached this cycle, 1 in the grid evaluated, 2 served
        cJXAutoRefCount<cIVQMOccupant> plant;
    };

    cVQMPowerSimulator();

    // cIVQMPowerSimulator
    bool Init() override;
    bool Shutdown() override;
    void PositionToCell(float x, float z, int& cellX, int& cellZ) const override;
    void CellToPosition(int cellX, int cellZ, float& x, float& z) const override;
    void CellToStandardCityCell(int x, int z, int& standardX, int& standardZ) override;
    void StandardCityCellToCell(int standardX, int standardZ, int& x, int& z) override;
    int32 GetAnnualConsumption() override;
    int32 GetAnnualConsumptionByPowerType(int type) override;
    int32 GetMonthlyRequirement() override { return mnTotalRequirement; }
    int32 GetMonthlyProduction() override { return mReported.production; }
    int32 GetMonthlyImport() override { return mReported.imported; }
    int32 GetMonthlyExport() override { return mReported.exported; }
    int32 GetMonthlyDemand() override { return mReported.demand; }
    int32 GetMonthlyConsumption() override { return mReported.consumption; }
    int32 GetMonthlyConsumption(int x, int z) override;
    void GetMonthlyConsumptionMapPtr(std::vector<std::vector<int16>>*& map) override { map = &mConsumption; }
    uint32 GetSupplyValue(int x, int z) override { return IsPowered(x, z) ? 1 : 0; }
    void GetSupplyValueMapPtr(cIVQMSimGrid<uint8>*& grid) override { grid = mpSupplyGrid; }
    int32 GetUnpoweredConsumerCount() override { return mnUnpoweredConsumerCount; }
    int32 GetPoweredConsumerCount() override { return mnPoweredConsumerCount; }
    int32 GetPowerPlantCount() override { return mnPlantCount; }
    int32 GetPowerPlantCount(PowerSourceType type) override;
    bool GetPowerPlants(ilist<cIVQMOccupant*>& plants) override;
    uint32 GetPowerPoleCount() override { return mnPoleCount; }
    int32 GetOverworkedPowerPlantCount() override { return mnOverworkedPlants; }
    int32 GetAgedPowerPlantCount() override { return mnAgedPlants; }
    int32 GetDistressedPowerPlantCount() override { return mnDistressedPlants; }
    bool FindPowerPlants(cIVQMOccupant** leastFunded, VQMPercentage& funding, cIVQMOccupant** mostWorn,
                         int& wornPercent) override;
    bool IsOccupantPowered(cIVQMOccupant* occupant) override;
    bool GetOccupantPowerConsumed(cIVQMOccupant* occupant, uint32& consumed) override;
    bool GetOccupantPowerProduced(cIVQMOccupant* occupant, uint32& current, uint32& delivered) override;
    bool GetOccupantMaxPowerProduced(cIVQMOccupant* occupant, uint32& capacity) override;
    const cIVQMSimGrid<uint8>* GetPoweredGrid() const override { return mpSupplyGrid; }
    cIVQMSimGrid<uint8>* GetPoweredGrid() override { return mpSupplyGrid; }
    bool IsPowered(int x, int z) const override;
    bool IsWired(int x, int z) const override;
    bool IsOnStrike() override { return false; }
    float GetChanceOfStrike() override { return 0.0f; }
    bool BeginStrike() override { return false; }
    bool EndStrike() override { return false; }
    uint32 GetStrikeStartDate() override { return mnStrikeStartDay; }
    int32 GetStrikeLength() override;
    float GetCurrentPlantEfficiencyPercent(cIVQMOccupant* plant) override;
    float GetCurrentPlantConditionPercent(cIVQMOccupant* plant) override;
    float GetStrikeEfficiencyPercent() override { return mTuning.strikeEfficiency; }
    float GetFundingPercent() override;
    bool GetMonthlyPowerGenerationCost(cIVQMOccupant* plant, int64& cost) override;
    bool GetPowerPlantFundingPercentage(cIVQMOccupant* plant, VQMPercentage& funding) override;
    bool SetPowerPlantFundingPercentage(cIVQMOccupant* plant, const VQMPercentage& funding) override;

    // cIHBSerializable. Read refuses a newer version and any record that
    // does not hold a city's cells whole, leaving the simulator as it was;
    // Init sets aside a record of another city's cells.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }

    // cIHBMessageTarget2
    bool DoMessage(cIHBMessage2* message) override;

    // Capacity times efficiency, truncated; 0 for no plant.
    int32 GetCurrentPowerProduced(cIVQMOccupant* plant);
    // Recomputes the wire map's conductors over the rectangle, which the
    // caller has cleared, leaving the excluded occupant out.
    void UpdateWireBits(const VQMRect<int>& rect, cIVQMOccupant* excluded);
    void ResetWireBits(const VQMRect<int>& rect);
    // Moves every edge out by the conduct radius, clamped to the city.
    void ExpandRectToIncludeNeighborhood(VQMRect<int>& rect) const;
    void GetNeighborhoodOfPoint(int x, int z, VQMRect<int>& rect) const;
    void ReadSimulatorTunableValues();
    const tTuning& GetTuning() const { return mTuning; }

    // One step of the grid cycle; the argument is not used.
    void DoIdle(uint32 unused);
    void DoMonthlySimulation();
    // Floods the grid holding the cell and shares its power.
    void UpdatePowerGrid(uint32 x, uint32 z);
    void UpdatePoweredLots();
    void AgePowerPlant(cIVQMOccupant* plant);
    void ApplyPoleFunding(float funding);
    void MarkPowerPlantsAsVisited(int32 used, int32 divisor);
    // True when a power connection to the city lies in the grid being
    // flooded; it may be marked visited and its cell lit.
    bool IsNeighborConnectedToCurrentGrid(cIVQMRegionalCity* city, bool markVisited, bool setPowered);

    void DoOccupantInserted(cIVQMOccupant* occupant);
    void DoOccupantRemoved(cIVQMOccupant* occupant);
    // Zones changed over the rectangle, as passed.
    void CellChanged(const VQMRect<int>& rect);
    // Cuts the lines and removes the poles that stand on changed terrain.
    void DoTerrainHeightsChanged(const VQMRect<int>& cells);
    // Each pair of poles whose wires cross the cells loses that connection.
    void CutLinesCrossing(const int min[2], const int max[2]);

protected:
    virtual ~cVQMPowerSimulator();

    // The five totals of a cycle.
    struct tCycleTotals
    {
        int32 production = 0;
        int32 consumption = 0;
        int32 imported = 0;
        int32 exported = 0;
        int32 demand = 0;
    };
    using tBitmap = std::vector<uint32>;
    using tMonthlyProduction = std::array<std::array<int32, kPowerSourceTypeCount>, 12>;
    // Everything the record carries, so that a read fills a copy and the
    // simulator adopts it only when whole.
    struct tRecord
    {
        cJXAutoRefCount<cIVQMDepartmentBudget> department;
        int32 monthIndex = 0;
        int32 production = 0;
        int32 consumption = 0;
        float ratio = 0.0f;
        int32 consumerCount = 0;
        int32 poweredConsumerCount = 0;
        int32 unpoweredConsumerCount = 0;
        int32 totalRequirement = 0;
        int64 poleUpkeep = 0;
        tCycleTotals reported;
        cJXAutoRefCount<cIVQMSimGrid<uint8>> supplyGrid;
        std::vector<std::vector<int16>> consumptionMap;
        tMonthlyProduction monthlyProduction{};
        std::array<int32, kPowerSourceTypeCount> annualProduction{};
        int32 plantCount = 0;
        std::array<int32, kPowerSourceTypeCount> plantCountByType{};
        std::list<PowerPlantNode> plants;
        uint32 poleCount = 0;
        uint32 distressedPoleCount = 0;
        std::vector<cJXAutoRefCount<cIVQMPowerPoleOccupant>> poles;
        std::array<tBitmap, 4> maps; // flood, wire, powered, next powered
        bool reserved = false;
        uint32 strikeStartDay = 0;
        bool dirty = false;
        bool agePlants = false;
        uint32 cycleState = kCycleRest;
    };

    // The grid cycle.
    void BeginCycle();
    void FloodFromPlants();
    void BookGenerationCosts();
    void AgePlants();
    void PublishGrid();
    void RecordStatistics();
    void AdvanceMonthSlot();
    void ResetConnections(bool recordActivity);
    // The connection's outside cell, held inside the city.
    void ConnectionCell(const cIVQMNeighborConnection& connection, int& x, int& z) const;
    // Bought power floods from the connections it comes over.
    void FloodFromBoughtPower();
    // The grid's deals: what it may buy, what it sells first out of its
    // budget, and what of its use was bought.
    int32 BoughtPowerAvailable();
    void SellPower(int32& budget);
    int32 BookBoughtPower(int32 used);
    cIVQMNeighborsSimulator::tDealList Deals(uint32 type) const;
    void RecordHistory(uint32 series, int32 value) const;
    void PostBlockChange(const VQMRect<int>& block);
    void Post(uint32 type, uint32 data1 = 0, cIHBUnknown* object = nullptr) const;
    // The grid's power shared among its blocks; false when it ran short.
    bool ServeBlocks(int firstRow, int lastRow, int32& budget);
    // Adds the consumption of the block's flooded cells and their number.
    void BlockDemand(const VQMRect<int>& block, int32& demand, int32& consumers) const;
    VQMRect<int> BlockRect(int blockX, int blockZ) const;
    // The plant's cells, within the city; false outside it.
    bool PlantCells(cIVQMOccupant* plant, VQMRect<int>& cells) const;
    cIVQMLot* LotUnder(cIVQMOccupant* plant) const;
    void FailPlant(cIVQMOccupant* plant, cIVQMLot* lot, uint32 cause);

    // Messages.
    void DoZonesChanged(cIHBMessage2* message);
    void DoTerrainChanged(cIHBMessage2* message);
    void DoOrdinanceSwitched(uint32 ordinance, bool on);
    void DoLotStateChanged(cIHBUnknown* object);
    void DoCityInitialized();
    void UpdateZoneTool(const VQMRect<int>& rect, uint32 zone);
    void DemolishNuclearPlants();

    // Set-up.
    void TakeReferences();
    void ReleaseReferences();
    void SetUpCityData();
    // Forgets everything the record carried but the department, as a new
    // city starts.
    void DropCityData();
    // A city of the consumption map's columns and rows.
    bool CellsFitCity() const;
    // A supply grid of one tract per city cell.
    bool SupplyGridFitsCity() const;
    void MakeDepartment();
    void MakeSupplyGrid();
    void ReleaseSupplyGrid();
    void SizeConsumptionToCity();
    void ReleasePlantsAndPoles();
    void ReleasePoles();
    float ReadOrdinanceFactor() const;

    // Occupants.
    void InsertBuilding(cIVQMOccupant* occupant);
    void RemoveBuilding(cIVQMOccupant* occupant);
    void AddConsumer(cIVQMOccupant* occupant, int32 consumption);
    void RemoveConsumer(cIVQMOccupant* occupant, int32 consumption);
    void AddPlant(cIVQMOccupant* occupant);
    void RemovePlant(cIVQMOccupant* occupant);
    void RegisterPlantBudget(cIVQMOccupant* occupant);
    void UnregisterPlantBudget(cIVQMOccupant* occupant);
    void AddPole(cIVQMPowerPoleOccupant* pole);
    void RemovePole(cIVQMPowerPoleOccupant* pole);
    // The conducting cells of one occupant; previews count when asked.
    void SetConductorWires(cIVQMOccupant* occupant, bool countPreviews);
    void SetNeighborhoodWires(int x, int z);
    void SetRectWires(VQMRect<int> rect);
    // The cell of a pole or of a power-line cell; false for anything else
    // and for a preview that does not count.
    static bool LineOrPoleCell(cIVQMOccupant* occupant, bool countPreviews, int& x, int& z);
    bool ConductingPiece(cIVQMOccupant* occupant, bool anyTestFlag, uint32& x, uint32& z) const;
    void PendRect(const VQMRect<int>& rect);
    // The cell at the middle of the occupant's bounding box.
    void CentreCell(cIVQMOccupant* occupant, int& x, int& z) const;
    bool IsZoned(int x, int z) const;
    int32 CountPlantType(cIVQMOccupant* occupant) const;
    void WriteSupplyValues(const VQMRect<int>& rect);
    std::list<PowerPlantNode>::iterator FindPlant(cIVQMOccupant* occupant);
    bool GetGenerationItem(cIVQMOccupant* plant, cIVQMBudgetSimulator::BudgetItem& item) const;
    float GetPropertyFloat(cIVQMOccupant* occupant, uint32 id, float fallback) const;
    static int64 PoleUpkeep(cIVQMPowerPoleOccupant* pole);
    // Counts and sums that saved values or properties can push past their
    // range wrap around instead of overflowing.
    template <class T> static T WrapAdd(T a, T b) { return VQMSimNumbers::WrapAdd(a, b); }
    template <class T> static T WrapSubtract(T a, T b) { return VQMSimNumbers::WrapSubtract(a, b); }
    template <class T> static T Truncate(float value) { return VQMSimNumbers::Truncate<T>(value); }
    template <class T> static cJXAutoRefCount<T> Face(cIHBUnknown* object)
    {
        return VQMSimNumbers::Face<T>(object);
    }
    void CutLinesAndPoles(const VQMRect<int>& cells);

    // The one-bit maps, side CellCountX.
    int32 MapSide() const;
    bool CellInCity(int x, int z) const;
    void AllocateMaps();
    void FreeMaps();
    static bool MapFits(const tBitmap& map, int side);
    static bool MapTest(const tBitmap& map, int side, int x, int z);
    static void MapClear(tBitmap& map, int side);
    static void MapXor(tBitmap& destination, const tBitmap& source, int side);
    static bool MapRectTestAny(const tBitmap& map, int side, const VQMRect<int>& rect);
    static void MapRectOr(tBitmap& destination, const tBitmap& source, int side, const VQMRect<int>& rect);
    // Grows the selection inside the mask pass after pass; the rows hold
    // the changed rows on return. The passes run.
    static int MapGrow(tBitmap& selection, const tBitmap& mask, int side, int maxPasses, int& firstRow,
                       int& endRow);
    static void MapSetRect(tBitmap& map, int side, const VQMRect<int>& rect);
    static void MapClearRect(tBitmap& map, int side, const VQMRect<int>& rect);

    // The record.
    static bool ReadRecord(cIHBIStream& stream, uint16 version, tRecord& record);
    static bool ReadConsumption(cIHBIStream& stream, tRecord& record);
    static bool ReadPlants(cIHBIStream& stream, tRecord& record);
    static bool ReadPoles(cIHBIStream& stream, tRecord& record);
    static bool ReadMaps(cIHBIStream& stream, tRecord& record);
    static bool ReadTail(cIHBIStream& stream, tRecord& record);
    void AdoptRecord(tRecord& record);
    bool WriteReferences(cIHBOStream& stream) const;

    bool mbRegistered = false;
    bool mbHaveCityData = false;
    bool mbGridActive = false;

    cJXAutoRefCount<cIVQMCity> mpCity;
    cJXAutoRefCount<cIVQMBudgetSimulator> mpBudgetSimulator;
    cJXAutoRefCount<cIVQMDepartmentBudget> mpDepartment;
    cJXAutoRefCount<cIVQMOccupantManager> mpOccupantManager;
    cJXAutoRefCount<cIVQMZoneManager> mpZoneManager;
    cJXAutoRefCount<cIVQMNeighborsSimulator> mpNeighborsSimulator;
    cJXAutoRefCount<cIVQMDemolition> mpDemolition;

    int32 mnMonthIndex = 0;
    tCycleTotals mTotals;
    tCycleTotals mReported;
    float mfRatio = 0.0f;
    int32 mnConsumerCount = 0;
    int32 mnPoweredConsumerCount = 0;
    int32 mnUnpoweredConsumerCount = 0;
    int32 mnTotalRequirement = 0;
    int64 mnPoleUpkeep = 0;
    cIVQMSimGrid<uint8>* mpSupplyGrid = nullptr;
    std::vector<std::vector<int16>> mConsumption;
    tMonthlyProduction mMonthlyProduction{};
    std::array<int32, kPowerSourceTypeCount> mAnnualProduction{};
    std::list<PowerPlantNode> mPlants;
    std::vector<cIVQMPowerPoleOccupant*> mPoles;
    float mfOrdinanceFactor = 1.0f;
    int32 mnConductRadius = 2;
    uint32 mnPoleCount = 0;
    uint32 mnDistressedPoleCount = 0;
    float mfPoleDistress = 0.0f;
    uint32 mnBitmapWords = 0;
    tBitmap mFloodMap;
    tBitmap mWireMap;
    tBitmap mNextPoweredMap;
    tBitmap mPoweredMap;
    int32 mnPlantCount = 0;
    std::array<int32, kPowerSourceTypeCount> mPlantCountByType{};
    int32 mnOverworkedPlants = 0;
    int32 mnAgedPlants = 0;
    int32 mnDistressedPlants = 0;
    bool mbChangedThisCycle = false;
    bool mbReserved = false;
    bool mbOnStrike = false;
    uint32 mnStrikeStartDay = 0;
    bool mbDirty = false;
    bool mbAgePlants = false;
    bool mbPendingRect = false;
    VQMRect<int> mPendingRect;
    uint32 mnCycleState = kCycleRest;
    tTuning mTuning;
    // The block order and the pole shuffle; seeded, so that tests can set it.
    std::mt19937 mRandom{0x0990C005};
    cVQMDailyReseed mDailyReseed{[this](uint32 day) { mRandom.seed(cVQMDailyReseed::SeedFor(day, kCLSID)); }};

    static inline bool sbStaticInitialized = false;
    cVQMSimulatorLinks mLinks{this};
};
