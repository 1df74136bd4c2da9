// The tutorial's region and its stored city as the region folder and the
// saved-city reader of the game read them.
#include "Platform/StarterData/Region/GameDataTutorialRegion.h"

#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/JaxellUnix/tests/TempFolder.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBDBSegmentPackedFile.h"
#include "HBFrame/Pictavo/cHBPictavoFactory.h"
#include "HBFrame/Pictavo/tests/ScopedImageCodecs.h"
#include "Platform/StarterData/Advisors/GameDataTutorialScripts.h"
#include "VQM000App/Region/VQMRegionTiles.h"
#include "VQM000App/Region/cVQMRegion.h"
#include "VQM000App/Region/cVQMRegionalCity.h"
#include "VQMLib/Saving/VQMSaveGame.h"
#include "VQMLib/Saving/cVQMAutoLoadStream.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace
{
class TutorialRegion : public TempFolder
{
protected:
    void SetUp() override
    {
        TempFolder::SetUp();
        // Written as the data folder's writer does, before any framework is
        // installed: the writers use the process's framework when there is
        // one.
        ASSERT_TRUE(GameDataFolder::WriteTutorialRegion(Folder(), mError)) << mError;
        mFramework = std::make_unique<TestFramework>();
        (*mFramework)->GetCOMObject()->RealInit();
        mCodecs = std::make_unique<cScopedImageCodecs>();
        WL::spGF = mFactory;
    }
    void TearDown() override
    {
        WL::spGF = nullptr;
        mCodecs.reset();
        if (mFramework)
            (*mFramework)->GetCOMObject()->RealShutdown();
        mFramework.reset();
        TempFolder::TearDown();
    }
    // The package's stored city, as the nation copies it into a file.
    std::filesystem::path StoredCity()
    {
        cJXAutoRefCount<cHBDBSegmentPackedFile> package(new cHBDBSegmentPackedFile);
        const std::filesystem::path path = std::filesystem::path(Folder()) / GameDataFolder::kTutorialPackage;
        EXPECT_TRUE(package->Init() && package->SetPath(cJXString(path.c_str())) &&
                    package->Open(true, false));
        const cHBPersistResourceKey key{cVQMRegion::kTutorialCityType, cVQMRegion::kTutorialCityGroup,
                                        GameDataFolder::kStarterTutorial};
        uint32 size = package->GetRecordSize(key);
        std::vector<char> bytes(size);
        EXPECT_GT(size, 0u);
        package->ReadRecord(key, bytes.data(), size);
        package->Close();
        package->Shutdown();
        const std::filesystem::path city = std::filesystem::path(Folder()) / "stored.vqm";
        std::ofstream(city, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
        return city;
    }

    std::string mError;
    std::unique_ptr<TestFramework> mFramework;
    std::unique_ptr<cScopedImageCodecs> mCodecs;
    cJXAutoRefCount<cHBPictavoFactory> mFactory{new cHBPictavoFactory};
};

// The region's layout has the city's medium tile where the city's summary
// puts it, and the summary names the tutorial, a city not yet founded of
// the tile's size, in a saved city's file of a version the game opens.
TEST_F(TutorialRegion, ItsStoredCityIsAnUnfoundedTutorialCityOnItsMediumTile)
{
    const std::filesystem::path region =
        std::filesystem::path(Folder()) / "Regions" / GameDataFolder::kTutorialRegionName;
    EXPECT_TRUE(std::filesystem::exists(region / "region.ini"));
    std::vector<cIVQMRegion::cLocation> tiles;
    ASSERT_TRUE(VQMLoadCityLocations(cJXString((region / "config.bmp").c_str()), tiles));
    const cIVQMRegion::cLocation cityTile{GameDataFolder::kTutorialCityTileX,
                                          GameDataFolder::kTutorialCityTileZ, 1};
    EXPECT_NE(std::find(tiles.begin(), tiles.end(), cityTile), tiles.end());
    EXPECT_EQ(1 << cityTile.exponent, GameDataFolder::kTutorialCityTiles);

    cIHBPersistDBSegment* segment = VQMOpenSaveGame(cJXString(StoredCity().c_str()), false, true);
    ASSERT_NE(segment, nullptr) << "the stored city is no saved city of a version the game opens";
    cJXAutoRefCount<cVQMRegionalCity> summary(new cVQMRegionalCity);
    summary->Init();
    {
        cVQMAutoLoadStream stream(segment, kVQMRegionalCityKey.type, kVQMRegionalCityKey.group,
                                  kVQMRegionalCityKey.instance);
        ASSERT_TRUE(stream.IsOpen());
        ASSERT_TRUE(summary->Read(*stream.mpStream));
    }
    VQMCloseSaveGame(segment);
    EXPECT_EQ(summary->GetTutorialGUID(), int32(GameDataFolder::kStarterTutorial));
    EXPECT_FALSE(summary->GetEstablished());
    int x = -1, z = -1, width = 0, height = 0;
    summary->GetPosition(x, z);
    summary->GetCitySize(width, height);
    EXPECT_EQ(x, cityTile.x);
    EXPECT_EQ(z, cityTile.y);
    EXPECT_EQ(width, GameDataFolder::kTutorialCityTiles);
    EXPECT_EQ(height, GameDataFolder::kTutorialCityTiles);
    cJXString name;
    summary->GetCityName(name);
    EXPECT_STREQ(name.ToChar(), GameDataFolder::kTutorialCityName);
    summary->Shutdown();
    // Nothing but the summary: the region founds the city on its tile.
    EXPECT_TRUE(VQMIsCitySummaryFile(cJXString(StoredCity().c_str())));
}
} // namespace
