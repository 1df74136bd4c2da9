#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "VQM000App/tests/City/ZonedCityFixture.h"
#include "VQMLib/Utility/VQMCycleClock.h"
#include "VQMLib/Utility/cVQMLimitTimer.h"
#include "VQMSim/Traffic/cVQMTrafficSimulator.h"

#include "bench/QMBenchmark.h"
#include "bench/cBenchRatio.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <numeric>
#include <string>
#include <vector>

namespace bench_waveyear
{
// One simulated year of a full city, every simulator of the game running,
// against the same city with every agent switched off so that only the
// clock turns. Headless: a day is due at every turn of the clock, and the
// time from one day to the next is the day's cost.
namespace
{
constexpr int kSide = 256;
constexpr int kRoadSpacing = 4;
constexpr int kLots = 20000;
constexpr int kDays = 365;
// Top speed gives a day 100 ms.
constexpr double kTopSpeedDayMilliseconds = 100.0;
// The slice the traffic simulator gives itself in a day's call.
constexpr float kTrafficDaySliceMilliseconds = 4.0f;
// The states of the longest traffic day shown by their share: the rest
// take next to nothing.
constexpr double kShownStateMilliseconds = 0.5;
// Longer than any state takes.
constexpr float kWholeStateMilliseconds = 1.0e6f;

// The turn of the clock the stopwatches are in, when it began, and their last
// reading.
struct tStopwatchTurn
{
    uint64 turn = 0;
    std::chrono::steady_clock::time_point began;
    uint64 lastReading = 0;
};
tStopwatchTurn sStopwatch;

class cFullCityYear : public nZonedCity::ZonedCityGrowthTest
{
public:
    explicit cFullCityYear(bool clockOnly)
    {
        mCitySide = kSide;
        mDayMilliseconds = uint32(kTopSpeedDayMilliseconds);
        SetUp();
        // Passes slice their work by the real processor clock, as in the game,
        // and the simulator's stopwatches run with it.
        VQMSetCycleClockSource(nullptr);
        sStopwatch = tStopwatchTurn();
        cJXTimer::SetTickSource(&StopwatchMilliseconds);
        LayRoadGrid();
        BuildPlant();
        BuildWaterworks();
        BuildLots();
        Pump();
        if (clockOnly)
            SwitchOffAgents();
    }
    ~cFullCityYear() override { TearDown(); }
    void TestBody() override {}

