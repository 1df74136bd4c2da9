/*
 * Gives region tests a regions folder on disk, the global services that region code looks up, and
 * helpers that write real settings, city and picture files. SetUp publishes the application,
 * message server and picture factory through the WL pointers, and TearDown clears them before the
 * base fixture goes. The writing helpers take paths relative to the regions folder and create
 * missing parent folders, so tests may write in any order.
 */
#pragma once
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Pictavo/cHBPictavoFactory.h"
#include "HBFrame/Pictavo/tests/ScopedImageCodecs.h"
#include "VQM000App/Region/cVQMNation.h"
#include "VQM000App/Region/cVQMRegion.h"
#include "VQM000App/Region/cVQMRegionalCity.h"
#include "VQM000App/tests/App/AppSettingsFixture.h"
#include "VQM000App/tests/Region/RegionalCityDirector.h"
#include "VQMLib/Saving/VQMSaveGame.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// What a saved city's summary says of it.
struct tSavedCity
{
    int x = 0;
    int z = 0;
    // Used for both sides, so a saved city is square.
    int width = 1;
    std::string name = "Town";
    uint32 serial = 1;
    // -1 means the city belongs to no tutorial.
    int32 tutorial = -1;
};

// A regions folder "user/Regions/" of the application's, with its
// "Downloads", the image codecs and the class registry making summaries.
class RegionFolderTest : public AppSettingsTest
{
protected:
    void SetUp() override
    {
        AppSettingsTest::SetUp();
        ASSERT_TRUE(mFramework->GetCOMObject()->RealInit());
        JXGetCOMDllDirector()->AddDirector(&mDirector);
        WL::spVQM = mApp.get();
        WL::spMS2 = &mServer;
        WL::spGF = mFactory;
        cVQMNation::SetRegionsFolder(cJXString(Path("user/Regions/").c_str()));
    }
    void TearDown() override
    {
        cVQMNation::SetRegionsFolder(cJXString(""));
        WL::spGF = nullptr;
        WL::spMS2 = nullptr;
        WL::spVQM = nullptr;
        // Removed while the framework is still running, since the registry was given the address
        // of a member of this fixture.
        JXGetCOMDllDirector()->RemoveDirector(&mDirector);
        mFramework->GetCOMObject()->RealShutdown();
        AppSettingsTest::TearDown();
    }

    // The rest is appended as it stands, so "../stored.vqm" names a file beside the regions
    // folder.
    std::string Regions(const std::string& rest = "") const { return Path("user/Regions/") + rest; }
    bool Exists(const std::string& rest) const { return std::filesystem::exists(Regions(rest)); }
    // One line of the log names it, and no other.
    bool LoggedOnce(const std::string& part) const
    {
        // The first and the last match must be at the same place; a second match, even on the same
        // line, makes the two searches differ.
        const std::string log = LogText();
        const size_t at = log.find(part);
        return at != std::string::npos && at == log.rfind(part);
    }

    void WriteText(const std::string& rest, const std::string& text)
    {
        std::filesystem::create_directories(std::filesystem::path(Regions(rest)).parent_path());
        // Binary mode keeps line ends exactly as the test wrote them.
        std::ofstream(Regions(rest), std::ios::binary) << text;
    }

    // A saved city file holding only its summary.
    void WriteCity(const std::string& rest, const tSavedCity& saved)
    {
        std::filesystem::create_directories(std::filesystem::path(Regions(rest)).parent_path());
        // A failed ASSERT here leaves only this helper; the calling test is marked as failed but
        // runs on.
        cIHBPersistDBSegment* segment = VQMOpenSaveGame(cJXString(Regions(rest).c_str()), true, false);
        ASSERT_NE(segment, nullptr);
        cJXAutoRefCount<cVQMRegionalCity> city(new cVQMRegionalCity);
        city->SetPosition(saved.x, saved.z, false);
        city->SetCitySize(saved.width, saved.width);
        city->SetCityName(cJXString(saved.name.c_str()));
        city->SetCitySerialNumber(saved.serial);
        city->SetTutorialGUID(saved.tutorial);
        ASSERT_TRUE(VQMWriteAppLoadSaveVersion(segment));
        ASSERT_TRUE(VQMWriteRegionalCity(segment, city));
        ASSERT_TRUE(VQMCloseSaveGame(segment));
    }

    // A 32-bit picture file of the rows of 0xRRGGBB pixels.
    void WriteLayout(const std::string& rest, const std::vector<std::vector<uint32>>& rows)
    {
        std::filesystem::create_directories(std::filesystem::path(Regions(rest)).parent_path());
        cJXAutoRefCount<cHBBuffer> image(new cHBBuffer);
        // The width comes from the first row, so there must be at least one row and none may be
        // longer than the first.
        ASSERT_TRUE(image->Init(uint32(rows[0].size()), uint32(rows.size()),
                                {cHBBufferColorType::kColorType8888, 32}));
        // Each pixel is made opaque: 0xFF0000 is stored as 0xFFFF0000.
        for (uint32 y = 0; y < rows.size(); ++y)
            for (uint32 x = 0; x < rows[y].size(); ++x)
                image->SetPixel(x, y, 0xFF000000u | rows[y][x]);
        ASSERT_TRUE(mFactory->SaveToFile(cJXString(Regions(rest).c_str()), image, 100));
    }

    // A region object for the folder, as the nation makes one.
    cJXAutoRefCount<cVQMRegion> Region(const std::string& folder)
    {
        cJXAutoRefCount<cVQMRegion> region(new cVQMRegion);
        // Both names start as the folder's; they differ only once another name is set.
        region->SetName(cJXString(folder.c_str()));
        region->SetDirectoryName(cJXString(folder.c_str()));
        return region;
    }

    // Declared before the factory, so the codecs are destroyed after it.
    const cScopedImageCodecs mCodecs;
    cRegionalCityDirector mDirector;
    cFakeMessageServer2 mServer;
    cJXAutoRefCount<cHBPictavoFactory> mFactory{new cHBPictavoFactory};
};
