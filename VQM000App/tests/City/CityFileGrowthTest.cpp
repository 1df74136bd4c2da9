/*
 * Checks that growth developers made from fake exemplars keep their grids through a save and load,
 * and that they can run a map update over the real land value simulator. The exemplars and the
 * choice of real simulators must be in place before the base SetUp builds the city. The second
 * fixture reuses the first and only widens the set of real simulators.
 */
#include "VQM000App/tests/City/CityFileFixture.h"
#include "VQM000App/tests/City/CityGroundFixture.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMSim/Growth/cVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Growth/cVQMGrowthDeveloper.h"
#include "VQMSim/LandValue/cVQMLandValueSimulator.h"
#include "VQMSim/Ordinances/cVQMOrdinanceSimulator.h"
#include "VQMSim/Power/cVQMPowerSimulator.h"

namespace
{
// The real building development simulator with a growth developer per
// developer exemplar; the land value simulator is the city's stand-in.
class GrowingCityTest : public CityGroundTest
{
protected:
    using Sim = cVQMBuildingDevelopmentSimulator;
    // Each value serves as exemplar instance, developer type and, in the round trip, a grid value,
    // so it has to fit 16 bits.
    static constexpr uint32 kDeveloperTypes[] = {0x1010, 0x3110};

    void SetUp() override
    {
        // Held by the test: the simulator's reference must not free it.
        mResources.AddRef();
        for (const uint32 type : kDeveloperTypes)
        {
            const cHBPersistResourceKey key{cIKZResExemplar::kType, 0x7E570010, type};
            // The reference stays good as the vector grows, because each exemplar lives in its own
            // allocation and only the pointers move.
            cKZPropertyHolder& properties =
                mExemplars.emplace_back(std::make_unique<cFakeExemplar>(key))->mProperties;
            // The resource map gets a bare pointer; mExemplars keeps the object alive for as long
            // as the city may look it up.
            mResources.mObjects[key] = mExemplars.back().get();
            cKZPropertyHelp::SetPropertyValue(&properties, Sim::kPropExemplarType,
                                              Sim::kDeveloperExemplarType);
            cKZPropertyHelp::SetPropertyValue(&properties, Sim::kPropDeveloperType, type);
            // With four cells to a tract, a city 64 cells wide has 16 tracts a side, which makes
            // 15 the last index used below.
            cKZPropertyHelp::SetPropertyValue(&properties, cVQMGrowthDeveloper::kPropTractSize, uint8(4));
            cKZPropertyHelp::SetPropertyValue(&properties, cVQMGrowthDeveloper::kPropBaseValue, int32(80));
        }
        // Set before the base SetUp, which creates the city and its simulators; a later change
        // would come too late for them.
        cGroundDirector::sbGrowing = true;
        mAlsoReal.insert(Sim::kCLSID);
        CityGroundTest::SetUp();
    }
    void TearDown() override
    {
        CityGroundTest::TearDown();
        cGroundDirector::sbGrowing = false;
        // Comes last, when the city and the simulator using the static state are gone.
        Sim::StaticShutdown();
    }
    // Gives null when the city has no such simulator. Ask again after a load, since the developers
    // belong to the city that was closed.
    cIVQMGrowthDeveloper* Developer(uint32 type)
    {
        cIVQMBuildingDevelopmentSimulator* simulator = City()->GetBuildingDevelopmentSimulator();
        return simulator ? simulator->GetDeveloper(type) : nullptr;
    }

    std::vector<std::unique_ptr<cFakeExemplar>> mExemplars;
};

TEST_F(GrowingCityTest, GrowthDevelopersComeBackWithTheirGridsAndIdenticalRecords)
{
    ASSERT_NE(City()->GetLandValueSimulator(), nullptr);
    for (const uint32 type : kDeveloperTypes)
    {
        cIVQMGrowthDeveloper* developer = Developer(type);
        ASSERT_NE(developer, nullptr) << std::hex << type;
        ASSERT_NE(developer->GetCapacityMap(), nullptr) << "Init completed with the stand-in land value";
        // Each developer gets its own type as the value, 4112 for 0x1010 and 12560 for 0x3110, so
        // grids swapped between developers would show up after the load.
        developer->GetCapacityMap()->SetTractValue(3, 2, uint16(type));
        // A negative value in the corner tract checks the sign and the far edge of the grid
        // together.
        developer->GetDesirabilityMap()->SetTractValue(15, 15, -7);
    }
    const auto [first, second] = SaveLoadSave();
    EXPECT_TRUE(first.contains({Sim::kCLSID, 0x299B2D1B, 0}));
    EXPECT_EQ(second, first);
    for (const uint32 type : kDeveloperTypes)
    {
        cIVQMGrowthDeveloper* developer = Developer(type);
        ASSERT_NE(developer, nullptr) << std::hex << type;
        ASSERT_NE(developer->GetCapacityMap(), nullptr);
        EXPECT_EQ(developer->GetCapacityMap()->GetTractSize(), 4);
        EXPECT_EQ(developer->GetCapacityMap()->GetTractValue(3, 2), uint16(type));
        EXPECT_EQ(developer->GetDesirabilityMap()->GetTractValue(15, 15), -7);
    }
}

// The growth developers over the real land value simulator and the other
// real simulators, their exemplars giving a base desirability.
class GrowingSimulatingCityTest : public GrowingCityTest
{
protected:
    // Must match the base value of 80 that GrowingCityTest::SetUp writes into each exemplar.
    static constexpr int16 kBaseValue = 80;

    void SetUp() override
    {
        cGroundDirector::sbSimulating = true;
        // This assignment replaces the whole set, so it has to come before the base SetUp, which
        // then inserts the development simulator beside these three.
        mAlsoReal = {cVQMLandValueSimulator::kCLSID, cVQMPowerSimulator::kCLSID,
                     cVQMOrdinanceSimulator::kCLSID};
        GrowingCityTest::SetUp();
    }
    void TearDown() override
    {
        GrowingCityTest::TearDown();
        cGroundDirector::sbSimulating = false;
        // The recorded messages are held by reference; clearing them here releases them during
        // TearDown and not in the fixture's destructor.
        mServer.mPosted.clear();
        mServer.mPostedToTargets.clear();
    }
};

TEST_F(GrowingSimulatingCityTest, GrowthDevelopersRunTheirMapUpdateOverTheRealLandValue)
{
    ASSERT_NE(dynamic_cast<cVQMLandValueSimulator*>(City()->GetLandValueSimulator()), nullptr);
    for (const uint32 type : kDeveloperTypes)
    {
        auto* developer = dynamic_cast<cVQMGrowthDeveloper*>(Developer(type));
        ASSERT_NE(developer, nullptr) << std::hex << type;
        ASSERT_NE(developer->GetDesirabilityMap(), nullptr) << "started beside the land value simulator";
        developer->StartMapUpdate();
        // The update advances a slice per DoIdle call. The cap of 1000 steps turns an update that
        // never ends into a failed check below instead of a hang.
        for (int step = 0; step < 1000 && !developer->IsMapUpdateFinished(); ++step)
            developer->DoIdle(1000);
        EXPECT_TRUE(developer->IsMapUpdateFinished()) << std::hex << type;
        // Nothing has been built in this city to shift the score, so the tract is expected to hold
        // exactly the exemplar's 80.
        EXPECT_EQ(developer->GetDesirabilityMap()->GetTractValue(3, 3), kBaseValue) << std::hex << type;
    }
}
} // namespace
