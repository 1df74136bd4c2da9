// The aura grid and the mayor rating from the smoothed tracts, the clusters
// of unhappy tracts and the riots they may start.
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMHistoryWarehouse.h"
#include "VQMDisasters/cIVQMDisasterLayer.h"
#include "VQMDisasters/cIVQMDisasterManager.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Aura/VQMAuraGridCallbacks.h"
#include "VQMSim/Aura/cVQMAuraSimulator.h"
#include "VQMSim/Residents/cIVQMResidentialSimulator.h"

#include <cstdlib>

namespace
{
// The residents' population grids, released with it.
struct tAuraPopulationGrids
{
    // The grids stay null without a residential simulator, and At then counts no residents.
    tAuraPopulationGrids()
    {
        if (cIVQMResidentialSimulator* residents = WL::spResidentialSim)
            residents->GetPopulationGrids(grids[0], grids[1], grids[2]);
    }
    ~tAuraPopulationGrids()
    {
        for (cIVQMSimGrid<uint16>* grid : grids)
            if (grid)
                grid->Release();
    }
    // A copy would release the same three grids a second time.
    tAuraPopulationGrids(const tAuraPopulationGrids&) = delete;
    tAuraPopulationGrids& operator=(const tAuraPopulationGrids&) = delete;

    // The residents of the aura tract, read through its cells: a finer grid
    // gives the sum of its tracts there, a coarser one the tract covering it.
    int64 At(int32 x, int32 z, int32 auraShift) const
    {
        int64 population = 0;
        for (const cIVQMSimGrid<uint16>* grid : grids)
            if (grid)
                population += InGrid(*grid, x, z, auraShift);
        return population;
    }

    // The two shifts decide the direction. With an aura shift of 2 and a grid shift of 4, aura
    // tract 5 reads grid tract 5 >> 2 = 1. With a grid shift of 0 the span is 2, so aura tract 3
    // sums grid tracts 12 to 15 on each axis, 16 in all. Equal shifts read just one tract. Tracts
    // outside the grid count as zero.
    static int64 InGrid(const cIVQMSimGrid<uint16>& grid, int32 x, int32 z, int32 auraShift)
    {
        const int32 shift = grid.GetTractShift();
        if (shift > auraShift)
        {
            const int32 gx = x >> (shift - auraShift), gz = z >> (shift - auraShift);
            return grid.TractIsInBounds(gx, gz) ? grid.GetTractValue(gx, gz) : 0;
        }
        const int32 span = auraShift - shift;
        int64 sum = 0;
        for (int32 gx = x << span; gx < (x + 1) << span; ++gx)
            for (int32 gz = z << span; gz < (z + 1) << span; ++gz)
                if (grid.TractIsInBounds(gx, gz))
                    sum += grid.GetTractValue(gx, gz);
        return sum;
    }

    cIVQMSimGrid<uint16>* grids[3] = {};
};
} // namespace

// One pass over the tracts fills the aura grid and gathers the extremes, the hotspots and the
// rating. The results are reset first, so a missing grid leaves no hotspots for
// ComputeHotspotList, while the mayor rating keeps its last value.
void cVQMAuraSimulator::UpdateAuraGridAndRating()
{
    mnCycleStep = 16;
    mHotspots.clear();
    mnBestValue = kNoValue;
    // 127 is the largest int8, so the first tract below it becomes the worst. If there is none,
    // mWorstCell keeps its earlier place.
    mnWorstValue = 127;
    if (!mpAuraGrid || !mpSmoothedGrid || !mpTransientGrid)
        return;
    const tAuraPopulationGrids population;
    const int32 size = mpAuraGrid->GetTractSize(), shift = mpAuraGrid->GetTractShift();
    // The signed cast lets a threshold held as unsigned be negative: 0xFFFFFFF6 becomes -10, which
    // the aura can be compared with.
    const auto threshold = int32(mnHotspotThreshold);
    int64 residents = 0, weighted = 0;
    for (int32 x = 0; x < mpAuraGrid->GetTractCountX(); ++x)
        for (int32 z = 0; z < mpAuraGrid->GetTractCountZ(); ++z)
        {
            const int8 smoothed =
                mpSmoothedGrid->TractIsInBounds(x, z) ? mpSmoothedGrid->GetTractValue(x, z) : kNoValue;
            // A tract without a smoothed value shows as 0 in the aura grid but takes no part in
            // the extremes, the hotspots or the rating.
            if (smoothed == kNoValue)
            {
                mpAuraGrid->SetTractValue(x, z, 0);
                continue;
            }
            const int8 transient =
                mpTransientGrid->TractIsInBounds(x, z) ? mpTransientGrid->GetTractValue(x, z) : 0;
            // The sum is made wide and clamped before it is narrowed: 100 + 60 would not fit an
            // int8.
            const int8 aura = nVQMAuraGrids::ClampAura(int64(smoothed) + transient);
            mpAuraGrid->SetTractValue(x, z, aura);
            // The centre is kept in cells, not tracts: tract 3 of size 4 gives cell 14.
            const VQMPoint<int32> centre{size * x + size / 2, size * z + size / 2};
            // Strict comparisons here and for the best value keep the first of equal tracts, in
            // order of x and then z.
            if (aura < mnWorstValue)
            {
                mnWorstValue = aura;
                mWorstCell = centre;
            }
            if (aura > mnBestValue)
            {
                mnBestValue = aura;
                mBestCell = centre;
            }
            if (aura < threshold)
                mHotspots.push_back({x, z, 1});
            const int64 p = population.At(x, z, shift);
            residents += p;
            weighted += aura * p;
        }
    // The average is weighted by residents and cut toward zero: 100 residents at 20 and 300 at -10
    // give -1000 / 400, so -2. A city with no residents rates 0.
    mnMayorRating = residents > 0 ? int32(weighted / residents) : 0;
    if (cIVQMHistoryWarehouse* history = WL::spHistoryWarehouse)
        history->RecordHistoryData(kHistoryMayorRating, mnMayorRating);
}

