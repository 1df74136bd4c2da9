// Arbitrary bytes read as the traffic simulator's tuning exemplar (as they
// stand, and after the text and binary signatures). The simulator starts in
// a small city with its grids and a treasury, runs one pass of its daily
// cycle and answers its queries; the shared tables it read must stay usable.
#include "VQM000App/tests/City/TrafficGridRegistry.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMRes/tests/RecordForms.h"
#include "VQMSim/Budget/cVQMBudgetSimulator.h"
#include "VQMSim/Traffic/cVQMTrafficSimulator.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzExemplarForms.h"
#include "fuzz/FuzzRequire.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace fuzz_traffictuning
{
namespace
{
// Days enough for one pass of the cycle over a city this small.
constexpr int kMaxDays = 64;

void Exercise(cVQMTrafficSimulator& traffic)
{
    FuzzRequire(traffic.Init());
    // One pass: the day's calls stop at the same few states each pass, so the
    // pass is done when the state the first call stopped at comes round again.
    traffic.DoDailySimulation();
    const uint32 firstStop = traffic.GetCyclePhase();
    bool movedOn = false;
    for (int day = 1; day < kMaxDays && !(movedOn && traffic.GetCyclePhase() == firstStop); ++day)
    {
        traffic.DoDailySimulation();
        movedOn = movedOn || traffic.GetCyclePhase() != firstStop;
    }
    const cVQMTrafficSimulator::tTuning& tuning = traffic.GetTuning();
    FuzzRequire(tuning.mfIntersectionFactors.size() == tuning.mIntersectionFactorCount);
    FuzzRequire(tuning.mfBackgroundTrafficFactors.empty() || tuning.mfBackgroundTrafficFactors.size() == 3);
    for (size_t network = 0; network < cVQMTrafficSimulator::kNetworkTypes; ++network)
        if (std::fabs(tuning.mfCapacity[network]) <= 1e-10f)
            FuzzRequire(tuning.mfInverseCapacity[network] == 1.0f);
    // Speeds that are not positive, NaN among them, close the network.
    for (uint32 type = 0; type < cVQMTrafficSimulator::kTravelTypes; ++type)
        for (uint32 network = 0; network < cVQMTrafficSimulator::kNetworkTypes; ++network)
            FuzzRequire(cVQMTrafficSimulator::GetInverseMaximumSpeed(type, network) >= 0.0f);
    FuzzRequire(!std::isnan(tuning.mfCongestionDisplayScale) && tuning.mfCongestionDisplayScale >= 0.0f);
    std::vector<VQMPercentage> shares;
    for (int32 wealth = 0; wealth <= 3; ++wealth)
    {
        traffic.GetTravelStrategyPercentages(wealth, shares);
        FuzzRequire(shares.size() == 3);
    }
    FuzzRequire(traffic.GetMaxTripCapacity(traffic.GetDefaultTripPool(), 3) == 0xFFFFFFFF);
    FuzzRequire(traffic.GetRoadsBudget() && traffic.GetMassTransitBudget());
    cVQMTrafficSimulator::mCongestionToInverseSpeedCurve.GetOutputValue(1.0f);
    FuzzRequire(traffic.Shutdown());
}

void ReadAs(const std::string& bytes)
{
    // Real grids, so that the cycle's map states have something to fill.
    const cTrafficGridRegistry registry;
    cRecordForms forms;
    forms.Put(
        {cIKZResExemplar::kType, cVQMTrafficSimulator::kTuningGroup, cVQMTrafficSimulator::kTuningInstance},
        bytes);
    cFakeMessageServer2 server;
    const cTrafficGridCity city(8, 6);
    WL::spMS2 = &server;
    {
        cJXAutoRefCount<cVQMBudgetSimulator> budget(new cVQMBudgetSimulator);
        WL::spBudgetSim = budget;
        cJXAutoRefCount<cVQMTrafficSimulator> traffic(new cVQMTrafficSimulator(1));
        Exercise(*traffic);
        WL::spBudgetSim = nullptr;
    }
    WL::spMS2 = nullptr;
    cVQMTrafficSimulator::ResetStatics();
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    ForEachExemplarForm(data, size, ReadAs);
    return 0;
}
} // namespace fuzz_traffictuning

QM_FUZZ_ENTRY(traffictuning)
