#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Jaxell/Types/cJXRandomSuper.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Utility/cVQMCompressedRouteReader.h"
#include "VQMLib/Utility/cVQMDailyReseed.h"
#include "VQMLib/Utility/cVQMDynamicLimitTimer.h"
#include "VQMLib/Utility/cVQMResponseCurve.h"
#include "VQMSim/Simulator/cVQMSimulatorLinks.h"
#include "VQMSim/Traffic/cIVQMPathFinder.h"
#include "VQMSim/Traffic/cIVQMTrafficSimulator.h"
#include "VQMSim/Traffic/cIVQMTrafficSource.h"
#include "VQMSim/Traffic/cVQMEdgeDensityTable.h"
#include "VQMSim/Traffic/cVQMLotSubnetworkCache.h"

#include <array>
#include <cfloat>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class cIHBMessage2;
class cIHBMessageServer2;
class cIKZPropertyHolder;
class cIKZResExemplar;
class cIVQMCity;
class cIVQMDepartmentBudget;
class cIVQMLineItem;
class cIVQMNetworkOccupant;
class cIVQMNetworkTunnelOccupant;
class cIVQMOccupant;
class cIVQMPathInfo;
class cIVQMTrafficNetworkMap;
class cKZPropertyHolder;
class cVQMLimitTimer;
class cVQMTripData;
class cVQMWaterPathFinder;

