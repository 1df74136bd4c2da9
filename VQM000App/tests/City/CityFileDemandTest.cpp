#include "VQM000App/tests/City/CityFileFixture.h"
#include "VQM000App/tests/City/SimulatingCityFixture.h"
#include "VQMSim/Demand/cVQMDemandSimulator.h"
#include "VQMSim/Simulator/cVQMSimulator.h"

namespace
{
// The real demand simulator in a simulating city.
class DemandCityTest : public SimulatingCityTest
{
protected:
    void SetUp() override
    {
        cGroundDirector::sbDemand = true;
        mAlsoReal.insert(cVQMDemandSimulator::kCLSID);
        SimulatingCityTest::SetUp();
    }
    void TearDown() override
    {
        SimulatingCityTest::TearDown();
        cGroundDirector::sbDemand = false;
    }
};

TEST_F(DemandCityTest, TheDemandCensusWaitsForTheFirstMonthChangeAndThenRuns)
{
    cIVQMDemandSimulator* simulator = City()->GetDemandSimulator();
    auto* demands = dynamic_cast<cVQMDemandSimulator*>(simulator);
    ASSERT_NE(demands, nullptr) << "made by class";
    Deliver(simulator, cVQMSimulator::kMsgNewDay);
    EXPECT_EQ(demands->GetCensusPhase(), cVQMDemandSimulator::kCensusDone) << "a new city waits";
    Deliver(simulator, cVQMSimulator::kMsgNewMonth);
    EXPECT_EQ(demands->GetCensusPhase(), cVQMDemandSimulator::kCensusStart);
    // The count runs in timed slices, a day's each: the small city takes one
    // or, on a busy machine, a few; the day after the count records it.
    for (int day = 0; day < 100 && demands->GetCensusPhase() != cVQMDemandSimulator::kCensusRecord; ++day)
        Deliver(simulator, cVQMSimulator::kMsgNewDay);
    EXPECT_EQ(demands->GetCensusPhase(), cVQMDemandSimulator::kCensusRecord);
    Deliver(simulator, cVQMSimulator::kMsgNewDay);
    EXPECT_EQ(demands->GetCensusPhase(), cVQMDemandSimulator::kCensusDone);
    EXPECT_EQ(demands->GetNewCensus().size(), 24u);
}
} // namespace
