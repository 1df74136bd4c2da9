// The generated data folder's flora, read by the flora simulator's own
// reader as a new city's simulator loads it.
#include "Platform/StarterData/Terrain/GameDataFlora.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/tests/WrittenDataPackage.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cKZResExemplarFactory.h"
#include "VQMSim/Flora/cVQMFloraSimulator.h"

#include <gtest/gtest.h>

#include <set>

TEST(GameDataFlora, TheTreeIsAFloraTypeThatGrowsOnAnyGroundItIsOffered)
{
    cWrittenDataPackage data("-flora", GameDataFolder::kFloraPackage);
    ASSERT_TRUE(data.IsOpen()) << data.Failure();
    ASSERT_TRUE(data.Manager()->RegisterObjectFactory(
        GameDataFolder::cPackageWriter::kExemplarFactoryClass, cIKZResExemplar::kType,
        cJXAutoRefCount<cKZResExemplarFactory>(new cKZResExemplarFactory)));
    // Init() takes no argument, so the global has to lead to this package before the simulator is
    // initialised.
    WL::spRM = data.Manager();
    // Called before the simulator exists and again after its block has ended, so class-wide flora
    // state is neither inherited from nor left to another test.
    cVQMFloraSimulator::StaticShutdown();
    {
        cJXAutoRefCount<cIVQMFloraSimulator> simulator(new cVQMFloraSimulator);
        ASSERT_TRUE(simulator->Init());
        const cVQMStaticFloraData* tree = simulator->GetStaticFloraData(GameDataFolder::kTreeFloraType);
        ASSERT_NE(tree, nullptr);
        EXPECT_EQ(tree->mHeight, GameDataFolder::kTreeHeight);
        // The entries at [0][0] and [15][15] are sampled instead of walking the whole table.
        EXPECT_EQ(tree->mPropagationTable[0][0], 153);
        EXPECT_EQ(tree->mPropagationTable[15][15], 153);
        // Chosen for random seeding and by the flora brush.
        EXPECT_EQ(tree->mFlags & 3u, 2u);
        std::set<uint32> family;
        simulator->GetFloraTypesByFamily(family, GameDataFolder::kTreeFamily);
        // The set has to match exactly, so a second type in the family would fail too.
        EXPECT_EQ(family, (std::set<uint32>{GameDataFolder::kTreeFloraType}));
        // Shut down while the reference is still held; the closing brace then drops it ahead of
        // the last StaticShutdown().
        simulator->Shutdown();
    }
    cVQMFloraSimulator::StaticShutdown();
    WL::spRM = nullptr;
}
