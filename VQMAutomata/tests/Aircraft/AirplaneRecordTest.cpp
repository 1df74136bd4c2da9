/*
 * Saves one airplane to bytes and has others read them, intact or altered, to see which records
 * are accepted and where the airplane then starts. The saved airplane's home differs from its
 * position at saving, and the reader is put at a third place before Init, so the final position
 * tells which of the three was used.
 */
#include "VQMAutomata/tests/Aircraft/AirplaneWorld.h"
#include "VQMAutomata/tests/Fixtures/AutomatonRecordFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// An airplane saved away from its home, and airplanes reading the record.
class AirplaneRecordTest : public AutomatonRecordTest
{
protected:
    void SetUp() override
    {
        AutomatonRecordTest::SetUp();
        mSaved->Place(kHome);
        mSaved->Init();
        // Moved only after Init has fixed the home, so the record cannot pass off the current
        // position as the home.
        mSaved->Place({1500.0f, 300.0f, 200.0f});
        bool written = false;
        mBytes = Write(*mSaved, written);
        ASSERT_TRUE(written);
    }
    void TearDown() override
    {
        // Each test has already shut down its last loaded airplane, so Shutdown must bear a second
        // call.
        for (auto* airplane : {&mSaved, &mLoaded})
            (*airplane)->Shutdown();
        AutomatonRecordTest::TearDown();
    }

    // The airplane reads the record, is placed elsewhere and initialised.
    bool ReadAndInit(const std::string& bytes)
    {
        // Reading comes before Init, which moves the airplane to the home it read, or takes the
        // current place as home if the read failed.
        const bool read = Read(bytes, *mLoaded);
        mLoaded->Place({5.0f, 6.0f, 7.0f});
        mLoaded->Init();
        return read;
    }

    static constexpr cQ3DVector3 kHome{900.0f, 50.0f, 1060.0f};
    // Declared before the airplanes and so destroyed after them.
    cAircraftWorld mWorld;
    cJXAutoRefCount<cTestAirplane> mSaved{new cTestAirplane};
    cJXAutoRefCount<cTestAirplane> mLoaded{new cTestAirplane};
    std::string mBytes;
};
} // namespace

TEST_F(AirplaneRecordTest, AnAirplaneReadsVersionsUpToOneAndStartsAtItsSavedHome)
{
    const struct
    {
        uint8 version;
        bool read;
    } cases[] = {{0, true}, {1, true}, {2, false}};
    for (const auto& c : cases)
    {
        mLoaded = new cTestAirplane;
        std::string bytes = mBytes;
        // The record's first byte is its version.
        bytes[0] = char(c.version);
        EXPECT_EQ(ReadAndInit(bytes), c.read) << int(c.version);
        const cQ3DVector3 start = c.read ? kHome : cQ3DVector3{5.0f, 6.0f, 7.0f};
        EXPECT_EQ(mLoaded->Position(), start) << int(c.version);
        EXPECT_EQ(mLoaded->GetHome(), start) << int(c.version);
        mLoaded->Shutdown();
    }
}

TEST_F(AirplaneRecordTest, ARecordWithoutASoundAircraftPartOrHomeIsRefused)
{
    const struct
    {
        const char* what;
        // The first case swaps only the byte at index 2 and keeps the length. The second drops the
        // last four bytes, the size of one float.
        std::string bytes;
    } cases[] = {{"aircraft version 2", mBytes.substr(0, 2) + '\x02' + mBytes.substr(3)},
                 {"home cut short", mBytes.substr(0, mBytes.size() - 4)}};
    for (const auto& c : cases)
    {
        mLoaded = new cTestAirplane;
        EXPECT_FALSE(ReadAndInit(c.bytes)) << c.what;
        EXPECT_EQ(mLoaded->GetHome(), (cQ3DVector3{5.0f, 6.0f, 7.0f}))
            << c.what << ": the home is where it stands";
        mLoaded->Shutdown();
    }
}