// The city's statistical traffic model (see cIVQMTrafficSimulator): per-cell
// network records, the shared speed and capacity tables, its tuning, grids
// and two budget departments. The daily cycle (cVQMTrafficSimulatorCycle*)
// and the map states (cVQMTrafficSimulatorMaps*) work on the members
// declared here. Main thread only.
class cVQMTrafficSimulator
    : public cJXCountedObject<cVQMTrafficSimulator, eJXLastRelease::kShutdownThenDelete,
                              cIVQMTrafficSimulator, cIHBMessageTarget2, cIHBSerializable>
{
    // The search reads the cell records and tuning as they stand and adds
    // found trips to the maps, switches and income.
    friend class cVQMPathFinder;

public:
    static constexpr uint32 kCLSID = 0x6990C1AA;
    static constexpr uint32 kSimulatorType = 0x88027F0D;
    static constexpr const char* kAgentName = "cVQMTrafficSimulator";
    static constexpr uint32 kAgentFlags = 2;
    static constexpr std::array<uint32, 10> kSubscribedMessages = {
        0x99EF1142, 0x99EF1143, 0x26D31EC1, 0xE8BDA2E7, 0xC53D10AA,
        0x8A0D15DA, 0xEA0D163E, 0x08DAC3E7, 0xC2C09554, 0x4A3C71D2};
    static constexpr uint32 kMessageOccupantInserted = 0x99EF1142;
    static constexpr uint32 kMessageOccupantRemoved = 0x99EF1143;
    static constexpr uint32 kMessageCityInitialized = 0x26D31EC1;
    static constexpr uint32 kMessageOrdinanceSwitched = 0xC2C09554;
    static constexpr uint32 kMessageExemplarChanged = 0xC53D10AA;
    static constexpr uint32 kMessageFundingChanged = 0x08DAC3E7;
    static constexpr uint32 kMessageNeighborConnectionMade = 0x8A0D15DA;
    static constexpr uint32 kMessageNeighborConnectionRemoved = 0xEA0D163E;
    static constexpr uint32 kMessageTrafficMapsUpdated = 0x69247DC7;
    static constexpr uint32 kMessageFerryRoutesUpdated = 0x2C06BA82;
    // The debug listener's count of the city's commuters
    // (cVQMTrafficSimulatorCommands.cpp): "GetCommuterCount riding N" counts
    // those whose last route uses travel type N, "GetCommuterCount
    // strategy N" those who follow travel strategy N, "GetCommuterCount
    // state N" those whose trip stands in search state N.
    static constexpr uint32 kCmdGetCommuterCount = 0x4A3C71D2;
    void RegisterCommand(bool add);
    void DoGetCommuterCount(cIHBMessage2* message);

    static constexpr size_t kTravelTypes = kTravelTypeCount;
    static constexpr size_t kNetworkTypes = kNetworkManagerTypeCount;
    static constexpr size_t kTransitNetworks = kTransitNetworkCount;
    static constexpr size_t kDestinationKinds = 4;
    static constexpr int kPathNodeSide = 256;
    static constexpr size_t kPathNodeCount = size_t(kPathNodeSide) * kPathNodeSide;
    static constexpr uint32 kCycleStateCount = 20;

    static constexpr std::array<uint8, kTravelTypes> kTravelModeToTransitNetwork = {0, 1, 1, 2, 1,
                                                                                    2, 3, 4, 5};
    static constexpr std::array<uint8, kTransitNetworks> kDefaultTravelTypeForNetwork = {0, 1, 3, 6, 7, 8};
    // Bit n: the network type carries transit network n.
    static constexpr std::array<uint8, kNetworkTypes> kNetworkManagerTypeToTransitNetworkType = {
        0x03, 0x04, 0x02, 0x03, 0, 0, 0x03, 0x08, 0x10, 0x20, 0x03, 0x03, 0x02};
    // Bit n: neighbour connections of type n may serve the transit network.
    static constexpr std::array<uint16, kTransitNetworks> kValidNeighborConnectionTypesForTransitNetworkType =
        {0x200, 0x170C, 0x2, 0x40, 0x80, 0x800};
    static constexpr uint16 kPassengerTravelTypes = 0x1CF;
    static constexpr uint16 kLocalPassengerTravelTypes = 0x003;
    static constexpr uint16 kFreightTravelTypes = 0x030;
    static constexpr uint16 kStrikeTravelTypes = 0x33;

    // The tuning exemplar and its properties.
    static constexpr uint32 kTuningType = 0x6534284A;
    static constexpr uint32 kTuningGroup = 0xE7E2C2DB;
    static constexpr uint32 kTuningInstance = 0xC9133286;
    static constexpr uint32 kPropMaximumSpeed = 0x491332E7; // + travel type
    static constexpr uint32 kPropTrafficDecay = 0x29136788;
    static constexpr uint32 kPropNetworkMaintenanceCost = 0x6A84493E;
    static constexpr uint32 kPropRoadsMaxFunding = 0xA92356AE;
    static constexpr uint32 kPropMassTransitMaxFunding = 0xA92356AF;
    static constexpr uint32 kPropDamagedRoadCost = 0xA92356B0;
    static constexpr uint32 kPropIncomePerCell = 0xA92356B1;
    static constexpr uint32 kPropCapacity = 0xA92356B3;
    static constexpr uint32 kPropCountsAsTraffic = 0xA92356B4;
    static constexpr uint32 kPropEndsAtLots = 0xA92356B5;
    static constexpr uint32 kPropLotUpdatePeriod = 0xA92356B6;
    static constexpr uint32 kPropLotGroupCount = 0xA92356B7;
    static constexpr uint32 kPropStartRingCount = 0xA92356B8;
    static constexpr uint32 kPropCongestionToSpeedCurve = 0xA92356B9;
    static constexpr uint32 kPropTripScale = 0xA92356BA;
    static constexpr uint32 kPropIntersectionFactors = 0xA92356BB;
    static constexpr uint32 kPropStartingCost = 0xA92356BC;
    static constexpr uint32 kPropBackgroundTrafficFactors = 0xA92356BE;
    static constexpr uint32 kPropAffectedByTraffic = 0xA92356BF;
    static constexpr uint32 kPropStartingCostStrategy0 = 0xEA8C3CDB;
    static constexpr uint32 kPropStartingCostStrategy1 = 0xCAD64136;
    static constexpr uint32 kPropFreightScalingFactor = 0x49A2E8BE;
    static constexpr uint32 kPropHeuristicWeight = 0x4A678060;
    static constexpr uint32 kPropTripScaleForDisplay = 0xCA76013B;
    static constexpr uint32 kPropTransitFundingEffectCurve = 0xCA5F7821;
    static constexpr uint32 kPropAccidentRiskCurve = 0x4BE09EC9;
    static constexpr uint32 kPropAccidentCapacityCurve = 0x4BE09ECA;
    static constexpr uint32 kPropAccidentDuration = 0x4BE09ECB;
    static constexpr uint32 kPropAccidentCheckInterval = 0x4BE09ECC;
    static constexpr uint32 kPropDamageChangeCurve = 0x0BD86FD4;
    static constexpr uint32 kPropRailAccidentFactor = 0x0BD86FD5;
    static constexpr uint32 kPropFerryFare = 0x8C3CAEF5;
    static constexpr uint32 kPropTravelStrategies = 0x4953E8A3; // + row

    // The grids, in the order Init makes them.
    static constexpr uint32 kAirPollutingTrafficMapID = 0x89D5C3A2;
    static constexpr uint32 kTrafficVolumeMapID = 0x69D5C3AC;
    static constexpr uint32 kCommercialTrafficMapID = 0xCABD2925;
    static constexpr uint32 kRoadLoadMapID = 0xCABD2926;
    static constexpr uint32 kTripMapID = 0x69D5C3B5;
    static constexpr uint32 kTripLengthMapID = 0x69D5C3BF;
    static constexpr uint32 kTransitNetworkTrafficMapID = 0x69D5C3E0; // + transit network
    static constexpr uint32 kUnusedFloatMapID = 0x69D5C3FA;
    static constexpr uint32 kCongestionMapID = 0x69D5C402;
    static constexpr uint32 kCongestionRatioMapID = 0x69D5C40E;
    static constexpr uint32 kSwitchEntryMapID = 0x69D5C424;
    static constexpr uint32 kTransitSwitchMapID = 0x69D5C42D;
    static constexpr int kCommercialTractSize = 4;

    // The two budget departments.
    static constexpr uint32 kBudgetGroup = 0xAA369059;
    static constexpr uint32 kRoadsDepartment = 0xC921CEEA;
    static constexpr uint32 kMassTransitDepartment = 0xC921CEEB;
    static constexpr uint32 kBudgetStringGroup = 0x6A3FF01C;
    struct LineItemSpec
    {
        uint32 nameInstance;
        uint32 type;
    };
    struct DepartmentSpec
    {
        uint32 id;
        uint32 nameInstance;
        std::array<LineItemSpec, 6> lineItems; // items 1 to 6
    };
    // Items 1 to 3 come with a new department; 4 to 6 complete an old one.
    static constexpr uint32 kLineItemsOfNewDepartment = 3;
    static constexpr DepartmentSpec kRoadsDepartmentSpec = {kRoadsDepartment,
                                                            0x4A493B73,
                                                            {{{0xEA8446BE, 0},
                                                              {0x2A8446DA, 0},
                                                              {0x2A8446DF, 0},
                                                              {0xCBCE33D5, 0},
                                                              {0x0C3BF3C4, 1},
                                                              {0xEA5F96E7, 0}}}};
    static constexpr DepartmentSpec kMassTransitDepartmentSpec = {kMassTransitDepartment,
                                                                  0xEA493B83,
                                                                  {{{0xEA5F96E7, 0},
                                                                    {0x8A5F978C, 1},
                                                                    {0x6A8B0CFB, 0},
                                                                    {0x2AB7EA93, 0},
                                                                    {0x8BCE33E0, 0},
                                                                    {0x8BCE33E1, 0}}}};

    // Ferry connections to the neighbours, and what a neighbour says of the
    // length its trips add beyond the edge.
    static constexpr uint32 kFerryConnectionType = 9;
    static constexpr uint32 kPropNeighborExtraTripLength = 0xCA947077;
    // The trip-capacity pools.
    static constexpr uint32 kPropPoolRegionX = 0x4A23576B;
    static constexpr uint32 kPropPoolRegionZ = 0x4A23576C;
    static constexpr uint32 kUnlimitedTripCapacity = 0xFFFFFFFF;
    static constexpr uint32 kFreightDestinationKind = 3;
    // A lot's random byte, re-drawn for one lot group at a time.
    static constexpr uint32 kPropLotTrafficRandom = 0x4A611773;
    static constexpr uint32 kPropLotTrafficGroup = 0x691C863C;

    // One transit network present in a cell, chained per cell.
    struct NetworkInfo
    {
        float mInverseCapacity = 0.0f;
        uint8 mConnectionCount = 0;
        uint8 mNetworkType = 0;
        uint8 mTransitNetwork = 0;
        uint8 mFlags = 0; // bit 0: the piece carries network flag 0x40000
        float mExtraCost = 0.0f;
        uint16 mSubnetworks[4] = {};
        NetworkInfo* mpNext = nullptr;
    };

    struct PathNodeInfo
    {
        static constexpr uint8 kFlagTunnelEntrance = 0x02;
        static constexpr uint8 kFlagFerryTerminal = 0x04;
        // Per travel type: bit (4 a + b), entered through edge a, may leave
        // through edge b.
        uint16 mConnections[kTravelTypes] = {};
        // Per travel type: four 4-bit fields, the travel type taken when
        // leaving through that edge, 15 for none.
        uint16 mTransfers[kTravelTypes] = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
                                           0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
        uint16 mTurnMasks[4] = {};
        uint8 mFlags = 0;
    };

    struct TrafficNeighborConnection
    {
        uint16 mConnectionTypes = 0;
        uint16 mPool = 0;
        float mExtraTripLength = 0.0f;
    };
    enum NeighborSide
    {
        kSideWest = 0,
        kSideNorth = 1,
        kSideEast = 2,
        kSideSouth = 3,
    };

    struct TunnelInfo
    {
        uint8 mFarX = 0;
        uint8 mFarZ = 0;
        uint16 mTravelTypes = 0x1FE;
        float mCost[kTravelTypes] = {};
        uint16 mNetworkType = 0;
    };

    struct TransitSwitchRule
    {
        bool mbLeaving = false;
        bool mEdges[4] = {};
        uint16 mFromTravelType = 0;
        uint16 mToTravelType = 0;
    };

    struct TransitSwitch
    {
        cJXAutoRefCount<cIVQMOccupant> mpOccupant;
        float mUsage = 0.0f;
        float mEntryCost = 0.0f;
        float mCapacity = 0.0f;
        uint8 mKindMask = 0;
        bool mbHasEntrance = false;
        uint8 mEntranceX = 0;
        uint8 mEntranceZ = 0;
        float mLastUsage = 0.0f;
        float mUsageRatio = 0.0f;
        std::vector<TransitSwitchRule> mRules;
        uint16 mTravelTypes = 0;
        float mFare = 0.0f;
        bool mbIntersection = false;
    };

    struct FerryTerminalLink
    {
        uint16 mKey = 0;
        uint16 mArrivalX = 0;
        uint16 mArrivalZ = 0;
        float mCost = 0.0f;
        std::vector<uint8> mRoute;
        uint16 mLastOutbound = 0;
        uint16 mCurrentOutbound = 0;
        uint16 mLastReturn = 0;
        uint16 mCurrentReturn = 0;
    };

    struct FerryNeighborConnectionLink
    {
        int16 mConnectionX = 0;
        int16 mConnectionZ = 0;
        int16 mInnerX = 0;
        int16 mInnerZ = 0;
        float mCost = 0.0f;
        std::vector<uint8> mRoute;
        std::vector<uint8> mRouteBack;
        uint16 mLastOutbound = 0;
        uint16 mCurrentOutbound = 0;
        uint16 mLastReturn = 0;
        uint16 mCurrentReturn = 0;
    };

    struct FerryTerminal
    {
        uint8 mDepartureX = 0;
        uint8 mDepartureZ = 0;
        uint8 mArrivalX = 0;
        uint8 mArrivalZ = 0;
        uint8 mWaterX = 0;
        uint8 mWaterZ = 0;
        int32 mFerryType = 0;
        uint16 mTravelTypes = 0;
        std::list<FerryTerminalLink> mTerminalLinks;
        std::list<FerryNeighborConnectionLink> mConnectionLinks;
        uint16 mLastPassengers = 0;
        uint16 mCurrentPassengers = 0;
        uint8 mLotX = 0;
        uint8 mLotZ = 0;
        bool mbNeedsRouting = false;
    };

    struct SubnetworkInfo
    {
        std::map<uint32, uint32> mPopulations;
        uint32 mCapacities[kDestinationKinds] = {};
    };

    // Walks an inclusive rectangle row by row.
    struct ScanningIterator
    {
        uint8 mState = 0; // 0 not started, 1 running, 2 finished
        int32 mX = 0;
        int32 mZ = 0;
        int32 mStep = 1;
        int32 mX0 = 0;
        int32 mZ0 = 0;
        int32 mX1 = 0;
        int32 mZ1 = 0;

        void Reset();
        // False once the rectangle is done.
        bool Next(int32& x, int32& z);
    };

    // The outside ring's rectangle; the cycle only resets it.
    struct BoundaryIterator
    {
        uint8 mState = 0;
        uint8 mSecond = 0;
        int32 mX = 0;
        int32 mZ = 0;
        int32 mStep = 1;
        int32 mX0 = 0;
        int32 mZ0 = 0;
        int32 mX1 = 0;
        int32 mZ1 = 0;

        void Reset();
    };

    struct tPotentialAccident
    {
        int32 x = 0;
        int32 z = 0;
        float weight = 0.0f;
    };

    // The trip search the cycle has in hand.
    struct StandardTripParams
    {
        int32 mSourceX = 0;
        int32 mSourceZ = 0;
        cJXAutoRefCount<cIVQMPathFinder> mpPathFinder;
        cJXAutoRefCount<cIVQMPathFinder> mpPathFinder2;
        cJXAutoRefCount<cIVQMTrafficSource> mpSource;
        bool mbContinueSearch = false;
        int32 mSearchPhase = 0; // 0 idle, 1 outbound unfinished, 2 return running
        bool mbResetFinders = false;
        bool mbRoundTrip = false;
        uint32 mMaxWorkTime = 0;
    };

    // The traffic sources: the lots first, then the neighbour connections.
    struct TrafficSourceIterator
    {
        TrafficSourceIterator() = default;
        ~TrafficSourceIterator();
        TrafficSourceIterator(const TrafficSourceIterator&) = delete;
        TrafficSourceIterator& operator=(const TrafficSourceIterator&) = delete;

        // The next source with a reference for the caller, and its cell;
        // false once lots and connections are done.
        bool GetNext(cIVQMTrafficSource** source, int16& x, int16& z);

        cVQMSafeListIterator<cIVQMLot*>* mpLotIterator = nullptr; // owned, from the lot manager
        std::vector<cJXAutoRefCount<cIVQMTrafficSource>> mConnections;
        size_t mConnectionCursor = 0;
        bool mbLotsDone = false;
    };

    // The working statistics beside the working TrafficStats: running maxima
    // and record counts per network type, then the flagged-piece bucket.
    struct WorkingStatistics
    {
        float mRunningMaximum[kNetworkTypes + 1] = {};
        uint32 mRecordCount[kNetworkTypes + 1] = {};
    };

    // The tuned values that belong to one simulator.
    struct tTuning
    {
        float mfTrafficDecay = 0.0f;
        std::array<float, kNetworkTypes> mfNetworkMaintenanceCost{};
        VQMPercentage mRoadsMaxFunding{1.2f};
        VQMPercentage mMassTransitMaxFunding{1.2f};
        float mfDamagedRoadCost = 32.0f;
        uint32 mLotUpdatePeriod = 365;
        uint32 mLotGroupCount = 128;
        uint32 mStartRingCount = 1;
        std::array<float, kTravelTypes> mfIncomePerCell{};
        std::array<float, kNetworkTypes> mfCapacity{};
        std::array<float, kNetworkTypes> mfInverseCapacity{};
        std::array<bool, kTravelTypes> mbTravelTypeCountsAsTraffic{true, true, true, true, true,
                                                                   true, true, true, true};
        std::array<bool, kTravelTypes> mbTravelTypeEndsAtLots{true, true, true, true, true,
                                                              true, true, true, true};
        float mfCongestionDisplayScale = 0.0f;
        float mfTripScale = 90.0f;
        uint8 mIntersectionFactorCount = 0;
        std::vector<float> mfIntersectionFactors; // reciprocals
        std::array<float, kTravelTypes> mfStartingCost{};
        std::array<float, kTravelTypes> mfStartingCostStrategy0{};
        std::array<float, kTravelTypes> mfStartingCostStrategy1{};
        float mfFreightScalingFactor = 0.0f;
        float mfHeuristicWeight = 0.75f;
        float mfTripScaleForDisplay = 0.5f;
        std::vector<float> mfBackgroundTrafficFactors;
        cVQMResponseCurve mTransitFundingEffectCurve;
        cVQMResponseCurve mAccidentRiskCurve;
        cVQMResponseCurve mAccidentCapacityCurve;
        float mfAccidentDuration = 10.0f;
        uint32 mAccidentCheckInterval = 60;
        cVQMResponseCurve mDamageChangeCurve;
        float mfRailAccidentFactor = 1.0f;
        float mfFerryFare = 0.001f;
        uint8 mTravelStrategies[4][3] = {};

        tTuning();
    };

    // Shared by every simulator; the last one to read its tuning wins.
    static float mfInverseMaximumSpeed[kTravelTypes * kNetworkTypes];
    static bool mbTravelTypeAffectedByTraffic[kTravelTypes];
    static cVQMResponseCurve mCongestionToInverseSpeedCurve;
    static bool mbStaticInitialized;
    static uint32 sNetworkInfoAllocator;
    // Back to the values before any tuning was read.
    static void ResetStatics();

    // Tests seed the generator; 0 seeds it from the local time at Init.
    explicit cVQMTrafficSimulator(uint32 randomSeed = 0);

    // cIVQMTrafficSimulator
    bool Init() override;
    bool Shutdown() override;
    uint32 GetSimulatorType() const override { return kSimulatorType; }
    bool CreatePathFinder(cIVQMPathFinder** out) override;
    bool SetupPathFinderForLot(cIVQMPathFinder* finder, cIVQMLot* lot) override;
    cIVQMSimGrid<uint8>* GetAirPollutingTrafficMap() override { return mpAirPollutingTrafficMap; }
    cIVQMSimGrid<uint8>* GetCommercialTrafficMap() override { return mpCommercialTrafficMap; }
    cIVQMSimGrid<uint8>* GetCongestionMap() override { return mpCongestionMap; }
    float GetBackgroundTraffic(int x, int z) const override;
    const TrafficEdgeDensity& GetTrafficEdgeDensity(uint8 x, uint8 z, TravelType type,
                                                    bool plane) const override;
    cIVQMSimGrid<uint8>* GetTripLengthMap() override { return mpTripLengthMap; }
    float GetTripScale() const override { return mTuning.mfTripScale; }
    float GetTripScaleForDisplay() const override { return mTuning.mfTripScaleForDisplay; }
    bool IsRoadDamaged(int x, int z) const override;
    bool CheckRailAccident(int x, int z) const override;
    float GetLastMonthlyIncome() const override { return mLastMonthlyIncome; }
    void SetMaxTripCapacity(cIKZPropertyHolder* holder, uint32 index, uint32 value) override;
    uint32 GetMaxTripCapacity(cIKZPropertyHolder* holder, uint32 index) override;
    uint32 GetTrafficArrived(cIKZPropertyHolder* holder, uint32 kind) override;
    cVQMSafeListIterator<cIVQMLot*>* GetDesiredLotInsertionPoint() override;
    float GetCapacity(NetworkType network, int x, int z) const override;
    float GetTravelTimeRatio(int x, int z, TravelType type) const override;
    int GetConnectionCount(NetworkType network, int x, int z) const override;
    void GetTravelStrategyPercentages(cIVQMBuildingOccupant::WealthType wealth,
                                      std::vector<VQMPercentage>& shares) override;
    float GetFreightScalingFactor() override { return mTuning.mfFreightScalingFactor; }
    void GetTransitSwitches(ilist<cIVQMOccupant*>& switches) const override;
    const std::vector<uint8>* GetFerryRouteBetweenTiles(int x0, int z0, int x1, int z1) const override;
    void GetAllFerryRoutes(std::list<std::vector<uint8>>& routes) const override;
    void GetFerryRoutesInUse(std::list<FerryRouteInfo>& routes) const override;
    uint32 GetFerryTerminalCount(FerryType type) const override;
    void GetWaterRoute(int x0, int z0, int x1, int z1, std::vector<uint8>& route) override;
    const TrafficStats& GetTrafficStats() const override { return mTrafficStats[0]; }
    bool GetTransitSwitchQueryData(uint32 x, uint32 z, TransitSwitchQueryData& data) override;
    bool AreLotsConnected(cIVQMLot* a, cIVQMLot* b) const override;
    uint32 GetConnectedOccupantCount(cIVQMLot* lot, uint32 key) const override;
    uint32 GetConnectedDestinationCount(cIVQMLot* lot, int kind) override;
    bool GetSubnetworksForLot(cIVQMLot* lot, std::vector<uint32>& subnetworks) const override;
    void GetSubnetworksInRectangle(const VQMRect<int>& rect, std::vector<uint32>& subnetworks) const override;
    void GetSubnetworksInRegion(const VQMCellRegion<int>& region,
                                std::vector<uint32>& subnetworks) const override;
    void GetOccupantCountForAllSubnetworks(uint32 key, std::vector<uint32>& counts) const override;

    // cIHBMessageTarget2, cIHBSerializable
    bool DoMessage(cIHBMessage2* message) override;
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }

    // The save record (cVQMTrafficSimulatorRecord.cpp): the current version,
    // the oldest one read, and the largest counts of the per-type lists.
    static constexpr uint16 kRecordVersion = 41;
    static constexpr uint16 kOldestRecordVersion = 19;
    static constexpr uint32 kOldNetworkStatisticsCount = 8;
    static constexpr uint32 kFlaggedPieceBuckets = 1;
    // Writes the record in the layout of an older version (from 19), as
    // older saves hold it; Write uses the current one.
    bool WriteRecordVersion(cIHBOStream& stream, uint16 version) const;
    // Every field of the record with the versions that hold it, walked by
    // the reader, the writer and the copies between simulators
    // (cVQMTrafficSimulatorRecordFields.h).
    template <class Field, class... Simulators>
    static void ForEachRecordField(Field&& field, Simulators&... simulators);

    // Tuning (cVQMTrafficSimulatorTuning.cpp).
    void ReadSimulatorTunableValues();
    // Reads the tuning from a holder; a missing property keeps its value.
    void ReadTuning(const cIKZPropertyHolder* tuning);
    void UpdateTravelStrategies();
    static constexpr uint32 kPropOrdinanceStrategyModifiers = 0x8A612FEE;
    // The ordinances switched on shift rows 1 to 3 of the strategy table.
    void ApplyOrdinanceStrategyModifiers();
    const tTuning& GetTuning() const { return mTuning; }
    // Minutes per cell; FLT_MAX where the travel type cannot use the network type.
    static float GetInverseMaximumSpeed(uint32 travelType, uint32 networkType)
    {
        return mfInverseMaximumSpeed[travelType * kNetworkTypes + networkType];
    }
    // The ordinances' combined factor for a key; 1 without ordinances.
    static float GetOrdinanceFactor(uint32 key);
    static bool IsOrdinanceOn(uint32 id);
    // The working share of a cell's residents; 0 without a residential simulator.
    static float GetCellWorkforcePercent(int x, int z);

    // A destination's twelve trip capacity slots: narrow while every value
    // fits, widened for good once one does not; 0 where the holder has none.
    static uint32 GetTripCapacity(const cIKZPropertyHolder* holder, uint32 slot);
    // The slots from the first on, in one look-up of the property; 0 for
    // slots the holder lacks.
    template <size_t N>
    static void GetTripCapacities(const cIKZPropertyHolder* holder, uint32 firstSlot, uint32 (&values)[N])
    {
        GetTripCapacities(holder, firstSlot, values, uint32(N));
    }
    static void GetTripCapacities(const cIKZPropertyHolder* holder, uint32 firstSlot, uint32* values,
                                  uint32 count);
    // The capacity of a destination kind used this period.
    uint32 GetUsedTripCapacity(cIKZPropertyHolder* holder, uint32 kind);
    static void SetTripCapacity(cIKZPropertyHolder* holder, uint32 slot, uint32 value);
    // A slot and the value it takes.
    struct TripCapacityWrite
    {
        uint32 mSlot = 0;
        uint32 mValue = 0;
    };
    // The writes in order, as that many SetTripCapacity calls leave the
    // holder, with one read and one write of the property.
    static void SetTripCapacities(cIKZPropertyHolder* holder, const TripCapacityWrite* writes, size_t count);

    // Budget departments (cVQMTrafficSimulatorBudgets.cpp).
    void CreateBudgetDepartments();
    cIVQMDepartmentBudget* GetRoadsBudget() const { return mpRoadsBudget; }
    cIVQMDepartmentBudget* GetMassTransitBudget() const { return mpMassTransitBudget; }
    // The network pieces priced into the departments' line items.
    void UpdateRoadsBudget();
    void UpdateMassTransitBudget();

    // The monthly upkeep (cVQMTrafficSimulatorUpkeep.cpp,
    // cVQMTrafficSimulatorAccidents.cpp).
    static constexpr uint32 kMessageCellDamageChanged = 0x69247DC8;
    static constexpr uint32 kMessageStrikeAverted = 0x69247DC3;
    static constexpr uint32 kMessageStrikeStarted = 0x69247DC4;
    static constexpr uint32 kMessageStrikeEnded = 0x69247DC5;
    static constexpr uint32 kMessageStrikeThreatened = 0x69247DC6;
    static constexpr uint32 kMessageAccidentStarted = 0x0C05E4C3;
    enum StrikeState
    {
        kStrikeThreatened = 0,
        kOnStrike = 1,
        kNoStrike = 2,
    };
    void ApplyRoadFunding(const VQMPercentage& funding);
    void ApplyMassTransitFunding(const VQMPercentage& funding);
    // Moves up to |change| random cells from the good set to the damaged one
    // (change > 0) or back, pricing the transit network's cells on the way.
    void ApplyPotholeChanges(std::unordered_set<uint16>& good, std::unordered_set<uint16>& damaged,
                             int change, int transitNetwork);
    void UpdateStrikes();
    void CheckForAccident();

    // Network information (cVQMTrafficSimulatorNetworkInfo.cpp).
    NetworkInfo* GetNetworkInfo(int network, int x, int z) const;
    NetworkInfo* AddNetworkInfo(int network, int x, int z);
    void RemoveNetworkInfo(int network, int x, int z);
    // Keeps the flat road tables to the cell's road record, made or gone.
    void SetRoadNetworkInfo(int x, int z, NetworkInfo* info);
    PathNodeInfo* GetPathNodeInfo(int x, int z) const;
    static uint32 PathNodeIndex(int x, int z) { return (uint32(x) << 8) | uint32(z); }
    static uint16 CellKey(int x, int z) { return uint16((uint32(x) << 8) | uint32(z & 0xFF)); }
    static uint32 EdgeDensityKey(int x, int z, uint32 travelType, bool plane)
    {
        return uint32(z & 0xFF) | (uint32(x & 0xFF) << 8) | (travelType << 16) | (uint32(plane) << 24);
    }
    // The record of a cell of the outside ring; null for any other cell.
    TrafficNeighborConnection* GetTrafficNeighborConnection(int x, int z);
    // Null for a cell off the ring or a ring cell no connection of the
    // travel type (-1 any) serves.
    cKZPropertyHolder* GetNeighborPoolPropertyHolder(int travelType, int x, int z);

    // The routing graph (cVQMTrafficSimulatorGraph*.cpp) and the queries
    // the path finder and the upkeep make of it (cVQMTrafficSimulatorQueries.cpp).
    static constexpr uint32 kPropTransitSwitchRules = 0xE90E25A1;
    static constexpr uint8 kLeavingRule = 0x82;
    static constexpr uint32 kPieceIgnoredForRouting = 0x00200000;
    static constexpr uint32 kPieceFlaggedForStatistics = 0x00040000;
    static constexpr uint32 kSurfaceTransportPieces = 0x1F4F;
    static constexpr uint32 kBudgetPurposeTransit = 0xCA550301;
    // The float with bits 0x7EFFFFFF; the path finder does not enter a cell
    // that costs this much.
    static constexpr float kImpassableCost = 1.7014117e38f;
    static constexpr uint8 kNoTransfer = 15;
    // The path type of each transit network's paths.
    static constexpr std::array<uint8, kTransitNetworks> kPathType = {2, 1, 3, 4, 6, 7};
    // By the lot's facing: where the rules' building edges 0 to 3 lie.
    static constexpr uint8 kLotFacingEdgeTranslation[4][4] = {
        {2, 3, 0, 1}, {1, 2, 3, 0}, {0, 1, 2, 3}, {3, 0, 1, 2}};
    static constexpr uint16 knPriorBitFlags[4] = {0x1111, 0x2222, 0x4444, 0x8888};

    // The reactions to pieces placed and removed (cVQMTrafficSimulatorReactions.cpp).
    void DoNetworkPieceMessage(cIHBMessage2* message, bool inserted);
    void DoNetworkPieceChanged(cIVQMOccupant* occupant, bool inserted);
    void DoRoadChanged(cIVQMOccupant* piece, bool inserted, int networkType);
    void DoRailChanged(cIVQMNetworkOccupant* piece, bool inserted);
    void DoTunnelChanged(cIVQMNetworkTunnelOccupant* tunnel, cIVQMNetworkOccupant* piece, bool inserted);
    // A city made or loaded (cVQMTrafficSimulatorPostCityInit.cpp).
    void DoPostCityInit();
    void UpdateTransitFundingEffect();
    // Neighbour connections and their trip-capacity pools, one pool per
    // established city across an edge (cVQMTrafficSimulatorNeighbors.cpp).
    void AddNeighborConnection(int connectionType, int x, int z);
    void RemoveNeighborConnection(int connectionType, int x, int z);
    void RemoveUnusedPools();
    void DoNeighborConnectionMessage(cIHBMessage2* message);
    // Takes up every connection the neighbours simulator has.
    void AddAllNeighborConnections();
    // Every neighbour connection as a traffic source, in the neighbours' order.
    static void TakeNeighborTrafficSources(std::vector<cJXAutoRefCount<cIVQMTrafficSource>>& sources);

    // Lots coming to life and going (cVQMTrafficSimulatorLots.cpp).
    static constexpr uint32 kMessageLotStateChanged = 0xE8BDA2E7;
    void DoLotMessage(cIHBMessage2* message);
    void DoLotActivated(cIVQMLot* lot);
    void DoLotDeactivated(cIVQMLot* lot);

    // Ferry terminals and their routes (cVQMTrafficSimulatorFerryTerminals.cpp,
    // cVQMTrafficSimulatorFerryQueries.cpp).
    static constexpr uint32 kPropFerryType = 0x0BD86FD3;
    static constexpr uint32 kPropDepartureMarker = 0x2C520000;
    static constexpr uint32 kPropArrivalMarker = 0x2C530000;
    static constexpr uint32 kPropWaterMarker = 0x2C540000;
    static constexpr uint32 kMostFerryTerminalsOfAType = 16;
    static constexpr std::array<uint16, 2> kTravelTypesSupportedByFerryType = {0x0001, 0x0003};
    static constexpr float kFerryCostPerCell = 0.01f;
    void DoFerryTerminalActivated(cIVQMLot* lot);
    // Takes out the first terminal whose lot lies in the cells.
    void DoFerryTerminalDeactivated(const VQMRect<int>& cells);
    cVQMWaterPathFinder* GetWaterPathFinder() const { return mpWaterPathFinder; }

    // Rebuilds the graph around an inclusive rectangle of changed cells.
    void DoConnectionsChanged(int x0, int z0, int x1, int z1);
    // Refills the switch's rules and masks from its building's property.
    void ReadTransitSwitchRules(TransitSwitch& transitSwitch);
    static bool NamesKnownTravelTypes(const TransitSwitchRule& rule);
    // The kind bits a rule gives its switch.
    static uint8 KindOfRule(const TransitSwitchRule& rule);
    void FullSetPathNodeConnection(int x, int z, int entry, int exit, int travelType);
    // Narrows the car turn mask of the entry edge to the exits whose paths
    // meet the neighbour's paths.
    void RemoveBadElevatedPaths(int x, int z, cIVQMPathInfo* paths, int entry, int exit);
    // The cost of entering a transit switch, growing with its load; a switch
    // at five times its capacity, without capacity or without a record
    // costs kImpassableCost.
    float TransitSwitchEntryCost(uint32 id) const;
    // The side 0-3 of a ring cell beside the city and the city cell next to
    // it; -1 (inner cell untouched) for any other cell.
    int GetNeighborConnectionInnerCell(int x, int z, int& innerX, int& innerZ) const;
    bool IsInCity(int x, int z) const { return x >= 0 && z >= 0 && x < mCellCountX && z < mCellCountZ; }

