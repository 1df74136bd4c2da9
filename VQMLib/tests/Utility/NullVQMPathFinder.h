/*
 * Acts as a path finder whose searches come to nothing. Flags, rectangles and limits are accepted
 * and dropped, so setup before FindPath does not alter its answer, and the result getters report
 * zero or empty values that match. The interface is inherited through cUncounted.
 */
#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMSim/Traffic/cIVQMPathFinder.h"

// A path finder that finds nothing; tests override what they watch.
class NullVQMPathFinder : public cUncounted<cIVQMPathFinder>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    void SetFlag(TripSettings) override {}
    void ClearFlag(TripSettings) override {}
    void ClearAllFlags() override {}
    // The pointer is not kept, so the deque gets no route data and may be destroyed at any time
    // after the call.
    void SetRouteInfo(std::deque<RouteData>*) override {}
    void SetTripDestinationFilter(TripDestinationFilter) override {}
    void SetDestinationFlag(DestinationFlag) override {}
    void ClearDestinationFlag(DestinationFlag) override {}
    void ClearAllDestinationFlags() override {}
    void SetTravelTypeFlag(TravelTypeFlag, bool) override {}
    void ClearTravelTypeFlag(TravelTypeFlag) override {}
    void ClearAllTravelTypeFlags() override {}
    void SetStartingCostArray(float*) override {}
    void SetMaxTripLength(float) override {}
    void SetTrafficDensity(uint32) override {}
    void SetStartRect(VQMRect<int>) override {}
    void SetEndRect(VQMRect<int>) override {}
    void SetMaxWorkTime(uint32) override {}
    void Reset() override {}
    // Returns 0 whatever was set up; a test that needs a route must override this together with
    // the getters that describe it.
    int FindPath() override { return 0; }
    uint32 GetTrafficArrived() override { return 0; }
    float GetTripLength() override { return 0.0f; }
    float GetTripLengthScaledForDisplay() override { return 0.0f; }
    // Cell 0, 0 can look like a real position, so the result of FindPath is what tells whether
    // there was a path.
    void GetEndCell(int& x, int& z) override { x = z = 0; }
    uint8 GetLastTravelType() override { return 0; }
    void ApplyTraffic(TrafficApplicationStyle) override {}
    bool WasTripReversible() override { return true; }
    void ReleasePathNodes() override {}
    // Sets both outputs, so neither an old route nor old travel type bits remain from a previous
    // trip.
    void GetCompressedRoute(std::vector<uint8>& route, uint32& travelTypesUsed) override
    {
        route.clear();
        travelTypesUsed = 0;
    }
};