// Gathers the hotspots of the last UpdateAuraGridAndRating in a single pass. Each joins the first
// cluster near enough, not the nearest, so the result depends on the order of the hotspots.
void cVQMAuraSimulator::ComputeHotspotList()
{
    mHotspotClusters.clear();
    const auto distance = int64(mnClusterDistance);
    for (const tHotspot& hotspot : mHotspots)
    {
        auto near = std::find_if(
            mHotspotClusters.begin(), mHotspotClusters.end(),
            [&](const tHotspot& c)
            { return std::llabs(int64(hotspot.x) - c.x) + std::llabs(int64(hotspot.z) - c.z) < distance; });
        // The distance is the sum of both axes and must be below the limit. A hotspot that fits
        // nowhere starts a cluster of its own.
        if (near == mHotspotClusters.end())
        {
            mHotspotClusters.push_back({hotspot.x, hotspot.z, 1});
            continue;
        }
        // The centre moves to the mean of its members, weighted by their count. A cluster at (10,
        // 10) with 3 tracts takes in a hotspot at (14, 10): x becomes (14 + 30) / 4 = 11, z stays
        // 10 and the count becomes 4. Each step rounds to whole tracts.
        const int64 n = near->count;
        near->x = int32((hotspot.x + int64(near->x) * n) / (n + 1));
        near->z = int32((int64(near->z) * n + hotspot.z) / (n + 1));
        near->count += 1;
    }
    // Small clusters are dropped only at the end, since any of them could still grow during the
    // pass. One of exactly the minimum size stays.
    mHotspotClusters.remove_if([this](const tHotspot& c)
                               { return int64(c.count) < int64(mnMinClusterSize); });
}

void cVQMAuraSimulator::CheckForStartingRiot()
{
    // The draw is taken every cycle, so that the sequence does not depend on
    // the clusters.
    const double draw = mRandom.RandomDoubleRangeUniform(0.0, 100.0);
    if (mHotspotClusters.empty() || !mpRiotCurve || !mpAuraGrid)
        return;
    auto cluster = mHotspotClusters.begin();
    // Every cluster is equally likely whatever its size; the size counts only in the curve below.
    // The empty list was turned away above, as there would be nothing to pick.
    std::advance(cluster, mRandom.RandomUint32Uniform(uint32(mHotspotClusters.size())));
    // The curve turns the cluster's tract count into a chance in percent: an output of 25 passes
    // for draws below 25, and an output of 0 never passes.
    if (!(mpRiotCurve->GetOutputValue(float(cluster->count)) > draw))
        return;
    cIVQMDisasterLayer* disasters = WL::spDisasterLayer;
    cIVQMDisasterManager* riots = disasters ? disasters->GetDisasterManager(kRiotDisasterID) : nullptr;
    if (!riots)
        return;
    const int32 size = mpAuraGrid->GetTractSize();
    riots->AttemptDisasterStart(size * cluster->x + size / 2, size * cluster->z + size / 2);
}

// Receivers get this simulator twice, as a plain pointer and as a counted object. Both go through
// cIVQMAuraSimulator, so the plain pointer has to be cast back to that same interface.
void cVQMAuraSimulator::PostAuraUpdated()
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
    message->SetType(kMsgAuraUpdated);
    message->SetVoid1(static_cast<cIVQMAuraSimulator*>(this));
    message->SetIHBUnknown(static_cast<cIVQMAuraSimulator*>(this));
    server->MessagePost(message, false);
}
