/*
 * Saves a zone manager to a city file, loads it into a new one and compares the two, then repeats
 * the load with damaged records. The fixture registers a class director so that the loader can
 * create the zone grid named in the save. Zoned supplies a manager with known contents, whose
 * saved bytes serve both the round trip and the broken cases. A loaded manager is initialised
 * after the load, and Init must keep what was loaded or, after a failed load, set up a new city.
 */
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "VQM000App/City/cVQMSimGrid.h"
#include "VQM000App/City/cVQMZoneManager.h"
#include "VQMLib/tests/Saving/SaveTest.h"
#include "VQMLib/tests/Utility/SizedCity.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
const Key kZoneRecordKey{cVQMZoneManager::kCLSID, 0, 1};
constexpr uint32 kZoneSaveVersion = 66;
constexpr int kZoneCityCells = 8;
// Five null references close the record.
constexpr size_t kZoneReferencesBytes = 5 * 8;

using SavedZoneManager = cJXAutoRefCount<cVQMZoneManager>;

// The zone grid's class, so that a loaded save can make it.
class cZoneGridDirector : public cJXCOMDllDirector
{
public:
    cZoneGridDirector()
    {
        AddCls(kVQMSimGridClassID<int8>,
               []() -> cIHBUnknown* { return static_cast<cIVQMSimGrid<int8>*>(new cVQMSimGrid<int8>); });
    }
    uint32 GetDirectorID() const override { return 0x7E5AD8; }
};

class ZoneManagerRecord : public SaveTest
{
protected:
    // The grid's class only while the test runs: the game's own table
    // holds the same class ID.
    void SetUp() override
    {
        // Registered before the base set-up and removed after its tear-down, so the grid class can
        // be found for as long as the base fixture works. The director is a member of the fixture
        // and must not stay in the table after it.
        JXGetCOMDllDirector()->AddDirector(&mGridDirector);
        SaveTest::SetUp();
    }
    void TearDown() override
    {
        SaveTest::TearDown();
        JXGetCOMDllDirector()->RemoveDirector(&mGridDirector);
    }

    // A city zoned in one corner, with one development result noted.
    SavedZoneManager Zoned()
    {
        SavedZoneManager manager(new cVQMZoneManager);
        manager->Init();
        VQMCellRegion<int> corner({0, 0, 1, 1});
        corner.SetRectInclusion({0, 0, 1, 1}, true);
        // Commits as free zoning that is not the player's and ignores the size limits, so neither
        // a budget nor tuning matters here.
        EXPECT_TRUE(manager->PlaceZone(corner, cIVQMZoneManager::kLowDensityCommercial, true, true, false,
                                       true, false, nullptr, nullptr, nullptr));
        // Called for its side effect: asking for an entry inside the table adds it to the results,
        // here the pair (3, 7).
        manager->GetDevelopmentFailureCount(3, 7);
        return manager;
    }

    bool Load(cVQMZoneManager& manager)
    {
        return LoadRecord("city.vqm", kZoneRecordKey, kZoneSaveVersion, manager);
    }

    cSizedCity mCity{kZoneCityCells, kZoneCityCells};
    cZoneGridDirector mGridDirector;
};
} // namespace

TEST_F(ZoneManagerRecord, KeepsTheGridTheCountsAndTheResultTables)
{
    {
        SavedZoneManager manager = Zoned();
        SaveRecord("city.vqm", kZoneRecordKey, *manager);
        manager->Shutdown();
    }
    SavedZoneManager loaded(new cVQMZoneManager);
    ASSERT_TRUE(Load(*loaded));
    // Init runs on the loaded data. A reset would turn the 4 commercial and 60 unzoned cells into
    // 64 unzoned ones.
    loaded->Init();
    EXPECT_EQ(loaded->GetZoneType(1, 1), cIVQMZoneManager::kLowDensityCommercial);
    EXPECT_EQ(loaded->GetZoneType(2, 1), cIVQMZoneManager::kUnzoned);
    EXPECT_EQ(loaded->GetZoneCount(cIVQMZoneManager::kLowDensityCommercial), 4) << "not reset for a new city";
    EXPECT_EQ(loaded->GetZoneCount(cIVQMZoneManager::kUnzoned), kZoneCityCells * kZoneCityCells - 4);
    EXPECT_EQ(loaded->GetDevelopmentResults(0).count({int8(3), int8(7)}), 1u);

    // Saving the loaded manager must give the same bytes, which also covers fields that have no
    // getter here.
    const std::string saved = Records("city.vqm")[kZoneRecordKey];
    SaveRecord("again.vqm", kZoneRecordKey, *loaded);
    EXPECT_EQ(Records("again.vqm")[kZoneRecordKey], saved);
    loaded->Shutdown();
}

TEST_F(ZoneManagerRecord, AnotherVersionOrABrokenRecordLeavesTheManagerAsItWas)
{
    std::string saved;
    {
        SavedZoneManager manager = Zoned();
        SaveRecord("city.vqm", kZoneRecordKey, *manager);
        manager->Shutdown();
        saved = Records("city.vqm")[kZoneRecordKey];
    }
    // The first table: a count, one entry of 6 bytes; then the second's count.
    const size_t firstTable = saved.size() - kZoneReferencesBytes - 4 - 6 - 4;
    // Counted from the end, the first table starts 40 + 4 + 6 + 4 = 54 bytes back. Cutting 7 bytes
    // after its start leaves the count and half of its 6-byte entry. The oversized count must be
    // found out against the bytes that remain.
    const struct
    {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"version 2", std::string("\x02\x00", 2) + saved.substr(2)},
        {"cut in the counts", saved.substr(0, 100)},
        {"cut in a table", saved.substr(0, firstTable + 7)},
        {"a table longer than the record",
         saved.substr(0, firstTable) + Words({0x00FFFFFF}) + saved.substr(firstTable + 4)},
        {"cut in the references", saved.substr(0, saved.size() - 3)},
    };
    for (const auto& each : cases)
    {
        // Each case replaces the whole record, so the damage of one does not carry into the next.
        ASSERT_TRUE(Patch("city.vqm", kZoneRecordKey, [&](std::string& bytes) { bytes = each.bytes; }));
        SavedZoneManager manager(new cVQMZoneManager);
        EXPECT_FALSE(Load(*manager)) << each.what;
        // The failed load must leave no grid behind, so that Init sets up all 64 cells as unzoned.
        EXPECT_EQ(manager->GetZoneGrid(), nullptr) << each.what;
        manager->Init();
        EXPECT_EQ(manager->GetZoneCount(cIVQMZoneManager::kUnzoned), kZoneCityCells * kZoneCityCells)
            << each.what << ": counts of a new city";
        EXPECT_TRUE(manager->GetDevelopmentResults(0).empty()) << each.what;
        manager->Shutdown();
    }
}