private:
    static bool IsTuningExemplar(cIHBMessage2* message);
    static bool IsMassTransitFunding(cIHBMessage2* message);
    void CountRoadPiece(cIVQMNetworkOccupant* piece, cIVQMOccupant* occupant, bool inserted);
    void RebuildAroundPiece(cIVQMNetworkOccupant* piece, cIVQMOccupant* occupant, bool inserted);
    // False for a piece whose position lies outside the city.
    bool PieceCell(cIVQMOccupant* occupant, int& x, int& z) const;
    void EraseEdgeDensities(int x, int z);
    void ChangeCellOfPiece(std::unordered_set<uint16>& cells, std::unordered_set<uint16>& damagedCells,
                           uint32& pieceCount, uint32& damagedCount, int x, int z, bool inserted);
    void PostCellDamageChanged(int x, int z, bool damaged);
    // The damaged fraction after a month at the funding, within [0, 1].
    float DamageAfterMonth(float damage, const VQMPercentage& funding) const;
    void RecordTrafficHistory() const;
    // The visible cells, widened to whole cells; false without a view.
    bool GetVisibleCellRect(VQMRect<int>& cells) const;
    bool StartAccident(const tPotentialAccident& candidate);
    // The tuning's accident duration within 0 to an hour; NaN counts as 0.
    static float BoundedAccidentDuration(float seconds);
    void RereadTransitSwitches();
    void AddTransitSwitchOfLot(cIVQMOccupant* building, const VQMRect<int>& cells);
    void SetSwitchEntrance(TransitSwitch& transitSwitch, const VQMRect<int>& cells);
    void SetSwitchCells(const VQMRect<int>& cells, uint32 id, uint8 entryMask);
    void AddLotToGroup(cIVQMLot* lot);
    void AddLotBudgetItems(cIKZPropertyHolder* building, cIKZPropertyHolder* lot);
    void AddLotDestinations(cIVQMLot* lot, const VQMRect<int>& cells);
    void SetDestinationFlags(const VQMRect<int>& cells, uint8 flags);
    void RemoveLotFromGroup(cIVQMLot* lot);
    void RemoveTransitSwitchOfLot(const VQMRect<int>& cells);
    void RemoveLotBudgetItems(cIKZPropertyHolder* lot);
    // The three marker cells of a terminal; false without all three.
    bool FindFerryTerminalCells(const VQMRect<int>& lotCells, FerryTerminal& terminal) const;
    bool FindFerryWaterCell(int x, int z, const VQMRect<int>& lotCells, FerryTerminal& terminal) const;
    void UnlinkFerryTerminal(const FerryTerminal& gone);
    // The departure and arrival indexes and the counts per ferry type follow
    // from the terminal list, after every change to it and after a load.
    void RebuildFerryIndexes();
    const FerryTerminal* FindFerryTerminal(const std::unordered_map<uint16, size_t>& index, int x,
                                           int z) const;
    void CreateWaterPathFinder();
    void ReleaseWaterPathFinder();
    void ClearRingDestinationsWithoutExit();
    void RebuildSubnetworks();
    void ResumeCycleState();
    void RedoDestinationWork();
    void ResumeLotIteration();
    void ResumeTripSources();
    void RebuildLotGroups();

