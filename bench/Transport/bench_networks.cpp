/*
 * Compares two pieces of network tool work, each with a bare loop over similar data. For the
 * lookups, LookupFixture makes random rules from a fixed seed, expands them, files them both in an
 * evaluator and in a map by centre word, and prepares the queries that both benchmarks ask. For
 * the heights, SolveAvenue sets up the vertices, then the constraints between them, and solves,
 * all of it anew in each round. The clamping benchmark takes its heights and ranges from the same
 * terrain function.
 */
#include "VQMNetworks/Rules/cVQMTileEvaluator.h"
#include "VQMNetworks/Rules/cVQMTileNeighborhood.h"
#include "VQMNetworks/Rules/cVQMVertexHtConstraintSatisfier.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <unordered_map>
#include <vector>

namespace bench_networks
{
// The network tools' two per-cell and per-drag costs. Lookup: a few thousand
// expanded tile rules, asked for the piece of cells whose surroundings
// sometimes meet a rule's conditions, against finding the same centre words
// in an unordered_map (a lookup that checks no condition at all). Solve: the
// heights of an avenue dragged about 500 cells over hills, 1,500 vertices
// under equal, slope, smoothness and range constraints, against clamping
// each vertex's initial height into its range.
namespace
{
constexpr int kInputRules = 600;
constexpr int kQueries = 1024;

// Gives 0, 1, 2, 3, 9, 10 or 11: a number from 0 to 3, with 8 added half of the time unless the
// number is 0.
uint8 RandomEdge(std::mt19937& random)
{
    const uint8 major = uint8(random() % 4);
    return major ? uint8((random() % 2) * 8 + major) : 0;
}

// Packs four random edges into a word, edge 0 in the lowest byte.
uint32 RandomWord(std::mt19937& random)
{
    uint32 word = 0;
    for (int edge = 0; edge < 4; ++edge)
        word |= uint32(RandomEdge(random)) << (8 * edge);
    return word;
}

// Makes a rule with zero to three conditions and one or two solutions. A rule without conditions
// depends on the centre word alone.
cVQMTileRule RandomRule(std::mt19937& random)
{
    cVQMTileRule rule;
    rule.mCentre.SetWord(RandomWord(random));
    for (int i = int(random() % 4); i > 0; --i)
    {
        tCompactNeighborInfo condition;
        // Positions run from 1 to 24. Position 0 is the centre, which the rule already holds in
        // mCentre.
        condition.position = uint8(1 + random() % 24);
        condition.value.SetWord(RandomWord(random));
        // The mask is either 0xFF00FF00, which covers edges 1 and 3, or 0x00FF00FF, which covers
        // edges 0 and 2.
        condition.mask.SetWord(0xFF00FF00u >> (8 * (random() % 2)));
        rule.AddCondition(condition);
    }
    for (int i = 1 + int(random() % 2); i > 0; --i)
        rule.AddSolution({0x5D000000u + uint32(random() % 4096), uint8(random() % 9), uint8(random() % 4)});
    return rule;
}

// Serves a prepared array as the surroundings of a cell. Each word is only copied out, so the time
// measured is that of the evaluator and not of gathering the neighbours.
class cQueryNeighborhood : public cVQMTileNeighborhood
{
public:
    explicit cQueryNeighborhood(const std::array<uint32, 25>& words) : mWords(words)
    {
        SetCentre(cVQMTileNeighborhoodCompact(words[0]));
    }
    bool IsValidSolutionPos(uint8) override { return true; }
    void ComputeCompactRepresentation(uint8 position, cVQMTileNeighborhoodCompact& out) override
    {
        out.SetWord(mWords[position]);
    }

private:
    // A reference, not a copy: the array has to outlive the neighbourhood. The queries lie in the
    // static fixture, so they do.
    const std::array<uint32, 25>& mWords;
};

struct LookupFixture
{
    LookupFixture()
    {
        // The fixed seed gives the same rules and queries in each run. All of them come from this
        // one sequence, so an extra draw anywhere changes everything drawn after it.
        std::mt19937 random(42);
        cVQMTileEvaluator::tRuleSet input;
        for (int i = 0; i < kInputRules; ++i)
        {
            const cVQMTileRule rule = RandomRule(random);
            input.emplace(rule.mCentre.GetWord(), rule);
        }
        cVQMTileEvaluator::tRuleSet expanded;
        cVQMTileEvaluator::TransmogrifyRuleSet(expanded, input);
        for (const auto& [centre, rule] : expanded)
        {
            evaluator.AddRule(rule);
            byCentre.try_emplace(centre, &rule.mSolutions);
            centres.push_back(centre);
        }
        for (auto& query : queries)
        {
            // The centre is picked from the expanded rules, so a rule with that centre always
            // exists. What can still fail in the evaluator are its conditions.
            query[0] = centres[random() % centres.size()];
            // About two out of three surrounding words are 0, the others random.
            for (size_t position = 1; position < query.size(); ++position)
                query[position] = random() % 3 ? 0 : RandomWord(random);
        }
    }

