#include "bench/cBenchPlainAStar.h"
#include "bench/cBenchRatio.h"
#include "bench/cBenchStreets.h"

#include "bench/QMBenchmark.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace bench_commutes
{
// Every commute of a 256 x 256 city of 10,000 lots searched from scratch in
// one pass, as the cycle's full search does (SetupTrip and PerformPathSearch
// per trip, the destination's capacity booked as each trip is found),
// against a plain A* with std::priority_queue over the same street cells
// from each home to the nearest work place with jobs left.
//
// Streets run along every fifth row and column; each 4 x 4 block between
// them holds four 2 x 2 lots, each beside two streets. The blocks form
// districts of 5 x 5 blocks; one district in four (odd column, odd row) is
// work places, the rest homes: 7,500 homes of 5 commuters and 2,500 work
// places of 20 jobs. The argument is the street's minutes per cell in
// thousandths, as in the pathfinder area.
namespace
{
constexpr int kCells = cBenchStreets::kCells;
constexpr int kSpacing = 5;
constexpr int kBlocks = 50;
constexpr int kDistrictBlocks = 5;
constexpr uint32 kCommuters = 5;
constexpr uint32 kJobs = 20;
constexpr uint8 kJobKind = 0;
constexpr uint32 kUsedJobsSlot = 4 + kJobKind;
constexpr uint8 kJobFlag = 1u << kJobKind;
// The finder's estimate is free this close to the start.
constexpr int kEstimateFreeCells = 4;

using Lot = cTrafficMapsLot;
using Rect = VQMRect<int>;

// The lot at a cell found in a grid rather than by walking every lot; the
// cycle walks the world's lots.
class cBenchLotGrid : public cUncounted<cNullVQMLotManager>
{
public:
    explicit cBenchLotGrid(cTrafficMapsLots& lots) : mLots(lots), mCells(size_t(kCells) * kCells) {}
    void Add(Lot& lot)
    {
        for (int x = lot.mCells.x1; x <= lot.mCells.x2; ++x)
            for (int z = lot.mCells.z1; z <= lot.mCells.z2; ++z)
                mCells[size_t(x * kCells + z)] = &lot;
    }
    cIVQMLot* GetLot(int x, int z, bool originOnly) override
    {
        if (x < 0 || z < 0 || x >= kCells || z >= kCells)
            return nullptr;
        Lot* lot = mCells[size_t(x * kCells + z)];
        if (lot && originOnly && (x != lot->mCells.x1 || z != lot->mCells.z1))
            return nullptr;
        return lot;
    }
    cVQMSafeListIterator<cIVQMLot*>* GetSafeLotIterator() override { return mLots.GetSafeLotIterator(); }

private:
    cTrafficMapsLots& mLots;
    std::vector<Lot*> mCells;
};

class cBenchCommuteCity : public cBenchStreets
{
public:
    explicit cBenchCommuteCity(int64_t thousandthsPerCell)
        : cBenchStreets(thousandthsPerCell, kSpacing), mLotGrid(world.mLots)
    {
        for (int bx = 0; bx < kBlocks; ++bx)
            for (int bz = 0; bz < kBlocks; ++bz)
                AddBlock(bx, bz);
        WL::spLotManager = &mLotGrid;
    }
    ~cBenchCommuteCity() { WL::spLotManager = &world.mLots; }

    // Every home wants a search again and every job is open.
    void Reopen()
    {
        for (Lot* home : mHomes)
        {
            cVQMTripData commute;
            commute.mCount = kCommuters;
            home->mSource.mTrips = {commute};
        }
        for (Lot* work : mWorkPlaces)
        {
            cVQMTrafficSimulator::SetTripCapacity(work->mpHolder, kUsedJobsSlot, 0);
            OfferJobs(*work);
        }
        sim.mDestinationCounts[kJobKind] = uint32(mWorkPlaces.size());
    }

    std::vector<Lot*> mHomes;
    std::vector<Lot*> mWorkPlaces;

private:
    void AddBlock(int bx, int bz)
    {
        const bool work = (bx / kDistrictBlocks) % 2 == 1 && (bz / kDistrictBlocks) % 2 == 1;
        for (int lx = 0; lx < 2; ++lx)
            for (int lz = 0; lz < 2; ++lz)
            {
                const int x = bx * kSpacing + 1 + 2 * lx, z = bz * kSpacing + 1 + 2 * lz;
                Lot& lot = world.mLots.Add({x, z, x + 1, z + 1});
                mLotGrid.Add(lot);
                (work ? mWorkPlaces : mHomes).push_back(&lot);
                if (work)
                    sim.SetMaxTripCapacity(lot.mpHolder, kJobKind, kJobs);
            }
    }
    void OfferJobs(const Lot& work)
    {
        for (int x = work.mCells.x1; x <= work.mCells.x2; ++x)
            for (int z = work.mCells.z1; z <= work.mCells.z2; ++z)
                sim.mDestinationFlags[sim.DestinationFlagIndex(x, z)] |= kJobFlag;
    }

    cBenchLotGrid mLotGrid;
};

struct PassTotals
{
    size_t searches = 0;
    size_t nodes = 0;
    size_t routed = 0;
    double length = 0.0;
};

void ReportPass(benchmark::State& state, const PassTotals& totals, size_t iterations)
{
    state.counters["searches"] = double(totals.searches) / double(iterations);
    state.counters["routed"] = double(totals.routed) / double(iterations);
    state.counters["mean length"] = totals.length / double(std::max<size_t>(totals.routed, 1));
    state.counters["nodes"] = double(totals.nodes) / double(iterations);
    state.counters["nodes/s"] = benchmark::Counter(double(totals.nodes), benchmark::Counter::kIsRate);
}

cVQMPathFinder* Finder(cIVQMPathFinder* finder)
{
    return static_cast<cVQMPathFinder*>(finder);
}

// One home's commute as the cycle's full search takes it.
void SearchCommute(cBenchCommuteCity& city, Lot& home, PassTotals& totals)
{
    cVQMTrafficSimulator::StandardTripParams& params = city.sim.mTripParams;
    cVQMTripData& trip = home.mSource.mTrips.front();
    params.mpSource = &home.mSource;
    params.mSearchPhase = 0;
    city.sim.SetupTrip(params, trip);
    const int result = city.sim.PerformPathSearch(params, trip);
    params.mpSource = nullptr;
    auto* outbound = Finder(params.mpPathFinder);
    ++totals.searches;
    totals.nodes += outbound->GetNodeCount();
    if (result == 1 && !(trip.mFlags & cVQMTripData::kFlagReversible))
    {
        ++totals.searches;
        totals.nodes += Finder(params.mpPathFinder2)->GetNodeCount();
    }
    trip.mTripState = result == 1 ? cVQMTripData::kStateRouted : cVQMTripData::kStateFailed;
    if (result == 1)
    {
        ++totals.routed;
        totals.length += outbound->GetTripLength();
    }
}

void BM_EveryCommuteOfTheCity(benchmark::State& state)
{
    cBenchCommuteCity city(state.range(0));
    PassTotals totals;
    for (auto _ : state)
    {
        state.PauseTiming();
        city.Reopen();
        state.ResumeTiming();
        for (Lot* home : city.mHomes)
            SearchCommute(city, *home, totals);
    }
    ReportPass(state, totals, state.iterations());
}
QM_BENCHMARK(BM_EveryCommuteOfTheCity)->Arg(24)->Arg(1000)->Unit(benchmark::kMillisecond);

// The baseline's own view of the jobs: per cell the work place there, per
// work place the jobs left.
class cPlainJobs
{
public:
    explicit cPlainJobs(const cBenchCommuteCity& city) : mAt(size_t(kCells) * kCells, -1)
    {
        for (const Lot* work : city.mWorkPlaces)
        {
            const Rect& cells = work->mCells;
            for (int x = cells.x1; x <= cells.x2; ++x)
                for (int z = cells.z1; z <= cells.z2; ++z)
                    mAt[size_t(x * kCells + z)] = int(mRects.size());
            mRects.push_back(cells);
        }
        mLeft.assign(mRects.size(), kJobs);
    }
    void Reopen() { std::fill(mLeft.begin(), mLeft.end(), kJobs); }
    // The work place with jobs left at a city cell, or -1.
    int OpenAt(int x, int z) const
    {
        if (x < 0 || z < 0 || x >= kCells || z >= kCells)
            return -1;
        const int place = mAt[size_t(x * kCells + z)];
        return place >= 0 && mLeft[size_t(place)] > 0 ? place : -1;
    }
    // The open work place nearest the home in cells between the rectangles.
    Rect Nearest(const Rect& home) const
    {
        int best = INT_MAX;
        Rect nearest{};
        for (size_t place = 0; place < mRects.size(); ++place)
        {
            const Rect& r = mRects[place];
            const int gap =
                std::max({r.x1 - home.x2, 0, home.x1 - r.x2}) + std::max({r.z1 - home.z2, 0, home.z1 - r.z2});
            if (mLeft[place] > 0 && gap < best)
            {
                best = gap;
                nearest = r;
            }
        }
        return nearest;
    }
    void Book(int place, uint32 commuters)
    {
        mLeft[size_t(place)] -= std::min(mLeft[size_t(place)], commuters);
    }

private:
    std::vector<int> mAt;
    std::vector<Rect> mRects;
    std::vector<uint32> mLeft;
};

bool Holds(const Rect& r, int x, int z)
{
    return x >= r.x1 && x <= r.x2 && z >= r.z1 && z <= r.z2;
}

// The street cells beside the home's edges, where the finder starts.
std::vector<cBenchPlainAStar::Cell> StartCells(const cBenchStreets& streets, const Rect& home)
{
    std::vector<cBenchPlainAStar::Cell> starts;
    auto add = [&](int x, int z)
    {
        if (streets.IsStreet(x, z))
            starts.emplace_back(x, z);
    };
    for (int x = home.x1; x <= home.x2; ++x)
    {
        add(x, home.z1 - 1);
        add(x, home.z2 + 1);
    }
    for (int z = home.z1; z <= home.z2; ++z)
    {
        add(home.x1 - 1, z);
        add(home.x2 + 1, z);
    }
    return starts;
}

void PlainCommute(const cBenchCommuteCity& city, cBenchPlainAStar& search, cPlainJobs& jobs, const Rect& home,
                  PassTotals& totals)
{
    const Rect end = jobs.Nearest(home);
    const Rect free{home.x1 - kEstimateFreeCells, home.z1 - kEstimateFreeCells, home.x2 + kEstimateFreeCells,
                    home.z2 + kEstimateFreeCells};
    auto estimate = [&](int x, int z)
    {
        if (Holds(free, x, z))
            return 0.0f;
        const int dx = std::max({end.x1 - x, 0, x - end.x2});
        const int dz = std::max({end.z1 - z, 0, z - end.z2});
        return float(dx + dz) * city.weight;
    };
    int place = -1;
    auto atGoal = [&](int x, int z)
    {
        for (uint8 edge = 0; edge < 4 && place < 0; ++edge)
            if (!Holds(home, x + kDX[edge], z + kDZ[edge]))
                place = jobs.OpenAt(x + kDX[edge], z + kDZ[edge]);
        return place >= 0;
    };
    const float length = search.Search(StartCells(city, home),
                                       city.sim.mTuning.mfStartingCostStrategy0[city.kCar], atGoal, estimate);
    ++totals.searches;
    if (length < 0.0f)
        return;
    jobs.Book(place, kCommuters);
    ++totals.routed;
    totals.length += length;
}

void BM_PlainAStarEveryCommute(benchmark::State& state)
{
    cBenchCommuteCity city(state.range(0));
    cPlainJobs jobs(city);
    cBenchPlainAStar search(city);
    PassTotals totals;
    for (auto _ : state)
    {
        state.PauseTiming();
        jobs.Reopen();
        search.mPushed = 0;
        state.ResumeTiming();
        for (const Lot* home : city.mHomes)
            PlainCommute(city, search, jobs, home->mCells, totals);
        totals.nodes += search.mPushed;
    }
    ReportPass(state, totals, state.iterations());
}
QM_BENCHMARK(BM_PlainAStarEveryCommute)->Arg(24)->Arg(1000)->Unit(benchmark::kMillisecond);

QM_BENCH_RATIO("BM_EveryCommuteOfTheCity/24", "BM_PlainAStarEveryCommute/24");
QM_BENCH_RATIO("BM_EveryCommuteOfTheCity/1000", "BM_PlainAStarEveryCommute/1000");
} // namespace
} // namespace bench_commutes
