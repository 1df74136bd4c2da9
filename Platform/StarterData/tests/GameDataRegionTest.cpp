// The starter region as the game's region folder reads it.
#include "Platform/StarterData/GameDataRegion.h"

#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/JaxellUnix/tests/TempFolder.h"
#include "HBFrame/Jaxell/cJXString.h"
#include "HBFrame/Pictavo/cHBPictavoFactory.h"
#include "HBFrame/Pictavo/tests/ScopedImageCodecs.h"
#include "VQM000App/Region/VQMRegionTiles.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace
{
class StarterRegion : public TempFolder
{
protected:
    void SetUp() override
    {
        TempFolder::SetUp();
        // Written as the data folder's writer does, before any codec is registered.
        ASSERT_TRUE(GameDataFolder::WriteRegion(Folder(), mError)) << mError;
        mFramework->GetCOMObject()->RealInit();
        mCodecs = std::make_unique<cScopedImageCodecs>();
        WL::spGF = mFactory;
    }
    void TearDown() override
    {
        WL::spGF = nullptr;
        mCodecs.reset();
        mFramework->GetCOMObject()->RealShutdown();
        TempFolder::TearDown();
    }

    std::string mError;
    TestFramework mFramework;
    std::unique_ptr<cScopedImageCodecs> mCodecs;
    cJXAutoRefCount<cHBPictavoFactory> mFactory{new cHBPictavoFactory};
};

TEST_F(StarterRegion, ItsLayoutHasSmallAndMediumTilesAndItsSettingsNameIt)
{
    const std::filesystem::path region =
        std::filesystem::path(Folder()) / "Regions" / GameDataFolder::kStarterRegionName;
    EXPECT_TRUE(std::filesystem::exists(region / "region.ini"));
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(Folder()) / GameDataFolder::kRegionPackage));
    std::vector<cIVQMRegion::cLocation> tiles;
    ASSERT_TRUE(VQMLoadCityLocations(cJXString((region / "config.bmp").c_str()), tiles));
    const auto medium =
        std::count_if(tiles.begin(), tiles.end(), [](const auto& tile) { return tile.exponent == 1; });
    EXPECT_EQ(medium, 4);
    EXPECT_EQ(tiles.size(), 20u);
}
} // namespace
