/*
 * Exercises the window location saver against a preferences record and a fake window manager.
 * Tests plant entries in the record, Init reads them into the saver's map by ID,
 * SaveWindowLocation changes that map and Shutdown writes it back. Restores are then checked by
 * the place the dialog ends up in. The windows, the saver and the record are built anew for each
 * test, while the global preferences pointer is shared and so has to be set and cleared around it.
 */
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/HBWin/tests/FakeWinMgr.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Windows/StandInLocationSaver.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace
{
using tLocations = std::vector<std::pair<uint32, std::pair<int32, int32>>>;

// A main window of 800 x 600 holding a dialog of 100 x 50 with ID 7, and a
// preferences record that is both the application's and the process's.
struct WinLocationSaver : ::testing::Test
{
    void SetUp() override
    {
        // Areas are given as left, top, right and bottom, so the dialog's 20, 30, 120, 80 is a
        // window of 100 x 50 at (20, 30).
        main->SetArea(0, 0, 800, 600);
        dialog->SetID(7);
        dialog->SetArea(20, 30, 120, 80);
        ASSERT_TRUE(main->ChildAdd(dialog));
        WL::spPreferences = preferences.get();
    }
    // The global pointer must not outlast the record, which the fixture frees after this call.
    void TearDown() override { WL::spPreferences = nullptr; }

    tLocations Locations() const
    {
        tLocations locations;
        for (const auto& [id, location] : saver->GetLocations())
            locations.push_back({id, {location.x, location.y}});
        return locations;
    }
    // The table as stored, up to its first empty entry.
    tLocations StoredTable()
    {
        // A second saver reads the record afresh, so the result shows what was stored and not what
        // the tested saver still holds in memory.
        cJXAutoRefCount<cStandInLocationSaver> reader(new cStandInLocationSaver(nullptr, preferences.get()));
        reader->Init();
        tLocations locations;
        for (const auto& [id, location] : reader->GetLocations())
            locations.push_back({id, {location.x, location.y}});
        return locations;
    }
    cJXPoint Place(cIHBWin* window) { return {window->GetL(), window->GetT()}; }

    // Members are destroyed in reverse order: the saver lets go first, then the windows, and the
    // manager they were built with goes last.
    FakeWinMgr manager;
    std::unique_ptr<VQMPreferences> preferences = std::make_unique<VQMPreferences>();
    cJXAutoRefCount<cIHBWin> main{new cHBWin(&manager, nullptr)};
    cJXAutoRefCount<cIHBWin> dialog{new cHBWin(&manager, nullptr)};
    cJXAutoRefCount<cStandInLocationSaver> saver{new cStandInLocationSaver(main, preferences.get())};
};
} // namespace

TEST_F(WinLocationSaver, ReadingTheTableStopsAtTheFirstEmptyEntry)
{
    // Index 2 stays empty, so ID 9 at index 3 is not reached. ID 11, saved before Init, is kept
    // beside the entries read.
    cStandInLocationSaver::PutEntry(*preferences, 0, 5, 1, 2);
    cStandInLocationSaver::PutEntry(*preferences, 1, 3, -4, 5);
    cStandInLocationSaver::PutEntry(*preferences, 3, 9, 6, 7);
    saver->SaveWindowLocation(11u, 8, 9);
    ASSERT_TRUE(saver->Init());
    EXPECT_EQ(Locations(), (tLocations{{3, {-4, 5}}, {5, {1, 2}}, {11, {8, 9}}}));
}

TEST_F(WinLocationSaver, AFullTableGivesTwoHundredEntries)
{
    // IDs run downwards from 1000, so the last index, 199, holds 1000 - 199 = 801, which must come
    // first in the map.
    for (uint32 i = 0; i < cWLWinLocationSaver::kTableEntries; ++i)
        cStandInLocationSaver::PutEntry(*preferences, i, 1000 - i, int32(i), 0);
    ASSERT_TRUE(saver->Init());
    EXPECT_EQ(saver->GetLocations().size(), 200u);
    EXPECT_EQ(saver->GetLocations().begin()->first, 801u);
}

TEST_F(WinLocationSaver, ShutdownStoresTheLowestIDsAscendingAndClearsTheRest)
{
    // This entry lies behind five empty ones, so Init does not read it. Shutdown must still wipe
    // it, which the byte loop below checks from the end of the second entry onwards.
    cStandInLocationSaver::PutEntry(*preferences, 5, 99, 1, 1);
    ASSERT_TRUE(saver->Init());
    saver->SaveWindowLocation(20u, 1, 2);
    saver->SaveWindowLocation(10u, 3, 4);
    // A second save under ID 20 replaces (1, 2) with (5, 6) and adds no entry.
    saver->SaveWindowLocation(20u, 5, 6);
    ASSERT_TRUE(saver->Shutdown());
    EXPECT_EQ(StoredTable(), (tLocations{{10, {3, 4}}, {20, {5, 6}}}));
    for (size_t i = 2 * cWLWinLocationSaver::kEntrySize; i < sizeof(preferences->mApp.mReserved); ++i)
        ASSERT_EQ(preferences->mApp.mReserved[i], 0) << i;

    // 250 locations are saved from the highest ID down, so keeping the first 200 saved would give
    // 51 to 250. The expected 1 to 200 shows that the ID decides and not the order of saving.
    ASSERT_TRUE(saver->Init());
    for (uint32 id = 250; id >= 1; --id)
        saver->SaveWindowLocation(id, int32(id), 0);
    ASSERT_TRUE(saver->Shutdown());
    const tLocations stored = StoredTable();
    ASSERT_EQ(stored.size(), 200u);
    EXPECT_EQ(stored.front().first, 1u);
    EXPECT_EQ(stored.back().first, 200u);
}

