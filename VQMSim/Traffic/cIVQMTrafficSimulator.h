#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQMLib/Utility/VQMPercentage.h"
#include "VQMLib/Utility/VQMRect.h"
#include "VQMLib/Utility/ilist.h"
#include "VQMSim/Lots/cIVQMLot.h"

#include <list>
#include <vector>

class cIKZPropertyHolder;
class cIVQMOccupant;
class cIVQMPathFinder;
template <class T> class cIVQMSimGrid;
template <class T> class cVQMSafeListIterator;
template <class T> class VQMCellRegion;

// The city's traffic simulator: the routing graph of the transport networks
// cell by cell, the trips routed over it, and the traffic, congestion and
// trip-length maps made from them.
class cIVQMTrafficSimulator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x68027F37;

    // The holder property of a destination's twelve trip capacities; 0 to
    // 2 are those of wealth 1 to 3.
    static constexpr uint32 kMaxTripCapacityProperty = 0x8A0B4100;

    enum TravelType : uint32
    {
        kTravelTypePedestrian = 0,
        kTravelTypeCar = 1,
        kTravelTypeBus = 2,
        kTravelTypePassengerTrain = 3,
        kTravelTypeFreightTruck = 4,
        kTravelTypeFreightTrain = 5,
        kTravelTypeSubway = 6,
        kTravelTypeLightRail = 7,
        kTravelTypeMonorail = 8,
        kTravelTypeCount = 9,
    };
    // Bit 1 << travel type.
    using TravelTypeFlag = uint32;

    // The transit networks a cell may carry.
    enum NetworkType : uint32
    {
        kTransitNetworkPedestrian = 0,
        kTransitNetworkRoad = 1,
        kTransitNetworkRail = 2,
        kTransitNetworkSubway = 3,
        kTransitNetworkLightRail = 4,
        kTransitNetworkMonorail = 5,
        kTransitNetworkCount = 6,
    };

    enum FerryType : int32
    {
        kFerryTypePassenger = 0,
        kFerryTypeCar = 1,
        kFerryTypeOther = 2,
    };

    // Trips through one cell in one travel type and plane, by the edge they
    // entered through and the edge they left through.
    struct TrafficEdgeDensity
    {
        uint16 mPublished[4][4] = {};
        uint16 mTotal = 0;
        uint16 mCounting[4][4] = {};
    };

    // What the query tool shows of a transit switch or ferry terminal.
    struct TransitSwitchQueryData
    {
        int32 mAvailableCapacity = 0;
        int32 mCapacity = 0;
        VQMPercentage mUsageRatio;
        int32 mUsage = 0;
        int32 mMonthlyCost = 0;
    };

    // A ferry route as other subsystems see it.
    struct FerryRouteInfo
    {
        cJXAutoRefCount<cIVQMLot> mpLotA;
        cJXAutoRefCount<cIVQMLot> mpLotB; // null for a route to a neighbour
        int32 mFerryType = 0;
        uint16 mOutboundAToB = 0;
        uint16 mOutboundBToA = 0;
        uint16 mReturnAToB = 0;
        uint16 mReturnBToA = 0;
        bool mbToNeighbor = false;
        int16 mConnectionX = -2;
        int16 mConnectionZ = -2;
        std::vector<uint8> mRouteAToB;
        std::vector<uint8> mRouteBToA;
    };

    // Congestion of the cells of one network type in the last pass.
    struct NetworkStatistics
    {
        float mAverageCongestion = 0.0f;
        uint32 mCellsOverCapacity = 0;
        int32 mMostCongestedX = 0;
        int32 mMostCongestedZ = 0;
        float mMostCongestedValue = 0.0f;
    };

    // Use of the transit switches of one kind in the last pass.
    struct TransitSwitchStatistics
    {
        uint16 mSwitchCount = 0;
        float mAverageUsageRatio = 0.0f;
        int32 mLeastUsedX = 0;
        int32 mLeastUsedZ = 0;
        float mLeastUsedRatio = 0.0f;
    };

    static constexpr size_t kNetworkManagerTypeCount = 13;
    static constexpr size_t kTransitSwitchKindCount = 12;

    struct TrafficStats
    {
        NetworkStatistics mNetworks[kNetworkManagerTypeCount];
        NetworkStatistics mFlaggedPieces;
        uint16 mCellCounts[kNetworkManagerTypeCount] = {};
        uint16 mFlaggedPieceCellCount = 0;
        uint16 mDamagedRoads = 0;
        TransitSwitchStatistics mTransitSwitches[kTransitSwitchKindCount];
        float mRoadFunding = 0.0f;
        float mTransitFunding = 0.0f;
        uint8 mOnStrike = 0;
        float mStrikeChance = 0.0f;
        uint8 mFreightTripByte = 0;
        float mAverageCommute = 0.0f;
        std::vector<uint32> mTravelTypeCounts = std::vector<uint32>(kTravelTypeCount, 0);
        std::vector<uint32> mWorkingTravelTypeCounts = std::vector<uint32>(kTravelTypeCount, 0);
        uint32 mFerryPassengers = 0;
    };

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    virtual uint32 GetSimulatorType() const = 0;

    // A new path finder with a reference for the caller.
    virtual bool CreatePathFinder(cIVQMPathFinder** out) = 0;
    virtual bool SetupPathFinderForLot(cIVQMPathFinder* finder, cIVQMLot* lot) = 0;
    // The published grids; no reference added.
    virtual cIVQMSimGrid<uint8>* GetAirPollutingTrafficMap() = 0;
    virtual cIVQMSimGrid<uint8>* GetCommercialTrafficMap() = 0;
    virtual cIVQMSimGrid<uint8>* GetCongestionMap() = 0;
    virtual float GetBackgroundTraffic(int x, int z) const = 0;
    // An entry of zeros where the cell has none.
    virtual const TrafficEdgeDensity& GetTrafficEdgeDensity(uint8 x, uint8 z, TravelType type,
                                                            bool plane) const = 0;
    virtual cIVQMSimGrid<uint8>* GetTripLengthMap() = 0;
    virtual float GetTripScale() const = 0;
    virtual float GetTripScaleForDisplay() const = 0;
    virtual bool IsRoadDamaged(int x, int z) const = 0;
    virtual bool CheckRailAccident(int x, int z) const = 0;
    virtual float GetLastMonthlyIncome() const = 0;
    // 0 when the holder has no capacities; setting creates them as zeros.
    virtual void SetMaxTripCapacity(cIKZPropertyHolder* holder, uint32 index, uint32 value) = 0;
    virtual uint32 GetMaxTripCapacity(cIKZPropertyHolder* holder, uint32 index) = 0;
    // The trips of a destination kind that arrived in the last period.
    virtual uint32 GetTrafficArrived(cIKZPropertyHolder* holder, uint32 kind) = 0;
    // The lot iterator while new lots should be inserted at its place, else
    // null.
    virtual cVQMSafeListIterator<cIVQMLot*>* GetDesiredLotInsertionPoint() = 0;
    // 0 where the cell does not carry the transit network.
    virtual float GetCapacity(NetworkType network, int x, int z) const = 0;
    virtual float GetTravelTimeRatio(int x, int z, TravelType type) const = 0;
    virtual int GetConnectionCount(NetworkType network, int x, int z) const = 0;
    // Three shares, 0 to 1, of the travel strategies of commuters of a wealth.
    virtual void GetTravelStrategyPercentages(cIVQMBuildingOccupant::WealthType wealth,
                                              std::vector<VQMPercentage>& shares) = 0;
    // Turns a lot's freight population into freight trips.
    virtual float GetFreightScalingFactor() = 0;
    // Each occupant with a reference for the caller.
    virtual void GetTransitSwitches(ilist<cIVQMOccupant*>& switches) const = 0;
    // A stored route, or null.
    virtual const std::vector<uint8>* GetFerryRouteBetweenTiles(int x0, int z0, int x1, int z1) const = 0;
    virtual void GetAllFerryRoutes(std::list<std::vector<uint8>>& routes) const = 0;
    virtual void GetFerryRoutesInUse(std::list<FerryRouteInfo>& routes) const = 0;
    virtual uint32 GetFerryTerminalCount(FerryType type) const = 0;
    // Leaves the route as it was when no water path exists.
    virtual void GetWaterRoute(int x0, int z0, int x1, int z1, std::vector<uint8>& route) = 0;
    virtual const TrafficStats& GetTrafficStats() const = 0;
    // False, with the data untouched, where there is no switch or terminal.
    virtual bool GetTransitSwitchQueryData(uint32 x, uint32 z, TransitSwitchQueryData& data) = 0;
    virtual bool AreLotsConnected(cIVQMLot* a, cIVQMLot* b) const = 0;
    virtual uint32 GetConnectedOccupantCount(cIVQMLot* lot, uint32 key) const = 0;
    // How many connected destinations of the kind the lot reaches.
    virtual uint32 GetConnectedDestinationCount(cIVQMLot* lot, int kind) = 0;
    virtual bool GetSubnetworksForLot(cIVQMLot* lot, std::vector<uint32>& subnetworks) const = 0;
    virtual void GetSubnetworksInRectangle(const VQMRect<int>& rect,
                                           std::vector<uint32>& subnetworks) const = 0;
    virtual void GetSubnetworksInRegion(const VQMCellRegion<int>& region,
                                        std::vector<uint32>& subnetworks) const = 0;
    virtual void GetOccupantCountForAllSubnetworks(uint32 key, std::vector<uint32>& counts) const = 0;
};
