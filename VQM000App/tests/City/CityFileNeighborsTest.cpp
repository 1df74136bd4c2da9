#include "VQM000App/tests/City/CityFileFixture.h"
#include "VQM000App/tests/City/CityGroundFixture.h"
#include "VQMSim/Neighbors/cVQMNeighborConnection.h"
#include "VQMSim/Neighbors/cVQMNeighborsSimulator.h"

namespace
{
// A city with the real neighbours simulator, whose connections are saved as
// objects of their own.
class NeighboredCityTest : public CityGroundTest
{
protected:
    using Sim = cVQMNeighborsSimulator;

    void SetUp() override
    {
        cGroundDirector::sbNeighbors = true;
        mAlsoReal.insert({Sim::kCLSID, cVQMNeighborConnection::kCLSID});
        CityGroundTest::SetUp();
    }
    void TearDown() override
    {
        CityGroundTest::TearDown();
        cGroundDirector::sbNeighbors = false;
    }
};

TEST_F(NeighboredCityTest, ConnectionsComeBackFromASaveAndReopenAndSaveToTheSameBytes)
{
    cIVQMNeighborsSimulator* neighbors = City()->GetNeighborsSimulator();
    ASSERT_NE(dynamic_cast<Sim*>(neighbors), nullptr) << "made by class";
    neighbors->CreateConnection(Sim::kRoad, -1, 5, false);
    neighbors->CreateConnection(Sim::kFerry, 20, 64, false);
    neighbors->FindConnection(Sim::kFerry, 20, 64)->SetIsActive(0);

    // The tile's summary comes back from the file at tile (0, 0): the first
    // reopen repairs the connections' region cells to that place, and from
    // then on every save is the same.
    const auto [first, second] = SaveLoadSave();
    EXPECT_TRUE(first.contains({Sim::kCLSID, 0x299B2D1B, 0}));
    EXPECT_EQ(second.at({Sim::kCLSID, 0x299B2D1B, 0}), first.at({Sim::kCLSID, 0x299B2D1B, 0}));
    const auto [third, fourth] = SaveLoadSave();
    EXPECT_EQ(third, second);
    EXPECT_EQ(fourth, third);
    neighbors = City()->GetNeighborsSimulator();
    cIVQMNeighborsSimulator::tConnectionList connections;
    neighbors->GetAllConnections(connections);
    ASSERT_EQ(connections.size(), 2u);
    EXPECT_TRUE(neighbors->HasConnection(Sim::kRoad, -1, 5));
    ASSERT_TRUE(neighbors->HasConnection(Sim::kFerry, 20, 64));
    EXPECT_EQ(neighbors->FindConnection(Sim::kFerry, 20, 64)->GetIsActive(), 0);
}
} // namespace
