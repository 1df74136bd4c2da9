/*
 * Writes a boat to a record and reads it back, to pin down which parts of it are saved. The record
 * is a boat version of 2 followed by the automaton's own record; towing, speed, station and
 * lookahead are left out, so a busy boat and an idle one give the same bytes. Records with another
 * version or with bytes missing must be refused.
 */
#include "VQMAutomata/tests/Fixtures/AutomatonRecordFixture.h"
#include "VQMAutomata/tests/Watercraft/WaterWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Puts the low byte first, so 2 becomes the bytes 2 and 0.
std::string Uint16Bytes(uint16 value)
{
    return std::string{char(value & 0xFF), char(value >> 8)};
}

class BoatRecordTest : public AutomatonRecordTest
{
protected:
    // A boat at a point, towing and ferrying when asked.
    cJXAutoRefCount<cTestBoat> Saved(bool busy)
    {
        cJXAutoRefCount<cTestBoat> boat(new cTestBoat);
        const cQ3DVector3 at{120.0f, 10.0f, 340.0f};
        boat->SetPosition(&at.x);
        if (busy)
        {
            // These fields are set so that any that slipped into the record would make the two
            // boats' bytes differ.
            boat->mbTowable = true;
            boat->mLifetimeLimit = 45000.0f;
            boat->mSpeed = 0.2f;
            boat->mCurrentStation.valid = true;
            boat->mCurrentStation.route = {1, 2, 3};
            boat->mLookahead.push_back({4, 5, 0, 3});
        }
        return boat;
    }
};

TEST_F(BoatRecordTest, ABoatSavesItsVersionAndTheAutomatonAlone)
{
    bool written = false;
    const std::string busy = Write(*Saved(true), written);
    ASSERT_TRUE(written);
    EXPECT_EQ(busy, Write(*Saved(false), written));
    EXPECT_EQ(busy.substr(0, 4), Uint16Bytes(2) + Uint16Bytes(cVQMAutomaton::kRecordVersion));

    cJXAutoRefCount<cTestBoat> read(new cTestBoat);
    ASSERT_TRUE(Read(busy, *read));
    EXPECT_EQ(read->AutomatonPosition(), (cQ3DVector3{120.0f, 10.0f, 340.0f}));
    EXPECT_FALSE(read->mbTowable);
    EXPECT_EQ(read->mSpeed, 0.0f);
    EXPECT_TRUE(read->mLookahead.empty());
    // Writing the boat that was read must give the same bytes again, so nothing in the record is
    // lost on the way.
    EXPECT_EQ(Write(*read, written), busy);
}

TEST_F(BoatRecordTest, OtherVersionsAndCutRecordsAreRefused)
{
    bool written = false;
    const std::string bytes = Write(*Saved(false), written);
    ASSERT_TRUE(written);
    // Versions 1 and 3 lie on either side of the valid 2. The cut records lack the boat version,
    // end inside it, or end half way through the record.
    for (const std::string& record : {Uint16Bytes(1) + bytes.substr(2), Uint16Bytes(3) + bytes.substr(2),
                                      bytes.substr(2), bytes.substr(0, 1), bytes.substr(0, bytes.size() / 2)})
    {
        cJXAutoRefCount<cTestBoat> read(new cTestBoat);
        EXPECT_FALSE(Read(record, *read)) << record.size();
    }
}
} // namespace
