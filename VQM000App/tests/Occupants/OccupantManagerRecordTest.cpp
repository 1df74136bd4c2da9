/*
 * Saves a small city through an occupant manager into a segment, loads it into a second manager
 * and checks cell order, reference counts and boxes. The manager writes its own record, while the
 * occupants are saved as the segment's class objects; on loading, LoadClassObjects therefore comes
 * before the manager's Read, and Init comes after both. Other tests damage the record at known
 * offsets and expect Read to refuse it without leaving an occupant alive.
 */
#include "VQM000App/Occupants/cVQMOccupantManager.h"
#include "VQM000App/tests/Occupants/TestOccupant.h"
#include "VQMLib/tests/Saving/SaveTest.h"

#include <functional>
#include <string>

namespace
{
const Key kManagerKey{cVQMOccupantManager::kCLSID, 0, 1};
constexpr uint32 kSaveVersion = 66;
// Offsets in the record: the column count, the first column's cell count
// and the first cell's entry count.
constexpr size_t kColumnsAt = 26;
// The three counts are four-byte words that follow each other, at 26, 30 and 34. A change in the
// size of a field before them moves all three.
constexpr size_t kFirstCellsAt = 30;
constexpr size_t kFirstEntriesAt = 34;

using SavedManager = cJXAutoRefCount<cVQMOccupantManager>;

// Names the occupants of a cell, front first, by the left edge of their boxes, since loaded
// occupants are new objects whose pointers say nothing about the saved ones. The answer of the
// query is not looked at, so a refused query also gives an empty result.
std::vector<float> LeftEdges(cVQMOccupantManager& manager, int x, int z)
{
    const int corner[2] = {x, z};
    ilist<cIVQMOccupant*> list;
    manager.GetOccupantsByOccupantManagerCells(list, corner, corner, uint32(0), 100);
    std::vector<float> edges;
    for (cIVQMOccupant* occupant : list)
    {
        float min[3], max[3];
        occupant->GetBoundingBox(min, max);
        edges.push_back(min[0]);
    }
    manager.ReleaseOccupantList(list);
    return edges;
}

// Replaces four bytes in place and keeps the record's length; an offset beyond the end throws.
void Overwrite(std::string& bytes, size_t at, uint32 word)
{
    bytes.replace(at, 4, Words({word}));
}

class OccupantManagerRecord : public SaveTest
{
protected:
    void SetUp() override
    {
        cTestOccupant::RegisterClass();
        SaveTest::SetUp();
    }

    void TearDown() override
    {
        SaveTest::TearDown();
        EXPECT_EQ(cTestOccupant::sLive, 0) << "occupants leaked or released too often";
    }

    // Without init the manager is sized but not started, which is the state in which the tests
    // load into it.
    static SavedManager NewManager(bool init)
    {
        SavedManager manager(new cVQMOccupantManager);
        manager->SetCitySize(1024.0f, 1024.0f);
        if (init)
            manager->Init();
        return manager;
    }

    // The local reference ends with the call, so the manager alone keeps the occupant alive.
    bool Insert(cVQMOccupantManager& manager, float x1, float z1, float x2, float z2)
    {
        cJXAutoRefCount<cTestOccupant> occupant(new cTestOccupant(x1, z1, x2, z2));
        return manager.InsertOccupant(occupant, 0);
    }

    // A city of four occupants in world cell (64, 64), one of them over
    // four cells, saved with its occupants.
    void SaveCity()
    {
        SavedManager manager = NewManager(true);
        // A failed ASSERT in here leaves SaveCity only, not the test that called it.
        for (const float x : {10.0f, 20.0f, 30.0f})
            ASSERT_TRUE(Insert(*manager, x, 10.0f, x + 5.0f, 15.0f));
        // From 40 to 80 m it crosses the cell border at 64 m on both axes and so lies in cells 64
        // and 65 of each.
        ASSERT_TRUE(Insert(*manager, 40.0f, 40.0f, 80.0f, 80.0f));
        Segment segment = Open("city.vqm", false, true);
        OStream out;
        ASSERT_TRUE(mOpened && segment->OpenOStream(kManagerKey, Slot(out), true));
        EXPECT_TRUE(manager->Write(*out));
        EXPECT_TRUE(segment->CloseOStream(out));
        EXPECT_TRUE(segment->SaveClassObjects());
        EXPECT_TRUE(segment->Close());
    }

