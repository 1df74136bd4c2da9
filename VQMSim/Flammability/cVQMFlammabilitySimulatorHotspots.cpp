// The hotspots of a cycle: its candidates grouped by distance.
#include "VQMSim/Flammability/cVQMFlammabilitySimulator.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <vector>

namespace
{
// The hotspots made so far, in the order made, filed by square buckets of
// the radius's side, so that a candidate looks only at the hotspots of the
// nine buckets around it: a whole city of candidates, or a radius of 1,
// would otherwise compare every candidate with every hotspot.
class cFlammabilityHotspotBuckets
{
public:
    using tHotspot = cVQMFlammabilitySimulator::tHotspot;

    // Hotspots' centres, means of candidates, stay within the candidates'
    // span.
    cFlammabilityHotspotBuckets(const std::vector<tHotspot>& candidates, uint32 radius) : mnRadius(radius)
    {
        int64 largest = 0;
        mnOrigin = candidates.empty() ? 0 : std::numeric_limits<int64>::max();
        for (const tHotspot& candidate : candidates)
        {
            largest = std::max({largest, int64(candidate.x), int64(candidate.z)});
            mnOrigin = std::min({mnOrigin, int64(candidate.x), int64(candidate.z)});
        }
        // Buckets no wider than the span, where one holds every hotspot a
        // larger radius reaches, and no more than a thousand a row; a side
        // of at least the radius keeps every hotspot it reaches among the
        // nine.
        const int64 span = std::max<int64>(largest - mnOrigin, 0) + 1;
        mnSide = std::max(std::clamp<int64>(int64(radius), 1, span), span / 1000 + 1);
        mnBucketsPerRow = span / mnSide + 1;
        mBuckets.resize(size_t(mnBucketsPerRow * mnBucketsPerRow));
    }

    // The candidate joins the first hotspot closer than the radius, or
    // starts one.
    void Add(const tHotspot& candidate)
    {
        const int64 joined = FirstWithinRadius(candidate);
        if (joined < 0)
        {
            mHotspots.push_back({candidate.x, candidate.z, 1});
            Bucket(candidate.x, candidate.z).push_back(uint32(mHotspots.size() - 1));
            return;
        }
        tHotspot& hotspot = mHotspots[size_t(joined)];
        std::vector<uint32>& before = Bucket(hotspot.x, hotspot.z);
        // Members lie in the city, so the weighted sums stay small.
        hotspot.x = int32((int64(hotspot.x) * hotspot.count + candidate.x) / (int64(hotspot.count) + 1));
        hotspot.z = int32((int64(hotspot.z) * hotspot.count + candidate.z) / (int64(hotspot.count) + 1));
        hotspot.count += 1;
        std::vector<uint32>& after = Bucket(hotspot.x, hotspot.z);
        if (&after == &before)
            return;
        std::erase(before, uint32(joined));
        after.push_back(uint32(joined));
    }

    const std::vector<tHotspot>& Hotspots() const { return mHotspots; }

private:
    int64 FirstWithinRadius(const tHotspot& candidate) const
    {
        int64 first = -1;
        const int64 bx = (candidate.x - mnOrigin) / mnSide, bz = (candidate.z - mnOrigin) / mnSide;
        for (int64 x = std::max<int64>(bx - 1, 0); x <= std::min(bx + 1, mnBucketsPerRow - 1); ++x)
            for (int64 z = std::max<int64>(bz - 1, 0); z <= std::min(bz + 1, mnBucketsPerRow - 1); ++z)
                for (uint32 index : mBuckets[size_t(x * mnBucketsPerRow + z)])
                    if ((first < 0 || index < first) &&
                        Distance(candidate, mHotspots[index]) < int64(mnRadius))
                        first = index;
        return first;
    }
    static int64 Distance(const tHotspot& a, const tHotspot& b)
    {
        return std::abs(int64(a.x) - b.x) + std::abs(int64(a.z) - b.z);
    }
    std::vector<uint32>& Bucket(int32 x, int32 z)
    {
        return mBuckets[size_t((x - mnOrigin) / mnSide * mnBucketsPerRow + (z - mnOrigin) / mnSide)];
    }

    uint32 mnRadius;
    int64 mnOrigin = 0;
    int64 mnSide = 1;
    int64 mnBucketsPerRow = 1;
    std::vector<std::vector<uint32>> mBuckets;
    std::vector<tHotspot> mHotspots;
};
} // namespace

void cVQMFlammabilitySimulator::ComputeHotspotList()
{
    mHotspots.clear();
    cFlammabilityHotspotBuckets buckets(mHotspotCandidates, mnHotspotRadius);
    for (const tHotspot& candidate : mHotspotCandidates)
        buckets.Add(candidate);
    for (const tHotspot& hotspot : buckets.Hotspots())
        if (int64(hotspot.count) >= int64(mnHotspotMinCount))
            mHotspots.push_back(hotspot);
}