private:
    struct GraphRect
    {
        int x0, z0, x1, z1;
        bool Contains(int x, int z) const { return x >= x0 && x <= x1 && z >= z0 && z <= z1; }
    };
    GraphRect GrowAndClip(const GraphRect& rect, int by) const;
    void ClearGraphCell(int x, int z);
    void AddNetworkPieces(const GraphRect& rect);
    void AddPieceToGraph(cIVQMNetworkOccupant* piece);
    uint32 AddPiecePaths(cIVQMNetworkOccupant* piece, int x, int z, uint32 network);
    void SetPieceNetworkInfo(cIVQMNetworkOccupant* piece, int x, int z, uint32 network, uint32 count);
    void ConnectTransitSwitches(const GraphRect& rect);
    void ConnectTransitSwitchCell(int x, int z, uint32 id);
    void ConnectSwitchToNeighbor(int x, int z, int edge, const TransitSwitch& transitSwitch);
    void MarkTunnelEntrances(const GraphRect& rect);
    void ConnectFerryTerminals(const GraphRect& rect);
    void ConnectFerryDeparture(const FerryTerminal& terminal);
    void ConnectFerryArrival(const FerryTerminal& terminal);
    // Entry edges of the cell with an exit for the travel type, as a 4-bit mask.
    uint32 EntriesWithAnExit(int x, int z, int travelType) const;
    uint32 ExitsFromAnyEntry(int x, int z, int travelType) const;
    void ClearExitsThrough(int x, int z, int edge, int travelType);
    uint32 TransitSwitchIdAt(int x, int z) const;
    int32 MonthlyTransitCost(cIKZPropertyHolder* holder) const;
    bool GetFerryTerminalQueryData(uint32 x, uint32 z, TransitSwitchQueryData& data);

