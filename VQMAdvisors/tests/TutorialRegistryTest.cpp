/*
 * Feeds small Lua tables to the tutorial registry and checks how it sorts, rejects and finishes
 * tutorials. Load defines the table and passes the Lua state to SetLua; a later Init reads the
 * same table again, with whatever a test has changed in it. Finished tutorials are kept as numbers
 * in the preference slots of the fake application, where 0 marks a free slot, and mSaves tells how
 * often the preferences were saved.
 */
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "KZLua/cKZLua.h"
#include "VQMAdvisors/Tutorial/cVQMTutorialRegistry.h"
#include "VQMAdvisors/tests/PreferencesApp.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
class TutorialRegistry : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mLua is a plain pointer, so the fixture takes its own reference here and gives it back
        // in TearDown.
        mLua->AddRef();
        mLua->Open(0x7E);
        // The finished slots belong to this application, so it is installed before any test loads
        // a table.
        WL::spVQM = &mApp;
    }
    void TearDown() override
    {
        // The registry lets go first, while the Lua state is still open and the application still
        // set.
        mRegistry.Shutdown();
        WL::spVQM = nullptr;
        mLua->Close();
        mLua->Release();
    }

    // Defines the registry table as the packaged script would, then reads it.
    bool Load(const std::string& tutorials, const std::string& defaults = "")
    {
        // Both arguments are pasted into the table as they are, so they must be Lua fields such as
        // "[10] = { order = 2 }".
        const std::string script =
            "tutorial_registry = { default_regions = {" + defaults + "}, tutorials = {" + tutorials + "} }";
        EXPECT_EQ(mLua->DoString(script.c_str()), 0) << script;
        return mRegistry.SetLua(mLua);
    }
    int32* Slots() { return mApp.mPreferences.mTutorial.mFinishedTutorials; }
    int UsedSlots()
    {
        return int(std::count_if(Slots(), Slots() + VQMTutorialPreferences2::kFinishedTutorialSlots,
                                 [](int32 slot) { return slot != 0; }));
    }
    std::vector<int32> Numbers()
    {
        std::list<cVQMTutorialRegistry::cItem> items;
        // A null region asks for the tutorials of every region.
        mRegistry.GetItems(items, nullptr);
        std::vector<int32> numbers;
        for (const cVQMTutorialRegistry::cItem& item : items)
            numbers.push_back(item.mNumber);
        return numbers;
    }

    // Declared first, so it is built before the members below and destroyed after them.
    TestFramework mFramework;
    cKZLua* mLua = new cKZLua;
    cPreferencesApp mApp;
    cVQMTutorialRegistry mRegistry;
};

// The three spellings of one region differ only in case and count as the same folder, stored in
// lower case. Its tutorials come sorted by order, so 10 with order 2 follows 11 and 12, and the
// other region comes after them.
TEST_F(TutorialRegistry, ReadsTutorialsInOrderWithinTheirRegion)
{
    ASSERT_TRUE(Load("[10] = { order = 2, task_first = 4, task_count = 3, region_dir = 'Brindleland' },"
                     "[11] = { order = 1, task_first = 1, task_count = 3, region_dir = 'brindleland' },"
                     "[12] = { order = 1, task_first = 7, task_count = 2, region_dir = 'BRINDLELAND' },"
                     "[13] = { order = 5, task_first = 9, task_count = 1, region_dir = 'other' }"));
    // A newcomer of an order already there goes before it; Lua's walk order
    // decides which of 11 and 12 came first, so only the pair is fixed.
    const std::vector<int32> numbers = Numbers();
    ASSERT_EQ(numbers.size(), 4u);
    EXPECT_EQ(std::vector<int32>(numbers.begin() + 2, numbers.end()), (std::vector<int32>{10, 13}));
    const cVQMTutorialRegistry::cItem* item = mRegistry.GetItem(10);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->mTaskFirst, 4);
    EXPECT_EQ(item->mTaskCount, 3);
    EXPECT_TRUE(item->mbActive);
    EXPECT_STREQ(item->mRegionDir.ToChar(), "brindleland");
    std::list<cJXString> folders;
    mRegistry.GetRegionDirNames(folders);
    ASSERT_EQ(folders.size(), 2u);
    EXPECT_STREQ(folders.back().ToChar(), "other");
    EXPECT_EQ(mRegistry.GetItem(99), nullptr);
}

TEST_F(TutorialRegistry, AnEqualOrderGoesBeforeTheOldOne)
{
    ASSERT_TRUE(Load("[21] = { order = 2, region_dir = 'r' }, [22] = { order = 1, region_dir = 'r' }"));
    EXPECT_EQ(Numbers(), (std::vector<int32>{22, 21}));
    // A second reading of a registry holding one more order-1 tutorial.
    ASSERT_EQ(mLua->DoString("tutorial_registry.tutorials[23] = { order = 1, region_dir = 'r' }"), 0);
    ASSERT_TRUE(mRegistry.Init());
    const std::vector<int32> numbers = Numbers();
    // Init replaces what was read before: three tutorials, not two old ones plus three.
    ASSERT_EQ(numbers.size(), 3u);
    EXPECT_EQ(numbers.back(), 21);
}

