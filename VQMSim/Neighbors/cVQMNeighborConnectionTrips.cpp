// A neighbour connection as a traffic source: its trips follow the arrivals
// at its counterpart in the neighbour's city.
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Neighbors/cIVQMNeighborsSimulator.h"
#include "VQMSim/Neighbors/cVQMNeighborConnection.h"

#include <algorithm>
#include <limits>
#include <vector>

// Runs at most once for each time the pending flag is set, which construction and Read do. It
// finds the counterpart, and MirrorArrivals then compares the trips held with the counterpart's
// counts and adds or removes only the difference. Trips whose totals already agree therefore keep
// their state. Without a counterpart the list is emptied.
void cVQMNeighborConnection::UpdateTrafficVolume()
{
    if (!mbTrafficUpdatePending)
        return;
    // Cleared before the lookup, so an update that finds no counterpart is used up as well.
    mbTrafficUpdatePending = false;
    cIVQMNeighborsSimulator* neighbors = WL::spNeighborsSim;
    cIVQMNeighborConnection* counterpart = neighbors ? neighbors->FindConnectionOnOtherSide(this) : nullptr;
    if (!counterpart)
    {
        mTrips.clear();
        return;
    }
    MirrorArrivals(counterpart->AsIKZPropertyHolder());
}

cVQMNeighborConnection::tTripTable cVQMNeighborConnection::CountTrips() const
{
    tTripTable table{};
    // The bounds check keeps the table index in range. Trips outside it are neither counted here
    // nor touched by MirrorArrivals.
    for (const cVQMTripData& trip : mTrips)
        if (trip.mDestinationKind < kDestinationKinds && trip.mTravelStrategy < kTravelTypes)
            table[trip.mDestinationKind][trip.mTravelStrategy] += trip.mCount;
    return table;
}

std::array<uint32, cVQMNeighborConnection::kTravelTypes>
cVQMNeighborConnection::ArrivalsOf(const cIKZPropertyHolder* counterpart, uint32 kind)
{
    // Starting from zeros covers a null counterpart, a missing property and a short list: values 5
    // and 2 give 5, 2 and seven zeros. Values past the ninth are ignored.
    std::array<uint32, kTravelTypes> arrivals{};
    std::vector<uint32> values;
    if (counterpart &&
        cKZPropertyHelp::GetPropertyValue(counterpart, kPropArrivalsByTravelType + kind, values))
        std::copy_n(values.begin(), std::min(values.size(), arrivals.size()), arrivals.begin());
    return arrivals;
}

void cVQMNeighborConnection::MirrorArrivals(const cIKZPropertyHolder* counterpart)
{
    // Counting once before the loop is enough, because each step changes only trips of its own
    // kind and travel type.
    const tTripTable current = CountTrips();
    for (uint8 kind = 0; kind < kDestinationKinds; ++kind)
    {
        const std::array<uint32, kTravelTypes> target = ArrivalsOf(counterpart, kind);
        for (uint8 type = 0; type < kTravelTypes; ++type)
        {
            const uint32 have = current[kind][type];
            const uint32 want = target[type];
            // With 10 held and 25 wanted, 15 are added; with 4 wanted, 6 are removed. A gap of
            // 100000 adds only 65535 in this call.
            if (have < want)
                AddTrips(kind, type, std::min(want - have, kMaxTripsAdded));
            else if (have > want)
                RemoveTrips(kind, type, have - want);
        }
    }
}

void cVQMNeighborConnection::AddTrips(uint8 kind, uint8 travelType, uint32 count)
{
    for (cVQMTripData& trip : mTrips)
        if (trip.mDestinationKind == kind && trip.mTravelStrategy == travelType &&
            trip.mTripState == cVQMTripData::kStateFailed)
        {
            // Added in 64 bits and held at the top of 32, where a plain sum would wrap round to a
            // small count.
            trip.mCount =
                uint32(std::min<uint64>(uint64(trip.mCount) + count, std::numeric_limits<uint32>::max()));
            return;
        }
    // Matching trips in other states are not enlarged; the extra count gets an entry of its own
    // that still needs its search.
    cVQMTripData& trip = mTrips.emplace_back();
    trip.mCount = count;
    trip.mDestinationKind = kind;
    trip.mTravelStrategy = travelType;
    trip.mFlags = cVQMTripData::kFlagFixedStartTravelType;
    trip.mTripState = cVQMTripData::kStateNeedsFullSearch;
}

void cVQMNeighborConnection::RemoveTrips(uint8 kind, uint8 travelType, uint32 count)
{
    // Failed trips go first: they lay no traffic anyway.
    TakeTrips(kind, travelType, true, count);
    // The count is passed by reference, so this pass takes only what is left: removing 8 with 5 in
    // failed trips takes those 5, then 3 from the others.
    TakeTrips(kind, travelType, false, count);
}

void cVQMNeighborConnection::TakeTrips(uint8 kind, uint8 travelType, bool failedOnly, uint32& count)
{
    for (auto trip = mTrips.begin(); trip != mTrips.end() && count > 0;)
    {
        const bool matches = trip->mDestinationKind == kind && trip->mTravelStrategy == travelType &&
                             (!failedOnly || trip->mTripState == cVQMTripData::kStateFailed);
        if (!matches)
        {
            ++trip;
            continue;
        }
        // Strictly greater, so a trip of exactly the count is erased below and no trip stays
        // behind with a count of 0.
        if (trip->mCount > count)
        {
            trip->mCount -= count;
            count = 0;
            return;
        }
        count -= trip->mCount;
        // erase returns the next trip, which is why the loop header does not advance.
        trip = mTrips.erase(trip);
    }
}
