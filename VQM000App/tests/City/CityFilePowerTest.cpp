/*
 * Checks that the power grid and the building animation that follows from it come back from a save
 * as they were. Messages are delivered by hand, so a test decides when the grid and the buildings
 * hear of a change. The powered cells are compared as rows of text, before and after the reopen.
 */
#include "VQM000App/tests/City/CityFileFixture.h"
#include "VQM000App/tests/City/PoweredAnimationFixture.h"

namespace
{
TEST_F(PoweredAnimationTest, APoweredBuildingAnimatesAndComesBackPoweredAndAnimating)
{
    ASSERT_NE(Power(), nullptr);
    DeliverPosted();
    // The plant and a grid cycle come before the consumers, so that one lot already has power when
    // its building rises and the other has none.
    Build(kPlantCells, PowerSim::kPropCapacity, 100);
    RunGridCycle();
    const std::vector<std::string> powered = PoweredRows();
    ASSERT_EQ(powered, (std::vector<std::string>{"#####...........", "#####...........", "#####...........",
                                                 "#####..........."}))
        << "the plant's wires reach the first lot";
    // Buildings rise on lots that the grid reached or did not.
    BuildConsumer(kWiredLot);
    BuildConsumer(kDarkLot);
    DeliverPosted();

    ShowConsumers();
    EXPECT_TRUE(Animates(kWiredLot));
    EXPECT_FALSE(Animates(kDarkLot));

    mCoordinator->Shutdown();
    mCoordinator = nullptr;
    const auto [first, second] = SaveLoadSave();
    EXPECT_EQ(second, first);
    ForgetPostsOfClosedCity();
    DeliverPosted();
    EXPECT_EQ(PoweredRows(), powered);
    ShowConsumers();
    EXPECT_TRUE(Animates(kWiredLot));
    EXPECT_FALSE(Animates(kDarkLot));
    // The reopened grid has nothing to change.
    mBlockChanges = 0;
    RunGridCycle();
    EXPECT_EQ(PoweredRows(), powered);
    EXPECT_EQ(mBlockChanges, 0);
    EXPECT_TRUE(Animates(kWiredLot));
}

// The city's own record is read after its simulators: the power record
// must not be measured against whichever city was open before.
TEST_F(PoweredAnimationTest, APoweredCityOpensPoweredAfterACityOfAnotherSize)
{
    DeliverPosted();
    Build(kPlantCells, PowerSim::kPropCapacity, 100);
    RunGridCycle();
    const std::vector<std::string> powered = PoweredRows();
    ASSERT_EQ(powered[0], "#####...........");
    const std::string path = CityPath("Hills");
    ASSERT_TRUE(mApp->SaveCity(cJXString(path.c_str()), false));
    // NewCityOnTile puts another tile into mTile, so the first one is kept here for the load
    // further down.
    const cJXAutoRefCount<cIVQMRegionalCity> hillsTile = mTile;
    ASSERT_TRUE(mApp->CloseCity());
    // The city opened in between has 128 cells a side against 64, so a power record sized by it
    // would not fit.
    ASSERT_TRUE(NewCityOnTile(2048.0f));
    ASSERT_EQ(City()->CellCountX(), 128);
    ASSERT_TRUE(mApp->CloseCity());

    mTile = hillsTile;
    mFileApp->SetRegionalCityHolder(&mTile);
    ASSERT_TRUE(mApp->LoadCity(cJXString(path.c_str()), &mTile)) << LogText();
    ASSERT_EQ(City()->CellCountX(), 64);
    ForgetPostsOfClosedCity();
    DeliverPosted();
    EXPECT_EQ(PoweredRows(), powered);
    // Resetting the count leaves out the changes made while opening; zero then means the first
    // cycle agrees with the grid that was read.
    mBlockChanges = 0;
    RunGridCycle();
    EXPECT_EQ(PoweredRows(), powered);
    EXPECT_EQ(mBlockChanges, 0);
}
} // namespace
