#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "VQMLib/Utility/VQMRect.h"

#include <deque>
#include <vector>

// One trip search over the traffic simulator's routing graph, made only by
// the simulator's CreatePathFinder.
class cIVQMPathFinder : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xAA0DB766;

    // Bits of the trip settings.
    enum TripSettings : uint32
    {
        kTripSettingIgnoreCostLimit = 1,
        // With filter 3 and a route queue: no path ends at the searched node
        // closest to the end rectangle.
        kTripSettingClosestOnFailure = 2,
        // Continues from the nodes of the previous search.
        kTripSettingContinueSearch = 4,
        // The car left by the previous search may be picked up again.
        kTripSettingUseCarReturnCell = 8,
        kTripSettingNoFerries = 16,
    };

    enum TripDestinationFilter : int32
    {
        kDestinationStandard = 0,
        kDestinationNone = 1,
        kDestinationOccupant = 2,
        kDestinationRect = 3,
    };

    // Bit j: destination kind j is accepted.
    using DestinationFlag = uint8;
    // Bit 1 << travel type.
    using TravelTypeFlag = uint32;

    enum TrafficApplicationStyle : int32
    {
        kTrafficOneWay = 0,
        kTrafficOneWaySecondPlane = 1,
        kTrafficRoundTrip = 2,
    };

    // One cell of a found route; cells of the outside ring are -1 or the
    // cell count.
    struct RouteData
    {
        int16 x = 0;
        int16 z = 0;
        uint8 travelType = 0;
    };

    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    virtual void SetFlag(TripSettings setting) = 0;
    virtual void ClearFlag(TripSettings setting) = 0;
    virtual void ClearAllFlags() = 0;
    // Filled with the route after a success; not owned, null for none.
    virtual void SetRouteInfo(std::deque<RouteData>* route) = 0;
    virtual void SetTripDestinationFilter(TripDestinationFilter filter) = 0;
    virtual void SetDestinationFlag(DestinationFlag flag) = 0;
    virtual void ClearDestinationFlag(DestinationFlag flag) = 0;
    virtual void ClearAllDestinationFlags() = 0;
    virtual void SetTravelTypeFlag(TravelTypeFlag flag, bool alsoStart) = 0;
    virtual void ClearTravelTypeFlag(TravelTypeFlag flag) = 0;
    virtual void ClearAllTravelTypeFlags() = 0;
    // Nine costs, one per travel type, kept until replaced; null for the
    // simulator's tuned ones.
    virtual void SetStartingCostArray(float* costs) = 0;
    virtual void SetMaxTripLength(float length) = 0;
    virtual void SetTrafficDensity(uint32 trips) = 0;
    virtual void SetStartRect(VQMRect<int> rect) = 0;
    virtual void SetEndRect(VQMRect<int> rect) = 0;
    // The search's time budget per call, in milliseconds; 0 for none.
    virtual void SetMaxWorkTime(uint32 milliseconds) = 0;
    // Drops an unfinished search.
    virtual void Reset() = 0;
    // 0 no path, 1 found, 2 out of time: call again to go on.
    virtual int FindPath() = 0;
    // Of the last search found: the travellers that arrived, and the length.
    virtual uint32 GetTrafficArrived() = 0;
    virtual float GetTripLength() = 0;
    virtual float GetTripLengthScaledForDisplay() = 0;
    virtual void GetEndCell(int& x, int& z) = 0;
    virtual uint8 GetLastTravelType() = 0;
    virtual void ApplyTraffic(TrafficApplicationStyle style) = 0;
    virtual bool WasTripReversible() = 0;
    virtual void ReleasePathNodes() = 0;
    // The found route in the compact route form, and bit t for every travel
    // type t it uses; both empty without a result.
    virtual void GetCompressedRoute(std::vector<uint8>& route, uint32& travelTypesUsed) = 0;
};