    // Returns only what the manager's Read says, while the steps around it are expected to work
    // even for a damaged record. The segment is closed before the return, so occupants counted
    // afterwards are those the manager kept.
    bool Load(cVQMOccupantManager& manager)
    {
        Segment segment = Open("city.vqm", true, false);
        EXPECT_TRUE(mOpened && segment->LoadClassObjects(kSaveVersion));
        IStream in;
        EXPECT_TRUE(segment->OpenIStream(kManagerKey, Slot(in)));
        const bool read = manager.Read(*in);
        segment->CloseIStream(in);
        segment->Close();
        return read;
    }
};

TEST_F(OccupantManagerRecord, KeepsEachCellsOrderAndOneReferencePerOccupant)
{
    SaveCity();
    SavedManager loaded = NewManager(false);
    ASSERT_TRUE(Load(*loaded));
    EXPECT_EQ(cTestOccupant::sLive, 4);
    ASSERT_TRUE(loaded->Init());
    // A cell lists its newest occupant first, so the saved insertions 10, 20, 30, 40 come back
    // reversed.
    EXPECT_EQ(LeftEdges(*loaded, 64, 64), std::vector<float>({40.0f, 30.0f, 20.0f, 10.0f}));
    EXPECT_EQ(LeftEdges(*loaded, 65, 65), std::vector<float>({40.0f}));
    const float min[3] = {0.0f, -1.0f, 0.0f}, max[3] = {200.0f, 1.0f, 200.0f};
    ilist<cIVQMOccupant*> list;
    ASSERT_TRUE(loaded->GetOccupantsByBBox(list, min, max, uint32(0), 100));
    EXPECT_EQ(list.size(), 4u);
    for (cIVQMOccupant* occupant : list)
    {
        // One reference is the manager's and one the list's. The occupant in four cells also has
        // 2, so the manager counts it once and not per cell.
        EXPECT_EQ(static_cast<cTestOccupant*>(occupant)->RefCount(), 2u);
        EXPECT_TRUE(occupant->IsInitialized());
    }
    loaded->ReleaseOccupantList(list);
    // Written again, the record is the same.
    Segment segment = Open("city.vqm", true, true);
    // Fetched before the stream is opened, because writing replaces the record.
    const std::string saved = Get(*segment, kManagerKey);
    OStream out;
    ASSERT_TRUE(segment->OpenOStream(kManagerKey, Slot(out), true));
    EXPECT_TRUE(loaded->Write(*out));
    segment->CloseOStream(out);
    EXPECT_EQ(Get(*segment, kManagerKey), saved);
    segment->Close();
}

// A loaded occupant may settle its box only as it starts (once the objects
// it refers to are read); queries must see that box.
TEST_F(OccupantManagerRecord, QueriesSeeTheBoxesLoadedOccupantsHaveOnceStarted)
{
    SaveCity();
    SavedManager loaded = NewManager(false);
    ASSERT_TRUE(Load(*loaded));
    // Runs as each occupant starts and lifts its box to y 50 to 60 without moving it on the
    // ground. The query below covers y 40 to 70, so it finds the four only if the manager uses the
    // boxes as they are after the start.
    cTestOccupant::sOnInit = [](cTestOccupant& occupant)
    {
        float min[3], max[3];
        occupant.GetBoundingBox(min, max);
        occupant.SetBox(min[0], min[2], max[0], max[2], 50.0f, 60.0f);
    };
    ASSERT_TRUE(loaded->Init());
    // The hook is static and would otherwise act on the occupants of later tests.
    cTestOccupant::sOnInit = nullptr;
    const float min[3] = {0.0f, 40.0f, 0.0f}, max[3] = {200.0f, 70.0f, 200.0f};
    ilist<cIVQMOccupant*> list;
    ASSERT_TRUE(loaded->GetOccupantsByBBox(list, min, max, uint32(0), 100));
    EXPECT_EQ(list.size(), 4u);
    loaded->ReleaseOccupantList(list);
}

TEST_F(OccupantManagerRecord, RefusesBadRecordsHoldingNothingItRead)
{
    struct Case
    {
        const char* name;
        std::function<void(std::string&)> change;
    };
    // The grid is 192 by 192 cells, so 191 columns and 193 cells are each off by one. A city of
    // 1024 m has 16 cells of 64 m, which the 17 contradicts. The word 0x47000000 is the float
    // 32768, more than the 12288 m the grid spans.
    const Case cases[] = {
        {"version 2", [](std::string& bytes) { bytes[0] = 2; }},
        {"191 columns", [](std::string& bytes) { Overwrite(bytes, kColumnsAt, 191); }},
        {"193 cells in a column", [](std::string& bytes) { Overwrite(bytes, kFirstCellsAt, 193); }},
        {"more entries than bytes",
         [](std::string& bytes) { Overwrite(bytes, kFirstEntriesAt, 0x40000000); }},
        {"counts not of the size", [](std::string& bytes) { Overwrite(bytes, 10, 17); }},
        {"width beyond the grid", [](std::string& bytes) { bytes.replace(2, 4, Words({0x47000000})); }},
        {"cut after half", [](std::string& bytes) { bytes.resize(bytes.size() / 2); }},
        {"cut in the last entry", [](std::string& bytes) { bytes.resize(bytes.size() - 1); }},
    };
    SaveCity();
    Segment segment = Open("city.vqm", true, false);
    const std::string saved = Get(*segment, kManagerKey);
    segment->Close();
    for (const Case& c : cases)
    {
        // The comma puts the intact record back before the change, so no case inherits the damage
        // of the one before.
        ASSERT_TRUE(
            Patch("city.vqm", kManagerKey, [&](std::string& bytes) { bytes = saved, c.change(bytes); }));
        SavedManager manager = NewManager(false);
        EXPECT_FALSE(Load(*manager)) << c.name;
        EXPECT_EQ(cTestOccupant::sLive, 0) << c.name;
        // After a refused Read the manager must still start, with an empty grid.
        manager->Init();
        EXPECT_TRUE(LeftEdges(*manager, 64, 64).empty()) << c.name;
    }
}

TEST_F(OccupantManagerRecord, DropsOccupantsListedOutsideTheirBox)
{
    {
        SavedManager manager = NewManager(true);
        cJXAutoRefCount<cTestOccupant> stray(new cTestOccupant(10.0f, 10.0f, 15.0f, 15.0f));
        ASSERT_TRUE(manager->InsertOccupant(stray, 0));
        ASSERT_TRUE(Insert(*manager, 20.0f, 10.0f, 25.0f, 15.0f));
        const uint8 elsewhere[4] = {10, 10, 10, 10};
        // The occupant stays in the list of cell (64, 64) while its own box now names (10, 10),
        // and this contradiction is what gets saved.
        stray->SetOccupantManagerBBox(elsewhere);
        Segment segment = Open("city.vqm", false, true);
        OStream out;
        ASSERT_TRUE(mOpened && segment->OpenOStream(kManagerKey, Slot(out), true));
        manager->Write(*out);
        segment->CloseOStream(out);
        segment->SaveClassObjects();
        segment->Close();
        // Put right again before the manager goes and unfiles the occupant.
        const uint8 home[4] = {64, 64, 64, 64};
        stray->SetOccupantManagerBBox(home);
    }
    SavedManager loaded = NewManager(false);
    ASSERT_TRUE(Load(*loaded));
    // Two occupants were saved; the stray is already released when Read returns.
    EXPECT_EQ(cTestOccupant::sLive, 1);
    loaded->Init();
    EXPECT_EQ(LeftEdges(*loaded, 64, 64), std::vector<float>{20.0f});
}
} // namespace
