/*
 * Checks that an enacted ordinance, and the pollution, power and land value simulators beside it,
 * come through a save and a reopen. Each test changes the open city's simulators, calls
 * SaveLoadSave and reads the state back through City(). The two record sets that call returns are
 * compared whole, so a value lost in reading shows up even where no getter asks for it. Simulators
 * are fetched from City() again after the reopen, because the earlier pointers belong to the city
 * that was closed.
 */
#include "VQM000App/tests/City/CityFileFixture.h"
#include "VQM000App/tests/City/SimulatingCityFixture.h"
#include "VQMSim/LandValue/cVQMLandValueSimulator.h"
#include "VQMSim/Ordinances/cVQMOrdinanceSimulator.h"
#include "VQMSim/Ordinances/cVQMOrdinanceYouthCurfew.h"
#include "VQMSim/Pollution/cVQMPollutionSimulator.h"
#include "VQMSim/Power/cVQMPowerSimulator.h"

namespace
{
TEST_F(SimulatingCityTest, AnEnactedOrdinanceIsBookedAndTheCityComesBackWithItOnAndItsSimulatorsRecords)
{
    cIVQMOrdinanceSimulator* ordinances = City()->GetOrdinanceSimulator();
    ASSERT_NE(dynamic_cast<cVQMOrdinanceSimulator*>(ordinances), nullptr) << "made by class";
    ASSERT_NE(dynamic_cast<cVQMPollutionSimulator*>(City()->GetPollutionSimulator()), nullptr)
        << "made by class";
    ASSERT_NE(ordinances->GetOrdinanceByID(kOrdinanceID), nullptr) << "made from its exemplar";
    ASSERT_TRUE(ordinances->SetOrdinanceAvailable(kOrdinanceID, true));
    ASSERT_TRUE(ordinances->SetOrdinanceOn(kOrdinanceID, true));
    cIVQMBudgetSimulator* budget = City()->GetBudgetSimulator();
    // The balance is taken after the switch and before the month ends, so the difference is what
    // EndMonth books: 600, made up of the running 100 checked below and 500 for the enactment.
    const int64 funds = budget->GetTotalFunds();
    EndMonth();
    EXPECT_EQ(budget->GetTotalFunds(), funds - 600) << "the enactment and the month's cost";
    // The months to come cost the running amount: the enactment was booked
    // once.
    EXPECT_EQ(budget->GetTotalMonthlyExpense(), 100);

    cIVQMPollutionSimulator* pollution = City()->GetPollutionSimulator();
    // Both cells have unequal coordinates, so a record that swapped x and z would bring the values
    // back in the wrong place.
    pollution->SetAirValue(10, 12, 1234);
    pollution->SetIsRadioactive(40, 2, true);
    const auto [first, second] = SaveLoadSave();
    EXPECT_TRUE(first.contains({cVQMPollutionSimulator::kCLSID, 0x299B2D1B, 0}));
    EXPECT_TRUE(first.contains({cVQMOrdinanceSimulator::kCLSID, 0x299B2D1B, 0}));
    EXPECT_TRUE(first.contains({cVQMPowerSimulator::kCLSID, 0x299B2D1B, 0}));
    EXPECT_TRUE(first.contains({cVQMLandValueSimulator::kCLSID, 0x299B2D1B, 0}));
    EXPECT_EQ(second, first);
    EXPECT_NE(dynamic_cast<cVQMPowerSimulator*>(City()->GetPowerSimulator()), nullptr);
    EXPECT_NE(dynamic_cast<cVQMLandValueSimulator*>(City()->GetLandValueSimulator()), nullptr);
    EXPECT_TRUE(City()->GetOrdinanceSimulator()->IsOrdinanceOn(kOrdinanceID));
    // Starting from 0 makes the check on 1234 fail if the getter returns true without writing.
    int air = 0;
    EXPECT_TRUE(City()->GetPollutionSimulator()->GetAirValue(10, 12, air));
    EXPECT_EQ(air, 1234);
    EXPECT_TRUE(City()->GetPollutionSimulator()->IsRadioactive(40, 2));
}

// The curfew's record comes after its simulator's in the save: the simulator
// cannot know its ID while it reads its own record.
TEST_F(SimulatingCityTest, AnOrdinanceReadAfterItsSimulatorComesBackOnUnderItsID)
{
    cIVQMOrdinanceSimulator* ordinances = City()->GetOrdinanceSimulator();
    ASSERT_NE(ordinances->GetOrdinanceByID(kCurfewID), nullptr) << "made from its exemplar";
    ASSERT_TRUE(ordinances->SetOrdinanceAvailable(kCurfewID, true));
    ASSERT_TRUE(ordinances->SetOrdinanceOn(kCurfewID, true));
    const auto [first, second] = SaveLoadSave();
    EXPECT_EQ(second, first);
    cIVQMOrdinanceSimulator* loaded = City()->GetOrdinanceSimulator();
    cIVQMOrdinance* curfew = loaded->GetOrdinanceByID(kCurfewID);
    ASSERT_NE(curfew, nullptr);
    EXPECT_NE(dynamic_cast<cVQMOrdinanceYouthCurfew*>(curfew), nullptr) << "made again as its kind";
    EXPECT_TRUE(loaded->IsOrdinanceOn(kCurfewID));
    EXPECT_FALSE(loaded->IsOrdinanceOn(kOrdinanceID));
    EXPECT_EQ(loaded->GetOrdinanceByID(0), nullptr);
    // There is room for four IDs where two are expected, so an ordinance made twice by the reopen
    // has space to show.
    uint32 ids[4] = {};
    uint32 count = 4;
    EXPECT_EQ(loaded->GetOrdinanceIDArray(ids, count), 2u);
}
} // namespace
