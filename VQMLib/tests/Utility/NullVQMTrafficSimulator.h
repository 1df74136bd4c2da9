/*
 * Plays a simulator in which nothing travels: maps are null, capacities and counts are zero, and
 * no two lots are connected. Not every neutral answer is zero, since the travel time ratio is 1
 * and the strategy shares come as three entries. Lists of subnetworks, ferry routes and transit
 * switches are emptied, so results of an earlier query cannot linger in them. Two members exist
 * only to back the calls that return references.
 */
#pragma once
#include "VQMSim/Traffic/cIVQMTrafficSimulator.h"

// A traffic simulator without networks, destinations, capacities or
// strategies.
class cNullVQMTrafficSimulator : public cIVQMTrafficSimulator
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    uint32 GetSimulatorType() const override { return 0; }
    // The pointer is written unconditionally, so it must not be null itself.
    bool CreatePathFinder(cIVQMPathFinder** out) override
    {
        *out = nullptr;
        return false;
    }
    bool SetupPathFinderForLot(cIVQMPathFinder*, cIVQMLot*) override { return false; }
    cIVQMSimGrid<uint8>* GetAirPollutingTrafficMap() override { return nullptr; }
    cIVQMSimGrid<uint8>* GetCommercialTrafficMap() override { return nullptr; }
    cIVQMSimGrid<uint8>* GetCongestionMap() override { return nullptr; }
    float GetBackgroundTraffic(int, int) const override { return 0.0f; }
    const TrafficEdgeDensity& GetTrafficEdgeDensity(uint8, uint8, TravelType, bool) const override
    {
        return mEmptyDensity;
    }
    cIVQMSimGrid<uint8>* GetTripLengthMap() override { return nullptr; }
    float GetTripScale() const override { return 0.0f; }
    float GetTripScaleForDisplay() const override { return 0.0f; }
    bool IsRoadDamaged(int, int) const override { return false; }
    bool CheckRailAccident(int, int) const override { return false; }
    float GetLastMonthlyIncome() const override { return 0.0f; }
    // The capacity is dropped, so GetMaxTripCapacity still answers 0 afterwards.
    void SetMaxTripCapacity(cIKZPropertyHolder*, uint32, uint32) override {}
    uint32 GetMaxTripCapacity(cIKZPropertyHolder*, uint32) override { return 0; }
    uint32 GetTrafficArrived(cIKZPropertyHolder*, uint32) override { return 0; }
    cVQMSafeListIterator<cIVQMLot*>* GetDesiredLotInsertionPoint() override { return nullptr; }
    float GetCapacity(NetworkType, int, int) const override { return 0.0f; }
    // A ratio of 1 leaves a time unchanged whether the caller multiplies or divides by it, which 0
    // would not.
    float GetTravelTimeRatio(int, int, TravelType) const override { return 1.0f; }
    int GetConnectionCount(NetworkType, int, int) const override { return 0; }
    void GetTravelStrategyPercentages(cIVQMBuildingOccupant::WealthType,
                                      std::vector<VQMPercentage>& shares) override
    {
        // Replaces the contents with exactly three default entries, so indexes 0 to 2 are valid
        // even if the vector came in empty, and five earlier entries shrink to three.
        shares.assign(3, VQMPercentage());
    }
    float GetFreightScalingFactor() override { return 0.0f; }
    void GetTransitSwitches(ilist<cIVQMOccupant*>& switches) const override { switches.clear(); }
    // The absence of a route is told by null and not by an empty vector, so test the pointer
    // before using it.
    const std::vector<uint8>* GetFerryRouteBetweenTiles(int, int, int, int) const override { return nullptr; }
    void GetAllFerryRoutes(std::list<std::vector<uint8>>& routes) const override { routes.clear(); }
    void GetFerryRoutesInUse(std::list<FerryRouteInfo>& routes) const override { routes.clear(); }
    uint32 GetFerryTerminalCount(FerryType) const override { return 0; }
    // Unlike the ferry queries, this leaves the vector as it was.
    void GetWaterRoute(int, int, int, int, std::vector<uint8>&) override {}
    const TrafficStats& GetTrafficStats() const override { return mStats; }
    bool GetTransitSwitchQueryData(uint32, uint32, TransitSwitchQueryData&) override { return false; }
    bool AreLotsConnected(cIVQMLot*, cIVQMLot*) const override { return false; }
    uint32 GetConnectedOccupantCount(cIVQMLot*, uint32) const override { return 0; }
    uint32 GetConnectedDestinationCount(cIVQMLot*, int) override { return 0; }
    bool GetSubnetworksForLot(cIVQMLot*, std::vector<uint32>& subnetworks) const override
    {
        // Emptied before the false return, so a caller that ignores the result still sees no
        // subnetworks.
        subnetworks.clear();
        return false;
    }
    void GetSubnetworksInRectangle(const VQMRect<int>&, std::vector<uint32>& subnetworks) const override
    {
        subnetworks.clear();
    }
    void GetSubnetworksInRegion(const VQMCellRegion<int>&, std::vector<uint32>& subnetworks) const override
    {
        subnetworks.clear();
    }
    void GetOccupantCountForAllSubnetworks(uint32, std::vector<uint32>& counts) const override
    {
        counts.clear();
    }

private:
    TrafficEdgeDensity mEmptyDensity;
    TrafficStats mStats;
};
