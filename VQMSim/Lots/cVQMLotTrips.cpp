// The lot as a source of traffic: its travel populations and jobs, its trip
// capacities and the trips that carry its commuters and freight.
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cVQMLot.h"
#include "VQMSim/Residents/cIVQMResidentialSimulator.h"
#include "VQMSim/Traffic/cIVQMTrafficSimulator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
// A share of the larger of the old and new capacity, not a number of trips.
constexpr float kSmallestCapacityChange = 0.1f;
// From this many commuters on, a lot divides them among the strategies; below it all of them share
// one.
constexpr uint32 kCommuterGroupSize = 50;
constexpr uint8 kNewTrip = 0;
constexpr uint8 kResizableTrip = 4;
constexpr uint8 kResizedTrip = 5;
constexpr uint32 kFreightTypes[] = {0x4100, 0x4200, 0x4300, 0x4400};
// Residents of wealth 1 to 3, in the order they are chosen.
constexpr uint32 kResidentTypes[] = {0x1010, 0x1020, 0x1030};

bool IsZone(int zone, int first, int last)
{
    return zone >= first && zone <= last;
}

bool CanResize(const cVQMTripData& trip)
{
    return trip.mTripState == kResizableTrip || trip.mTripState == kResizedTrip;
}

// A count from a figure that outside data may have made negative, huge or
// not a number.
uint32 CountOf(double value)
{
    // Written as a negation so that not a number, which fails every comparison, also gives 0. The
    // upper limit is tested before the cast because converting a double that is out of range is
    // undefined.
    if (!(value > 0.0))
        return 0;
    return value >= double(std::numeric_limits<uint32>::max()) ? std::numeric_limits<uint32>::max()
                                                               : uint32(value);
}

// Adds in 32 bits and then caps, so 65000 and 1000 give 65535 instead of wrapping round to 464.
uint16 AddSaturated(uint16 a, uint16 b)
{
    return uint16(std::min<uint32>(uint32(a) + b, std::numeric_limits<uint16>::max()));
}
} // namespace

// The trips wanted per strategy, of one trip type.
struct cVQMLot::WantedTrips
{
    // The counts are rounded one by one and need not add up to total, which only tells whether any
    // trips are wanted.
    uint32 counts[3] = {0, 0, 0};
    uint8 tripType = 0;
    uint32 total = 0;
};

uint16 cVQMLot::GetTravelPopulation(uint32 developerType) const
{
    const auto found = mTravelPopulations.find(developerType);
    return found == mTravelPopulations.end() ? 0 : found->second;
}

void cVQMLot::ResetTravelPopulation()
{
    mTravelPopulations.clear();
    mTravelJobs[0] = mTravelJobs[1] = mTravelJobs[2] = 0.0f;
    UpdateJobs();
}

