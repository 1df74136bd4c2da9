/*
 * Measures two pieces of the automata code against simple floors: a frame of walking automata
 * against a loop adding vectors to positions, and the oriented-box contact test against an
 * axis-aligned one. Each pair draws its input from one generator with a fixed seed, so both sides
 * work on the same data. Walkers, positions and boxes are built before the timed loops start.
 */
#include "VQMAutomata/AutomataOBB.h"
#include "VQMAutomata/tests/AutomatonWorld.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <cmath>
#include <random>
#include <vector>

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
    // The margin keeps starts 16 m inside the city's edges. The headings draw from the same range,
    // so their components are at least 16 and the vector to normalize is never zero.
    std::uniform_real_distribution<float> coordinate(16.0f, kCityMetres - 16.0f);
    std::vector<tWalkerStart> starts(kWalkers);
    for (tWalkerStart& start : starts)
    {
        start.position = {coordinate(random), 0.0f, coordinate(random)};
        // Far enough along a positive heading that no walker arrives while
        // the benchmark runs.
        cQ3DVector3 heading{coordinate(random), 0.0f, coordinate(random)};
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
        // The address of x stands for the whole vector, which relies on x, y and z lying next to
        // each other in cQ3DVector3.
        walker->MoveTo(&start.position.x, nullptr);
        walker->SetDestination(&start.destination.x);
        walker->SetSelfControlling(true);
        walkers.push_back(walker);
    }
    uint32 tick = 0;
    for (auto _ : state)
    {
        // The tick advances once per frame, so all walkers of a frame get the same number,
        // starting at 1.
        ++tick;
        for (cTestAutomaton* walker : walkers)
            walker->DoAnimationTick(tick, kFrameMs);
    }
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
        // 100 / 3600 metres per millisecond is 100 km/h, so a 33 ms frame moves a position by
        // about 0.917 m. The 1,000,000 m to the destination would take about 1.09 million such
        // frames.
        steps.push_back(heading * (100.0f / 3600.0f * kFrameMs));
    }
    for (auto _ : state)
    {
        for (size_t i = 0; i < positions.size(); ++i)
            positions[i] = positions[i] + steps[i];
        // Together these two calls make the compiler carry out the stores of each pass, though
        // nothing reads the positions afterwards.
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
        // Box a stays at the origin and b lies within 8 m of it on each axis. A corner is about
        // 2.69 m from its centre, so pairs more than 5.39 m apart cannot touch and the set mixes
        // hits with misses. Cosine and sine are worked out here, which keeps them out of the timed
        // loop.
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

// The turns are ignored and both lengths lie along x, so the boxes touch when the centres are at
// most 5 apart in x and 2 in z: an offset of (4.5, 1.5) counts, (4.5, 2.5) does not. The number of
// contacts therefore differs from the oriented test's; only the cost is compared.
void BM_AxisAlignedBoxContact(benchmark::State& state)
{
    const std::vector<tBoxPair> pairs = MakeBoxPairs();
    for (auto _ : state)
    {
        int contacts = 0;
        for (const tBoxPair& pair : pairs)
            contacts += std::fabs(pair.b.centreX - pair.a.centreX) <= pair.a.halfLength + pair.b.halfLength &&
                        std::fabs(pair.b.centreZ - pair.a.centreZ) <= pair.a.halfWidth + pair.b.halfWidth;
        benchmark::DoNotOptimize(contacts);
    }
}
QM_BENCHMARK(BM_AxisAlignedBoxContact);
QM_BENCH_RATIO("BM_OrientedBoxContact", "BM_AxisAlignedBoxContact");
} // namespace
