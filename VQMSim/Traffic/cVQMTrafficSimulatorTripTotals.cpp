/*
 * Adds the results of one source's trips to the pass's sums and writes their average length into
 * the trip length map. Each trip feeds two sets of figures: the source's own average, which
 * includes placeholder trips, and the pass-wide totals for commutes and freight, which leave them
 * out. Failed trips count with a length of mfTripScale, and a single one makes the source's cells
 * show failure.
 */
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQMSim/Traffic/cVQMTrafficSimulator.h"

#include <algorithm>
#include <cmath>

// What a source's searched trips add to the pass's totals, and the trip
// length its cells show.

namespace
{
constexpr uint8 kFailedTripLength = 0;
constexpr float kLongestTripLength = 255.0f;

// The travellers and length sum of one source's trips.
struct SourceTripLengths
{
    double sum = 0.0;
    uint64 count = 0;
    bool anyFailed = false;
};
} // namespace

void cVQMTrafficSimulator::WriteTripLength(const VQMRect<int>& cells, uint8 value)
{
    // Without a map that covers the city nothing is written. The loops below cut the rectangle to
    // the city, so a partly outside one is allowed.
    if (!GridCoversCity(mpTripLengthMap))
        return;
    uint8** lengths = mpTripLengthMap->GetGridData();
    for (int x = std::max(cells.x1, 0); x <= std::min(cells.x2, mCellCountX - 1); ++x)
        for (int z = std::max(cells.z1, 0); z <= std::min(cells.z2, mCellCountZ - 1); ++z)
            lengths[x][z] = value;
}

void cVQMTrafficSimulator::CompleteTripSourceCalculations(cIVQMTrafficSource* source)
{
    if (!source || source->GetTripDataList().empty())
        return;
    ++mSourcesCompleted;
    SourceTripLengths lengths;
    const float failedLength = mTuning.mfTripScale;
    for (cVQMTripData& trip : source->GetTripDataList())
    {
        const bool probe = trip.mFlags & cVQMTripData::kFlagPlaceholder;
        const uint32 n = trip.mCount;
        const uint8 kind = trip.mDestinationKind;
        if (trip.mTripState != cVQMTripData::kStateRouted)
        {
            trip.mFlags &= uint8(~cVQMTripData::kFlagRoutedInFullSearch);
            // Trips still waiting for a search lose the flag but enter no sum.
            if (trip.mTripState != cVQMTripData::kStateFailed)
                continue;
            lengths.sum += double(n) * failedLength;
            lengths.count += n;
            lengths.anyFailed = true;
            if (probe)
                continue;
            // A failed commute raises the number wanted but not the number routed. Unlike freight,
            // it stays out of the pass's length sum.
            if (kind < kFreightDestinationKind)
                mTripsWanted[kind] += n;
            else if (kind == kFreightDestinationKind)
            {
                mFreightLengthSum += float(n) * failedLength;
                mFreightCount += n;
            }
            continue;
        }
        trip.mFlags |= cVQMTripData::kFlagRoutedInFullSearch;
        const float length = trip.mTripLength;
        lengths.sum += double(n) * length;
        lengths.count += n;
        if (probe)
            continue;
        if (kind < kFreightDestinationKind)
        {
            mTripsWanted[kind] += n;
            mTripsRouted[kind] += n;
            mCommuteLengthSum += float(n) * length;
            mCommuteCount += n;
        }
        else if (kind == kFreightDestinationKind)
        {
            mFreightLengthSum += float(n) * length;
            mFreightCount += n;
        }
        // The whole count goes to each travel type used, so a trip of 10 that walks and takes a
        // bus adds 10 to both, and the columns can add up to more than the trips.
        for (size_t t = 0; t < kTravelTypes && t < mWorkingTripCounts.size(); ++t)
            if (trip.mTravelTypesUsed & (1u << t))
                mWorkingTripCounts[t] += n;
    }
    // Without travellers there is no average, and the cells keep what they showed.
    if (lengths.count == 0)
        return;
    const VQMRect<int> cells = source->GetSourceCells();
    // A neighbour connection's average joins its record with the connections.
    if (!IsInCity(cells.x1, cells.z1))
        return;
    const double average = lengths.sum / double(lengths.count);
    // Ties round to even; a routed source shows at least 1.
    const float scaled = std::nearbyint(float(average / mTuning.mfTripScale * kLongestTripLength));
    // 0 is reserved for failure. With a trip scale of 6, an average of 3 gives 127.5 and shows
    // 128; averages above the scale stay at 255.
    const uint8 shown = scaled >= 1.0f ? uint8(std::min(scaled, kLongestTripLength)) : 1;
    WriteTripLength(cells, lengths.anyFailed ? kFailedTripLength : shown);
}
