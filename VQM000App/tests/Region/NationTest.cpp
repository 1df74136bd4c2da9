/*
 * Runs a nation over real folders on disk and checks which regions it lists, which one is active,
 * and what deleting, adding and restoring do to the files. A test lays out folders, preferences
 * and resources first, because the first call of Nation() creates the nation and runs Init, whose
 * result depends on what is there. The tutorial fixture adds a Lua registry script and a packed
 * file of stored cities, which ResetTutorialCities draws on. Both fixtures publish their objects
 * through global pointers and take them back in TearDown.
 */
#include "HBFrame/Halberd/tests/JoinedDirector.h"
#include "HBFrame/Persist/cHBDBSegmentPackedFile.h"
#include "HBFrame/Persist/cHBResManCOMDirector.h"
#include "KZLua/cKZLua.h"
#include "VQM000App/tests/Region/RegionFolderFixture.h"
#include "VQMAdvisors/Tutorial/cVQMTutorialRegistry.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace
{
class NationTest : public RegionFolderTest
{
protected:
    // The application lets go of the nation first, then the nation shuts down while the base
    // fixture's services still exist. A test that never called Nation() has none to shut down.
    void TearDown() override
    {
        mApp->SetNation(nullptr);
        if (mNation)
            mNation->Shutdown();
        mNation = nullptr;
        RegionFolderTest::TearDown();
    }
    // Made on first use, so everything a test writes before this call is seen by Init and
    // everything after it is not. Later calls return the same object.
    cVQMNation& Nation()
    {
        if (!mNation)
        {
            mNation = new cVQMNation;
            // Set before Init, so that code reached from Init already finds the nation through the
            // application.
            mApp->SetNation(mNation);
            mNation->Init();
        }
        return *mNation;
    }
    // Directory names in index order, so comparing the result checks the sorting as well as the
    // contents. Calling it first also creates the nation.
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
    // Three shipped folders: Coast has settings, Valley has only a layout in its Maps folder,
    // Empty has neither. The first two become regions and the third is passed over.
    std::filesystem::create_directories(Path("data/Regions/Coast"));
    std::ofstream(Path("data/Regions/Coast/region.ini")) << "[Regional Settings]\nName=Coastline\n";
    std::filesystem::create_directories(Path("data/Regions/Valley/Maps"));
    std::ofstream(Path("data/Regions/Valley/Maps/config.bmp")) << "x";
    std::filesystem::create_directories(Path("data/Regions/Empty"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Coast", "Valley"}));
    // The shown name comes from region.ini, while the directory name above stays "Coast".
    EXPECT_STREQ(Nation().GetRegion(0)->GetName().ToChar(), "Coastline");
    EXPECT_EQ(Nation().GetActiveRegionIndex(), 0);
    EXPECT_TRUE(Exists("Coast/region.ini"));
    EXPECT_TRUE(Exists("Downloads"));
}

TEST_F(NationTest, RegionsAreTheFoldersButTheDownloadsSortedByName)
{
    // Made out of order and with the downloads folder in capitals, so the result depends on
    // sorting and on a comparison that ignores case.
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
    // The starter region's name is left open; it only has to be non-empty and to match a folder on
    // disk.
    EXPECT_FALSE(folder.empty());
    EXPECT_TRUE(Exists(folder));
}

TEST_F(NationTest, DeletingARegionHandsOverToANeighbourOrToNone)
{
    for (const char* folder : {"a", "b", "c"})
        std::filesystem::create_directories(Regions(folder));
    // With a, b and c at 0, 1 and 2, the active index sits on the last region, so deleting it has
    // no following neighbour to hand over to.
    Nation().SetActiveRegion(2);
    Nation().DeleteRegion(2);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Nation().GetActiveRegionIndex(), 1) << "the last one leaves the one before it";
    EXPECT_FALSE(Exists("c"));
    // Deletes a region in front of the active one: b moves from 1 to 0 and the active index must
    // move with it.
    Nation().DeleteRegion(0);
    EXPECT_EQ(Nation().GetActiveRegionIndex(), 0);
    EXPECT_STREQ(Nation().GetActiveRegion()->GetDirectoryName().ToChar(), "b");
    // With no region left the index is -1 and the active region is null, so callers have to check
    // before using it.
    Nation().DeleteRegion(0);
    EXPECT_EQ(Nation().GetRegionCount(), 0);
    EXPECT_EQ(Nation().GetActiveRegionIndex(), -1);
    EXPECT_EQ(Nation().GetActiveRegion(), nullptr);
}

TEST_F(NationTest, TheRegionNamedInThePreferencesBecomesActive)
{
    // Must be at least kRegionNameSize long, because the copy below reads that many bytes from it.
    // That copy brings no terminator along, so the lookup has to compare within the field's size.
    const std::string longName(70, 'x');
    for (const char* folder : {"a", "b"})
        std::filesystem::create_directories(Regions(folder));
    std::ofstream(Regions("b/region.ini")) << "[Regional Settings]\nName=" << longName << "\n";
    std::memcpy(mApp->Preferences().mRegionViewSettings, longName.data(), cVQMNation::kRegionNameSize);
    // Region b is found by the name in its region.ini, not by its folder name; otherwise nothing
    // would point to index 1.
    EXPECT_EQ(Nation().GetActiveRegionIndex(), 1);
    // The return value is the new region's index, 2 after a and b.
    EXPECT_EQ(Nation().AddNewRegion(cJXString("New")), 2);
    EXPECT_TRUE(Exists("New"));
}

TEST_F(NationTest, TheEconomyCurveOfATypeOrTheDefaultOneGivesTheModifier)
{
    std::filesystem::create_directories(Regions("a"));
    cRecordingResourceManager resources;
    // The object lives on the stack; this reference keeps balanced AddRef and Release calls by its
    // users from taking the count to zero.
    resources.AddRef();
    cFakeExemplar tuning({cIKZResExemplar::kType, cVQMNation::kTuningGroup, cVQMNation::kTuningInstance});
    cIKZPropertyHolder* properties = tuning.AsIKZPropertyHolder();
    // A type's place in this list picks its curve property: 0 uses the first curve, 0x1010 the one
    // after it, and 0x2000 the third, which is never set.
    cKZPropertyHelp::SetPropertyValue(properties, cVQMNation::kPropEconomyTypes,
                                      std::vector<uint32>{0, 0x1010, 0x2000});
    // Points are pairs of position and value. Both points have the same value, so the result is
    // 0.5 wherever on the curve it is read.
    cKZPropertyHelp::SetPropertyValue(properties, cVQMNation::kPropFirstEconomyCurve,
                                      std::vector<float>{0, 0.5f, 9, 0.5f});
    cKZPropertyHelp::SetPropertyValue(properties, cVQMNation::kPropFirstEconomyCurve + 1,
                                      std::vector<float>{0, 1, 9, 1});
    // The values expected below are those of the curves alone, with none of these offsets added.
    cKZPropertyHelp::SetPropertyValue(properties, cVQMNation::kPropDifficultyOffsets,
                                      std::vector<float>{0.1f, 0.2f, 0.3f});
    resources.mObjects[{cIKZResExemplar::kType, cVQMNation::kTuningGroup, cVQMNation::kTuningInstance}] =
        &tuning;
    WL::spRM = &resources;
    EXPECT_EQ(Nation().GetEconomyModifier(0x1010), 1.0f);
    // 0x4100 is not in the list of types, so it falls back to the curve of type 0.
    EXPECT_EQ(Nation().GetEconomyModifier(0x4100), 0.5f) << "the default curve";
    EXPECT_EQ(Nation().GetEconomyModifier(0x2000), 0.0f) << "a registered curve without points is neutral";
    // The manager is a local and dies before TearDown runs, so the global pointer must not outlast
    // it.
    WL::spRM = nullptr;
}

// The application's registry lists one tutorial, in the region folder
// "tour", the default tutorial region; the game data's resources may hold
// its stored city.
class NationTutorialTest : public NationTest
{
protected:
    // The same number as the key 256 in the script below.
    static constexpr int32 kTutorial = 0x100;
    // One row of two pixels, giving the tiles (0, 0) and (1, 0).
    static std::vector<uint32> TwoTiles() { return {0xFF0000, 0xFF0000}; }

    void SetUp() override
    {
        NationTest::SetUp();
        mResources.AddRef();
        WL::spRM = &mResources;
        // Held by a plain pointer, so the reference taken here is given back by hand in TearDown.
        mLua->AddRef();
        ASSERT_TRUE(mLua->Open(0x7E));
        // Tutorial 512 names a path that climbs out of the regions folder; only the last test
        // gives it a stored city.
        ASSERT_EQ(
            mLua->DoString("tutorial_registry = { default_regions = { [0] = { region_dir = \"Tour\" } },"
                           " tutorials = { [256] = { order = 1, task_first = 1, task_count = 1,"
                           " region_dir = \"Tour\" }, [512] = { order = 1, task_first = 2, task_count = 1,"
                           " region_dir = \"../outside.vqm\" } } }"),
            0);
        ASSERT_TRUE(Registry().SetLua(mLua));
    }
    // The registry was handed the Lua state, so it shuts down before the state closes. The nation
    // goes while the resource manager is still published, and the package is unregistered before
    // it is closed.
    void TearDown() override
    {
        Registry().Shutdown();
        NationTest::TearDown();
        mLua->Close();
        mLua->Release();
        // Only tests that called StoreTutorialCity have a package.
        if (mPackage)
        {
            mResources.UnregisterDBSegment(*mPackage);
            mPackage->Close();
            mPackage->Shutdown();
        }
        WL::spRM = nullptr;
    }
    cVQMTutorialRegistry& Registry() { return *mApp->GetTutorialRegistry(); }
    bool Finished()
    {
        // A fixed array of slots; a search that ends one past the last slot means the tutorial is
        // not recorded as finished.
        const int32* slots = mApp->Preferences().mTutorial.mFinishedTutorials;
        return std::find(slots, slots + VQMTutorialPreferences2::kFinishedTutorialSlots, kTutorial) !=
               slots + VQMTutorialPreferences2::kFinishedTutorialSlots;
    }
    // A played region: its settings, two tiles and a city on each.
    void WritePlayedRegion(const std::string& folder, int32 secondTutorial = -1)
    {
        WriteText(folder + "/region.ini", "[Regional Settings]\nName=" + folder + "\n");
        WriteLayout(folder + "/config.bmp", {TwoTiles()});
        WriteCity(folder + "/first.vqm", {0, 0, 1, "First", 1});
        // Only the second city, on tile (1, 0), can carry a tutorial; -1 stands for none.
        WriteCity(folder + "/second.vqm", {1, 0, 1, "Second", 2, secondTutorial});
    }
    // The saved city becomes the game data's stored city of the tutorial.
    void StoreTutorialCity(const tSavedCity& saved, int32 number = kTutorial)
    {
        // Written beside the regions folder, not in it, so the nation does not take it for part of
        // a region.
        WriteCity("../stored.vqm", saved);
        std::ifstream file(Regions("../stored.vqm"), std::ios::binary);
        std::vector<char> bytes{std::istreambuf_iterator<char>(file), {}};
        mPackage = new cHBDBSegmentPackedFile;
        mPackage->Init();
        mPackage->SetPath(cJXString(Path("data/tutorials.dat").c_str()));
        ASSERT_TRUE(mPackage->Open(true, true));
        // The tutorial's number is the instance of the key, and the whole save file becomes one
        // record under it.
        const cHBPersistResourceKey key{cVQMRegion::kTutorialCityType, cVQMRegion::kTutorialCityGroup,
                                        uint32(number)};
        ASSERT_TRUE(mPackage->WriteRecord(key, bytes.data(), uint32(bytes.size())));
        mResources.RegisterDBSegment(*mPackage);
    }
    std::string CityNameAt(int x, int z)
    {
        // Both the holder's address and the city in it can be null; the name then stays as
        // constructed.
        cIVQMRegion::tCityHolder* city = Nation().GetActiveRegion()->GetCity(x, z);
        cJXString name;
        if (city && *city)
            (*city)->GetCityName(name);
        return name.ToChar();
    }

    // Declared ahead of the resource manager and the package, so it is destroyed after them.
    const cJoinedDirector mClasses{GetHBResManCOMDirector()};
    cRecordingResourceManager mResources;
    cJXAutoRefCount<cHBDBSegmentPackedFile> mPackage;
    cKZLua* mLua = new cKZLua;
};

TEST_F(NationTutorialTest, TheDefaultTutorialRegionHoldingATutorialCityIsActiveFirst)
{
    // "A" sorts first and would be index 0, so an active index of 1 can only come from the
    // script's default region.
    WritePlayedRegion("A");
    WritePlayedRegion("Tour", kTutorial);
    EXPECT_EQ(Nation().GetActiveRegionIndex(), 1);
    EXPECT_FALSE(Finished()) << "a tutorial with its city is left to play";
}

TEST_F(NationTutorialTest, AStoredTutorialCityIsRestoredOntoItsTile)
{
    WritePlayedRegion("Tour");
    StoreTutorialCity({1, 0, 1, "Lesson", 7, kTutorial});
    ASSERT_EQ(Nation().GetActiveRegionIndex(), 0);
    // Switched off beforehand, so the flag found set at the end must come from the reset.
    ASSERT_TRUE(Registry().SetActive(kTutorial, false));
    Nation().ResetTutorialCities();

    ASSERT_EQ(Nation().GetRegionCount(), 1);
    EXPECT_STREQ(Nation().GetActiveRegion()->GetDirectoryName().ToChar(), "Tour") << "a played region stays";
    // The stored city sits at (1, 0), so only "Second" is replaced and the neighbour at (0, 0) is
    // untouched.
    EXPECT_EQ(CityNameAt(0, 0), "First");
    EXPECT_EQ(CityNameAt(1, 0), "Lesson");
    cIVQMRegionalCity* lesson = Registry().GetRegionalCity(kTutorial);
    ASSERT_NE(lesson, nullptr);
    EXPECT_EQ(lesson->GetTutorialGUID(), kTutorial);
    EXPECT_FALSE(Exists("Tour/second.vqm")) << "the city on the tile made way";
    EXPECT_FALSE(Exists("Tour/Tutorial-City-00000100.vqm")) << "the copy took the city's own name";
    EXPECT_TRUE(Registry().GetItem(kTutorial)->mbActive);
    EXPECT_FALSE(Finished());
}

// The region a player starts in may hold no tutorial: the tutorial regions
// are restored all the same, and the default region stays the active one.
TEST_F(NationTutorialTest, ADefaultRegionWithoutATutorialStaysActiveOnceTheTutorialsAreRestored)
{
    WritePlayedRegion("Home");
    WritePlayedRegion("Tour");
    StoreTutorialCity({1, 0, 1, "Lesson", 7, kTutorial});
    // The registry is shut down and given the state again so that it takes up the changed default
    // region; this has to happen before the first Nation() call.
    Registry().Shutdown();
    ASSERT_EQ(mLua->DoString("tutorial_registry.default_regions[0].region_dir = \"Home\""), 0);
    ASSERT_TRUE(Registry().SetLua(mLua));
    ASSERT_STREQ(Nation().GetActiveRegion()->GetDirectoryName().ToChar(), "Home");
    Nation().ResetTutorialCities();
    EXPECT_STREQ(Nation().GetActiveRegion()->GetDirectoryName().ToChar(), "Home");
    cIVQMRegionalCity* lesson = Registry().GetRegionalCity(kTutorial);
    EXPECT_EQ(lesson, nullptr) << "the lesson's region is not the active one";
    EXPECT_TRUE(Registry().GetItem(kTutorial)->mbActive) << "the lesson was restored";
}

TEST_F(NationTutorialTest, ARegionWithNothingToRestoreItFromIsLeftAsItIs)
{
    // No city files, no stored city and no shipped folder: the reset has no source, so it must not
    // delete what is there.
    WriteText("Tour/region.ini", "[Regional Settings]\nName=Tour\n");
    WriteLayout("Tour/config.bmp", {TwoTiles()});
    ASSERT_EQ(Nation().GetRegionCount(), 1) << "the start found no city and reset the tutorials";
    EXPECT_STREQ(Nation().GetActiveRegion()->GetDirectoryName().ToChar(), "Tour");
    EXPECT_TRUE(Exists("Tour/region.ini") && Exists("Tour/config.bmp"));
    EXPECT_FALSE(Registry().GetItem(kTutorial)->mbActive) << "a tutorial without a city cannot be played";
    EXPECT_TRUE(Finished());
}

TEST_F(NationTutorialTest, AnUnplayedRegionIsRebuiltFromTheGameDataFolderOfAnyCase)
{
    // Settings without any city count as unplayed, so the player's folder gives way to the shipped
    // one, and both folder and name change.
    WriteText("Tour/region.ini", "[Regional Settings]\nName=Mine\n");
    std::filesystem::create_directories(Path("data/Regions/TOUR"));
    std::ofstream(Path("data/Regions/TOUR/region.ini")) << "[Regional Settings]\nName=Shipped\n";
    ASSERT_EQ(Nation().GetRegionCount(), 1);
    EXPECT_STREQ(Nation().GetActiveRegion()->GetDirectoryName().ToChar(), "TOUR");
    EXPECT_STREQ(Nation().GetActiveRegion()->GetName().ToChar(), "Shipped");
    // Tells "Tour" from "TOUR" only where the file system distinguishes case.
    EXPECT_FALSE(Exists("Tour"));
}
TEST_F(NationTutorialTest, ARegionFolderNamedByTheScriptStaysInsideTheRegionsFolder)
{
    WritePlayedRegion("Tour");
    // Stored under 512, so the reset does have a city to restore and the script's path is what
    // must stop it.
    StoreTutorialCity({1, 0, 1, "Lesson", 7}, 512);
    WriteText("../outside.vqm", "the player's own file");
    Nation().ResetTutorialCities();
    EXPECT_TRUE(Exists("../outside.vqm"));
    EXPECT_EQ(Nation().GetRegionCount(), 1);
}
} // namespace
