// The generated data folder's network lots, read the way a new city reads
// them: the network lot manager loads every configuration of the network
// package, and its fit test decides on which road cells the lamps stand.
#include "Platform/StarterData/Transport/GameDataNetworkLots.h"
#include "Platform/StarterData/Buildings/GameDataProps.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Transport/GameDataPathSets.h"
#include "Platform/StarterData/tests/WrittenDataPackage.h"
#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Lots/cVQMNetworkLotConfiguration.h"
#include "VQMNetworks/Lots/cVQMNetworkLotManager.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMRes/Exemplars/cKZResExemplarFactory.h"
#include "VQMSim/Lots/cVQMLotConfigurationObject.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

namespace
{
// Gives each test a newly written network package and a lot manager of its own, already loaded.
// SetUp works from the package up to the configurations, and TearDown lets go in the opposite
// order.
class GameDataNetworkLots : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mData.IsOpen()) << mData.Failure();
        ASSERT_TRUE(mData.Manager()->RegisterObjectFactory(
            GameDataFolder::cPackageWriter::kExemplarFactoryClass, cIKZResExemplar::kType, mExemplars));
        // Both the factory and this pointer must be in place before LoadAllConfigurations, which
        // takes no manager as an argument.
        WL::spRM = mData.Manager();
        mManager->LoadAllConfigurations();
    }
    // GoogleTest runs this even when an ASSERT in SetUp stopped it early, so it may be called with
    // no configurations loaded.
    void TearDown() override
    {
        // Released while WL::spRM is still set and the package is still open.
        mManager->ReleaseLotConfigurations();
        WL::spRM = nullptr;
    }

    // Declared first and so destroyed last, after the lot manager and the factory reference.
    cWrittenDataPackage mData{"-network-lots", GameDataFolder::kNetworkPackage};
    cJXAutoRefCount<cKZResExemplarFactory> mExemplars{new cKZResExemplarFactory};
    cJXAutoRefCount<cVQMNetworkLotManager> mManager{new cVQMNetworkLotManager};
};

TEST_F(GameDataNetworkLots, EveryRoadPieceHasOneConfigurationWithTheLampInACorner)
{
    const cVQMNetworkLotManager::tLotConfigurationTable& table = mManager->GetLotConfigurations();
    // Together with the lookup of each piece below, equal sizes mean the table lists no other IDs,
    // given that the pieces' IDs differ.
    EXPECT_EQ(table.size(), std::size(GameDataFolder::kRoadPieces));
    for (const GameDataFolder::tRoadPiece& piece : GameDataFolder::kRoadPieces)
    {
        SCOPED_TRACE(piece.mId);
        const auto listed = table.find(piece.mId);
        ASSERT_NE(listed, table.end());
        // Must hold before front() is called; a second configuration for the same piece fails here
        // too.
        ASSERT_EQ(listed->second.size(), 1u);
        const std::vector<cVQMLotConfigurationObject>& objects = listed->second.front()->GetObjectArray();
        ASSERT_EQ(objects.size(), 1u);
        EXPECT_EQ(objects[0].mKind, cVQMLotConfigurationObject::kProp);
        // Compares the whole list, so a second prop ID beside the lamp's would fail.
        EXPECT_EQ(objects[0].mIDs, std::vector<uint32>{GameDataFolder::kLampPropType});
        // One constant serves both the first and the third coordinate; the second is not checked.
        EXPECT_FLOAT_EQ(objects[0].mPosition[0], GameDataFolder::kNetworkLotLampPosition);
        EXPECT_FLOAT_EQ(objects[0].mPosition[2], GameDataFolder::kNetworkLotLampPosition);
    }
}

// Country roads and the residential, commercial and industrial zones are lit
// at every wealth and turn; the special zones are not.
TEST_F(GameDataNetworkLots, TheLampsFitCountryRoadsAndTheGrowthZonesOnly)
{
    struct FitCase
    {
        uint32 zone;
        uint32 wealth;
        uint8 rotation;
        bool fits;
    };
    // The four fitting rows take the turns 0 to 3 in order, so a turn left out of the lot fails
    // one of them. The military row has the wealth and turn of the unzoned row, 0 and 0, so only
    // its zone can make the answer differ.
    const FitCase kCases[] = {
        {cIVQMZoneManager::kUnzoned, 0, 0, true},
        {cIVQMZoneManager::kLowDensityResidential, 0, 1, true},
        {cIVQMZoneManager::kHighDensityCommercial, 3, 2, true},
        {cIVQMZoneManager::kHeavyIndustrial, 1, 3, true},
        {cIVQMZoneManager::kMilitary, 0, 0, false},
        {cIVQMZoneManager::kLandfill, 2, 0, false},
    };
    // The first road piece stands for them all here. The pointers belong to the loaded table and
    // are good only until TearDown releases it.
    const std::vector<cVQMNetworkLotConfiguration*>& list =
        mManager->GetLotConfigurations().at(GameDataFolder::kRoadPieces[0].mId);
    ASSERT_EQ(list.size(), 1u);
    // Each row is tried plain and flipped with the same expected answer, 12 checks for the 6 rows.
    for (const FitCase& row : kCases)
        for (const bool flip : {false, true})
            EXPECT_EQ(
                mManager->IsLotCompatible(list.front(), 31, 32, row.zone, row.wealth, row.rotation, flip),
                row.fits)
                << "zone " << row.zone << " wealth " << row.wealth << " flip " << flip;
}
} // namespace
