/*
 * Writes the record of a hovering helicopter before the test, then feeds intact and altered copies
 * of its bytes to fresh helicopters to see which are accepted and where the reader ends up. SetUp
 * leaves the record in mBytes, and ReadAndInit reads it into a new mLoaded before placing and
 * initialising that helicopter.
 */
#include "VQMAutomata/tests/Aircraft/HelicopterWorld.h"
#include "VQMAutomata/tests/Fixtures/AutomatonRecordFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// A helicopter saved away from its pad, and helicopters reading the record.
class HelicopterRecordTest : public AutomatonRecordTest
{
protected:
    void SetUp() override
    {
        AutomatonRecordTest::SetUp();
        mSaved->Place(kHome);
        mSaved->Init();
        // Moves the helicopter off its pad before the write, so the recorded pad can be told from
        // the position in flight.
        mSaved->Hover({1500.0f, 300.0f, 200.0f});
        bool written = false;
        mBytes = Write(*mSaved, written);
        ASSERT_TRUE(written);
    }
    void TearDown() override
    {
        for (auto* helicopter : {&mSaved, &mLoaded})
            (*helicopter)->Shutdown();
        AutomatonRecordTest::TearDown();
    }

    // The helicopter reads the record, is placed elsewhere and initialised.
    bool ReadAndInit(const std::string& bytes)
    {
        mLoaded = new cTestHelicopter;
        const bool read = Read(bytes, *mLoaded);
        mLoaded->Place(kElsewhere);
        mLoaded->Init();
        return read;
    }

    static constexpr cQ3DVector3 kHome{900.0f, 50.0f, 1060.0f};
    static constexpr cQ3DVector3 kElsewhere{5.0f, 6.0f, 7.0f};
    cAircraftWorld mWorld;
    cJXAutoRefCount<cTestHelicopter> mSaved{new cTestHelicopter};
    cJXAutoRefCount<cTestHelicopter> mLoaded{new cTestHelicopter};
    std::string mBytes;
};
} // namespace

TEST_F(HelicopterRecordTest, AHelicopterReadsVersionsUpToOneAndParksOnItsSavedPad)
{
    // The edits swap a single byte, at index 0 or 2, or drop the last four. '\x00' is added as a
    // char, so the zero byte stays in the string.
    const struct
    {
        const char* what;
        std::string bytes;
        bool read;
    } cases[] = {{"version 0", '\x00' + mBytes.substr(1), true},
                 {"version 1", mBytes, true},
                 {"version 2", '\x02' + mBytes.substr(1), false},
                 {"aircraft version 2", mBytes.substr(0, 2) + '\x02' + mBytes.substr(3), false},
                 {"home cut short", mBytes.substr(0, mBytes.size() - 4), false}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(ReadAndInit(c.bytes), c.read) << c.what;
        // An accepted record must win over the Place call that follows the read.
        const cQ3DVector3 start = c.read ? kHome : kElsewhere;
        EXPECT_EQ(mLoaded->Position(), start) << c.what;
        EXPECT_EQ(mLoaded->GetHome(), start) << c.what;
        EXPECT_EQ(mLoaded->Flight().flightState, HELI_DATA::kParked) << c.what;
        mLoaded->Shutdown();
    }
}
