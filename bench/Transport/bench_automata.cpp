/*
 * Times automata work against bare loops over the same data, so that each ratio sets the engine's
 * cost against that of the plain arithmetic. Both sides of a pair draw their input from one
 * generator function with a fixed seed, which gives them the same positions, headings or boxes on
 * every call. Worlds, automata and vectors are built before the timed loop starts. The pairs are
 * joined by benchmark name at QM_BENCH_RATIO.
 */
#include "VQMAutomata/Models/AutomataOBB.h"
#include "VQMAutomata/tests/Fixtures/AutomatonWorld.h"
#include "VQMAutomata/tests/Fixtures/TestAutomataManager.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <cmath>
#include <random>
#include <vector>

namespace bench_automata
{
// One manager tick of 5,000 walking automata (a renderer that takes
// everything), against a plain loop moving 5,000 positions; and the
// colliding automaton among 5,000, against a plain distance scan.
namespace
{
constexpr int kManaged = 5000;
constexpr float kManagedFrameMs = 33.0f;
constexpr float kManagedCityMetres = 4096.0f;
constexpr float kManagedRadius = 2.0f;

std::vector<cQ3DVector3> ManagedPositions()
{
    std::mt19937 random(0x5EEE);
    std::uniform_real_distribution<float> coordinate(16.0f, kManagedCityMetres - 16.0f);
    std::vector<cQ3DVector3> positions(kManaged);
    for (cQ3DVector3& position : positions)
        position = {coordinate(random), 0.0f, coordinate(random)};
    return positions;
}

// A base manager holding the automata; without a view all count as shown.
class cManagedAutomata
{
public:
    cManagedAutomata()
    {
        mManager->AddRef();
        mManager->SetMaxCount(cVQMAutomataManager::kMaxCountLimit);
        for (const cQ3DVector3& position : ManagedPositions())
        {
            // The loop holds its own reference from AddRef until after AddAutomaton, so the
            // automaton survives the setup calls; once Release has run, it lives by the manager's
            // hold on it.
            auto* automaton = new cRegisteredAutomaton;
            automaton->AddRef();
            automaton->SetPosition(&position.x);
            // A million units further on both axes, in a city 4,096 wide. At the plain loop's 0.64
            // per axis and tick the way would take over 1.5 million ticks, so the target stays far
            // ahead.
            const cQ3DVector3 destination = position + cQ3DVector3{1e6f, 0.0f, 1e6f};
            automaton->SetDestination(&destination.x);
            automaton->SetSelfControlling(true);
            automaton->SetRadius(kManagedRadius);
            automaton->SetAutomataFlag(cVQMAutomaton::kFlagCollide, true);
            mManager->AddAutomaton(automaton);
            automaton->Release();
        }
    }
    ~cManagedAutomata() { mManager->Release(); }
    cManagedAutomata(const cManagedAutomata&) = delete;
    cManagedAutomata& operator=(const cManagedAutomata&) = delete;

