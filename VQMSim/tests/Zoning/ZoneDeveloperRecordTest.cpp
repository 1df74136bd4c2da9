/*
 * Saves a zone developer's lot table to a package on disk, reads it back and checks the lots,
 * their cells and their order. Some tests save through the developer itself, some through small
 * serializable classes that write irregular tables, and some feed in raw bytes. A loaded developer
 * is read first and initialised afterwards, then shut down before its last reference goes. Each
 * test works in a temporary folder of its own, which its teardown removes.
 */
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/tests/Utility/NullTRNTerrainView.h"
#include "VQMSim/tests/Simulator/RecordPackage.h"
#include "VQMSim/tests/Zoning/ZoneDeveloperWorld.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr cHBPersistResourceKey kLotTableKey{0x7E5A0C11, 0, 0};
// Two bytes of version and four each for columns and rows: 2 + 4 + 4 = 10.
constexpr size_t kLotTableHead = 10;
// A null reference in a current save.
constexpr size_t kNullReferenceBytes = 8;

// The lots of the list, in its order.
std::vector<cIVQMLot*> ListedLots(cIVQMLotManager& lots)
{
    std::vector<cIVQMLot*> listed;
    cVQMSafeListIterator<cIVQMLot*>* iterator = lots.GetSafeLotIterator();
    for (cIVQMLot* lot = nullptr; iterator->GetNext(lot);)
        listed.push_back(lot);
    iterator->Release();
    return listed;
}

// Lots loaded from a save are new objects, so lists are compared by location and not by pointer.
std::vector<std::pair<int, int>> Locations(const std::vector<cIVQMLot*>& lots)
{
    std::vector<std::pair<int, int>> cells;
    for (cIVQMLot* lot : lots)
    {
        int x = 0, z = 0;
        lot->GetLocation(x, z);
        cells.emplace_back(x, z);
    }
    return cells;
}

// Counts the cells levelled, which a lot's settling after a load redoes.
class cLevelCountingTerrainView : public cUncounted<cNullTRNTerrainView>
{
public:
    void LevelCell(int, int, float) override { ++mLevelled; }
    int mLevelled = 0;
};

