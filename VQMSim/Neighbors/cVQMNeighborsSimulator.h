#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "VQMLib/Utility/VQMRect.h"
#include "VQMLib/Utility/cVQMResponseCurve.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMSim/Neighbors/cIVQMNeighborsSimulator.h"
#include "VQMSim/Simulator/cVQMSimulatorLinks.h"

#include <array>

class cIHBMessageServer2;
class cIHBString;
class cIVQMDepartmentBudget;
class cIVQMCity;
class cIVQMRegion;
class cIVQMPropOccupant;

// The city's connections to its neighbours (see cIVQMNeighborsSimulator),
// kept in creation or load order; each is a traffic source. Connections
// carry marker props just inside the edge and announce themselves on
// message server 2, where the traffic simulator takes them up. The deals
// with the neighbours are not saved: they travel through the regional
// summaries, from which Init rebuilds them, and a monthly pass activates,
// suspends, renews and ends them. Main thread only.
class cVQMNeighborsSimulator
    : public cJXCountedObject<cVQMNeighborsSimulator, eJXLastRelease::kShutdownThenDelete,
                              cIVQMNeighborsSimulator, cIHBMessageTarget2, cIHBSerializable>
{
public:
    static constexpr uint32 kCLSID = 0xC990C0A4;
    static constexpr uint16 kRecordVersion = 2;
    static constexpr const char* kAgentName = "cVQMNeighborsSimulator";
    // A region tile is this many city cells on a side.
    static constexpr int kCellsPerTile = 64;

    static constexpr uint32 kMsgDemolished = 0xAA7A014D;
    static constexpr uint32 kMsgTerrainChanged = 0x278E6003;
    static constexpr uint32 kMsgCommoditySupplyChanged = 0xEA418D8F;
    static constexpr uint32 kMsgRegionalConnectionsCreated = 0x6AC284F3;
    static constexpr uint32 kMsgOccupantRemoved = 0x99EF1143;
    static constexpr uint32 kMsgCityEstablishedChanged = 0x26D31EC5;
    static constexpr uint32 kMsgCityShutdownStage = 0x26D31EC4;
    static constexpr std::array<uint32, 7> kSubscribedMessages = {kMsgDemolished,
                                                                  kMsgTerrainChanged,
                                                                  kMsgCommoditySupplyChanged,
                                                                  kMsgRegionalConnectionsCreated,
                                                                  kMsgOccupantRemoved,
                                                                  kMsgCityEstablishedChanged,
                                                                  kMsgCityShutdownStage};
    static constexpr uint32 kMsgConnectionMade = 0x8A0D15DA;
    static constexpr uint32 kMsgConnectionRemoved = 0xEA0D163E;

    // The marker prop and its properties.
    static constexpr uint32 kMarkerProp = 0x29F10000;
    static constexpr uint32 kPropNeighborMarker = 0xCAA46595;
    static constexpr uint32 kPropUnderground = 0xCAA45670;
    static constexpr uint32 kPropSubwayMarker = 0xCAA45671;
    static constexpr uint32 kPropPipeMarker = 0xCAA45672;
    // Elevated connections' markers stand this high above the ground.
    static constexpr float kElevatedMarkerHeight = 15.5f;

    // The deal tuning and its properties.
    static constexpr uint32 kTuningType = 0x6534284A;
    static constexpr uint32 kTuningGroup = 0x7A4A8458;
    static constexpr uint32 kTuningInstance = 0x6A469021;
    static constexpr uint32 kPropDealCurve = 0x0A469353;
    static constexpr uint32 kPropGarbageCurve = 0x4B61FFC9;
    static constexpr uint32 kPropDemandFactor = 0xEA4AD2FF;
    static constexpr uint32 kPropMinPowerAmount = 0xEA46932C;
    static constexpr uint32 kPropMinWaterAmount = 0x6A469337;
    static constexpr uint32 kPropMinGarbageAmount = 0x8A46933D;
    static constexpr uint32 kPropHighPriceFactor = 0xCA469346;
    static constexpr uint32 kPropLowPriceFactor = 0x6A469342;
    static constexpr uint32 kPropProposalBudget = 0xEA4AE9EF;
    static constexpr uint32 kPropProposalCostMultiple = 0xCA46931F;
    static constexpr uint32 kPropShortestTerm = 0xAA46934B;
    static constexpr uint32 kPropLongestTerm = 0xEA46934F;
    static constexpr uint32 kPropSuspensionDays = 0x6B588FAD;
    static constexpr uint32 kPropRecoveryDays = 0x8B58C59E;
    // The longest term, in years, where the tuning has none; also the
    // landfill horizon (a default of 0 there would flag every deal selling
    // garbage disposal over capacity).
    static constexpr float kDefaultLongestTerm = 5.0f;
    // Deal status codes on kMsgCommoditySupplyChanged.
    enum DealStatus : uint32
    {
        kDealChanged = 0,
        kDealActivated = 1,
        kDealCancelledRemoved = 2,
        kDealNoConnectionRemoved = 3,
        kDealUnpaidRemoved = 4,
        kDealOverCapacityRemoved = 5,
        kDealExpired = 6,
        kDealRenewed = 7,
        kDealPassDeferred = 8,
    };

    // The request's texts.
    static constexpr uint32 kTextGroup = 0x6A231EAA;
    static constexpr uint32 kTextTitle = 0xAA8E151B;
    static constexpr uint32 kTextMessage = 0x0A8E152D;
    static constexpr uint32 kTextDefaultName = 0x0A8E15F9;

    cVQMNeighborsSimulator();

    // cIVQMNeighborsSimulator
    bool Init() override;
    bool Shutdown() override;
    bool RequestCreateConnection(int kind, int x, int z, bool marker) override;
    void CreateConnection(int kind, int x, int z, bool reversed) override;
    void DeleteConnection(int kind, int x, int z) override;
    void DeleteOccupantConnection(cIVQMOccupant* occupant) override;
    void DeleteAllConnectionsOfType(int kind) override;
    bool HasConnection(int kind, int x, int z) override;
    cIVQMNeighborConnection* FindConnection(int kind, int x, int z) override;
    cIVQMRegionalCity* FindCityOnOtherSideOfConnection(int x, int z) override;
    cIVQMNeighborConnection* FindConnectionOnOtherSide(int kind, int x, int z) override;
    cIVQMNeighborConnection* FindConnectionOnOtherSide(cIVQMNeighborConnection* connection) override;
    cIVQMNeighborConnection* FindUnvisitedConnection(int kind, cIVQMRegionalCity* city) override;
    void GetAllConnections(tConnectionList& connections) override;
    void GetConnectionsOfType(int kind, tConnectionList& connections) override;
    void GetConnectionsOfTypeToCity(int kind, cIVQMRegionalCity* city, tConnectionList& connections) override;
    void GetConnectionsToCity(cIVQMRegionalCity* city, tConnectionList& connections) override;
    void GetAdjacentCities(tCityList& cities, bool includeUnestablished) override;
    void GetConnectedCities(tCityList& cities, bool includeUnestablished) override;
    void GetAllConnectedCities(tCityList& cities, bool includeUnestablished) override;
    cIVQMNeighborConnection* FindConnectionSuitableForDeal(uint32 dealType, cIVQMRegionalCity* city) override;
    bool ProposeDeal(uint32 dealType, cIVQMRegionalCity* city, cIVQMNeighborDeal*& deal) override;
    bool ProposeDeals(tDealList& deals, bool commit) override;
    bool AddDeal(cIVQMNeighborDeal* deal) override;
    void SetUIDisableFlag(bool disabled) override { mbDealInterfaceDisabled = disabled; }
    void FindDealsAll(tDealList& deals) override;
    void FindDeals(uint32 dealType, tDealList& deals) override;
    void FindDeals(uint32 dealType, cIVQMRegionalCity* city, tDealList& deals) override;
    void MarkDealsDirty() override { mbLocalDealsChanged = true; }
    int64 GetTotalMonthlyNeighborDealIncome() override;
    int64 GetTotalMonthlyNeighborDealExpense() override;
    void UpdateCommodityStats(cIVQMCity* city) override;
    double GetDealCost(uint32 dealType, double amount, cIVQMRegionalCity* city) override;
    double GetDealMaxAmount(uint32 dealType, cIVQMRegionalCity* city) override;
    cIKZResExemplar* GetTuningExemplar() override { return mpTuning; }

    // cIHBSerializable. Read refuses every version but the current one and
    // leaves out connections that do not load or do not lie beside the
    // city; Init checks them against the city once it is there.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }

    // cIHBMessageTarget2
    bool DoMessage(cIHBMessage2* message) override;

    // Cell conversions. A null regional city stands for the current one.
    static bool IsValidConnectionCell(int x, int z, cIVQMRegionalCity* city);
    static void ConvertConnectionCellToNeighboringRegionCell(int x, int z, int& regionX, int& regionZ,
                                                             cIVQMRegionalCity* city);
    // The neighbour across the current city's edge and the cell in its
    // frame; false without a region or a city there.
    static bool ConvertConnectionCellToNeighborCell(int x, int z, int& regionX, int& regionZ,
                                                    cIVQMRegionalCity*& neighbor, int& neighborX,
                                                    int& neighborZ);
    static bool ConvertNeighborCellToConnectionCell(cIVQMRegionalCity* neighbor, int x, int z, int& cellX,
                                                    int& cellZ);
    // The application's region and regional city; null when there is none.
    static cIVQMRegion* CurrentRegion();
    static cJXAutoRefCount<cIVQMRegionalCity> CurrentRegionalCity();
    // The region's city covering the tile; no reference added.
    static cIVQMRegionalCity* RegionCityAt(int regionX, int regionZ);
    static bool IsEstablished(cIVQMRegionalCity* city);
    // Travel connections carry people and goods: all but power and water.
    static bool IsTravelType(int kind);
    // Logs a connection that is left out.
    static void LogDropped(const char* what, int kind, int x, int z);
    static bool IsElevatedType(int kind);
    // What a connection record can check on its own: a known type and a
    // cell that no city of at most 256 cells a side rules out.
    static bool IsKnownConnection(int kind, int x, int z);
    // Outside the city on one axis, beside it on the other: the only cells
    // connections are kept at, whether created or read.
    static bool IsBesideCity(int x, int z, int cellCountX, int cellCountZ);
    static constexpr int kMaxCityCells = 256;

    // Erases the cell's marker props and announces the removal; removes the
    // connection from the list when asked.
    void DeleteConnection(cIVQMNeighborConnection* connection, bool removeFromList);
    // Moves the markers of the connections in the inclusive rectangle of
    // cells onto the new ground.
    void DoTerrainChanged(const VQMRect<int>& cells);

protected:
    virtual ~cVQMNeighborsSimulator();

    // Set-up.
    void RepairConnections();
    void ReloadAdjacentCities();
    // Drops and logs the connections that no longer lie beside the city.
    void DropStrayConnections();
    void DoTerrainMessage(cIHBMessage2* message);
    void DoOccupantRemoved(cIVQMOccupant* occupant);

    // Connections.
    static int ConnectionTypeOfOccupant(cIVQMOccupant* occupant);
    template <class tMatch> void CopyConnections(tConnectionList& out, tMatch match) const;
    void AddCityOnce(tCityList& cities, cIVQMRegionalCity* city, bool includeUnestablished) const;
    // The travel connections' cities of the current city.
    void AddConnectedCities(tCityList& cities) const;
    void PlaceMarker(int kind, int x, int z, bool reversed);
    void MarkMarker(cIVQMPropOccupant& prop, int kind) const;
    void RemoveMarkers(int x, int z);
    void MoveMarkers(int kind, int x, int z);
    // The inner cell's centre at the height there; elevated types higher.
    void MarkerPosition(int kind, int x, int z, float height, float position[3]) const;
    void Post(uint32 type, int kind, int x, int z) const;
    int32 CellCountX() const;
    int32 CellCountZ() const;

    // Deals.
    void LoadDealTuning();
    // The deals the neighbours' summaries hold with this city, seen from it
    // and moved into its calendar.
    void RebuildDeals();
    float TuningFloat(uint32 id, float fallback) const;
    double TuningDouble(uint32 id, double fallback) const;
    uint32 Today() const;
    // The monthly pass over the deals; see DealStatus for what it reports.
    void SimulateDeals();
    void RunDealPass();
    // The status of one deal, or with no deal, of the pass.
    void PostDealStatus(uint32 code, cIVQMNeighborDeal* deal) const;
    // The code a deal ends with, or 0 when it goes on.
    uint32 PassDeal(cIVQMNeighborDeal& deal, uint32 today);
    uint32 PassEndingDeal(cIVQMNeighborDeal& deal, uint32 today);
    void PassActiveDeal(cIVQMNeighborDeal& deal, uint32 today);
    void RenewDeal(cIVQMNeighborDeal& deal, uint32 today);
    // Landfill capacity left over the horizon plus the garbage disposal the
    // city makes and imports: exports beyond it overload the city.
    double LandfillThreshold() const;
    // The landfills' capacity not yet used, and the months it is spread
    // over in the deals' reckoning.
    uint32 LandfillLeft() const;
    float LandfillHorizonMonths() const;
    // A unit's cost: the department's expenses and the deals' costs over
    // the supply; a fixed small cost without the department.
    static double UnitCost(cIVQMDepartmentBudget* department, double dealCosts, double supply);
    void UpdateDealsInRegionalCities(bool localDeals, bool importExport);
    void ProposeDealsWith(cIVQMRegionalCity* city, tDealList& deals, bool commit);
    bool IsDealWorthProposing(uint32 dealType, cIVQMRegionalCity* city, float minimum);
    void CreateDealProposition(uint32 dealType, cIVQMRegionalCity* city, tDealList& deals, bool commit);
    int64 SumDealCosts(bool buying) const;
    // The first deal's amount of the type with the city, or 0.
    double ExistingDealAmount(uint32 dealType, cIVQMRegionalCity* city);
    // The buyer and seller of a deal of the type with the neighbour.
    static void DealParties(uint32 dealType, cIVQMRegionalCity* neighbor, cIVQMRegionalCity*& buyer,
                            cIVQMRegionalCity*& seller);
    float DealMinimum(uint32 dealType) const;
    float DealCurve(float input) const;

    // The request's text from its resources.
    static void LoadText(cIHBString& out, uint32 instance);

    bool mbDealsEnabled = false;
    bool mbInitialized = false;
    cJXAutoRefCount<cIVQMCity> mpCity;
    cJXAutoRefCount<cIHBMessageServer2> mpMessageServer;
    tConnectionList mConnections;
    tDealList mDeals;
    bool mbLocalDealsChanged = true;
    bool mbImportExportChanged = false;
    bool mbDealInterfaceDisabled = false;
    bool mbDealPassRunning = false;
    tDealList mRemovedDeals;
    cJXAutoRefCount<cIKZResExemplar> mpTuning;
    cVQMResponseCurve mDealCurve;
    cVQMSimulatorLinks mLinks{this};
};
