/*
 * Measures the solving of a long avenue drag and expresses it as a share of one frame. cBenchTool
 * writes the road grid and the drag straight into the tool's records, lets the tool work out the
 * cells to solve, and keeps a copy of that set. Restore brings this state back, and has to run
 * before each solve, or the solver would start from its own results. SolveFixture fills the rule
 * tables before it creates the tool, and both benchmarks work on that one shared tool.
 */
#include "VQMNetworks/Rules/cVQMNetworkTileNeighborhood.h"
#include "VQMNetworks/Rules/cVQMTileEvaluator.h"
#include "VQMNetworks/Tool/cVQMNetworkTool.h"
#include "bench/BenchTileRules.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <algorithm>
#include <chrono>
#include <memory>

namespace bench_netsolve
{
// Choosing the pieces of an avenue dragged 100 steps through a road grid
// (a road every third row and column, the avenue crossing 34 of them),
// against reading the 25 neighbourhood words of every cell the solve pads
// around the drag, once each and without matching any rule.
namespace
{
using eType = cIVQMNetworkManager::eNetworkType;
constexpr eType kRoad = cIVQMNetworkManager::kRoad;
constexpr eType kAvenue = cIVQMNetworkManager::kAvenue;

constexpr int kCityCells = 128;
constexpr int kSteps = 100;
// The 100 steps cover x 5 to 104, and so cross the road columns at 6, 9 and so on up to 102.
constexpr uint32 kFirstStepX = 5;
// The two lanes lie at z 100 and 101, between the road rows at 99 and 102. The avenue therefore
// meets only roads that run along z.
constexpr uint32 kAvenueZ = 100;
constexpr uint32 kGridTop = 64;
constexpr uint32 kGridBottom = 136;
constexpr double kFrameMilliseconds = 33.0;

// Edge words have one byte per edge. This one joins edges 0 and 2, the next one edges 1 and 3, and
// both together make 0x02020202, a full crossing.
constexpr uint32 kAlongX = 0x00020002;
constexpr uint32 kAlongZ = 0x02000200;

// Straight, crossing, tee, corner and end, each written in a single orientation.
const char* const kRoadRules = "#Transmogrify\n"
                               "1,2,0,2,0\n3,0,0x5000,0,0\n"
                               "1,2,2,2,2\n3,0,0x5001,0,0\n"
                               "1,2,2,2,0\n3,0,0x5002,0,0\n"
                               "1,2,2,0,0\n3,0,0x5003,0,0\n"
                               "1,2,0,0,0\n3,0,0x5004,0,0\n";
// The lane is told by whether the avenue goes on at -z.
const char* const kAvenueRules = "#Transmogrify\n"
                                 "1,2,0,2,0\n2,3,2,0,2,0\n3,0,0x6000,0,0\n"
                                 "1,2,0,2,0\n2,7,2,0,2,0\n3,0,0x6001,0,1\n"
                                 "1,2,0,2,0\n3,0,0x6002,0,0\n";

// A tool whose drag and cell records the bench sets up directly.
class cBenchTool : public cVQMNetworkTool
{
public:
    // The roads go in before the avenue, which is laid over them. The set of cells to solve is
    // built once the drag is complete, and copied before any solve can change it.
    cBenchTool() : cVQMNetworkTool(kAvenue)
    {
        mCellCountX = kCityCells;
        mCellCountZ = kCityCells;
        BuildRoadGrid();
        BuildAvenueDrag();
        BuildSetOfCellsToBeSolved();
        mStartCells = mCellsToSolve;
        mWorldCache.Push();
    }

    int Solve() { return SolveNetwork(kAvenue, false); }
    // Undoes the last solve: the cells come back from the world cache, the set to solve from its
    // copy, and the two result sets are emptied.
    void Restore()
    {
        mWorldCache.Pop();
        mCellsToSolve = mStartCells;
        mSolvedCells.clear();
        mPotentialIntersections.clear();
    }
    size_t CellsToSolve() const { return mStartCells.size(); }
    size_t SolvedCells() const { return mSolvedCells.size(); }
    // Works from the saved start cells, so the outcome doesn't depend on how far a solve has
    // changed the current set.
    tSortedCellSet PaddedCells()
    {
        tSortedCellSet padded;
        BuildPaddedNetworkSet(tSortedCellSet(mStartCells.begin(), mStartCells.end()), padded, 2);
        return padded;
    }

private:
    // Adds one network type to a cell and keeps those already there. At x 6, z 100 the cell first
    // gets a road along z and then an avenue along x, each with its own edge word. The combined
    // edges are worked out last, since they depend on all types.
    cVQMNetworkCellInfo& AddType(uint32 x, uint32 z, eType type, uint32 word)
    {
        cVQMNetworkCellInfo& cell = mWorldCache.CreateCell(cVQMNetworkCellInfo::MakeKey(x, z));
        cell.mX = x;
        cell.mZ = z;
        cell.mNetworkFlags |= kFlagForNetworkType[type];
        cell.mEdges[type].SetWord(word);
        cell.mbHasPiece = true;
        cell.RecomputeEdgesFromAllTypes();
        return cell;
    }
    void BuildRoadGrid()
    {
        for (uint32 z = kGridTop; z <= kGridBottom; ++z)
            for (uint32 x = 0; x < uint32(kCityCells); ++x)
            {
                // At x 6, z 66 both roads meet and the word is 0x02020202. At x 7, z 66 there is
                // only the row. At x 7, z 67 the word is 0 and no cell is made.
                const uint32 word = (z % 3 == 0 ? kAlongX : 0) | (x % 3 == 0 ? kAlongZ : 0);
                if (word)
                    AddType(x, z, kRoad, word);
            }
    }
    void BuildAvenueDrag()
    {
        mValidStepCount = mTotalStepCount = mStraightStepCount = kSteps;
        for (int32 step = 0; step < kSteps; ++step)
        {
            // The two numbers are the places that the step's two cells take in mDraggedCells: step
            // 3 has cells 6 and 7. The lane loop must go on adding exactly two cells per step for
            // this to hold.
            mDraggedSteps.push_back({2 * step, 2 * step + 1, tDraggedStep::kRegular});
            for (uint32 lane = 0; lane < 2; ++lane)
            {
                const uint32 x = kFirstStepX + uint32(step), z = kAvenueZ + lane;
                mDraggedCells.push_back({x, z});
                cVQMNetworkCellInfo& cell = AddType(x, z, kAvenue, kAlongX);
                cell.mbInDrag = true;
                cell.mDragStep = step;
            }
        }
    }