    // The milliseconds each day of the year took.
    std::vector<double> RunYear()
    {
        std::vector<double> days;
        for (int day = 0; day < kDays; ++day)
        {
            const auto start = std::chrono::steady_clock::now();
            RunDays(1);
            days.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        return days;
    }
    using tStateTimes = std::array<double, cVQMTrafficSimulator::kCycleStateCount>;
    // After the days, with every agent off, the traffic simulator's cycle
    // called as a day calls it, each call with a day's slice, until it has
    // been once round its states: the longest call each state took, and
    // the time of all its calls.
    struct tCycleCalls
    {
        tStateTimes longest{};
        tStateTimes total{};
    };
    // The traffic simulator after the days, every agent then switched off
    // and the traffic day done.
    cVQMTrafficSimulator* TrafficAfter(int days)
    {
        RunDays(days);
        SwitchOffAgents();
        return FinishTrafficDay();
    }
    tCycleCalls TrafficCycleCallsAfter(int days)
    {
        cVQMTrafficSimulator* traffic = TrafficAfter(days);
        tCycleCalls calls;
        const uint32 first = traffic->GetCyclePhase();
        bool movedOn = false;
        while (!movedOn || traffic->GetCyclePhase() != first)
        {
            const uint32 phase = traffic->GetCyclePhase();
            const auto start = std::chrono::steady_clock::now();
            traffic->WorkOnSimCycle(cVQMLimitTimer(kTrafficDaySliceMilliseconds));
            const double took =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            calls.longest[phase] = std::max(calls.longest[phase], took);
            calls.total[phase] += took;
            movedOn = movedOn || traffic->GetCyclePhase() != first;
        }
        return calls;
    }
    // The traffic simulator's day: its day's call made as the clock makes
    // it, again until it answers that the day is done; the milliseconds of
    // the longest day of one pass round its cycle, the state it began in,
    // and the milliseconds of that day's calls by the state each call began
    // in, which shows the states that make the day long.
    struct tTrafficDay
    {
        double ms = 0.0;
        uint32 firstState = 0;
        std::array<double, cVQMTrafficSimulator::kCycleStateCount> byState{};
    };
    tTrafficDay LongestTrafficDay()
    {
        cVQMTrafficSimulator* traffic = FinishTrafficDay();
        tTrafficDay longest;
        const uint32 first = traffic->GetCyclePhase();
        bool movedOn = false;
        while (!movedOn || traffic->GetCyclePhase() != first)
        {
            tTrafficDay day;
            day.firstState = traffic->GetCyclePhase();
            for (bool done = false; !done;)
            {
                const uint32 state = traffic->GetCyclePhase();
                const auto start = std::chrono::steady_clock::now();
                done = traffic->DoDailySimulation();
                const double took =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                        .count();
                day.ms += took;
                if (state < day.byState.size())
                    day.byState[state] += took;
            }
            if (day.ms > longest.ms)
                longest = day;
            movedOn = movedOn || traffic->GetCyclePhase() != first;
        }
        return longest;
    }
    // The occupied lots of the three kinds of building.
    int OccupiedLots()
    {
        int count = 0;
        for (const nZonedCity::tGrowingBuilding& kind : nZonedCity::kGrowingBuildings)
            count += int(OccupiedLotsOf(kind.type).size());
        return count;
    }

private:
    // The traffic simulator, its day's work done: the clock's days may end
    // with it part-way through a day, in a state that a day never ends in,
    // and a pass is counted from a state that it comes back to.
    cVQMTrafficSimulator* FinishTrafficDay()
    {
        auto* traffic = static_cast<cVQMTrafficSimulator*>(City()->GetTrafficSimulator());
        while (!traffic->DoDailySimulation())
        {
        }
        return traffic;
    }

    // A turn of the clock moves the stopwatches on by a day, so that the next
    // day is due; within a turn they run with the real clock, so that a
    // tick spends the budget it has and the idle agents get what is left of
    // it, as in the game, rather than a full share each at every round.
    static uint64 StopwatchMilliseconds()
    {
        const auto now = std::chrono::steady_clock::now();
        if (sNow != sStopwatch.turn)
        {
            sStopwatch.turn = sNow;
            sStopwatch.began = now;
        }
        const auto inTurn = std::chrono::duration_cast<std::chrono::milliseconds>(now - sStopwatch.began);
        // A turn longer than a day does not send the next one back in time.
        sStopwatch.lastReading = std::max(sStopwatch.lastReading,
                                          sNow * uint64(kTopSpeedDayMilliseconds) + uint64(inTurn.count()));
        return sStopwatch.lastReading;
    }

    static bool IsRoad(int x, int z) { return x % kRoadSpacing == 0 || z % kRoadSpacing == 0; }

    void LayRoadGrid()
    {
        for (int z = 0; z < kSide; ++z)
            for (int x = 0; x < kSide; ++x)
                if (IsRoad(x, z))
                    LayRoadPiece(x, z);
    }
    // A lot on each free cell beside a road, house, shop and factory in
    // turn, until the city has its lots.
    void BuildLots()
    {
        int built = 0;
        for (int z = 0; z < kSide && built < kLots; ++z)
            for (int x = 0; x < kSide && built < kLots; ++x)
                if (!IsRoad(x, z) &&
                    (IsRoad(x - 1, z) || IsRoad(x + 1, z) || IsRoad(x, z - 1) || IsRoad(x, z + 1)))
                {
                    const nZonedCity::tGrowingBuilding& kind =
                        nZonedCity::kGrowingBuildings[built % std::size(nZonedCity::kGrowingBuildings)];
                    BuildUtility({x, z, x, z}, kind.type, [](cIKZPropertyHolder*) {});
                    ++built;
                }
    }
    void SwitchOffAgents()
    {
        std::vector<cJXString> names;
        City()->GetSimulator()->EnumerateAgentsByName(names);
        for (const cJXString& name : names)
            City()->GetSimulator()->SetAgentEnabled(name, false);
    }
};

void RunCityYear(benchmark::State& state, bool clockOnly)
{
    cFullCityYear city(clockOnly);
    state.counters["lots_built"] = city.OccupiedLots();
    std::vector<double> days;
    for (auto _ : state)
        days = city.RunYear();
    const double total = std::accumulate(days.begin(), days.end(), 0.0);
    state.counters["lots_at_year_end"] = city.OccupiedLots();
    state.counters["mean_ms_per_day"] = days.empty() ? 0.0 : total / double(days.size());
    state.counters["worst_ms_per_day"] = days.empty() ? 0.0 : *std::max_element(days.begin(), days.end());
    state.counters["top_speed_ms_per_day"] = kTopSpeedDayMilliseconds;
    // A day over the top speed's share is a stall the player sees.
    state.counters["days_over_top_speed"] = double(
        std::count_if(days.begin(), days.end(), [](double day) { return day > kTopSpeedDayMilliseconds; }));
}

void BM_FullCityYear(benchmark::State& state)
{
    RunCityYear(state, false);
}

void BM_ClockOnlyCityYear(benchmark::State& state)
{
    RunCityYear(state, true);
}
// After a month of the full city, the longest call of each state of the
// traffic simulator's cycle, each call given a day's 4 ms: a state that
// takes no slice shows its whole length. Then the longest of the traffic
// simulator's days over one more pass.
void BM_TrafficCycleCallsOfTheFullCity(benchmark::State& state)
{
    cFullCityYear city(false);
    cFullCityYear::tCycleCalls calls;
    for (auto _ : state)
        calls = city.TrafficCycleCallsAfter(30);
    for (uint32 phase = 0; phase < calls.longest.size(); ++phase)
        if (calls.longest[phase] > 0.0)
            state.counters["state_" + std::to_string(phase) + "_ms"] = calls.longest[phase];
    // A state's whole pass, however many slices it took.
    for (uint32 phase = 0; phase < calls.total.size(); ++phase)
        if (calls.total[phase] >= kShownStateMilliseconds)
            state.counters["pass_state_" + std::to_string(phase) + "_ms"] = calls.total[phase];
    // The states between two that end the day all run in that day.
    const cFullCityYear::tTrafficDay day = city.LongestTrafficDay();
    state.counters["longest_traffic_day_ms"] = day.ms;
    state.counters["longest_traffic_day_first_state"] = day.firstState;
    for (uint32 phase = 0; phase < day.byState.size(); ++phase)
        if (day.byState[phase] >= kShownStateMilliseconds)
            state.counters["longest_day_state_" + std::to_string(phase) + "_ms"] = day.byState[phase];
}

// One state of the traffic cycle, whole and without a slice, over the full
// city after a month: the states that make the longest traffic day, each
// with a figure steadier than a day's.
void BM_TrafficStateOfTheFullCity(benchmark::State& state)
{
    cFullCityYear city(false);
    cVQMTrafficSimulator* traffic = city.TrafficAfter(30);
    const uint32 cycleState = uint32(state.range(0));
    for (auto _ : state)
    {
        traffic->EnterCycleState(cycleState);
        traffic->WorkOnSimCycle(cVQMLimitTimer(kWholeStateMilliseconds));
    }
}
} // namespace

QM_BENCHMARK(BM_FullCityYear)->Iterations(1)->Unit(benchmark::kSecond);
QM_BENCHMARK(BM_ClockOnlyCityYear)->Iterations(1)->Unit(benchmark::kSecond);
QM_BENCHMARK(BM_TrafficCycleCallsOfTheFullCity)->Iterations(1)->Unit(benchmark::kSecond);
QM_BENCHMARK(BM_TrafficStateOfTheFullCity)->Arg(6)->Arg(7)->Arg(10)->Arg(13)->Unit(benchmark::kMillisecond);
QM_BENCH_RATIO("BM_FullCityYear/iterations:1", "BM_ClockOnlyCityYear/iterations:1");
} // namespace bench_waveyear