public:
    // The daily cycle (cVQMTrafficSimulatorCycle*.cpp).
    bool DoDailySimulation();
    void DoMonthlySimulation();
    bool WorkOnSimCycle(const cVQMLimitTimer& timer);
    void EnterCycleState(uint32 state);
    bool WorkOnStartRecalc(const cVQMLimitTimer& timer);
    bool WorkOnConfirmTrips(const cVQMLimitTimer& timer);
    bool WorkOnReRouteTrips(const cVQMLimitTimer& timer);
    bool WorkOnFullTrips(const cVQMLimitTimer& timer);
    bool WorkOnUpdateSubnetworkInfo(const cVQMLimitTimer& timer);
    bool WorkOnFerryRoutes(const cVQMLimitTimer& timer);
    void ResetTrafficSourceIterator();
    void ResetLotIterator();
    // Posts a message with the simulator as first pointer and object.
    void PostTrafficMessage(uint32 type);
    // Later trips of the same destination kind and strategy join the trip;
    // true when any did.
    static bool MergeLaterTrips(std::list<cVQMTripData>& trips, std::list<cVQMTripData>::iterator trip);

    // The check-step families of the cycle's slices.
    static cVQMDynamicLimitTimer::History sTimerHistoryConfirmTrips;
    static cVQMDynamicLimitTimer::History sTimerHistoryRerouteTrips;
    static cVQMDynamicLimitTimer::History sTimerHistoryFullTrips;
    static cVQMDynamicLimitTimer::History sTimerHistoryFerryRoutes;
    static cVQMDynamicLimitTimer::History sTimerHistoryCreateMaps;

    // Indexes of mTripCounters.
    enum TripCounter
    {
        kCounterSourcesConfirmed,
        kCounterCapacityLost,
        kCounterMerged,
        kCounterReturnRouteInvalid,
        kCounterUnroutedAtConfirmation,
        kCounterFailed,
        kCounterSplit,
        kTripCounterCount
    };

    // The map states and statistics (cVQMTrafficSimulatorMaps*.cpp).
    bool WorkOnCreateMaps(const cVQMLimitTimer& timer);
    bool WorkOnCreateFinalMap(const cVQMLimitTimer& timer);
    bool WorkOnClearTripDestinations(const cVQMLimitTimer& timer);
    bool WorkOnReduceEdgeDensities(const cVQMLimitTimer& timer);
    bool WorkOnDumpEdgeDensities(const cVQMLimitTimer& timer);
    bool WorkOnFinalCalculations(const cVQMLimitTimer& timer);
    bool WorkOnRefreshCommuteMap(const cVQMLimitTimer& timer);
    bool WorkOnUpdateNeighborConnections(const cVQMLimitTimer& timer);
    bool WorkOnFinishTripMap(const cVQMLimitTimer& timer);
    void DecayTransitSwitchUsage();
    void RecalculateNeighborConnectionCapacities();
    void InvalidateIntersectionData(int x0, int z0, int x1, int z1);
    void UpdateIntersectionData(int x0, int z0, int x1, int z1);
    const std::vector<tPotentialAccident>& GetPotentialAccidents() const
    {
        return mPublishedPotentialAccidents;
    }
    // A grid loaded with a city of another size is not to be written past.
    template <class T> bool GridCoversCity(const cIVQMSimGrid<T>* grid) const
    {
        return grid && grid->GetTractSize() == 1 && grid->GetTractCountX() >= mCellCountX &&
               grid->GetTractCountZ() >= mCellCountZ;
    }
    size_t DestinationFlagIndex(int x, int z) const
    {
        return size_t(x + 1) * size_t(mCellCountZ + 2) + size_t(z + 1);
    }

    // Trips (cVQMTrafficSimulatorTrip*.cpp, cVQMTrafficSimulatorRouteApply.cpp)
    // and subnetworks (cVQMTrafficSimulatorSubnetwork*.cpp); ferries answer
    // "nothing to do" until they exist (cVQMTrafficSimulatorTrips.cpp).
    void ConfirmTrips(cIVQMTrafficSource* source);
    bool CapacityStillAvailable(cVQMTripData& trip);
    void SetupTrip(StandardTripParams& params, cVQMTripData& trip);
    // 0 failed, 1 found, 2 unfinished.
    int PerformPathSearch(StandardTripParams& params, cVQMTripData& trip);
    void CompleteTripSourceCalculations(cIVQMTrafficSource* source);
    // True while every cell of a stored route can still be driven as stored.
    bool ConfirmRoute(std::vector<uint8>& route);
    // Replays a route: traffic, edge densities, switch usage, fares, tolls
    // and, unless it is the way back, the destination's capacity.
    void ApplyRoute(std::vector<uint8>& route, uint32 volume, VQMRect<int> origin, int16 destX, int16 destZ,
                    cIVQMPathFinder::TrafficApplicationStyle style, uint8 destinationKind);
    void ApplyTrafficToDestination(uint32 volume, int16 x, int16 z, uint8 travelType, uint8 destinationKind);
    // Passengers of a replayed route on the ferries (cVQMTrafficSimulatorFerryPassengers.cpp);
    // each answers the fare it earns. A route that begins on a terminal
    // away from its origin came in by ferry from a neighbour.
    double CountFerryFromOrigin(const cVQMCompressedRouteReader::UncompressedData& first,
                                const VQMRect<int>& origin, uint32 count,
                                cIVQMPathFinder::TrafficApplicationStyle style);
    double CountFerryCrossing(const cVQMCompressedRouteReader::UncompressedData& cell,
                              const cVQMCompressedRouteReader::UncompressedData& next, uint32 count,
                              cIVQMPathFinder::TrafficApplicationStyle style);
    // A ferry leaves from a terminal's departure cell and lands on the
    // other's arrival cell, as the path finder writes its crossings.
    FerryTerminal* TerminalAt(const std::unordered_map<uint16, size_t>& index, int x, int z);
    static FerryTerminalLink* FindTerminalLink(FerryTerminal& from, const FerryTerminal& to);
    // The first connection link with its connection or inner cell there.
    static FerryNeighborConnectionLink* FindConnectionLinkAt(FerryTerminal& terminal, int x, int z);
    // Moves an outside cell onto the carriageway of a divided road that
    // traffic takes in the language's driving side.
    void FindHighwayReturnTile(int& x, int& z, bool returning);
    // The cars that carry that many travellers: fewer under carpooling.
    static uint32 CarVolume(uint32 travellers);
    void AddEdgeDensityCount(int x, int z, uint8 travelType, bool plane, uint8 from, uint8 to, uint32 count);
    void UpdateSubnetworks();
    bool UpdateSubnetworkInfo(const cVQMLimitTimer& timer, ScanningIterator* scanner);
    void RouteAndLinkTerminals(FerryTerminal& a, FerryTerminal& b);
    void RouteTerminalToNeighbor(FerryTerminal& terminal, int x, int z);
    bool HasMapExit(int x, int z) const;

    // Subnetworks: the road-vehicle cell edges that can be driven into one
    // another share a number (cVQMTrafficSimulatorSubnetworks.cpp); the
    // queries read the published records (cVQMTrafficSimulatorSubnetworkQueries.cpp).
    static constexpr uint32 kPropLotSubnetworks = 0x2A4F9C74;
    // One step of a flood: a cell, the edge it was entered by and the next
    // exit to try (4 the tunnel, 5 nothing left).
    struct FloodState
    {
        uint8 x;
        uint8 z;
        uint8 edge;
        uint8 nextExit;
    };
    // A numbering pass in hand (state 12). The numbers go to a table of
    // their own, by cell and edge, and reach the cells' records only when
    // the pass ends, so that nobody sees a half-numbered network while the
    // pass waits for its next slice.
    struct SubnetworkNumbering
    {
        bool mbStarted = false;
        // Per cell (x * count Z + z), the four edges' numbers.
        std::vector<uint16> mEdges;
        // Four seeds a cell: edges 0 and 1 of every cell in order, then
        // edges 2 and 3 of every cell in reverse order.
        uint32 mNextSeed = 0;
        // The flood in hand; its stack is mFloodStack.
        bool mbFlooding = false;
        FloodState mCurrent{};
        uint16 mNumber = 0;
        int mNetwork = 0;
        int mTravelType = 0;
        bool mbCounted = false;
    };
    // Starts a numbering pass: the count back to 1, every number to 0.
    void ClearSubnetworks();
    // The numbering pass, resumed where the last slice stopped; true once
    // the numbers are on the cells' records.
    bool WorkOnUpdateSubnetworks(const cVQMLimitTimer& timer);
    // Null for no limit.
    bool NumberSubnetworks(cVQMDynamicLimitTimer* limit);
    void SeedSubnetwork(uint32 seed);
    void PublishSubnetworkNumbers();
    uint16& PassEdgeNumber(int x, int z, int edge);
    // Numbers every edge reachable from edge e of the cell with the current
    // count, which then grows when the seed led anywhere.
    void FloodSubnetwork(int x, int z, int transitNetwork, int edge);
    // False when the seed may not start a flood.
    bool StartFlood(int x, int z, int transitNetwork, int edge);
    // True once the flood in hand is done.
    bool ContinueFlood(cVQMDynamicLimitTimer* limit);
    // The state entered by leaving the state's cell through exit k; false
    // when the way there is closed or already numbered.
    bool FloodThroughExit(const FloodState& state, int exit, uint16 connections, FloodState& next);
    bool FloodThroughTunnel(const FloodState& state, FloodState& next);
    // Adds the cell's distinct non-zero road edge numbers to the list.
    void AddCellSubnetworks(int x, int z, std::vector<uint32>& subnetworks) const;
    void AddLotToSubnetworkInfo(cIVQMLot* lot);
    // Writes the lot's numbers unless its property already holds them.
    void WriteLotSubnetworks(cIKZPropertyHolder* holder, int x, int z,
                             const std::vector<uint32>& subnetworks);
    // Empties the working records for a new pass, keeping their entries.
    void StartWorkingSubnetworks();
    // The record's entry of the key, made when missing; the search starts
    // at `at`, which a group's keys in order reach in a step.
    std::map<uint32, uint32>::iterator PopulationEntry(std::map<uint32, uint32>& populations,
                                                       std::map<uint32, uint32>::iterator at, uint32 key);
    void AddNeighborPoolsToSubnetworkInfo();
    // The published record of a number; null for numbers beyond the records.
    const SubnetworkInfo* GetPublishedSubnetwork(uint32 number) const;

    // The grids by instance ID, for tests and the record.
    cIVQMSimGrid<float>* GetTrafficVolumeMap() const { return mpTrafficVolumeMap; }
    cIVQMSimGrid<uint8>* GetRoadLoadMap() const { return mpRoadLoadMap; }
    cIVQMSimGrid<uint8>* GetTripMap() const { return mpTripMap; }
    cIVQMSimGrid<float>* GetTransitNetworkTrafficMap(uint32 network) const
    {
        return mpTransitNetworkTrafficMaps[network];
    }
    cIVQMSimGrid<float>* GetUnusedFloatMap() const { return mpUnusedFloatMap; }
    cIVQMSimGrid<float>* GetCongestionRatioMap() const { return mpCongestionRatioMap; }
    cIVQMSimGrid<uint8>* GetSwitchEntryMap() const { return mpSwitchEntryMap; }
    cIVQMSimGrid<uint32>* GetTransitSwitchMap() const { return mpTransitSwitchMap; }

    bool IsInitialized() const { return mbInitialized; }
    int32 GetCellCountX() const { return mCellCountX; }
    int32 GetCellCountZ() const { return mCellCountZ; }
    uint32 GetCyclePhase() const { return mCyclePhase; }
    cJXRandomSuper* GetRandom() const { return mpRandom.get(); }
    const cJXTimer& GetAccidentTimer() const { return mAccidentTimer; }
    cKZPropertyHolder* GetDefaultTripPool() const { return mDefaultTripPool; }

