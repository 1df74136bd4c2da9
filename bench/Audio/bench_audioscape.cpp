/*
 * Times 1000 position updates spread over 200 instances in the audio scape manager, against a
 * brute-force search for the nearest of 200 centres. Both benchmarks take their positions from
 * Home and Moves, so the ratio declared at the end compares work on identical input. The manager's
 * layer and instances are set up before the timed loop and shut down after it, so only
 * UpdateInstance is measured.
 */
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Sound/tests/cNeutralSndSys.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMAudio/cVQMAudioScapeManager.h"
#include "VQMAudio/tests/tAudioScapeBed.h"
#include "bench/QMBenchmark.h"
#include "bench/cBenchRatio.h"

#include <limits>
#include <vector>

namespace bench_audioscape
{
namespace
{
constexpr uint32 kLayer = 0x49E4CE85;
constexpr int kGroups = 200;
constexpr int kUpdates = 1000;
constexpr float kSpacing = 300.0f;
constexpr float kRadius = 100.0f;

// Each group one instance on a 20 x 10 grid.
cQ3DVector3 Home(int group)
{
    // The remainder picks the column and the integer division picks the row: group 47 lands in
    // column 7 of row 2, at {2100, 0, 600}.
    return {kSpacing * float(group % 20), 0.0f, kSpacing * float(group / 20)};
}

// Instances wander a little about their homes, never leaving their groups.
std::vector<cQ3DVector3> Moves()
{
    std::vector<cQ3DVector3> moves;
    // 37 shares no factor with 200, so any 200 updates in a row visit every group once, and
    // neighbouring updates are far apart in group number. The offset is at most 8 in x and 4 in z,
    // small beside the spacing of 300.
    for (int i = 0; i < kUpdates; ++i)
        moves.push_back(Home((i * 37) % kGroups) + cQ3DVector3{float(i % 9), 0.0f, float(i % 5)});
    return moves;
}

void BM_UpdateInstanceOverTwoHundredGroups(benchmark::State& state)
{
    tAudioScapeBed<cNeutralSndSys> bed;
    cVQMAudioScapeManager* scape = bed.scape;
    scape->Init();
    scape->CreateLayer(cJXString("Fires"), kLayer, cIVQMAudioScapeManager::kFlagOwnSound, kRadius);
    for (int group = 0; group < kGroups; ++group)
        scape->InsertInstance(kLayer, uint32(group), Home(group), 0.0f);
    const std::vector<cQ3DVector3> moves = Moves();
    // One iteration is the whole run of 1000 updates. The group expression must stay the same as
    // in Moves, or an instance would be sent to another group's home.
    for (auto _ : state)
        for (int i = 0; i < kUpdates; ++i)
            benchmark::DoNotOptimize(
                scape->UpdateInstance(kLayer, uint32((i * 37) % kGroups), moves[size_t(i)], 0.0f));
    scape->Shutdown();
}

// The least placing must do: the nearest of the same centres.
void BM_NearestCentreOfTwoHundred(benchmark::State& state)
{
    std::vector<cQ3DVector3> centres;
    for (int group = 0; group < kGroups; ++group)
        centres.push_back(Home(group));
    const std::vector<cQ3DVector3> moves = Moves();
    for (auto _ : state)
        for (const cQ3DVector3& move : moves)
        {
            size_t nearest = 0;
            float nearestDistance = std::numeric_limits<float>::max();
            for (size_t i = 0; i < centres.size(); ++i)
            {
                const float distance = (move - centres[i]).GetLength();
                // The strict comparison keeps the lowest index when two centres are equally near.
                if (distance < nearestDistance)
                {
                    nearest = i;
                    nearestDistance = distance;
                }
            }
            benchmark::DoNotOptimize(nearest);
        }
}
} // namespace

QM_BENCHMARK(BM_UpdateInstanceOverTwoHundredGroups)->Unit(benchmark::kMicrosecond);
QM_BENCHMARK(BM_NearestCentreOfTwoHundred)->Unit(benchmark::kMicrosecond);
QM_BENCH_RATIO("BM_UpdateInstanceOverTwoHundredGroups", "BM_NearestCentreOfTwoHundred");
} // namespace bench_audioscape