    // Declared before mManager so that it is built first; the destructor body releases the manager
    // before the members go, so the world also outlasts that release.
    cAutomatonWorld mWorld;
    cTestAutomataManager* mManager = new cTestAutomataManager;
};

void BM_ManagerTick(benchmark::State& state)
{
    cManagedAutomata managed;
    uint32 tick = 0;
    for (auto _ : state)
        managed.mManager->DoAnimationTick(++tick, kManagedFrameMs);
}
QM_BENCHMARK(BM_ManagerTick);

void BM_PlainManagedPositions(benchmark::State& state)
{
    std::vector<cQ3DVector3> positions = ManagedPositions();
    // 33 / 3600 * 70 is about 0.64 on each axis, a diagonal step of about 0.91.
    const cQ3DVector3 step{kManagedFrameMs / 3600.0f * 70.0f, 0.0f, kManagedFrameMs / 3600.0f * 70.0f};
    for (auto _ : state)
    {
        for (cQ3DVector3& position : positions)
            position = position + step;
        // Exposing the buffer and clobbering memory force each pass to store its results;
        // otherwise the compiler could merge or drop the additions.
        benchmark::DoNotOptimize(positions.data());
        benchmark::ClobberMemory();
    }
}
QM_BENCHMARK(BM_PlainManagedPositions);
QM_BENCH_RATIO("BM_ManagerTick", "BM_PlainManagedPositions");

void BM_CollidingAutomaton(benchmark::State& state)
{
    cManagedAutomata managed;
    // A borrowed pointer to the manager's first automaton, for use only while managed lives. The
    // manager is not ticked here, so each iteration asks about the same crowd.
    auto* mover = static_cast<cVQMAutomaton*>(managed.mManager->GetAutomata().front());
    for (auto _ : state)
        benchmark::DoNotOptimize(managed.mManager->GetCollidingAutomaton(mover, 0.0f));
}
QM_BENCHMARK(BM_CollidingAutomaton);

void BM_PlainDistanceScan(benchmark::State& state)
{
    const std::vector<cQ3DVector3> positions = ManagedPositions();
    const cQ3DVector3 from = positions.front();
    for (auto _ : state)
    {
        int closest = -1;
        // Starting at zero makes contact the entry condition: a gap above zero is rejected, and
        // after a hit only an equal or deeper overlap replaces it. If nothing touches, closest
        // stays -1.
        float closestGap = 0.0f;
        // Index 0 is the scanning position itself, which would otherwise score a gap of -4.
        for (size_t i = 1; i < positions.size(); ++i)
        {
            const cQ3DVector3 d = positions[i] - from;
            // Centre distance less both radii: centres 3 apart give 3 - 4 = -1, an overlap, and
            // centres 5 apart give 1, no contact.
            const float gap = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) - 2.0f * kManagedRadius;
            if (gap <= closestGap)
                closest = int(i), closestGap = gap;
        }
        benchmark::DoNotOptimize(closest);
    }
}
QM_BENCHMARK(BM_PlainDistanceScan);
QM_BENCH_RATIO("BM_CollidingAutomaton", "BM_PlainDistanceScan");
} // namespace

// One frame of 1,000 automata walking in scattered directions, each
// moving through the occupant manager and the renderer, against the floor of
// any such frame: a plain loop moving 1,000 positions by the same vectors.
namespace
{
constexpr int kWalkers = 1000;
constexpr float kFrameMs = 33.0f;
constexpr float kCityMetres = 4096.0f;
constexpr float kFarAway = 1e6f;

struct tWalkerStart
{
    cQ3DVector3 position;
    cQ3DVector3 destination;
};

std::vector<tWalkerStart> MakeStarts()
{
    std::mt19937 random(0x5EED);
    std::uniform_real_distribution<float> coordinate(16.0f, kCityMetres - 16.0f);
    std::vector<tWalkerStart> starts(kWalkers);
    for (tWalkerStart& start : starts)
    {
        start.position = {coordinate(random), 0.0f, coordinate(random)};
        // Far enough along a positive heading that no walker arrives while
        // the benchmark runs.
        cQ3DVector3 heading{coordinate(random), 0.0f, coordinate(random)};
        // Both components were drawn from 16 upwards, so the vector is never zero here.
        heading.Normalize();
        start.destination = start.position + heading * kFarAway;
    }
    return starts;
}

void BM_AutomataFrame(benchmark::State& state)
{
    cAutomatonWorld world;
    std::vector<cTestAutomaton*> walkers;
    for (const tWalkerStart& start : MakeStarts())
    {
        cTestAutomaton* walker = new cTestAutomaton;
        walker->AddRef();
        walker->Init();
        walker->MoveTo(&start.position.x, nullptr);
        walker->SetDestination(&start.destination.x);
        walker->SetSelfControlling(true);
        walkers.push_back(walker);
    }
    uint32 tick = 0;
    for (auto _ : state)
    {
        ++tick;
        for (cTestAutomaton* walker : walkers)
            walker->DoAnimationTick(tick, kFrameMs);
    }
    // Balances the AddRef made at setup, and runs while world, a local of this function, still
    // exists.
    for (cTestAutomaton* walker : walkers)
        walker->Release();
}
QM_BENCHMARK(BM_AutomataFrame);

void BM_PlainPositionsFrame(benchmark::State& state)
{
    std::vector<tWalkerStart> starts = MakeStarts();
    std::vector<cQ3DVector3> positions;
    std::vector<cQ3DVector3> steps;
    for (const tWalkerStart& start : starts)
    {
        cQ3DVector3 heading = start.destination - start.position;
        heading.Normalize();
        positions.push_back(start.position);
        // 100 / 3600 * 33 is about 0.92 per frame along the unit heading. Working the steps out
        // beforehand leaves only vector additions to the timed loop.
        steps.push_back(heading * (100.0f / 3600.0f * kFrameMs));
    }
    for (auto _ : state)
    {
        for (size_t i = 0; i < positions.size(); ++i)
            positions[i] = positions[i] + steps[i];
        benchmark::DoNotOptimize(positions.data());
        benchmark::ClobberMemory();
    }
}
QM_BENCHMARK(BM_PlainPositionsFrame);
QM_BENCH_RATIO("BM_AutomataFrame", "BM_PlainPositionsFrame");
} // namespace