private:
    // Trip helpers (cVQMTrafficSimulatorTrip*.cpp, cVQMTrafficSimulatorRouteApply.cpp).
    // The holder of a destination cell's trip capacities: a neighbour pool
    // outside the city, the covering lot's inside; null for none.
    cIKZPropertyHolder* DestinationHolder(int x, int z);
    // The rectangle of the lot covering a city cell, else the cell alone.
    VQMRect<int> LotRectOrCell(int x, int z);
    // A cell of the city or its ring, with travel types that exist.
    bool IsRouteCellKnown(const cVQMCompressedRouteReader::UncompressedData& cell) const;
    bool CellAllowsExit(const cVQMCompressedRouteReader::UncompressedData& cell, bool firstCell) const;
    // Which of a trip's routes are laid, and how.
    enum class TripRoutes
    {
        kOneWay,     // the outbound route, one way
        kReversible, // the outbound route, both ways
        kWithReturn, // the outbound route, then the return route
    };
    // Lays the trip's routes unless it is a probe.
    void ApplyTripRoutes(cVQMTripData& trip, uint32 volume, const VQMRect<int>& origin, TripRoutes routes);
    void ConfirmRoutedTrip(cVQMTripData& trip, const VQMRect<int>& origin, bool mergePass);
    // The starting costs of a travel strategy; null for the default ones.
    float* StartingCostsOfStrategy(uint8 strategy);
    void PrepareFinderForSource(cIVQMPathFinder* finder, const VQMRect<int>& cells);
    void SetCommuteTravelTypes(cIVQMPathFinder* finder, uint8 strategy, bool fixedStartType);
    int FinishOutboundSearch(StandardTripParams& params, cVQMTripData& trip);
    void SetupReturnSearch(StandardTripParams& params);
    // The divided-road carriageway cell of an outside cell, else the cell.
    void MoveOntoReturnCarriageway(int& x, int& z, bool returning);
    void WriteTripLength(const VQMRect<int>& cells, uint8 value);
    // A destination kind no longer taken anywhere in the area (city and ring).
    void LoseDestinationKindInArea(const VQMRect<int>& area, uint8 kind);
    // Traffic a trip lays on the network of its travel type in a city cell.
    void AddTransitTraffic(int x, int z, uint8 travelType, float weight);