class ZoneDeveloperRecord : public ZoneDeveloperWorld
{
protected:
    void SetUp() override
    {
        ZoneDeveloperWorld::SetUp();
        // The process ID and the test's name keep runs at the same time out of each other's
        // folder.
        mFolder = std::filesystem::temp_directory_path() /
                  ("qm-lots-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(mFolder);
    }
    void TearDown() override
    {
        ZoneDeveloperWorld::TearDown();
        std::filesystem::remove_all(mFolder);
    }

    std::string Package(const char* name = "city.vqm") const { return (mFolder / name).string(); }

    // The table's record as saved.
    std::string SavedBytes(const cIHBSerializable& record)
    {
        SaveRecordPackage(record, kLotTableKey, Package());
        auto segment = OpenRecordPackage(Package(), false);
        std::string bytes(segment->GetRecordSize(kLotTableKey), '\0');
        // ReadRecord takes the size as a variable, so a separate copy is passed instead of the
        // string's own length.
        uint32 size = uint32(bytes.size());
        segment->ReadRecord(kLotTableKey, bytes.data(), size);
        segment->Close();
        return bytes;
    }

    // Read answers the bytes given as the record.
    bool ReadBytes(cIHBSerializable& record, std::string bytes)
    {
        // A second package with the same key, so the one saved as city.vqm stays as it is.
        auto segment = OpenRecordPackage(Package("raw.vqm"), true);
        EXPECT_TRUE(segment->WriteRecord(kLotTableKey, bytes.data(), uint32(bytes.size())));
        cIVQMDBSegmentIStream* in = nullptr;
        EXPECT_TRUE(segment->OpenIStream(kLotTableKey, &in));
        const bool read = record.Read(*in);
        // The stream is closed and released before its segment is closed, as it reads from that
        // segment.
        segment->CloseIStream(in);
        in->Release();
        segment->Close();
        return read;
    }

    // Where the lots of the saved table stand, in the order of the list a
    // fresh lot manager reads.
    std::vector<std::pair<int, int>> LoadedListOrder()
    {
        cJXAutoRefCount<cVQMZoneDeveloper> loaded = Fresh();
        EXPECT_TRUE(LoadRecordPackage(*static_cast<cIHBSerializable*>(loaded), kLotTableKey, Package()));
        // Init comes after the load, as in a city being opened; it must keep the lots just read.
        EXPECT_TRUE(loaded->Init());
        const std::vector<std::pair<int, int>> order = Locations(ListedLots(*loaded));
        loaded->Shutdown();
        return order;
    }

    static cJXAutoRefCount<cVQMZoneDeveloper> Fresh()
    {
        cVQMZoneDeveloper* made = new cVQMZoneDeveloper;
        cJXAutoRefCount<cVQMZoneDeveloper> held(made);
        return held;
    }

    std::filesystem::path mFolder;
    // The zone developer keeps the terrain view it is handed until TearDown
    // releases it: a view of the test's own would be gone by then.
    cLevelCountingTerrainView mLevelCounter;
};

std::string Head(uint16 version, uint32 columns, uint32 rows)
{
    std::string head(kLotTableHead, '\0');
    // The numbers are copied in the machine's byte order, which agrees with the record on a
    // little-endian machine. Version is at 0, columns at 2 and rows at 6, without padding.
    std::memcpy(head.data(), &version, 2);
    std::memcpy(head.data() + 2, &columns, 4);
    std::memcpy(head.data() + 6, &rows, 4);
    return head;
}

TEST_F(ZoneDeveloperRecord, ATableIsAHeadAndOneReferencePerCell)
{
    const std::string bytes = SavedBytes(*static_cast<cIHBSerializable*>(mpZones));
    // Then the list's order: no lot.
    ASSERT_EQ(bytes.size(), kLotTableHead + 64 * 64 * kNullReferenceBytes + 4);
    // The size is 10 + 4096 * 8 + 4 = 32782 bytes; the last four are the count of an empty order.
    EXPECT_EQ(bytes.substr(0, kLotTableHead), Head(2, 64, 64));
    EXPECT_EQ(bytes.find_first_not_of('\0', kLotTableHead), std::string::npos);
}

// Others walk the lots in the list's order, which a reopened city keeps;
// the table alone would give the order of the cells.
TEST_F(ZoneDeveloperRecord, LotsComeBackInTheOrderOfTheirList)
{
    // The lots are made in an order that follows neither x nor z, so an order rebuilt from the
    // cells would differ from the list.
    Make(30, 2, 1, 1);
    Make(0, 40, 2, 2);
    Make(12, 12, 1, 1);
    const std::vector<std::pair<int, int>> listed = Locations(ListedLots(*mpZones));
    SaveRecordPackage(*static_cast<cIHBSerializable*>(mpZones), kLotTableKey, Package());
    EXPECT_EQ(LoadedListOrder(), listed);
}

// A table whose saved order names one of its two lots twice, and a lot the
// table does not hold, but not the other.
class cMisorderedTable : public cUncounted<cIHBSerializable>
{
public:
    cMisorderedTable(cIVQMLot* first, cIVQMLot* second, cIVQMLot* stranger)
        : mpFirst(first), mpSecond(second), mpStranger(stranger)
    {
    }
    bool Write(cIHBOStream& stream) const override
    {
        // Lays out a version 2 record by hand: the head, a reference per cell with z running
        // fastest, then the number of lots in the order and a reference for each.
        stream.SetUint16(2);
        stream.SetUint32(64);
        stream.SetUint32(64);
        for (int x = 0; x < 64; ++x)
            for (int z = 0; z < 64; ++z)
                VQMWriteHBSerializable(stream, x == 1 && z == 1   ? mpFirst
                                               : x == 9 && z == 9 ? mpSecond
                                                                  : nullptr);
        stream.SetUint32(3);
        // The second lot is repeated, the stranger stands in no cell, and the first lot is missing
        // from the order.
        for (cIVQMLot* lot : {mpSecond, mpStranger, mpSecond})
            VQMWriteHBSerializable(stream, lot);
        return !stream.GetError();
    }
    bool Read(cIHBIStream&) override { return false; }
    // The record carries the zone developer's class ID, so that a developer can load it as its
    // own.
    uint32 GetHBCLSID() const override { return cVQMZoneDeveloper::kCLSID; }

