/*
 * Checks where VQMCreateSavePathForCity puts a city's file, with a fake nation and region handed
 * to the application. The path stays empty until there is both a nation and an active region.
 */
#include "HBFrame/Jaxell/cJXString.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/cIVQMNation.h"
#include "VQM000App/cIVQMRegion.h"
#include "VQM000App/tests/AppSettingsFixture.h"
#include "VQMLib/VQMSaveGame.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class cFakeRegion : public cUncounted<cIVQMRegion>
{
public:
    // Both names come from one string, so the test cannot tell which of them the path uses.
    const cIHBString& GetName() override { return mDirectory; }
    const cIHBString& GetDirectoryName() override { return mDirectory; }
    tCityHolder* GetCity(int, int) override { return nullptr; }
    bool RemoveCity(tCityHolder&) override { return false; }
    bool ReloadCity(tCityHolder&) override { return false; }
    void GetAllCities(std::vector<tCityHolder>&) override {}
    int GetBaseTerrainHeight() override { return 0; }

    cJXString mDirectory{"Alpha"};
};

class cFakeNation : public cUncounted<cIVQMNation>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    const cIHBString& GetRegionDirectory() override { return mRegions; }
    cIVQMRegion* GetActiveRegion() override { return mpActive; }

    cJXString mRegions;
    cIVQMRegion* mpActive = nullptr;
};

using SavePath = AppSettingsTest;

TEST_F(SavePath, ACitySavesInTheActiveRegionsFolder)
{
    // Starts filled to show that a failure clears the path rather than leaving the old one.
    cJXString path("stale");
    VQMCreateSavePathForCity(cJXString("Town"), 0, path);
    EXPECT_STREQ(path.ToChar(), "") << "no nation";

    cFakeNation nation;
    // The folder already ends in a slash, and the region's and the city's names are added after
    // it.
    nation.mRegions.FromChar(Path("Regions/").c_str());
    mApp->SetNation(&nation);
    VQMCreateSavePathForCity(cJXString("Town"), 0, path);
    EXPECT_STREQ(path.ToChar(), "") << "no region open";

    cFakeRegion region;
    nation.mpActive = &region;
    VQMCreateSavePathForCity(cJXString("Town"), 0, path);
    EXPECT_EQ(std::string(path.ToChar()), Path("Regions/Alpha/City - Town.vqm"));
    // The nation is a local, so the application must let go of it before it is destroyed.
    mApp->SetNation(nullptr);
}
} // namespace