protected:
    virtual ~cVQMTrafficSimulator();

private:
    // Tuning steps (cVQMTrafficSimulatorTuning.cpp).
    static cJXAutoRefCount<cIKZResExemplar> LoadTuningExemplar();
    void ReadSpeeds(const cIKZPropertyHolder* tuning);
    void ReadCapacities(const cIKZPropertyHolder* tuning);
    void ReadCongestionCurve(const cIKZPropertyHolder* tuning);
    void ReadScalarTuning(const cIKZPropertyHolder* tuning);
    void ReadCostTuning(const cIKZPropertyHolder* tuning);
    void ReadAccidentTuning(const cIKZPropertyHolder* tuning);

    // Init's steps (cVQMTrafficSimulator.cpp).
    void ReadCityGeometry();
    void CreateGrids();
    // Without shutting them down: grids another simulator still holds.
    void ReleaseGrids(bool shutDown = true);
    void AllocateCellRecords();
    void FreeNetworkInfo();
    void SeedRandom();
    void CreateIterators();
    void CreateCycleIterators();
    // The record's parts that depend on the city, checked once it is known
    // (cVQMTrafficSimulatorRecord.cpp).
    bool DestinationFlagsFitCity() const;
    void FitRecordIteratorsToCity();
    void AdoptRecord();
    void ClampIntersectionUpdateRect(int32 maxX, int32 maxZ);
    void CreateTripPools();
    template <class T> void CreateGrid(cIVQMSimGrid<T>*& grid, uint32 instance, int tractSize);
    cIVQMDepartmentBudget* MakeOrCompleteDepartment(const DepartmentSpec& spec,
                                                    const VQMPercentage& maxFunding);
    // Pieces of the map states (cVQMTrafficSimulatorMaps*.cpp).
    // The rows of the grids a map pass writes, fetched once per call.
    struct MapPassRows
    {
        float** volume = nullptr;
        float** congestionRatio = nullptr;
        uint8** roadLoad = nullptr;
        int32 roadLoadCountX = 0;
        int32 roadLoadCountZ = 0;
        uint32** switches = nullptr;
        std::array<float**, kTransitNetworks> traffic{};
        uint8** airPolluting = nullptr;
        uint8** congestion = nullptr;
        float roadInverseCapacity = 1.0f;
    };
    bool HasMapGrids() const;
    MapPassRows GetMapPassRows() const;
    void CreateMapsAtCell(int x, int z, const MapPassRows& rows);
    void AddNetworkTraffic(int x, int z, const NetworkInfo& info, const MapPassRows& rows, float& volume,
                           float& congestion);
    void AddRoadLoad(int x, int z, uint8 load, const MapPassRows& rows);
    void AddNetworkStatistics(int x, int z, const NetworkInfo& info, float congestion);
    void AddPotentialAccident(int x, int z, const NetworkInfo& info, float congestion);
    bool AddTransitSwitchUsage(int x, int z, const MapPassRows& rows, float& congestion);
    void PublishWorkingStatistics();
    void CreateFinalMapAtCell(int x, int z, const MapPassRows& rows);
    void ClearEdgeDensityCounts(int x, int z);
    // The counts of the pass become the published densities.
    static void PublishEdgeDensity(TrafficEdgeDensity& entry);
    void RefreshDestinationFlags(int x, int z);
    // Used this period becomes arrived last period; used starts again at 0.
    static void RollTripCapacitiesOver(cIKZPropertyHolder* holder);
    uint8 TripLengthOfLot(cIVQMLot* lot) const;
    uint8 TripLengthOfNearestServedLot(cIVQMLot* lot) const;
    int IntersectionDistance(int x, int z) const;
    void ShareRegionalWorkforce();
    void FlagNeighborDestinations();

protected:
    // The cycle's steps (cVQMTrafficSimulatorCycle*.cpp).
    void ReadSimDate();
    void StartNewDay(int dayOfMonth, uint32 dayNumber);
    // Sets up the state just entered; true when the day's call ends here.
    bool EnteredStateEndsDay();
    void BookLastPassIncome();
    void RerollLotGroup();
    bool DoCycleStateWork(uint32 state, const cVQMLimitTimer& timer);
    bool IsDayShareDone();
    void StartTripPacing(uint32 total, uint32 shares);
    void ResetCellScanner();
    void ResetWorkingStatistics();
    void CopyRoadLoadToCommercialTraffic();
    void PrepareTripSearch();
    bool FetchNextTripSource();
    bool WorkOnTripSearches(const cVQMLimitTimer& timer, bool fullSearch);
    // Trips waiting for a full search take in the later ones like them.
    static void MergeUnroutedTrips(std::list<cVQMTripData>& trips);
    bool WalkSourceTrips(cVQMDynamicLimitTimer& limit, const cVQMLimitTimer& timer, bool fullSearch);
    // False when the search is unfinished and the state must stop.
    bool TakeTripSearchResult(int result, std::list<cVQMTripData>& trips,
                              std::list<cVQMTripData>::iterator trip, bool fullSearch);
    void RollFerryTerminalsOver();
    void CollectFerryConnectionCells();
    // The outside cells where ferry connections end, side by side.
    void GetFerryConnectionCells(std::vector<std::pair<int, int>>& cells) const;
    // True once every terminal is routed.
    bool StepFerryRoutes();

