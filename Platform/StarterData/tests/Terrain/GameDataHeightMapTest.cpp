// The starter data's height map, read by the terrain's own importer as a new
// small city's ground.
#include "Platform/StarterData/Terrain/GameDataHeightMap.h"

#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/JaxellUnix/tests/TempFolder.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Pictavo/tests/ScopedImageCodecs.h"
#include "Platform/StarterData/Simulation/GameDataTuning.h"
#include "Platform/Tools/StarterHeightMap.h"
#include "VQM000App/Terrain/TRNHeightTuning.h"
#include "VQM000App/Terrain/cTRNTerrain.h"
#include "VQM000App/Terrain/cTRNTerrainConfig.h"
#include "VQMLib/tests/Utility/SizedCity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

namespace
{
// Writes the height map into a temporary folder and keeps the image codecs and the framework
// running around the terrain that reads it.
class StarterHeightMapReading : public TempFolder
{
protected:
    void SetUp() override
    {
        // The base comes first because it makes the folder that the map is written into below.
        TempFolder::SetUp();
        mFramework->GetCOMObject()->RealInit();
        // Created before the map is written and kept until TearDown, so the codecs are there for
        // the importer as well.
        mCodecs = std::make_unique<cScopedImageCodecs>();
        std::string error;
        ASSERT_TRUE(GameDataFolder::WriteHeightMap(Folder(), error)) << error;
    }

    void TearDown() override
    {
        // Taken down in the reverse order of SetUp: the terrain before the codecs and the
        // framework, and the folder last.
        if (mTerrain)
            mTerrain->Shutdown();
        mCodecs.reset();
        mFramework->GetCOMObject()->RealShutdown();
        TempFolder::TearDown();
    }

    std::string MapPath() const
    {
        return (std::filesystem::path(Folder()) / StarterHeightMap::kFileName).string();
    }

    TestFramework mFramework;
    std::unique_ptr<cScopedImageCodecs> mCodecs;
    // The city has as many cells a side as the map is made for, so the loops below can use
    // kHeightMapSide for both.
    cSizedCity mCity{GameDataFolder::kHeightMapSide, GameDataFolder::kHeightMapSide};
    cJXAutoRefCount<cTRNTerrain> mTerrain{new cTRNTerrain};
};

TEST_F(StarterHeightMapReading, TheImporterReadsHillsASteepSlopeAndALakeBelowTheSea)
{
    // The map's greys are drawn for this many metres each. With another import scale every height
    // checked below would be off by the same factor.
    ASSERT_EQ(cTRNTerrainConfig::Get().Tuning().kImageImportScaleFactor,
              GameDataFolder::kHeightMapMetresPerGrey);
    ASSERT_TRUE(mTerrain->Init());
    ASSERT_TRUE(mTerrain->CreateFromGrayScaleImage(cJXString(MapPath().c_str())));
    const float sea = GameDataFolder::kSeaLevel;
    const int cells = GameDataFolder::kHeightMapSide;
    int underwater = 0, land = 0;
    float steepest = 0.0f;
    // Vertices are the corners of the cells, one more a side than there are cells, hence the <= in
    // both loops.
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x)
        {
            const float altitude = mTerrain->GetAltitudeAtVertex(x, z);
            // A vertex exactly at sea level counts neither as water nor as land.
            underwater += altitude < sea ? 1 : 0;
            land += altitude > sea ? 1 : 0;
            // Comparing with the previous vertex in x and in z visits each edge once; the first
            // column and row have no such neighbour.
            if (x > 0)
                steepest = std::max(steepest, std::abs(altitude - mTerrain->GetAltitudeAtVertex(x - 1, z)));
            if (z > 0)
                steepest = std::max(steepest, std::abs(altitude - mTerrain->GetAltitudeAtVertex(x, z - 1)));
        }
    EXPECT_GT(underwater, 50) << "a lake of some size";
    EXPECT_GT(land, cells * cells / 2) << "mostly land";
    EXPECT_LT(mTerrain->GetAltitudeAtVertex(GameDataFolder::kLakeCentreX, GameDataFolder::kLakeCentreY),
              sea - 10.0f)
        << "the lake is deep enough to show";
    // Together with the check above, this holds the lake floor between the lowest height the
    // terrain allows and ten metres below the sea.
    EXPECT_GE(mTerrain->GetAltitudeAtVertex(GameDataFolder::kLakeCentreX, GameDataFolder::kLakeCentreY),
              TRNHeightTuning().mMinTerrainHeight)
        << "the lake floor needs no raising";
    // A cell is 16 m wide: a rise of more than that across one is steeper than 45°.
    EXPECT_GT(steepest, 16.0f) << "a steep slope";
    EXPECT_LT(mTerrain->MaxHeight(), TRNHeightTuning().mMaxTerrainHeight);

    // The middle, where the view opens, is gentle grass above the shore.
    const int middle = cells / 2;
    // Nine by nine vertices around the middle. The slope limit of 8 over a 16 m cell is a rise of
    // one in two, about 27°.
    for (int z = middle - 4; z <= middle + 4; ++z)
        for (int x = middle - 4; x <= middle + 4; ++x)
        {
            ASSERT_GT(mTerrain->GetAltitudeAtVertex(x, z), sea + 20.0f) << x << ", " << z;
            ASSERT_LT(std::abs(mTerrain->GetAltitudeAtVertex(x, z) - mTerrain->GetAltitudeAtVertex(x + 1, z)),
                      8.0f)
                << x << ", " << z;
        }
}

} // namespace
