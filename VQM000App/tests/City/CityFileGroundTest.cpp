/*
 * Saves a city with terrain, occupants, budget and grids, loads it back, and checks that the
 * values return and that a second save writes the same records. Most tests do the round trip in
 * one process through SaveLoadSave. One starts the test program again, so that nothing left in
 * memory can help the load; parent and child share only two environment variables and the saved
 * file, which the child overwrites and the parent then compares.
 */
#include "HBFrame/Jaxell/JaxellUnix/JXSpawn.h"
#include "VQM000App/Terrain/cTRNTerrain.h"
#include "VQM000App/tests/City/CityFileFixture.h"
#include "VQM000App/tests/City/CityGroundFixture.h"
#include "VQM000App/tests/City/GridOwnerComponent.h"
#include "VQM000App/tests/Occupants/TestOccupant.h"
#include "VQMSim/Budget/cVQMBudgetSimulator.h"
#include "VQMSim/tests/Simulator/RecordPackage.h"

#include <cstdlib>

namespace
{
// Every kind of saved state a founded city has: ground, occupants, budget
// and grids of two element types.
class FoundedCityTest : public CityGroundTest
{
protected:
    static constexpr const char* kChildPathVariable = "QM_ROUND_TRIP_CITY";
    static constexpr const char* kChildRegionVariable = "QM_ROUND_TRIP_REGIONS";

    void Populate()
    {
        for (float x : {100.0f, 300.0f})
        {
            cJXAutoRefCount<cTestOccupant> occupant(new cTestOccupant(x, 100.0f, x + 20.0f, 130.0f));
            ASSERT_TRUE(City()->GetOccupantManager()->InsertOccupant(occupant, 0));
        }
        cGridOwnerComponent& owner = GridOwner();
        // Confirms that column 63 is the last one, so the write below lands on the grid's edge.
        ASSERT_EQ(owner.mpBytes->GetTractCountX(), 64);
        // 200 doesn't fit a signed byte and would come back as -56 if the sign were mishandled;
        // -2.5 is exact in binary, so the later comparison needs no tolerance.
        owner.mpBytes->SetTractValue(63, 5, 200);
        owner.mpFloats->SetTractValue(15, 15, -2.5f);
    }
    cGridOwnerComponent& GridOwner()
    {
        return *dynamic_cast<cGridOwnerComponent*>(
            static_cast<cIVQMPollutionSimulator*>(City()->GetPollutionSimulator()));
    }
};

TEST_F(FoundedCityTest, ComesBackWithItsGridsAndIdenticalRecords)
{
    Populate();
    const auto [first, second] = SaveLoadSave();
    EXPECT_TRUE(first.contains({kVQMSimGridClassID<float>, 0x299B2D1B, 0}));
    EXPECT_TRUE(first.contains({cVQMBudgetSimulator::kCLSID, 0x299B2D1B, 0}));
    EXPECT_EQ(second, first);
    // Fetched again because the owner from before the save went with the closed city.
    cGridOwnerComponent& owner = GridOwner();
    EXPECT_EQ(owner.mpBytes->GetTractValue(63, 5), 200);
    EXPECT_EQ(owner.mpFloats->GetTractCountZ(), 16);
    EXPECT_EQ(owner.mpFloats->GetTractValue(15, 15), -2.5f);
}

// Loads and saves again, in a process of its own, the file its parent names.
TEST_F(FoundedCityTest, ChildLoadsAndSavesTheNamedCity)
{
    const char* path = std::getenv(kChildPathVariable);
    if (!path)
        GTEST_SKIP() << "run by ASecondSaveInAFreshProcessIsByteIdentical";
    // This process has a temporary region folder of its own, so the nation is pointed at the
    // parent's.
    mNation.mRegions.FromChar(std::getenv(kChildRegionVariable));
    ASSERT_TRUE(mApp->CloseCity());
    ASSERT_TRUE(mApp->LoadCity(cJXString(path), &mTile));
    ASSERT_TRUE(mApp->SaveCity(cJXString(path), false));
}

TEST_F(FoundedCityTest, ASecondSaveInAFreshProcessIsByteIdentical)
{
    Populate();
    const std::string path = CityPath("Hills");
    ASSERT_TRUE(mApp->SaveCity(cJXString(path.c_str()), false));
    // Taken before the child overwrites the file. Save times are left out because they differ from
    // one save to the next.
    const std::vector<uint8> first = RecordPackageBytesButSaveTimes(path);
    const tRecords firstRecords = ReadRecords(path);
    ASSERT_TRUE(mApp->CloseCity());

    // Both variables must be set before the spawn: without the path the child skips its test and
    // still exits with 0.
    mEnvironment.Set(kChildPathVariable, path.c_str());
    mEnvironment.Set(kChildRegionVariable, Path("Documents/").c_str());
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    // Limits the child to the one loading test, so it doesn't run this test and spawn again.
    const std::string filter = "--gtest_filter=FoundedCityTest.ChildLoadsAndSavesTheNamedCity";
    EXPECT_EQ(JXSpawnWait(self.c_str(), self.c_str(), filter.c_str(), nullptr), 0);
    // Records are compared first, as a difference there names its key; the byte comparison also
    // covers how the package is laid out.
    EXPECT_EQ(ReadRecords(path), firstRecords);
    EXPECT_EQ(RecordPackageBytesButSaveTimes(path), first);
}

TEST_F(CityGroundTest, ARaisedHeightFieldComesBackWithIdenticalRecords)
{
    const auto [first, second] = SaveLoadSave();
    EXPECT_TRUE(
        first.contains({cTRNTerrain::kAltitudesType, cTRNTerrain::kCLSID, cTRNTerrain::kAltitudesInstance}));
    EXPECT_EQ(second, first);
}

// Waits for the occupant manager to read the occupants it lists at once:
// read before their own records, they are dropped as misfiled.
TEST_F(CityGroundTest, OccupantsComeBackWithIdenticalRecords)
{
    for (float x : {100.0f, 300.0f, 500.0f})
    {
        cJXAutoRefCount<cTestOccupant> occupant(new cTestOccupant(x, 100.0f, x + 20.0f, 130.0f));
        ASSERT_TRUE(City()->GetOccupantManager()->InsertOccupant(occupant, 0));
    }
    const auto [first, second] = SaveLoadSave();
    EXPECT_TRUE(first.contains({cTestOccupant::kCLSID, 0x299B2D1B, 0}));
    // Three were inserted and three loaded, so a count of 6 would mean the closed city's occupants
    // were never freed.
    EXPECT_EQ(cTestOccupant::sLive, 3);
    EXPECT_EQ(second, first);
}
} // namespace
