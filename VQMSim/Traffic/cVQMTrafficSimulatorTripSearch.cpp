/*
 * Configures the path finders for a trip and drives its searches to a result. SetupTrip prepares
 * the outbound finder, then PerformPathSearch is called, repeatedly if a search runs out of work
 * time, and keeps its place in the mSearchPhase of the parameters. Freight, and a commute whose
 * route can be driven backwards, are finished by the outbound search alone. Other commutes get a
 * second search from the destination back to the source. Traffic is applied only once every route
 * the trip needs has been found. SetupPathFinderForLot sets up a finder for a lot as a whole
 * instead of for one trip.
 */
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/cIHBLanguageManager.h"
#include "HBFrame/Jaxell/Text/cIHBLanguageUtility.h"
#include "VQMSim/Traffic/cVQMPathFinder.h"
#include "VQMSim/Traffic/cVQMTrafficSimulator.h"

#include <algorithm>
#include <array>

// Setting up and running a trip's searches: the way there, and for a commute
// that cannot drive its route backwards, the way back.

namespace
{
using Finder = cIVQMPathFinder;

// The flags of destination kinds 0, 1 and 2, one bit for each kind as in DestinationKindFlag.
constexpr uint8 kAnyCommuteDestination = 0x07;
constexpr uint32 kStartOnFootOrByCar = 0x03;
// Road, highway and avenue connections, ground highway: the divided roads
// whose two carriageways lie in different outside cells.
constexpr uint16 kDividedRoadConnections = 0x1108;
constexpr int kSearchFailed = 0;
constexpr int kSearchFound = 1;
// The search has used up its work time and goes on with the next call.
constexpr int kSearchUnfinished = 2;

Finder::DestinationFlag DestinationKindFlag(uint8 kind)
{
    return kind < 8 ? Finder::DestinationFlag(1u << kind) : 0;
}

void SetFreightTravelTypes(Finder* finder)
{
    finder->SetFlag(Finder::kTripSettingIgnoreCostLimit);
    finder->SetTravelTypeFlag(cVQMTrafficSimulator::kFreightTravelTypes, true);
}

// The driving side of the current language; right without one.
bool DrivesOnTheRight()
{
    cIHBLanguageManager* languages = JX::LM();
    cIHBLanguageUtility* utility = languages ? languages->GetLanguageUtility(0) : nullptr;
    return !utility || utility->GetLanguageRoadDrivingSide() != 0;
}
} // namespace

// The pointer leads into mTuning and is no copy, so reading the tuning again changes the values
// behind it. A strategy above 2 has no costs of its own and gets null.
float* cVQMTrafficSimulator::StartingCostsOfStrategy(uint8 strategy)
{
    switch (strategy)
    {
    case 0:
        return mTuning.mfStartingCostStrategy0.data();
    case 1:
        return mTuning.mfStartingCostStrategy1.data();
    case 2:
        return mTuning.mfStartingCost.data();
    default:
        return nullptr;
    }
}

// Wipes the flags, travel types and starting costs a former trip left in the finder. It has to run
// before those of the new trip are set, or it would clear them again.
void cVQMTrafficSimulator::PrepareFinderForSource(cIVQMPathFinder* finder, const VQMRect<int>& cells)
{
    finder->SetStartRect(cells);
    finder->ClearAllFlags();
    finder->ClearAllTravelTypeFlags();
    finder->SetStartingCostArray(nullptr);
    finder->SetMaxTripLength(mTuning.mfTripScale);
}

void cVQMTrafficSimulator::SetCommuteTravelTypes(cIVQMPathFinder* finder, uint8 strategy, bool fixedStartType)
{
    finder->SetTravelTypeFlag(kPassengerTravelTypes, false);
    if (fixedStartType)
    {
        // With a fixed start the strategy value is itself a travel type: 4 allows only the type
        // with bit 16. A value out of range allows no passenger type. The starting costs stay
        // unset.
        finder->SetTravelTypeFlag(strategy < kTravelTypes ? 1u << strategy : 0u, true);
        return;
    }
    finder->SetTravelTypeFlag(kStartOnFootOrByCar, true);
    finder->SetStartingCostArray(StartingCostsOfStrategy(strategy));
}

