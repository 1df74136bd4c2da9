#include "VQM000App/tests/City/CityFileFixture.h"
#include "VQM000App/tests/City/PoweredAnimationFixture.h"
#include "VQMLib/Occupants/cVQMFloraOccupant.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMSim/Flora/cVQMFloraSimulator.h"
#include "VQMSim/Growth/cVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Simulator/cVQMSimulator.h"

#include <algorithm>

namespace
{
// The real flora simulator in a city with lots, offered one tree type that
// grows on any dry ground: a new city seeds itself with trees month by month.
class FloraCityTest : public PoweredAnimationTest
{
protected:
    using FloraSim = cVQMFloraSimulator;
    using tPlant = std::tuple<uint32, float, float>;
    static constexpr uint32 kTreeType = 0x7E5F0001;

    void SetUp() override
    {
        const cHBPersistResourceKey key{cIKZResExemplar::kType, 0x7E5F0000, kTreeType};
        mTree = std::make_unique<cFakeExemplar>(key);
        mResources.mObjects[key] = mTree.get();
        cKZPropertyHolder* properties = &mTree->mProperties;
        cKZPropertyHelp::SetPropertyValue(properties, cVQMBuildingDevelopmentSimulator::kPropExemplarType,
                                          FloraSim::kFloraExemplarType);
        cKZPropertyHelp::SetPropertyValue(properties, FloraSim::kPropExemplarID, kTreeType);
        // Maturity, first seeding, seeding interval (days); seeds, seeding
        // radius; two lifespans (days); slope, least score, seeding success;
        // half width, footprint, clearance, height (metres).
        cKZPropertyHelp::SetPropertyValue(properties, FloraSim::kPropParameters,
                                          std::vector<float>{730.0f, 730.0f, 365.0f, 2.0f, 64.0f, 3650.0f,
                                                             3900.0f, 0.5f, 0.3f, 0.5f, 2.0f, 4.0f, 3.0f,
                                                             8.0f});
        cKZPropertyHelp::SetPropertyValue(properties, FloraSim::kPropPropagationTable,
                                          std::vector<float>(FloraSim::kTableValueCount, 0.6f));
        // Flora types are read once per process: this city's come afresh.
        FloraSim::StaticShutdown();
        cGroundDirector::sbFlora = true;
        mAlsoReal.insert(FloraSim::kCLSID);
        PoweredAnimationTest::SetUp();
    }
    void TearDown() override
    {
        PoweredAnimationTest::TearDown();
        cGroundDirector::sbFlora = false;
        FloraSim::StaticShutdown();
    }
    void HandToFurtherListeners(cIHBMessage2Standard* message) override
    {
        if (std::ranges::count(FloraSim::kSubscribedMessages, message->GetType()) != 0)
            Hand(City()->GetFloraSimulator(), message);
    }
    void RunMonths(int count)
    {
        for (int month = 0; month < count; ++month)
        {
            Deliver(City()->GetFloraSimulator(), cVQMSimulator::kMsgNewMonth);
            DeliverPosted();
        }
    }
    // Every plant of the city: its type and where it stands.
    std::vector<tPlant> Plants()
    {
        const int low[2] = {0, 0}, high[2] = {City()->CellCountX() - 1, City()->CellCountZ() - 1};
        ilist<cIVQMOccupant*> found;
        cIVQMOccupantManager* occupants = City()->GetOccupantManager();
        occupants->GetOccupantsByStandardCityCells(found, low, high, cIVQMOccupant::kTypeFlora, ~0u);
        std::vector<tPlant> plants;
        for (cIVQMOccupant* occupant : found)
        {
            auto* plant = dynamic_cast<cVQMFloraOccupant*>(occupant);
            float position[3];
            occupant->GetPosition(position);
            plants.emplace_back(plant ? plant->GetFloraType() : 0, position[0], position[2]);
        }
        occupants->ReleaseOccupantList(found);
        std::sort(plants.begin(), plants.end());
        return plants;
    }

    std::unique_ptr<cFakeExemplar> mTree;
};

TEST_F(FloraCityTest, ANewCitySeedsItselfWithTreesThatASaveAndReopenKeeps)
{
    ASSERT_NE(dynamic_cast<FloraSim*>(City()->GetFloraSimulator()), nullptr) << "made by class";
    ASSERT_NE(City()->GetFloraSimulator()->GetStaticFloraData(kTreeType), nullptr)
        << "read from its exemplar";
    // A city spreads its plants until it is established.
    City()->SetEstablished(false);
    DeliverPosted();
    RunMonths(12);
    const std::vector<tPlant> plants = Plants();
    ASSERT_FALSE(plants.empty()) << "no random seed took root";
    EXPECT_EQ(std::get<0>(plants.front()), kTreeType);

    const auto [first, second] = SaveLoadSave();
    EXPECT_TRUE(first.contains({FloraSim::kCLSID, 0x299B2D1B, 0}));
    EXPECT_EQ(second, first);
    EXPECT_NE(dynamic_cast<FloraSim*>(City()->GetFloraSimulator()), nullptr);
    EXPECT_EQ(Plants(), plants);
}
} // namespace