    cIVQMLot *mpFirst, *mpSecond, *mpStranger;
};

TEST_F(ZoneDeveloperRecord, ASavedOrderListsEachLotOfTheTableOnceAndNoOther)
{
    // The order in which the three Make calls run is not fixed by the language. That does no harm,
    // as the lots do not overlap and the table writes an order of its own.
    cMisorderedTable table(Make(1, 1, 1, 1), Make(9, 9, 1, 1), Make(20, 20, 1, 1));
    SaveRecordPackage(table, kLotTableKey, Package());
    // The repeat and the stranger are dropped, and the lot the order forgot follows at the end.
    EXPECT_EQ(LoadedListOrder(), (std::vector<std::pair<int, int>>{{9, 9}, {1, 1}}));
}

TEST_F(ZoneDeveloperRecord, LotsComeBackAsOneObjectInEveryCell)
{
    cIVQMLot* wide = Make(10, 20, 3, 2, 2);
    Make(0, 0, 1, 1);
    // 7.5 has an exact binary form, so it can be compared for equality after the load.
    wide->SetAltitude(7.5f);
    SaveRecordPackage(*static_cast<cIHBSerializable*>(mpZones), kLotTableKey, Package());

    cJXAutoRefCount<cVQMZoneDeveloper> loaded = Fresh();
    ASSERT_TRUE(LoadRecordPackage(*static_cast<cIHBSerializable*>(loaded), kLotTableKey, Package()));
    ASSERT_TRUE(loaded->Init());
    EXPECT_EQ(loaded->GetLotCount(), 2u);
    cIVQMLot* read = loaded->GetLot(10, 20, false);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(Bounds(read), (VQMRect<int>{10, 20, 12, 21}));
    EXPECT_EQ(read->GetAltitude(), 7.5f);
    // The six cells must give the same pointer; a copy per cell would have the right bounds but
    // fail here.
    for (int x = 10; x <= 12; ++x)
        for (int z = 20; z <= 21; ++z)
            EXPECT_EQ(loaded->GetLot(x, z, false), read);
    EXPECT_NE(loaded->GetLot(0, 0, false), nullptr);
    EXPECT_EQ(loaded->GetLot(13, 20, false), nullptr);
    loaded->Shutdown();
}

// A table that names one lot in its own cells and in a cell it does not
// cover.
class cStrayTable : public cUncounted<cIHBSerializable>
{
public:
    explicit cStrayTable(cIVQMLot* lot) : mpLot(lot) {}
    bool Write(cIHBOStream& stream) const override
    {
        // Version 1 ends after the cells, with no order behind them.
        stream.SetUint16(1);
        stream.SetUint32(64);
        stream.SetUint32(64);
        // The stray cell (0, 0) comes before the lot's real cell (5, 5), so the reader meets the
        // lot first where it does not belong.
        for (int x = 0; x < 64; ++x)
            for (int z = 0; z < 64; ++z)
                VQMWriteHBSerializable(stream, (x == 0 && z == 0) || (x == 5 && z == 5) ? mpLot : nullptr);
        return !stream.GetError();
    }
    bool Read(cIHBIStream&) override { return false; }
    uint32 GetHBCLSID() const override { return cVQMZoneDeveloper::kCLSID; }