    tCellKeySet mStartCells;
};

struct SolveFixture
{
    SolveFixture()
    {
        cVQMNetworkTool::sNetworkTypeInfo[kRoad].mNetworkClass = 1;
        BenchLoadTileRules(kRoad, kRoadRules);
        BenchLoadTileRules(kAvenue, kAvenueRules);
        // The words stand in the same order as the types: the road runs along z, the avenue along
        // x. No other crossing occurs in this drag.
        cVQMNetworkTool::sAllMixedTypeSolutions[{kRoad, kAvenue}][{kAlongZ, kAlongX}] = {0x7000, 0};
        tool = new cBenchTool;
    }

    cJXAutoRefCount<cBenchTool> tool;
};

// The fixture is built on the first call, which both benchmarks make ahead of their timed loops.
SolveFixture& Solves()
{
    static SolveFixture fixture;
    return fixture;
}

// Ten rounds that take 33 ms in total come to 3.3 ms each, which is 10 percent of a frame. The
// lower bound of 1 avoids a division by zero when no round has run.
void ReportFrameShare(benchmark::State& state, std::chrono::steady_clock::duration total)
{
    const double milliseconds = std::chrono::duration<double, std::milli>(total).count() /
                                double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["frame_%"] = 100.0 * milliseconds / kFrameMilliseconds;
}

void BM_SolveAvenueDrag(benchmark::State& state)
{
    cBenchTool& tool = *Solves().tool;
    std::chrono::steady_clock::duration total{};
    int steps = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        tool.Restore();
        state.ResumeTiming();
        // The solve is also timed by hand, because the frame share needs a total that the
        // benchmark state isn't asked for here.
        const auto start = std::chrono::steady_clock::now();
        steps = tool.Solve();
        total += std::chrono::steady_clock::now() - start;
        benchmark::DoNotOptimize(steps);
    }
    // The solver has to report all 100 steps. A drag that broke off early would look faster than
    // it is.
    if (steps != kSteps)
        state.SkipWithError("the drag did not solve");
    state.counters["cells"] = double(tool.CellsToSolve());
    state.counters["solved"] = double(tool.SolvedCells());
    ReportFrameShare(state, total);
}

void BM_ReadPaddedNeighborhoods(benchmark::State& state)
{
    cBenchTool& tool = *Solves().tool;
    // The tool is shared, and the other benchmark may have left it solved.
    tool.Restore();
    const auto padded = tool.PaddedCells();
    std::chrono::steady_clock::duration total{};
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        uint32 words = 0;
        for (const uint32 key : padded)
        {
            const cVQMNetworkCellInfo* cell = tool.GetCellInfo(key);
            const eType type = cVQMNetworkTool::GetNetworkTypeFromFlag(cell->mNetworkFlags);
            cVQMNetworkTileNeighborhood neighborhood(cell->mX, cell->mZ, &tool, type, false);
            for (uint8 position = 0; position < cVQMTileInfo::kPositionCount; ++position)
            {
                cVQMTileNeighborhoodCompact word;
                neighborhood.GetCompactRepresentation(position, word);
                // Folding all words into one value gives the reads a result that DoNotOptimize can
                // hold on to. Otherwise the compiler could drop them.
                words ^= word.GetWord();
            }
        }
        total += std::chrono::steady_clock::now() - start;
        benchmark::DoNotOptimize(words);
    }
    state.counters["cells"] = double(padded.size());
    ReportFrameShare(state, total);
}
} // namespace

QM_BENCHMARK(BM_SolveAvenueDrag)->Unit(benchmark::kMicrosecond);
QM_BENCHMARK(BM_ReadPaddedNeighborhoods)->Unit(benchmark::kMicrosecond);
QM_BENCH_RATIO("BM_SolveAvenueDrag", "BM_ReadPaddedNeighborhoods");
} // namespace bench_netsolve