// The first key, 2321250924, fits 32 bits unsigned and is kept with the same bits as -1973716372.
// The others are too large, infinite or not a number, and one such value drops the whole entry,
// even when it is only task_first.
TEST_F(TutorialRegistry, NumbersWithoutAThirtyTwoBitMeaningSkipTheirEntry)
{
    ASSERT_TRUE(Load("[0x8A5B7A6C] = { order = 1, region_dir = 'r' },"
                     "[-5] = { order = 2, region_dir = 'r' },"
                     "[1e300] = { order = 3, region_dir = 'r' },"
                     "[7] = { order = 1/0, region_dir = 'r' },"
                     "[8] = { order = 0/0, region_dir = 'r' },"
                     "[9] = { task_first = 2^40, region_dir = 'r' }"));
    EXPECT_EQ(Numbers(), (std::vector<int32>{cVQMTutorialRegistry::kFirstTutorial, -5}));
}

TEST_F(TutorialRegistry, FinishedSlotsMarkTutorialsAndForgottenOnesAreCleared)
{
    // Filled before Load, because the slots are compared with the tutorials while the table is
    // read. 31 is in the table and stays; 77 is not, so its slot is freed and the preferences are
    // saved once.
    Slots()[0] = 31;
    Slots()[5] = 77;
    ASSERT_TRUE(Load("[31] = { order = 1, region_dir = 'r' }, [32] = { order = 2, region_dir = 'r' }"));
    EXPECT_FALSE(mRegistry.GetItem(31)->mbActive);
    EXPECT_TRUE(mRegistry.GetItem(32)->mbActive);
    EXPECT_EQ(Slots()[0], 31);
    EXPECT_EQ(Slots()[5], 0);
    EXPECT_EQ(mApp.mSaves, 1);
    // Nothing to clear: nothing saved.
    ASSERT_TRUE(mRegistry.Init());
    EXPECT_EQ(mApp.mSaves, 1);
}

// A call that changes nothing returns false and saves nothing: the second finish neither takes
// another slot nor adds to mSaves. A number the registry does not hold, like 404, is refused too.
TEST_F(TutorialRegistry, FinishingTwiceUsesOneSlotAndStartingOverFreesIt)
{
    ASSERT_TRUE(Load("[41] = { order = 1, region_dir = 'r' }"));
    EXPECT_TRUE(mRegistry.SetActive(41, false));
    EXPECT_FALSE(mRegistry.SetActive(41, false));
    EXPECT_EQ(UsedSlots(), 1);
    EXPECT_EQ(Slots()[0], 41);
    EXPECT_EQ(mApp.mSaves, 1);
    EXPECT_TRUE(mRegistry.SetActive(41, true));
    EXPECT_EQ(UsedSlots(), 0);
    EXPECT_EQ(mApp.mSaves, 2);
    EXPECT_FALSE(mRegistry.SetActive(404, false));
}

TEST_F(TutorialRegistry, WithEverySlotUsedFinishingChangesOnlyTheFlag)
{
    ASSERT_TRUE(Load("[51] = { order = 1, region_dir = 'r' }, [52] = { order = 2, region_dir = 'r' }"));
    // Slots full of 52 leave no free one for 51. Finishing 51 still succeeds and clears its active
    // flag, but the slots stay as they are and nothing is saved.
    std::fill(Slots(), Slots() + VQMTutorialPreferences2::kFinishedTutorialSlots, 52);
    EXPECT_TRUE(mRegistry.SetActive(51, false));
    EXPECT_FALSE(mRegistry.GetItem(51)->mbActive);
    EXPECT_EQ(std::count(Slots(), Slots() + VQMTutorialPreferences2::kFinishedTutorialSlots, 51), 0);
    EXPECT_EQ(mApp.mSaves, 0);
}

// A region_dir that is a number, as for 62, counts as none, just like a tutorial without an entry.
// WhichToGUID turns 0 into the first tutorial and leaves 2 as it is.
TEST_F(TutorialRegistry, DefaultRegionFallsBackToTutorialZero)
{
    ASSERT_TRUE(Load("", "[61] = { region_dir = 'Harbour' }, [62] = { region_dir = 5 }"));
    EXPECT_STREQ(mRegistry.GetTutorialRegionDefaultDirName(61).ToChar(), "harbour");
    EXPECT_STREQ(mRegistry.GetTutorialRegionDefaultDirName(62).ToChar(), "brindleland");
    EXPECT_STREQ(mRegistry.GetTutorialRegionDefaultDirName(12345).ToChar(), "brindleland");
    EXPECT_EQ(cVQMTutorialRegistry::WhichToGUID(2), 2);
    EXPECT_EQ(cVQMTutorialRegistry::WhichToGUID(0), cVQMTutorialRegistry::kFirstTutorial);
}

TEST_F(TutorialRegistry, WithoutTheTableOrItsScriptInitFails)
{
    // No resource manager: the script cannot be found.
    EXPECT_FALSE(mRegistry.SetLua(mLua));
    // Repeated to show that a failed attempt does not make the next one succeed.
    EXPECT_FALSE(mRegistry.SetLua(mLua));
    EXPECT_FALSE(mRegistry.SetLua(nullptr));
    EXPECT_EQ(mRegistry.GetItem(0), nullptr);
}
} // namespace
