/*
 * Checks how a vehicle is written to bytes and read back, and which byte strings the reader turns
 * down. The fixture writes a vehicle with a known history and works out where the history count
 * sits, so the tests can compare or spoil exact bytes. One test loads a good record and writes it
 * again; the other feeds damaged copies to fresh vehicles.
 */
#include "VQMAutomata/tests/Fixtures/AutomatonRecordFixture.h"
#include "VQMAutomata/tests/Vehicles/VehicleWorld.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
constexpr uint32 kSavedVehicleKey = 0x01000103;
// The history entries' key and cell, then the reserved word, the path
// position, the dropped heading and the path parameter.
constexpr size_t kSavedHistoryEntrySize = 12;
constexpr size_t kSavedVehicleTailSize = 4 + 12 + 12 + 4;
} // namespace

class VehicleRecordTest : public AutomatonRecordTest
{
protected:
    // A vehicle that drove over the road twice under two cells, its record's
    // bytes, and where its history count sits.
    std::string WrittenWithHistory(size_t entries, size_t& countAt)
    {
        cJXAutoRefCount<cTestVehicle> vehicle(new cTestVehicle);
        mRoad.mPieceCellX = 3;
        mRoad.mPieceCellZ = 9;
        cVQMVehicle::PathHistory history;
        for (size_t entry = 0; entry < entries; ++entry)
            history.push_back({&mRoad, kSavedVehicleKey});
        vehicle->SetSavedHistory(history);
        vehicle->SetPathPos({5, 6, 7});
        vehicle->SetPrevOrient({0, 0, 1});
        vehicle->SetPathParameter(2.5f);
        bool written = false;
        const std::string bytes = Write(*vehicle, written);
        EXPECT_TRUE(written);
        // Counted back from the end, so the fields ahead of the history need not be known: with
        // two entries the count starts 32 + 24 + 4 = 60 bytes before the end. Both size constants
        // must follow the saved layout, or this offset is off.
        countAt = bytes.size() - kSavedVehicleTailSize - kSavedHistoryEntrySize * entries - 4;
        return bytes;
    }

    cTrafficTestPiece mRoad;
};

TEST_F(VehicleRecordTest, LoadedVehicleKeepsItsPlaceOnThePathAndStartsItsHistoryAfresh)
{
    size_t countAt = 0;
    const std::string bytes = WrittenWithHistory(2, countAt);
    EXPECT_EQ(bytes.substr(countAt, 4 + kSavedHistoryEntrySize), Words({2, kSavedVehicleKey, 3, 9}));
    cJXAutoRefCount<cTestVehicle> read(new cTestVehicle);
    ASSERT_TRUE(Read(bytes, *read));
    EXPECT_TRUE(read->GetPathHistory().empty());
    EXPECT_TRUE(cTestVehicle::IsUnset(read->GetPrevOrient()));
    EXPECT_FLOAT_EQ(read->GetPathPos().y, 6.0f);
    EXPECT_FLOAT_EQ(read->GetPathParameter(), 2.5f);

    bool written = false;
    const std::string rewritten = Write(*read, written);
    ASSERT_GE(rewritten.size(), kSavedVehicleTailSize + 4);
    // The last 36 bytes are a zero count and the 32-byte tail. The tails match although only the
    // first vehicle had a previous heading set, so that slot must not depend on the heading.
    EXPECT_EQ(rewritten.substr(rewritten.size() - kSavedVehicleTailSize - 4),
              Words({0}) + bytes.substr(bytes.size() - kSavedVehicleTailSize));
}

// Each refused record leaves the vehicle's own fields as they were.
TEST_F(VehicleRecordTest, SpoiltRecordsAreRefused)
{
    size_t countAt = 0;
    const std::string bytes = WrittenWithHistory(2, countAt);
    struct tSpoilt
    {
        const char* what;
        std::string bytes;
    };
    std::vector<tSpoilt> cases = {
        {"version 1", bytes},
        {"version 3", bytes},
        {"history count beyond the bytes left", bytes},
        {"cut in the tail", bytes.substr(0, bytes.size() - 1)},
        {"cut in the history", bytes.substr(0, countAt + 6)},
    };
    cases[0].bytes[0] = 1;
    cases[1].bytes[0] = 3;
    // Makes the count 0x7F7F7F7F, over two billion entries, far more than the bytes that follow
    // can hold.
    std::memset(&cases[2].bytes[countAt], 0x7F, 4);

    for (const tSpoilt& spoilt : cases)
    {
        cJXAutoRefCount<cTestVehicle> read(new cTestVehicle);
        // These differ from the saved 6 and 2.5, so a field loaded before the refusal would show.
        read->SetPathPos({1, 1, 1});
        read->SetPathParameter(9.0f);
        EXPECT_FALSE(Read(spoilt.bytes, *read)) << spoilt.what;
        EXPECT_FLOAT_EQ(read->GetPathPos().y, 1.0f) << spoilt.what;
        EXPECT_FLOAT_EQ(read->GetPathParameter(), 9.0f) << spoilt.what;
    }
}