    cVQMTileEvaluator evaluator;
    std::unordered_map<uint32, const std::vector<cVQMTileInfo>*> byCentre;
    std::vector<uint32> centres;
    std::array<std::array<uint32, 25>, kQueries> queries{};
};

// Built on the first call, before the timed loop of whichever benchmark runs first.
const LookupFixture& Lookups()
{
    static const LookupFixture fixture;
    return fixture;
}

void BM_Lookup(benchmark::State& state)
{
    const LookupFixture& fixture = Lookups();
    state.counters["rules"] = double(fixture.evaluator.GetRules().size());
    for (auto _ : state)
    {
        int found = 0;
        for (const auto& query : fixture.queries)
        {
            cQueryNeighborhood neighborhood(query);
            const std::vector<cVQMTileInfo>* solutions;
            // Adds 1 for a query that finds a rule and 0 otherwise, so the sum depends on each
            // lookup and none can be left out.
            found += fixture.evaluator.Lookup(neighborhood, solutions);
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kQueries);
}

void BM_UnorderedMapLookup(benchmark::State& state)
{
    const LookupFixture& fixture = Lookups();
    for (auto _ : state)
    {
        int found = 0;
        for (const auto& query : fixture.queries)
        {
            // Only the centre word is used. The 24 words around it play no part here.
            auto it = fixture.byCentre.find(query[0]);
            found += it != fixture.byCentre.end() && it->second;
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kQueries);
}

// An avenue three vertices wide and 500 long: the vertices across the road
// share a height, heights along it keep within a slope and a curvature, and
// each stays within 8 m of the terrain; both ends sit on the terrain.
constexpr int kAcross = 3;
constexpr int kAlong = 500;
constexpr int kVerticesPerRow = 1025;

// Numbers the vertices row by row: across 2, along 3 is 3 * 1025 + 2 = 3077.
int Vertex(int across, int along)
{
    return along * kVerticesPerRow + across;
}

float TerrainHeight(int along)
{
    return 60.0f + 25.0f * std::sin(float(along) / 37.0f) + 6.0f * std::sin(float(along) / 5.0f);
}

bool SolveAvenue(cVQMVertexHtConstraintSatisfier& satisfier)
{
    // The satisfier is used again in each round, so the vertices and constraints of the last one
    // have to go first.
    satisfier.Shutdown();
    satisfier.Init(0.0f, 1000.0f);
    for (int along = 0; along < kAlong; ++along)
        for (int across = 0; across < kAcross; ++across)
        {
            const int vertex = Vertex(across, along);
            const float terrain = TerrainHeight(along);
            // The two ends are fixed at the terrain height. The vertices between them only start
            // there and may be moved.
            if (along == 0 || along == kAlong - 1)
                satisfier.InsertFixedVertex(vertex, terrain);
            else
                satisfier.AddVertexToSolve(vertex, terrain);
            satisfier.InsertRangeConstraint(vertex, terrain - 8.0f, terrain + 8.0f);
        }
    // A second pass, so that every vertex a constraint names has already been added.
    for (int along = 0; along < kAlong; ++along)
        for (int across = 0; across < kAcross; ++across)
        {
            if (across > 0)
                satisfier.InsertEqualityConstraint(Vertex(across - 1, along), Vertex(across, along));
            if (along > 0)
                satisfier.InsertSlopeConstraint(Vertex(across, along - 1), Vertex(across, along), 2.0f);
            // Needs two rows before this one, so it starts at along 2, just as the slope starts at
            // along 1 and the equality at across 1.
            if (along > 1)
                satisfier.InsertSmoothnessConstraint(Vertex(across, along - 2), Vertex(across, along - 1),
                                                     Vertex(across, along), 0.8f);
        }
    return satisfier.Solve();
}

// Setting up the vertices and constraints is timed along with the solving.
void BM_Solve(benchmark::State& state)
{
    cVQMVertexHtConstraintSatisfier satisfier;
    for (auto _ : state)
        if (!SolveAvenue(satisfier))
        {
            // SkipWithError doesn't end the loop by itself, hence the break.
            state.SkipWithError("the avenue did not solve");
            break;
        }
    state.counters["vertices"] = kAcross * kAlong;
}

void BM_ClampInitialHeights(benchmark::State& state)
{
    // The results get their 1500 places here, so the timed loop allocates nothing.
    std::vector<float> initial, low, high, solved(kAcross * kAlong);
    for (int along = 0; along < kAlong; ++along)
        for (int across = 0; across < kAcross; ++across)
        {
            // The offset of 0 to 2 keeps each height well inside its range of 8 either way, so the
            // clamp compares but changes nothing.
            initial.push_back(TerrainHeight(along) + float(across));
            low.push_back(TerrainHeight(along) - 8.0f);
            high.push_back(TerrainHeight(along) + 8.0f);
        }
    for (auto _ : state)
    {
        for (size_t i = 0; i < initial.size(); ++i)
            solved[i] = std::clamp(initial[i], low[i], high[i]);
        benchmark::DoNotOptimize(solved.data());
        // Makes the compiler treat the results as read, so that it has to store them in each
        // round.
        benchmark::ClobberMemory();
    }
}
} // namespace

QM_BENCHMARK(BM_Lookup);
QM_BENCHMARK(BM_UnorderedMapLookup);
QM_BENCHMARK(BM_Solve)->Unit(benchmark::kMillisecond);
QM_BENCHMARK(BM_ClampInitialHeights);
QM_BENCH_RATIO("BM_Lookup", "BM_UnorderedMapLookup");
QM_BENCH_RATIO("BM_Solve", "BM_ClampInitialHeights");
} // namespace bench_networks