TEST_F(WinLocationSaver, ARestoreMovesTheWindowToItsStoredPoint)
{
    // Nothing is saved under ID 7 yet, so there is nothing to restore. ID 0 is refused by the save
    // itself.
    EXPECT_FALSE(saver->RestoreWindowLocation(dialog, false));
    EXPECT_FALSE(saver->SaveWindowLocation(0u, 1, 1));
    // This point is outside the 800 x 600 parent, yet without the visibility flag it is applied
    // unchanged, and only the position moves, not the size.
    saver->SaveWindowLocation(7u, 900, -300);
    EXPECT_TRUE(saver->RestoreWindowLocation(dialog, false));
    EXPECT_EQ(Place(dialog), (cJXPoint{900, -300}));
    EXPECT_EQ(dialog->GetW(), 100);

    // Restoring by ID looks below the main window taken by Init.
    saver->SaveWindowLocation(7u, 40, 50);
    EXPECT_FALSE(saver->RestoreWindowLocation(7u, false));
    ASSERT_TRUE(saver->Init());
    EXPECT_TRUE(saver->RestoreWindowLocation(7u, false));
    EXPECT_EQ(Place(dialog), (cJXPoint{40, 50}));
    // ID 8 has neither a saved location nor a window.
    EXPECT_FALSE(saver->RestoreWindowLocation(8u, false));
}

TEST_F(WinLocationSaver, AMainWindowMadeAfterInitIsTakenWhenARestoreByIDNeedsIt)
{
    // With no main window at hand, Init still succeeds and only the restore by ID fails. Once the
    // window exists, the same call works without another Init.
    cJXAutoRefCount<cStandInLocationSaver> early(new cStandInLocationSaver(nullptr, preferences.get()));
    ASSERT_TRUE(early->Init());
    early->SaveWindowLocation(7u, 40, 50);
    EXPECT_FALSE(early->RestoreWindowLocation(7u, false));
    early->GiveMainWindow(main);
    EXPECT_TRUE(early->RestoreWindowLocation(7u, false));
    EXPECT_EQ(Place(dialog), (cJXPoint{40, 50}));
    early->Shutdown();
}

TEST_F(WinLocationSaver, KeepingVisibleNeedsEightPixelsInsideTheParent)
{
    // The limits follow from the sizes: at x = 792, 800 - 792 = 8 columns show, at 793 only 7. On
    // the left, -92 + 100 = 8 show, at -93 only 7. Vertically 600 - 592 = 8 and -42 + 50 = 8 are
    // the last that pass. Beyond them the window goes to (8, 8).
    const struct
    {
        int32 x, y;
        cJXPoint expected;
    } cases[] = {
        {792, 10, {792, 10}}, {793, 10, {8, 8}}, {-92, 10, {-92, 10}}, {-93, 10, {8, 8}},
        {10, 592, {10, 592}}, {10, 593, {8, 8}}, {10, -42, {10, -42}}, {10, -43, {8, 8}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        // Starting each case from the same place keeps the previous case's result from passing for
        // this one's.
        dialog->HBWinMoveTo(20, 30);
        saver->SaveWindowLocation(7u, c.x, c.y);
        EXPECT_TRUE(saver->RestoreWindowLocation(dialog, true));
        EXPECT_EQ(Place(dialog), c.expected);
    }

    // A window without a parent stays where it is.
    saver->SaveWindowLocation(7u, 300, 300);
    cJXAutoRefCount<cIHBWin> loose{new cHBWin(&manager, nullptr)};
    loose->SetID(7);
    loose->SetArea(1, 2, 11, 12);
    // The restore reports success although the saved (300, 300) is not applied.
    EXPECT_TRUE(saver->RestoreWindowLocation(loose, true));
    EXPECT_EQ(Place(loose), (cJXPoint{1, 2}));
}

TEST_F(WinLocationSaver, StoredPointsAtTheEndsOfTheRangeNeverOverflow)
{
    // Adding the dialog's size to the largest values would overflow: the right edge would be the
    // maximum + 100, the bottom edge the maximum - 10 + 50. Such points are refused without the
    // visibility flag, while the smallest values are accepted. With the flag, all four end at (8,
    // 8).
    constexpr int32 kLargest = std::numeric_limits<int32>::max();
    constexpr int32 kSmallest = std::numeric_limits<int32>::min();
    for (const auto& [x, y] : {std::pair{kLargest, 0}, {0, kLargest - 10}, {kSmallest, 0}, {0, kSmallest}})
    {
        SCOPED_TRACE(testing::Message() << x << ", " << y);
        dialog->HBWinMoveTo(20, 30);
        saver->SaveWindowLocation(7u, x, y);
        EXPECT_EQ(saver->RestoreWindowLocation(dialog, false), x == kSmallest || y == kSmallest);
        EXPECT_TRUE(saver->RestoreWindowLocation(dialog, true));
        EXPECT_EQ(Place(dialog), (cJXPoint{8, 8}));
    }
}

TEST_F(WinLocationSaver, AnswersItsInterfaceAndClassIDs)
{
    for (uint32 iid : {1u, cIWLWinLocationSaver::kCLSID, cIWLWinLocationSaver::kIID})
    {
        // The holder drops the reference that a successful query hands out.
        cJXAutoRefCount<cIHBUnknown> answer;
        EXPECT_TRUE(saver->QueryInterface(iid, answer.AsPPVoidParam()));
    }
    cJXAutoRefCount<cIHBUnknown> none;
    EXPECT_FALSE(saver->QueryInterface(0x5A4, none.AsPPVoidParam()));
}