// Adds to the running totals, so a new count must start with ResetTravelPopulation or the same
// lots are counted twice.
void cVQMLot::AddTravelPopulation(cIVQMLot* lot)
{
    if (!lot)
        return;
    for (const PopulationGroup& group : lot->GetPopulations())
    {
        for (const auto& [type, population] : group)
            mTravelPopulations[type] = AddSaturated(mTravelPopulations[type], population);
    }
    float jobs[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    lot->GetJobs(jobs);
    // Slot 0 of the jobs is left out; slots 1 to 3 go to wealth 1 to 3, stored from index 0.
    for (int i = 0; i < 3; ++i)
        mTravelJobs[i] += jobs[i + 1];
    UpdateJobs();
}

float cVQMLot::GetTravelJobs(WealthType wealth) const
{
    return wealth >= 1 && wealth <= 3 ? mTravelJobs[wealth - 1] : 0.0f;
}

// Passes on only changes of more than a tenth, so small shifts do not disturb the simulator. With
// 100 held, 108 is ignored (8/108 is about 0.07) and 120 is set (20/120 is about 0.17).
void cVQMLot::UpdateJobs()
{
    cIVQMTrafficSimulator* traffic = WL::spTrafficSim;
    if (!traffic)
        return;
    for (uint32 i = 0; i < 3; ++i)
    {
        const uint32 wanted = CountOf(std::nearbyint(mTravelJobs[i]));
        const uint32 held = traffic->GetMaxTripCapacity(this, i);
        // Also keeps the division below from being 0 by 0, since two zeros are equal.
        if (wanted == held)
            continue;
        const float change = std::fabs(float(wanted) - float(held)) / float(std::max(wanted, held));
        if (change > kSmallestCapacityChange)
            traffic->SetMaxTripCapacity(this, i, wanted);
    }
}

// Three outcomes: when nothing is chosen the trips stay as they are, a total of 0 leaves a
// placeholder, and anything else is matched against the trips held. Zones outside 1 to 3 and 7 to
// 9 choose nothing.
void cVQMLot::UpdateTrafficVolume()
{
    WantedTrips wanted;
    bool chosen = false;
    if (IsZone(mZoneType, 7, 9))
        chosen = ChooseFreightTrips(wanted);
    else if (IsZone(mZoneType, 1, 3))
        chosen = ChooseCommuterTrips(wanted);
    if (!chosen)
        return;
    if (wanted.total == 0)
        KeepPlaceholder(wanted.tripType);
    else
        ReconcileTrips(wanted);
}

bool cVQMLot::ChooseFreightTrips(WantedTrips& wanted)
{
    cIVQMTrafficSimulator* traffic = WL::spTrafficSim;
    if (!traffic || !HasRoadAccess() || mpTravelDesignate)
        return false;
    // Set before the state is tested, so that a lot which is not occupied still gets a placeholder
    // of the freight kind.
    wanted.tripType = cVQMTripData::kFreightDestination;
    if (mState != kOccupied)
        return true;
    uint32 population = 0;
    for (uint32 type : kFreightTypes)
        population += GetTravelPopulation(type);
    // Freight uses the third strategy slot alone. Rounding up keeps small lots in play: a
    // population of 3 at a factor of 0.1 gives 1 trip.
    wanted.counts[2] = CountOf(std::ceil(population * double(traffic->GetFreightScalingFactor())));
    wanted.total = wanted.counts[2];
    return true;
}

bool cVQMLot::ChooseCommuterTrips(WantedTrips& wanted)
{
    cIVQMTrafficSimulator* traffic = WL::spTrafficSim;
    if (!traffic)
        return false;
    if (mState != kOccupied)
        return true;
    uint32 residents = 0;
    WealthType wealth = 0;
    // Takes the first wealth that has residents and passes over the rest, so a lot with residents
    // of wealth 2 and 3 sends commuters of wealth 2 only.
    for (WealthType w = 1; w <= 3 && residents == 0; ++w)
    {
        residents = GetTravelPopulation(kResidentTypes[w - 1]);
        wealth = w;
    }
    if (residents == 0)
        return true;
    wanted.tripType = uint8(wealth - 1);
    cIVQMResidentialSimulator* residential = WL::spResidentialSim;
    const float working =
        residential ? residential->GetCellWorkforcePercent(mLocation[0], mLocation[1]) : 0.0f;
    // At least one commuter leaves a lot that has residents: 3 residents at a workforce of 0.3
    // round down to 0 and become 1.
    const uint32 commuters = std::max<uint32>(1, CountOf(std::floor(double(working) * residents)));
    wanted.total = commuters;
    std::vector<VQMPercentage> shares;
    traffic->GetTravelStrategyPercentages(wealth, shares);
    // Makes sure three shares exist for the loops below, however many the simulator gave.
    shares.resize(3);
    if (commuters < kCommuterGroupSize)
    {
        // A small lot sends everyone one way, chosen by its own number.
        uint8 runningSum = 1;
        // Shares of 20, 30 and 50 percent bring the sum to 21, 51 and 101. A lot numbered 45 first
        // falls below it at 51, so all its commuters take strategy 1.
        for (size_t i = 0; i < 3; ++i)
        {
            runningSum = uint8(runningSum + CountOf(std::nearbyint(shares[i].GetFraction() * 100.0)));
            if (runningSum > mRandomNumber)
            {
                wanted.counts[i] = commuters;
                break;
            }
        }
        return true;
    }
    // With 50 commuters and shares of 0.25, 0.25 and 0.5 the counts are 12, 12 and 25, because
    // halves round to even by default.
    for (size_t i = 0; i < 3; ++i)
        wanted.counts[i] = CountOf(std::nearbyint(double(shares[i].GetFraction()) * commuters));
    return true;
}

// The placeholder stands alone in the list, so looking at the front is enough, and one already
// there is kept untouched.
void cVQMLot::KeepPlaceholder(uint8 tripType)
{
    if (!mTrips.empty() && (mTrips.front().mFlags & cVQMTripData::kFlagPlaceholder) != 0)
        return;
    mTrips.clear();
    cVQMTripData placeholder;
    placeholder.mCount = 1;
    placeholder.mDestinationKind = tripType;
    placeholder.mFlags = cVQMTripData::kFlagPlaceholder;
    mTrips.push_front(placeholder);
}

void cVQMLot::ReconcileTrips(const WantedTrips& wanted)
{
    // Placeholders go first, or their count of 1 would pass for a real trip below.
    std::erase_if(mTrips, [](const cVQMTripData& trip)
                  { return (trip.mFlags & cVQMTripData::kFlagPlaceholder) != 0; });
    for (uint8 strategy = 0; strategy < 3; ++strategy)
    {
        uint32 held = 0;
        bool any = false;
        for (auto trip = mTrips.begin(); trip != mTrips.end();)
        {
            // Trips of another kind are dropped during the first pass, before any strategy is
            // topped up.
            if (trip->mDestinationKind != wanted.tripType)
            {
                trip = mTrips.erase(trip);
                continue;
            }
            if (trip->mTravelStrategy == strategy)
            {
                held += trip->mCount;
                any = true;
            }
            ++trip;
        }
        const uint32 want = wanted.counts[strategy];
        // With 30 held and 45 wanted, 15 join the first resizable trip of the strategy. If there
        // is none they become a new trip, marked resizable when the strategy already has trips and
        // new when it has none.
        if (held < want)
        {
            const auto resizable =
                std::find_if(mTrips.begin(), mTrips.end(),
                             [strategy](const cVQMTripData& trip)
                             { return trip.mTravelStrategy == strategy && CanResize(trip); });
            if (resizable != mTrips.end())
                resizable->mCount += want - held;
            else
            {
                cVQMTripData& trip = mTrips.emplace_back();
                trip.mCount = want - held;
                trip.mDestinationKind = wanted.tripType;
                trip.mTravelStrategy = strategy;
                trip.mTripState = any ? kResizableTrip : kNewTrip;
            }
        }
        else if (held > want)
            TakeSurplus(strategy, held - want);
    }
}

// Erases whole trips while they fit into the surplus and then shortens one. A surplus of 30
// against resizable trips of 20 and 25 removes the first and cuts the second to 15.
void cVQMLot::TakeSurplus(uint8 strategy, uint32 surplus)
{
    // Trips still being resized give way before settled ones.
    for (bool resizableOnly : {true, false})
    {
        for (auto trip = mTrips.begin(); trip != mTrips.end() && surplus > 0;)
        {
            if (trip->mTravelStrategy != strategy || (resizableOnly && trip->mTripState != kResizableTrip))
            {
                ++trip;
                continue;
            }
            if (trip->mCount <= surplus)
            {
                surplus -= trip->mCount;
                trip = mTrips.erase(trip);
                continue;
            }
            trip->mCount -= surplus;
            surplus = 0;
        }
    }
}