// The oriented-box contact test on scattered, turned pairs, against the
// floor of any contact test: axis-aligned boxes of the same extents.
namespace
{
constexpr int kBoxPairs = 4096;

struct tBoxPair
{
    cVQMAutomaton::AutomataOBB a;
    cVQMAutomaton::AutomataOBB b;
};

std::vector<tBoxPair> MakeBoxPairs()
{
    std::mt19937 random(0xB0C5);
    std::uniform_real_distribution<float> offset(-8.0f, 8.0f);
    std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);
    std::vector<tBoxPair> pairs;
    pairs.reserve(kBoxPairs);
    for (int i = 0; i < kBoxPairs; ++i)
    {
        const float turnA = angle(random);
        const float turnB = angle(random);
        // Box a sits at the origin and b up to 8 away on each axis. With half extents 2.5 and 1.0
        // a box reaches about 2.69 from its centre, so pairs more than 5.39 apart cannot touch,
        // and the set can mix contacts with misses.
        pairs.push_back({{0.0f, 0.0f, 2.5f, 1.0f, std::cos(turnA), std::sin(turnA)},
                         {offset(random), offset(random), 2.5f, 1.0f, std::cos(turnB), std::sin(turnB)}});
    }
    return pairs;
}

void BM_OrientedBoxContact(benchmark::State& state)
{
    const std::vector<tBoxPair> pairs = MakeBoxPairs();
    for (auto _ : state)
    {
        int contacts = 0;
        for (const tBoxPair& pair : pairs)
            contacts += pair.a.TestForCollision(pair.b);
        benchmark::DoNotOptimize(contacts);
    }
}
QM_BENCHMARK(BM_OrientedBoxContact);

void BM_AxisAlignedBoxContact(benchmark::State& state)
{
    const std::vector<tBoxPair> pairs = MakeBoxPairs();
    for (auto _ : state)
    {
        int contacts = 0;
        // Ignores the turn, so its count can differ from the oriented test's; the ratio compares
        // time, not results. The limits are 5 along x and 2 along z, edges included: an offset of
        // (4.5, 1.5) adds 1, (4.5, 2.5) adds 0.
        for (const tBoxPair& pair : pairs)
            contacts += std::fabs(pair.b.centreX - pair.a.centreX) <= pair.a.halfLength + pair.b.halfLength &&
                        std::fabs(pair.b.centreZ - pair.a.centreZ) <= pair.a.halfWidth + pair.b.halfWidth;
        benchmark::DoNotOptimize(contacts);
    }
}
QM_BENCHMARK(BM_AxisAlignedBoxContact);
QM_BENCH_RATIO("BM_OrientedBoxContact", "BM_AxisAlignedBoxContact");
} // namespace
} // namespace bench_automata
