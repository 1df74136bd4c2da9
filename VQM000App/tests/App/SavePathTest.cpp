/*
 * Checks the path built for a saved city: it is empty until the app has a nation with an open
 * region, then joins the regions folder, the region's folder and the city's name.
 */
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/City/cIVQMNation.h"
#include "VQM000App/City/cIVQMRegion.h"
#include "VQM000App/tests/App/AppSettingsFixture.h"
#include "VQMLib/Saving/VQMSaveGame.h"
#include "VQMLib/tests/Utility/FakeRegion.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using SavePath = AppSettingsTest;

TEST_F(SavePath, ACitySavesInTheActiveRegionsFolder)
{
    // Old text in the output shows that a failing call clears it.
    cJXString path("stale");
    VQMCreateSavePathForCity(cJXString("Town"), 0, path);
    EXPECT_STREQ(path.ToChar(), "") << "no nation";

    cFakeNation nation;
    nation.mpActive = nullptr;
    nation.mRegions.FromChar(Path("Regions/").c_str());
    mApp->SetNation(&nation);
    VQMCreateSavePathForCity(cJXString("Town"), 0, path);
    EXPECT_STREQ(path.ToChar(), "") << "no region open";

    cFakeRegion region;
    region.mDirectory.FromChar("Alpha");
    nation.mpActive = &region;
    VQMCreateSavePathForCity(cJXString("Town"), 0, path);
    EXPECT_EQ(std::string(path.ToChar()), Path("Regions/Alpha/City - Town.vqm"));
    // The nation is a local, so the app must drop its pointer before the test returns.
    mApp->SetNation(nullptr);
}
} // namespace
