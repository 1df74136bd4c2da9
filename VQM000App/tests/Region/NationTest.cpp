#include "VQM000App/tests/Region/RegionFolderFixture.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"

#include <cstring>

namespace
{
class NationTest : public RegionFolderTest
{
protected:
    void TearDown() override
    {
        if (mNation)
            mNation->Shutdown();
        mNation = nullptr;
        RegionFolderTest::TearDown();
    }
    cVQMNation& Nation()
    {
        if (!mNation)
        {
            mNation = new cVQMNation;
            mNation->Init();
        }
        return *mNation;
    }
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (int32 i = 0; i < Nation().GetRegionCount(); ++i)
            names.push_back(Nation().GetRegion(i)->GetDirectoryName().ToChar());
        return names;
    }

    cJXAutoRefCount<cVQMNation> mNation;
};

TEST_F(NationTest, AnEmptyRegionsFolderGetsTheShippedRegions)
{
    std::filesystem::create_directories(Path("data/Regions/Coast"));
    std::ofstream(Path("data/Regions/Coast/region.ini")) << "[Regional Settings]\nName=Coastline\n";
    std::filesystem::create_directories(Path("data/Regions/Valley/Maps"));
    std::ofstream(Path("data/Regions/Valley/Maps/config.bmp")) << "x";
    std::filesystem::create_directories(Path("data/Regions/Empty"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Coast", "Valley"}));
    EXPECT_STREQ(Nation().GetRegion(0)->GetName().ToChar(), "Coastline");
    EXPECT_EQ(Nation().GetActiveRegionIndex(), 0);
    EXPECT_TRUE(Exists("Coast/region.ini"));
    EXPECT_TRUE(Exists("Downloads"));
}

TEST_F(NationTest, RegionsAreTheFoldersButTheDownloadsSortedByName)
{
    for (const char* folder : {"b", "DOWNLOADS", "a"})
        std::filesystem::create_directories(Regions(folder));
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(NationTest, OnlyTheDownloadsGiveOneStarterRegion)
{
    std::filesystem::create_directories(Regions("Downloads"));
    ASSERT_EQ(Nation().GetRegionCount(), 1);
    EXPECT_EQ(Nation().GetActiveRegionIndex(), 0);
    const std::string folder = Nation().GetRegion(0)->GetDirectoryName().ToChar();
    EXPECT_FALSE(folder.empty());
    EXPECT_TRUE(Exists(folder));
}

TEST_F(NationTest, DeletingARegionHandsOverToANeighbourOrToNone)
{
    for (const char* folder : {"a", "b", "c"})
        std::filesystem::create_directories(Regions(folder));
    Nation().SetActiveRegion(2);
    Nation().DeleteRegion(2);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Nation().GetActiveRegionIndex(), 1) << "the last one leaves the one before it";
    EXPECT_FALSE(Exists("c"));
    Nation().DeleteRegion(0);
    EXPECT_EQ(Nation().GetActiveRegionIndex(), 0);
    EXPECT_STREQ(Nation().GetActiveRegion()->GetDirectoryName().ToChar(), "b");
    Nation().DeleteRegion(0);
    EXPECT_EQ(Nation().GetRegionCount(), 0);
    EXPECT_EQ(Nation().GetActiveRegionIndex(), -1);
    EXPECT_EQ(Nation().GetActiveRegion(), nullptr);
}

TEST_F(NationTest, TheRegionNamedInThePreferencesBecomesActive)
{
    const std::string longName(70, 'x');
    for (const char* folder : {"a", "b"})
        std::filesystem::create_directories(Regions(folder));
    std::ofstream(Regions("b/region.ini")) << "[Regional Settings]\nName=" << longName << "\n";
    std::memcpy(mApp->Preferences().mRegionViewSettings, longName.data(), cVQMNation::kRegionNameSize);
    EXPECT_EQ(Nation().GetActiveRegionIndex(), 1);
    EXPECT_EQ(Nation().AddNewRegion(cJXString("New")), 2);
    EXPECT_TRUE(Exists("New"));
}

TEST_F(NationTest, TheEconomyCurveOfATypeOrTheDefaultOneGivesTheModifier)
{
    std::filesystem::create_directories(Regions("a"));
    cRecordingResourceManager resources;
    resources.AddRef();
    cFakeExemplar tuning({cIKZResExemplar::kType, cVQMNation::kTuningGroup, cVQMNation::kTuningInstance});
    cIKZPropertyHolder* properties = tuning.AsIKZPropertyHolder();
    cKZPropertyHelp::SetPropertyValue(properties, cVQMNation::kPropEconomyTypes,
                                      std::vector<uint32>{0, 0x1010, 0x2000});
    cKZPropertyHelp::SetPropertyValue(properties, cVQMNation::kPropFirstEconomyCurve,
                                      std::vector<float>{0, 0.5f, 9, 0.5f});
    cKZPropertyHelp::SetPropertyValue(properties, cVQMNation::kPropFirstEconomyCurve + 1,
                                      std::vector<float>{0, 1, 9, 1});
    cKZPropertyHelp::SetPropertyValue(properties, cVQMNation::kPropDifficultyOffsets,
                                      std::vector<float>{0.1f, 0.2f, 0.3f});
    resources.mObjects[{cIKZResExemplar::kType, cVQMNation::kTuningGroup, cVQMNation::kTuningInstance}] =
        &tuning;
    WL::spRM = &resources;
    EXPECT_EQ(Nation().GetEconomyModifier(0x1010), 1.0f);
    EXPECT_EQ(Nation().GetEconomyModifier(0x4100), 0.5f) << "the default curve";
    EXPECT_EQ(Nation().GetEconomyModifier(0x2000), 0.0f) << "a registered curve without points is neutral";
    WL::spRM = nullptr;
}

} // namespace
