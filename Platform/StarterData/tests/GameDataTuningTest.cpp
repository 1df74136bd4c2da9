// The generated data folder's tuning exemplars, read by the terrain's and the
// lighting manager's own readers.
#include "Platform/StarterData/Simulation/GameDataTuning.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/tests/WrittenDataPackage.h"
#include "Platform/StarterData/tests/WrittenExemplars.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQM000App/Renderer/VQMLightingTuning.h"
#include "VQM000App/Renderer/cVQMLightingManager.h"
#include "VQM000App/Terrain/cTRNTerrainTuning.h"
#include "VQM000App/TerrainView/TRNViewTuning.h"
#include "VQMAutomata/Catalog/cVQMAutomataTuningParams.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMRes/Exemplars/cKZResExemplarFactory.h"

#include <gtest/gtest.h>

#include <iterator>

namespace
{
// The package open with the game's exemplar factory, as the game reads it.
bool OpenWithExemplars(const cWrittenDataPackage& data)
{
    return data.IsOpen() && data.Manager()->RegisterObjectFactory(
                                GameDataFolder::cPackageWriter::kExemplarFactoryClass, cIKZResExemplar::kType,
                                cJXAutoRefCount<cKZResExemplarFactory>(new cKZResExemplarFactory));
}

TEST(GameDataTuning, TheTerrainTuningReadsItsGridSizesAndSeaLevelAndKeepsTheBuiltInTilingAndHeights)
{
    cWrittenDataPackage data("-tuning", GameDataFolder::kTuningPackage);
    ASSERT_TRUE(OpenWithExemplars(data)) << data.Failure();
    cTRNTerrainTuning tuning;
    TRNHeightTuning heights;
    ASSERT_TRUE(tuning.ReadTuningParameters(data.Manager(), heights));
    const std::vector<uint32> sizes(std::begin(GameDataFolder::kTextureRandomizationGridSizes),
                                    std::end(GameDataFolder::kTextureRandomizationGridSizes));
    EXPECT_EQ(tuning.sTextureRandomizationGridSize, sizes);
    TRNViewTuning view;
    ASSERT_TRUE(view.Read(data.Manager()));
    EXPECT_NEAR(view.mTextureTiling, TRNViewTuning().mTextureTiling, 1e-7f) << "the view's built-in tiling";
    const TRNHeightTuning builtIn;
    EXPECT_EQ(heights.mSeaLevel, GameDataFolder::kSeaLevel);
    EXPECT_GT(heights.mSeaLevel, heights.mMinTerrainHeight) << "the lowest ground can lie under water";
    EXPECT_EQ(heights.mDefaultTerrainHeight, builtIn.mDefaultTerrainHeight);
    EXPECT_GT(heights.mDefaultTerrainHeight, heights.mSeaLevel) << "flat new ground stays dry";
    EXPECT_EQ(tuning.kMaxNormalYForCliff, GameDataFolder::kMaxNormalYForCliff);
}

TEST(GameDataTuning, TheLightingManagerLightsTheDayWithTheFoldersDaylight)
{
    cWrittenDataPackage data("-lighting", GameDataFolder::kTuningPackage);
    ASSERT_TRUE(OpenWithExemplars(data)) << data.Failure();
    cIHBPersistResourceManager* const before = WL::spRM;
    WL::spRM = data.Manager();
    cJXAutoRefCount<cVQMLightingManager> lighting(new cVQMLightingManager);
    ASSERT_TRUE(lighting->Init());
    cQ3DVector3 light;
    lighting->GetGlobalLight(&light);
    lighting->Shutdown();
    WL::spRM = before;
    EXPECT_FLOAT_EQ(light.x, GameDataFolder::kDaytimeLight[0]);
    EXPECT_FLOAT_EQ(light.y, GameDataFolder::kDaytimeLight[1]);
    EXPECT_FLOAT_EQ(light.z, GameDataFolder::kDaytimeLight[2]);
}
// Without a light map the light follows the ramp from the night light to the
// daylight and back; the folder's night light is dark enough that the
// evening falls below the night threshold (the built-in one, which the folder
// keeps), so that lamps light up, and the morning rises above it again.
TEST(GameDataTuning, TheFoldersLightFallsBelowTheNightThresholdInTheEveningAndRisesAboveItInTheMorning)
{
    cWrittenDataPackage data("-night", GameDataFolder::kTuningPackage);
    ASSERT_TRUE(OpenWithExemplars(data)) << data.Failure();
    cIHBPersistResourceManager* const before = WL::spRM;
    WL::spRM = data.Manager();
    cJXAutoRefCount<cVQMLightingManager> lighting(new cVQMLightingManager);
    ASSERT_TRUE(lighting->Init());
    const float threshold = VQMLightingTuning().mNightThreshold;
    const struct
    {
        float hours;
        bool night;
    } kHours[] = {{3.0f, true},   {5.5f, true},  {6.5f, false}, {12.0f, false},
                  {17.5f, false}, {18.5f, true}, {23.0f, true}};
    for (const auto& [hours, night] : kHours)
    {
        lighting->SetTimeOfDay(hours);
        cQ3DVector3 light;
        lighting->GetGlobalLight(&light);
        EXPECT_EQ(light.x < threshold, night) << hours << " h: red " << light.x;
    }
    lighting->Shutdown();
    WL::spRM = before;
}

// A road's bus riders weigh among its cars as a bus for each of them: at
// the built-in one bus for fifty riders, a starter town's handful of riders
// would hardly ever show its bus.
TEST(GameDataTuning, TheAutomataTuningShowsABusForEveryRider)
{
    namespace Folder = GameDataFolder;
    const auto copies = ReadWrittenExemplarCopies(
        "-automata-tuning",
        {{cIKZResExemplar::kType, Folder::kAutomataTuningGroup, Folder::kTuningInstance}});
    ASSERT_EQ(copies.count(Folder::kTuningInstance), 1u);
    cVQMAutomataTuningParams folder;
    folder.ReadFrom(*copies.at(Folder::kTuningInstance));
    cVQMAutomataTuningParams builtIn;
    builtIn.ReadFrom(cKZPropertyHolder());
    EXPECT_FLOAT_EQ(folder.mfPopulationRate, 1.0f / float(Folder::kBusRiders));
    EXPECT_GT(folder.mfPopulationRate, 5.0f * builtIn.mfPopulationRate)
        << "a bus for no fewer riders than built in";
}
} // namespace