void cVQMTrafficSimulator::SetupTrip(StandardTripParams& params, cVQMTripData& trip)
{
    cIVQMPathFinder* finder = params.mpPathFinder;
    if (!finder || !params.mpSource)
        return;
    const uint8 kind = trip.mDestinationKind;
    const bool probe = trip.mFlags & cVQMTripData::kFlagPlaceholder;
    finder->SetTrafficDensity(trip.mCount);
    if (trip.mTripState == cVQMTripData::kStateNeedsReRoute)
    {
        // A re-route keeps the destination it had, so the goal is that lot's cells and not a kind
        // of destination.
        finder->SetTripDestinationFilter(Finder::kDestinationRect);
        finder->SetEndRect(LotRectOrCell(trip.mDestinationX, trip.mDestinationZ));
    }
    else
    {
        finder->SetTripDestinationFilter(Finder::kDestinationStandard);
        finder->ClearAllDestinationFlags();
        // A placeholder trip of kind 0 accepts any of the three commute kinds; other trips look
        // for their own kind alone.
        finder->SetDestinationFlag(probe && kind == 0 ? kAnyCommuteDestination : DestinationKindFlag(kind));
    }
    // The second finder may be null here, although PerformPathSearch fails without it.
    for (cIVQMPathFinder* each : {finder, static_cast<cIVQMPathFinder*>(params.mpPathFinder2)})
        if (each)
            each->SetMaxWorkTime(params.mMaxWorkTime);
    PrepareFinderForSource(finder, params.mpSource->GetSourceCells());
    params.mbRoundTrip = kind < kFreightDestinationKind;
    if (params.mbRoundTrip)
    {
        // Set after PrepareFinderForSource, which clears the finder's flags.
        if (params.mbContinueSearch)
            finder->SetFlag(Finder::kTripSettingContinueSearch);
        SetCommuteTravelTypes(finder, trip.mTravelStrategy,
                              trip.mFlags & cVQMTripData::kFlagFixedStartTravelType);
    }
    else if (kind == kFreightDestinationKind)
        SetFreightTravelTypes(finder);
}

// Moves a cell outside the city by one along the edge, to where the opposite carriageway lies;
// cells in the city stay. Driving on the right, (-1, 10) becomes (-1, 11) with returning false,
// and with returning true (-1, 11) becomes (-1, 10) again.
void cVQMTrafficSimulator::FindHighwayReturnTile(int& x, int& z, bool returning)
{
    if (IsInCity(x, z))
        return;
    // Turning right or left at the city's edge, as the traffic keeps to
    // its side.
    const int turn = DrivesOnTheRight() == returning ? 1 : -1;
    if (x < 0)
        z -= turn;
    else if (x >= mCellCountX)
        z += turn;
    else if (z < 0)
        x += turn;
    else
        x -= turn;
}

void cVQMTrafficSimulator::MoveOntoReturnCarriageway(int& x, int& z, bool returning)
{
    // Connections without a divided road use the same outside cell in both directions and are not
    // moved.
    const TrafficNeighborConnection* connection = GetTrafficNeighborConnection(x, z);
    if (connection && (connection->mConnectionTypes & kDividedRoadConnections))
        FindHighwayReturnTile(x, z, returning);
}

void cVQMTrafficSimulator::SetupReturnSearch(StandardTripParams& params)
{
    cIVQMPathFinder* outbound = params.mpPathFinder;
    cIVQMPathFinder* back = params.mpPathFinder2;
    const uint8 lastType = outbound->GetLastTravelType();
    int x = 0;
    int z = 0;
    outbound->GetEndCell(x, z);
    // The way back may start from any cell of the destination lot, not only from the one the
    // outbound search reached.
    VQMRect<int> start = LotRectOrCell(x, z);
    if (!IsInCity(x, z) && (lastType == kTravelTypeCar || lastType == kTravelTypeBus))
    {
        MoveOntoReturnCarriageway(x, z, false);
        start = {x, z, x, z};
    }
    VQMRect<int> end = params.mpSource->GetSourceCells();
    if (!IsInCity(end.x1, end.z1))
    {
        int endX = end.x1;
        int endZ = end.z1;
        MoveOntoReturnCarriageway(endX, endZ, true);
        // The source's rectangle is kept unless the carriageway moved, in which case the single
        // shifted cell replaces it.
        if (endX != end.x1 || endZ != end.z1)
            end = {endX, endZ, endX, endZ};
    }
    back->ClearAllFlags();
    back->SetFlag(Finder::kTripSettingIgnoreCostLimit);
    // The return carries the travellers that arrived, which need not be the trip's full count.
    back->SetTrafficDensity(outbound->GetTrafficArrived());
    back->SetTripDestinationFilter(Finder::kDestinationRect);
    back->SetStartRect(start);
    back->SetEndRect(end);
    back->ClearAllTravelTypeFlags();
    // The way back may only use the type with which the traveller arrived: someone who came by car
    // has to leave by car.
    back->SetTravelTypeFlag(lastType < kTravelTypes ? 1u << lastType : 0u, true);
    auto* outboundFinder = dynamic_cast<cVQMPathFinder*>(outbound);
    // TakeReturnSettings belongs to the concrete class, so it is skipped for another
    // implementation of the interface.
    if (auto* backFinder = dynamic_cast<cVQMPathFinder*>(back); backFinder && outboundFinder)
        backFinder->TakeReturnSettings(*outboundFinder);
}