    cIVQMLot* mpLot;
};

TEST_F(ZoneDeveloperRecord, ALoadedLotStandsOnlyInItsOwnCells)
{
    cStrayTable stray(Make(5, 5, 1, 1));
    SaveRecordPackage(stray, kLotTableKey, Package());
    cJXAutoRefCount<cVQMZoneDeveloper> loaded = Fresh();
    ASSERT_TRUE(LoadRecordPackage(*static_cast<cIHBSerializable*>(loaded), kLotTableKey, Package()));
    ASSERT_TRUE(loaded->Init());
    EXPECT_EQ(loaded->GetLot(0, 0, false), nullptr);
    cIVQMLot* lot = loaded->GetLot(5, 5, false);
    ASSERT_NE(lot, nullptr);
    // Deleting the lot leaves no entry that names it.
    loaded->DeleteLot(lot);
    EXPECT_EQ(loaded->GetLotCount(), 0u);
    cIVQMLotManager::LotList all;
    // Searches the whole city, so a leftover entry in a cell other than (5, 5) would be found as
    // well.
    EXPECT_EQ(loaded->GetLotsInCellRect(all, 0, 0, 63, 63, false), 0u);
    loaded->Shutdown();
}

TEST_F(ZoneDeveloperRecord, ARefusedTableLeavesTheOneHeld)
{
    cIVQMLot* lot = Make(5, 5, 2, 2);
    const std::string saved = SavedBytes(*static_cast<cIHBSerializable*>(mpZones));
    const std::string nulls(64 * 64 * kNullReferenceBytes, '\0');
    // Besides an unknown version and a missing order, there is a table whose sides multiply to 1
    // in 32 bits, one a single byte short, one cut in half, and one of 7 bytes, which ends inside
    // the number of rows.
    const std::string refused[] = {
        Head(3, 64, 64) + nulls,
        // A table without the order its version promises.
        Head(2, 64, 64) + nulls,
        Head(1, 0xFFFFFFFF, 0xFFFFFFFF),
        Head(1, 64, 64) + nulls.substr(0, nulls.size() - 1),
        saved.substr(0, saved.size() / 2),
        saved.substr(0, 7),
    };
    for (const std::string& bytes : refused)
    {
        EXPECT_FALSE(ReadBytes(*static_cast<cIHBSerializable*>(mpZones), bytes)) << bytes.size();
        // The same object must still be held, not an equal lot read from the bytes.
        EXPECT_EQ(mpZones->GetLot(6, 6, false), lot);
        EXPECT_EQ(mpZones->GetLotCount(), 1u);
    }
    // A proper table passes through the same helper and empties the developer, which shows that
    // the refusals above came from the bytes and not from the way they were fed in.
    EXPECT_TRUE(ReadBytes(*static_cast<cIHBSerializable*>(mpZones), Head(1, 64, 64) + nulls));
    EXPECT_EQ(mpZones->GetLot(6, 6, false), nullptr);
    EXPECT_EQ(mpZones->GetLotCount(), 0u);
}

TEST_F(ZoneDeveloperRecord, ATableReadBeforeTheCityHasItsSizeIsFittedToTheCityAtInit)
{
    // A loading city is made before its own record, read after the table.
    cSizedCity unread(0, 0);
    struct Case
    {
        cIVQMCity* cityWhileRead;
        uint32 columns, rows;
    };
    // One table has the city's size but is read while the city has none, one is too narrow, and
    // one has a row too many although the city's size is known.
    const Case cases[] = {{&unread, 64, 64}, {&unread, 32, 64}, {&mCity, 64, 65}};
    for (const Case& c : cases)
    {
        cJXAutoRefCount<cVQMZoneDeveloper> loaded = Fresh();
        WL::spCity = c.cityWhileRead;
        const std::string nulls(size_t(c.columns) * c.rows * kNullReferenceBytes, '\0');
        EXPECT_TRUE(ReadBytes(*static_cast<cIHBSerializable*>(loaded), Head(1, c.columns, c.rows) + nulls))
            << c.columns << " x " << c.rows;
        WL::spCity = &mCity;
        ASSERT_TRUE(loaded->Init());
        cIVQMLot* lot = nullptr;
        // The lot covers 40 to 41 by 62 to 63. A table left at 32 columns has no such cells, and
        // one with the wrong row length could mix them up.
        ASSERT_TRUE(loaded->CreateLot(40, 62, 2, 2, 0, lot));
        lot->Release();
        EXPECT_EQ(loaded->GetLot(41, 63, false), lot) << c.columns << " x " << c.rows;
        cIVQMLotManager::LotList all;
        EXPECT_EQ(loaded->GetLotsInCellRect(all, 0, 0, 63, 63, false), 1u);
        loaded->Shutdown();
    }
}

TEST_F(ZoneDeveloperRecord, ATableWithoutColumnsOrRowsIsEmptyWhateverItsOtherSide)
{
    Make(5, 5, 2, 2);
    // The product of the sides is 0, so no references follow the head, and a side of 0x10000000
    // must not cause a refusal or a huge table. The first round removes the lot made above; the
    // second reads over an empty table.
    for (const std::string& bytes : {Head(1, 0, 0x10000000), Head(1, 0x10000000, 0)})
    {
        EXPECT_TRUE(ReadBytes(*static_cast<cIHBSerializable*>(mpZones), bytes));
        EXPECT_EQ(mpZones->GetLotCount(), 0u);
    }
}

TEST_F(ZoneDeveloperRecord, ARefusedTableLeavesNothingToSettleAfterTheLoad)
{
    cLevelCountingTerrainView& view = mLevelCounter;
    mTerrain.mpView = &view;
    cIVQMLot* lot = Make(5, 5, 2, 2);
    lot->SetFlags(cIVQMLot::kFlagLevelled);
    // Shows that the lot does level its cells through this view; without that, the zero expected
    // at the end would prove nothing.
    ASSERT_GT(view.mLevelled, 0);
    view.mLevelled = 0;
    EXPECT_FALSE(ReadBytes(*static_cast<cIHBSerializable*>(mpZones), Head(3, 64, 64)));
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(cVQMZoneDeveloper::kMsgPostCityInit);
    // This message makes loaded lots settle. After a refused read there must be none waiting.
    mpZones->DoMessage(message);
    EXPECT_EQ(view.mLevelled, 0) << "the lots held were never loaded";
    // Takes the view off the terrain again; the developer may still hold it, which is why it is a
    // member of the fixture.
    mTerrain.mpView = nullptr;
}
} // namespace