protected:
    // The state the cycle, the maps and the record share. Tests and benches
    // reach it through a subclass that lifts what they need with using.

    bool mbInitialized = false;
    uint32 mRandomSeed = 0;
    cJXAutoRefCount<cIVQMCity> mpCity;
    cJXAutoRefCount<cIHBMessageServer2> mpMessageServer;
    cVQMSimulatorLinks mLinks{this};
    cJXAutoRefCount<cIVQMTrafficNetworkMap> mpTrafficNetwork;
    int32 mCellCountX = 0;
    int32 mCellCountZ = 0;
    int32 mMaxCellX = -1;
    int32 mMaxCellZ = -1;
    VQMRect<int> mCityRect;
    int mTractSize = 1;

    tTuning mTuning;

    // Per cell (x * count Z + z), the first record of its chain.
    std::vector<NetworkInfo*> mNetworkInfo;
    // Per cell, the road record of its chain or null: the floods that number
    // the subnetworks ask of each cell they reach whether it has one, which
    // this answers without reading the chain's records.
    std::vector<NetworkInfo*> mRoadNetworkInfo;
    // Per cell edge ((x * count Z + z) * 4 + edge), the published subnetwork
    // number of the cell's road record, 0 without one: a lot's ring of cells
    // reads it from one flat table instead of from each cell's chain.
    std::vector<uint16> mRoadSubnetworkEdges;
    std::unique_ptr<PathNodeInfo[]> mpPathNodeInfo;
    // (count X + 2) x (count Z + 2), indexed [x + 1][z + 1].
    std::vector<uint8> mDestinationFlags;
    uint32 mDestinationCounts[kDestinationKinds] = {};
    // West, north, east, south.
    std::array<std::vector<TrafficNeighborConnection>, 4> mNeighborConnections;
    cJXAutoRefCount<cKZPropertyHolder> mDefaultTripPool;
    std::map<uint16, cJXAutoRefCount<cKZPropertyHolder>> mNeighborTripPools;
    std::unordered_map<uint16, TunnelInfo> mTunnels;
    cVQMEdgeDensityTable mEdgeDensities;
    std::unordered_map<uint32, TransitSwitch> mTransitSwitches;
    uint32 mNextTransitSwitchID = 1;
    std::unordered_set<uint16> mRoadCells;
    std::unordered_set<uint16> mDamagedRoadCells;
    std::unordered_set<uint16> mRailCells;
    std::unordered_set<uint16> mDamagedRailCells;
    uint32 mRoadPieceCount = 0;
    uint32 mDamagedRoadCount = 0;
    float mRoadDamage = 0.0f;
    uint32 mRailPieceCount = 0;
    uint32 mDamagedRailCount = 0;
    float mRailDamage = 0.0f;
    uint32 mPieceCounts[kNetworkTypes] = {};
    std::multimap<uint32, std::pair<uint8, uint8>> mLotGroups;
    uint32 mNextLotGroup = 0;
    uint32 mCurrentLotGroup = 0;
    int mTransitStrikeState = 2;
    float mStrikeFundingLow = 0.7f;
    float mStrikeChanceFactor = 1.0f;
    uint32 mStrikeMaxDays = 24;
    float mStrikeFundingEnd = 1.0f;
    // Months the strike has lasted beyond its first.
    int32 mStrikeMonths = 0;
    // Seconds of the accident timer at which the next check is due.
    uint32 mNextAccidentCheck = 0;
    float mTransitFundingEffect = 0.0f;
    double mTransitIncome = 0.0;
    double mRoadIncome = 0.0;
    float mLastTransitIncome = 0.0f;
    float mLastRoadIncome = 0.0f;
    float mLastMonthlyIncome = 0.0f;
    int64 mMassTransitExpenses = 0;
    uint32 mFerryTerminalCounts[2] = {};
    bool mbNetworkChanged = false;
    // Set by a change of the routing graph; cleared when a numbering of the
    // subnetworks begins.
    bool mbSubnetworksDirty = false;
    // Published [0] and working [1].
    TrafficStats mTrafficStats[2];
    WorkingStatistics mWorkingStatistics;

    // Held for the save record alone: values of the trip parameters and the
    // pacing that nothing else reads, written back as they were loaded, the
    // strike months of the monthly upkeep and the stored shape of the
    // destination flags, checked against the city at Init.
    struct tReservedRecordFields
    {
        bool mbFlag1 = false;
        bool mbFlag2 = false;
        float mValue = 0.0f;
        uint32 mTripValue1 = 0;
        uint32 mTripValues[4] = {};
        uint8 mTripByte = 0;
        uint32 mTripValue2 = 0;
        VQMRect<int> mTripRect;
        uint32 mTravelTypeRows[3][kTravelTypes] = {};
        uint8 mBytes[2] = {};
        uint32 mPacing[3] = {};
    };
    tReservedRecordFields mReservedRecordFields;
    uint32 mDestinationFlagRows = 0;
    uint32 mDestinationFlagRowLength = 0;
    // A record was read: Init keeps what fits the city.
    bool mbRecordLoaded = false;

    // The cycle.
    uint8 mCyclePhase = 0;
    std::unique_ptr<ScanningIterator> mpCellIterator;
    // The next edge density to publish, in the order the table holds them;
    // not saved.
    size_t mEdgeDensityPublishCursor = 0;
    std::unique_ptr<BoundaryIterator> mpBorderIterator;
    cVQMSafeListIterator<cIVQMLot*>* mpLotIterator = nullptr;
    std::unique_ptr<TrafficSourceIterator> mpTrafficSourceIterator;
    int16 mDesiredLotInsertionX = 0;
    int16 mDesiredLotInsertionZ = 0;
    StandardTripParams mTripParams;
    bool mbFetchNextSource = false;
    uint32 mProcessedCount = 0;
    uint32 mStep = 0;
    uint32 mTotal = 0;
    uint32 mStepCount = 0;
    uint32 mSourcesCompleted = 0;
    uint32 mTripsToReRoute = 0;
    uint32 mTripsNeedingFullSearch = 0;
    uint32 mConfirmedTrips = 0;
    uint32 mReRoutedTrips = 0;
    // Sources confirmed, capacity lost, merged, return route invalid,
    // unrouted at confirmation, failed, split.
    uint32 mTripCounters[kTripCounterCount] = {};
    // Per destination kind 0-2: maximum capacities, trips wanted, trips routed.
    uint32 mMaxCapacityTotals[3] = {};
    uint32 mTripsWanted[3] = {};
    uint32 mTripsRouted[3] = {};
    float mCommuteLengthSum = 0.0f;
    uint32 mCommuteCount = 0;
    float mFreightLengthSum = 0.0f;
    uint32 mFreightCount = 0;
    // Trips per travel type, zero-filled: the working and published counts.
    std::vector<uint32> mWorkingTripCounts = std::vector<uint32>(kTravelTypes, 0);
    std::vector<uint32> mTripCounts = std::vector<uint32>(kTravelTypes, 0);
    uint32 mPassStartDay = 0;
    uint32 mPassCounter = 0;
    bool mbIntersectionUpdatePending = false;
    VQMRect<int> mIntersectionUpdateRect;
    int mLastDayOfMonth = -1;
    std::vector<tPotentialAccident> mPotentialAccidents;
    std::vector<tPotentialAccident> mPublishedPotentialAccidents;
    std::vector<SubnetworkInfo> mWorkingSubnetworks;
    std::vector<SubnetworkInfo> mSubnetworks;
    cVQMLotSubnetworkCache mLotSubnetworkCache;
    // The numbers of the lot the subnetwork pass is at.
    std::vector<uint32> mLotSubnetworkNumbers;
    // The population entries of the records a pass starts afresh, kept to
    // hold the next pass's entries instead of being freed and made again.
    std::vector<std::map<uint32, uint32>::node_type> mSparePopulationEntries;
    uint16 mSubnetworkCount = 1;
    // Kept from flood to flood so that its storage is made once.
    std::vector<FloodState> mFloodStack;
    SubnetworkNumbering mNumbering;
    std::list<FerryTerminal> mFerryTerminals;
    std::unordered_map<uint16, size_t> mFerryDepartureIndex;
    std::unordered_map<uint16, size_t> mFerryArrivalIndex;
    std::vector<std::pair<int, int>> mFerryConnectionCells;
    uint32 mFerrySubState = 0;
    std::list<FerryTerminal>::iterator mFerryCursorA;
    std::list<FerryTerminal>::iterator mFerryCursorB;
    size_t mFerryConnectionCursor = 0;

    std::unique_ptr<cJXRandomSuper> mpRandom;
    cVQMDailyReseed mDailyReseed{[this](uint32 day)
                                 {
                                     if (mpRandom)
                                         mpRandom->Seed(cVQMDailyReseed::SeedFor(day, kCLSID));
                                 }};
    cJXTimer mAccidentTimer{cJXTimer::kSeconds};
    cVQMWaterPathFinder* mpWaterPathFinder = nullptr;
    cJXAutoRefCount<cIVQMPathFinder> mpPathFinder;
    cJXAutoRefCount<cIVQMPathFinder> mpPathFinder2;
    cJXAutoRefCount<cIVQMDepartmentBudget> mpRoadsBudget;
    cJXAutoRefCount<cIVQMDepartmentBudget> mpMassTransitBudget;

    // The grids, no reference held beyond the one made at Init.
    cIVQMSimGrid<uint8>* mpAirPollutingTrafficMap = nullptr;
    cIVQMSimGrid<float>* mpTrafficVolumeMap = nullptr;
    cIVQMSimGrid<uint8>* mpCommercialTrafficMap = nullptr;
    cIVQMSimGrid<uint8>* mpRoadLoadMap = nullptr;
    cIVQMSimGrid<uint8>* mpTripMap = nullptr;
    cIVQMSimGrid<uint8>* mpTripLengthMap = nullptr;
    std::array<cIVQMSimGrid<float>*, kTransitNetworks> mpTransitNetworkTrafficMaps{};
    cIVQMSimGrid<float>* mpUnusedFloatMap = nullptr;
    cIVQMSimGrid<uint8>* mpCongestionMap = nullptr;
    cIVQMSimGrid<float>* mpCongestionRatioMap = nullptr;
    cIVQMSimGrid<uint8>* mpSwitchEntryMap = nullptr;
    cIVQMSimGrid<uint32>* mpTransitSwitchMap = nullptr;
};
