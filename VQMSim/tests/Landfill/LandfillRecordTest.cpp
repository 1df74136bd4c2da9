/*
 * Saves landfill developers to records and reads them back whole, patched, or into a smaller city.
 * Save writes a record under a fresh name, Patch edits its bytes, and Load reads one into a new
 * developer. Reading restores zones from the bytes; Init and then the post-city-init message
 * settle what depends on the city.
 */
#include "VQMSim/tests/Landfill/LandfillWorld.h"

#include <cstring>
#include <functional>
#include <string>

namespace
{
constexpr Key kLandfillRecordKey{0x7E0C0126, 0, 0};
// Developer version and zone count, then the zone's version and rectangle.
constexpr size_t kZoneCountOffset = 2;
constexpr size_t kZoneRectOffset = kZoneCountOffset + 4 + 2;
} // namespace

class LandfillRecordTest : public LandfillWorld
{
protected:
    std::string Save(const Developer& developer)
    {
        const std::string name = "landfill" + std::to_string(mSaves++) + ".vqm";
        SaveRecord(name, kLandfillRecordKey, developer);
        return name;
    }
    // A developer read from the save, not yet told the city is ready.
    Developer* Load(const std::string& name, bool& read)
    {
        // mDevelopers takes its own reference, so the one added here is released and the list is
        // left as owner. The developer is returned even when read comes back false.
        Developer* developer = new Developer();
        developer->AddRef();
        mDevelopers.emplace_back(developer);
        developer->Release();
        read = ReadPlainRecord(name, kLandfillRecordKey, *developer);
        return developer;
    }
    // Overwrites four bytes in the machine's byte order; the caller must pick an offset with four
    // bytes left in the string.
    static void Put(std::string& bytes, size_t offset, uint32 value)
    {
        std::memcpy(bytes.data() + offset, &value, sizeof value);
    }

    int mSaves = 0;
};

TEST_F(LandfillRecordTest, ZonesComeBackWithTheirHeapsAndTheZoneManagersLastColumnAndRow)
{
    Developer& developer = NewDeveloper();
    ZoneLandfill(developer, {10, 10, 13, 13});
    mPollution.mSupply = 5000;
    developer.DoMonthlySimulation();
    const Zone& saved = *developer.GetZones()[0];
    const std::string name = Save(developer);
    // The record keeps no last column or row: the zone manager tells them.
    mCity.mZones.Paint({13, 10, 13, 11}, 0);
    bool read = false;
    Developer* loaded = Load(name, read);
    ASSERT_TRUE(read);
    ASSERT_EQ(loaded->GetZones().size(), 1u);
    loaded->Init();
    // The zone now takes its last column from the zone manager, where 13, 10 and 13, 11 were
    // unzoned after the save.
    Deliver(*loaded, Developer::kMsgPostCityInit);
    Zone& zone = *loaded->GetZones()[0];
    EXPECT_EQ(zone.GetRect(), saved.GetRect());
    // Four cells a side give 3 x 3 heaps; index 5 is column 2, row 1.
    for (int32 index = 0; index < 9; ++index)
    {
        EXPECT_EQ(zone.GetHeap(index % 3, index / 3)->amount,
                  const_cast<Zone&>(saved).GetHeap(index % 3, index / 3)->amount);
        EXPECT_EQ(zone.GetHeap(index % 3, index / 3)->filled,
                  const_cast<Zone&>(saved).GetHeap(index % 3, index / 3)->filled);
    }
    EXPECT_FALSE(zone.GetRegion().IsCellIncluded(13, 11));
    EXPECT_TRUE(zone.GetRegion().IsCellIncluded(13, 12));
    EXPECT_TRUE(zone.GetRegion().IsCellIncluded(12, 13));
    EXPECT_TRUE(zone.IsConnected());
    uint32 used = 0, capacity = 0;
    loaded->GetLandfillUsage(used, capacity);
    EXPECT_EQ(used, 5000u);
    // A second save of what was read writes the same bytes.
    EXPECT_EQ(Records(Save(*loaded)), Records(Save(*loaded)));
}

TEST_F(LandfillRecordTest, ARecordThatDoesNotFitIsRefusedAndAZoneThatDoesNotFitIsLeftOut)
{
    struct Case
    {
        const char* name;
        std::function<void(std::string&)> change;
        // Read with the zone left out; otherwise refused, the zones kept.
        bool read;
    };
    // Rectangle, nine member flags of the zone, its heap grid sides.
    const size_t sidesOffset = kZoneRectOffset + 16 + 9;
    // The rectangle starts at byte 8, so the sides are at 8 + 16 + 9 = 33 and the first heap at
    // 41.
    const size_t heapOffset = sidesOffset + 8;
    // A fault in the developer's own header or the record's length refuses the record; a fault
    // inside a zone drops that zone. Left 14 is past right 13, and four cells have room for 3
    // heaps, not 4.
    const Case cases[] = {
        {"an older version", [](std::string& bytes) { bytes[0] = 2; }, false},
        {"a negative zone count", [](std::string& bytes) { Put(bytes, kZoneCountOffset, 0xFFFFFFFF); },
         false},
        {"more zones than bytes", [](std::string& bytes) { Put(bytes, kZoneCountOffset, 1000); }, false},
        {"a cut record", [](std::string& bytes) { bytes.resize(bytes.size() - 1); }, false},
        {"a newer zone version", [](std::string& bytes) { bytes[kZoneCountOffset + 4] = 5; }, true},
        {"a rectangle past the largest city",
         [](std::string& bytes) { Put(bytes, kZoneRectOffset + 8, 256); }, true},
        {"a rectangle turned inside out", [](std::string& bytes) { Put(bytes, kZoneRectOffset, 14); }, true},
        {"a heap grid wider than the rectangle", [&](std::string& bytes) { Put(bytes, sidesOffset, 4); },
         true},
        {"a heap of another version", [&](std::string& bytes) { bytes[heapOffset] = 3; }, true},
    };
    Developer& developer = NewDeveloper();
    ZoneLandfill(developer, {10, 10, 13, 13});
    const std::string whole = Save(developer);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string name = Save(developer);
        ASSERT_TRUE(Patch(name, kLandfillRecordKey, c.change));
        bool read = false;
        Developer* loaded = Load(whole, read);
        ASSERT_TRUE(read);
        // The developer already holds one zone from the whole record, so 1 shows that a refused
        // read changed nothing and 0 that an accepted one replaced it.
        EXPECT_EQ(ReadPlainRecord(name, kLandfillRecordKey, *loaded), c.read);
        EXPECT_EQ(loaded->GetZones().size(), c.read ? 0u : 1u);
    }
}

TEST_F(LandfillRecordTest, AZoneOutsideTheCityGoesWhenTheCityIsReady)
{
    Developer& developer = NewDeveloper();
    ZoneLandfill(developer, {50, 50, 53, 53});
    const std::string name = Save(developer);
    // Shrunk after the save, so cells 50 to 53 lie past the city's 32. Reading still keeps the
    // zone; the ready message drops it.
    mCity.mCellCountX = mCity.mCellCountZ = 32;
    bool read = false;
    Developer* loaded = Load(name, read);
    ASSERT_TRUE(read);
    EXPECT_EQ(loaded->GetZones().size(), 1u);
    loaded->Init();
    Deliver(*loaded, Developer::kMsgPostCityInit);
    EXPECT_TRUE(loaded->GetZones().empty());
}