int cVQMTrafficSimulator::FinishOutboundSearch(StandardTripParams& params, cVQMTripData& trip)
{
    cIVQMPathFinder* outbound = params.mpPathFinder;
    const VQMRect<int> origin = params.mpSource->GetSourceCells();
    if (!params.mbRoundTrip || outbound->WasTripReversible())
    {
        if (params.mbRoundTrip)
            trip.mFlags |= cVQMTripData::kFlagReversible;
        outbound->GetCompressedRoute(trip.mRoute, trip.mTravelTypesUsed);
        ApplyTripRoutes(trip, outbound->GetTrafficArrived(), origin,
                        params.mbRoundTrip ? TripRoutes::kReversible : TripRoutes::kOneWay);
        params.mSearchPhase = 0;
        return kSearchFound;
    }
    // Clears a mark left by an earlier search, as confirmation would otherwise ignore the return
    // route.
    trip.mFlags &= uint8(~cVQMTripData::kFlagReversible);
    SetupReturnSearch(params);
    // Phase 2 makes later calls go straight to the return search. The outbound route is not
    // fetched yet, so the outbound finder has to keep its result until the way back is found.
    params.mSearchPhase = 2;
    return kSearchUnfinished;
}

int cVQMTrafficSimulator::PerformPathSearch(StandardTripParams& params, cVQMTripData& trip)
{
    cIVQMPathFinder* outbound = params.mpPathFinder;
    cIVQMPathFinder* back = params.mpPathFinder2;
    if (!outbound || !back || !params.mpSource)
        return kSearchFailed;
    // Phases 0 and 1 run the outbound search, fresh or continued. In phase 2 it is already
    // complete and must not be run again.
    if (params.mSearchPhase != 2)
    {
        const int result = outbound->FindPath();
        params.mSearchPhase = result == kSearchUnfinished ? 1 : 0;
        if (result != kSearchFound)
            return result == kSearchUnfinished ? kSearchUnfinished : kSearchFailed;
        int x = 0;
        int z = 0;
        outbound->GetEndCell(x, z);
        // The cell actually reached replaces the destination, because a search by kind may end at
        // another one than before.
        trip.mDestinationX = int16(x);
        trip.mDestinationZ = int16(z);
        if (FinishOutboundSearch(params, trip) == kSearchFound)
            return kSearchFound;
    }
    // Reached in the same call that finished the outbound search, or directly in phase 2.
    const int result = back->FindPath();
    if (result == kSearchUnfinished)
        return kSearchUnfinished;
    params.mSearchPhase = 0;
    if (result != kSearchFound)
        return kSearchFailed;
    uint32 outboundTypes = 0;
    uint32 returnTypes = 0;
    // Both routes are fetched together, so a commute whose way back fails does not get half of a
    // new pair.
    outbound->GetCompressedRoute(trip.mRoute, outboundTypes);
    back->GetCompressedRoute(trip.mReturnRoute, returnTypes);
    trip.mTravelTypesUsed = outboundTypes | returnTypes;
    ApplyTripRoutes(trip, outbound->GetTrafficArrived(), params.mpSource->GetSourceCells(),
                    TripRoutes::kWithReturn);
    return kSearchFound;
}

bool cVQMTrafficSimulator::SetupPathFinderForLot(cIVQMPathFinder* finder, cIVQMLot* lot)
{
    cIVQMTrafficSource* source = finder && lot ? lot->AsTrafficSource() : nullptr;
    if (!source)
        return false;
    std::list<cVQMTripData>& trips = source->GetTripDataList();
    // A source without trips gets one chance to create them before the lot is given up.
    if (trips.empty())
        source->UpdateTrafficVolume();
    if (trips.empty())
        return false;
    // The strategy most of the lot's travellers follow, the first on a tie.
    std::array<uint64, 3> weights{};
    // Weighted by travellers, not by trips: one trip of 50 outweighs three of 10. If no trip
    // counts, strategy 0 results.
    for (const cVQMTripData& trip : trips)
        if (trip.mTravelStrategy < weights.size())
            weights[trip.mTravelStrategy] += trip.mCount;
    const uint8 strategy = uint8(std::max_element(weights.begin(), weights.end()) - weights.begin());
    // The first trip alone decides the kind of destination for the whole lot.
    const uint8 kind = trips.front().mDestinationKind;
    PrepareFinderForSource(finder, source->GetSourceCells());
    finder->SetTripDestinationFilter(Finder::kDestinationStandard);
    finder->ClearAllDestinationFlags();
    finder->SetDestinationFlag(DestinationKindFlag(kind));
    if (kind < kFreightDestinationKind)
        SetCommuteTravelTypes(finder, strategy, false);
    else if (kind == kFreightDestinationKind)
        SetFreightTravelTypes(finder);
    // False for kinds beyond freight, for which no travel types were set above.
    return kind <= kFreightDestinationKind;
}
