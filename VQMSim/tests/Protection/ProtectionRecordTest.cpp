/*
 * Saves a protection simulator, edits chosen bytes of the record, and loads it into a second
 * simulator that has not been initialised. The edits are placed by their distance from the
 * record's end, so they do not depend on the length of what is saved before them. Fill supplies
 * values that differ from a new simulator's, so a field that was not read back shows up. Refused
 * records must leave the second simulator as it was created.
 */
#include "VQMSim/tests/Protection/ProtectionFixture.h"

#include <cstring>
#include <functional>

namespace
{
constexpr Key kProtectionRecordKey{0x7E0D3C02, 0, 0};
constexpr uint32 kProtectionSaveVersion = 66;
// From the record's end: the call-number limit, the strike day and flag,
// the percent and average, and the three counts before them.
constexpr size_t kProtectionLimitFromEnd = 4;
// Counts the percent's own 4 bytes too, so that 13 back from the end is where it starts.
constexpr size_t kProtectionPercentFromEnd = 4 + 4 + 1 + 4;
// Goes on from the percent's 13 over the average and the three counts to the station count's first
// byte: 13 + 4 + 12 + 4 = 33.
constexpr size_t kProtectionStationCountFromEnd = 4 + 4 + 1 + 4 + 4 + 3 * 4 + 4;

// Overwrites 4 bytes in place, so fromEnd must be at least 4 and at most the record's size.
void PutProtectionFloat(std::string& bytes, size_t fromEnd, float value)
{
    std::memcpy(bytes.data() + bytes.size() - fromEnd, &value, 4);
}
} // namespace

// The protection base saved through a save segment with its department,
// grids and stations, and read back whole, changed or from an older version.
class ProtectionRecord : public ProtectionTest
{
protected:
    void SetUp() override
    {
        ProtectionTest::SetUp();
        // Only the saving simulator is started. The other has no grids yet, which lets
        // ExpectUntouched see whether a refused load left any behind.
        Start();
        mLoaded = NewSimulator();
    }
    void TearDown() override
    {
        Drop(mLoaded);
        ProtectionTest::TearDown();
    }
    bool Reload(const std::function<void(std::string&)>& change = {})
    {
        // Saves again at each call, so a change applies to a fresh record and not to one already
        // edited.
        SaveRecord("protection.vqm", kProtectionRecordKey, *mSimulator);
        if (change)
        {
            EXPECT_TRUE(Patch("protection.vqm", kProtectionRecordKey, change));
        }
        return LoadRecord("protection.vqm", kProtectionRecordKey, kProtectionSaveVersion, *mLoaded);
    }
    void Fill()
    {
        mSimulator->mpDepartmentBudget = mDepartment;
        Insert(5 * 16 + 8, 5 * 16 + 8, 3, 90, 32.0f);
        Insert(9 * 16 + 8, 5 * 16 + 8, 2, 40, 16.0f);
        // Set after the stations are inserted, so that nothing done on insertion can replace these
        // values.
        mSimulator->mnZonedTracts = 12;
        mSimulator->mnCoverageSum = 345;
        mSimulator->mnCoveredTracts = 7;
        mSimulator->mfAverageCoverage = 28.75f;
        mSimulator->mPercentCoverage = VQMPercentage(0.58f);
        mSimulator->mbOnStrike = true;
        mSimulator->mnStrikeStartDay = 4321;
    }
    // The loaded simulator is as new.
    void ExpectUntouched()
    {
        EXPECT_TRUE(mLoaded->mStations.empty());
        EXPECT_EQ(mLoaded->mnCallNumberLimit, 1u);
        EXPECT_FALSE(mLoaded->mpCoverageGrid);
        EXPECT_FALSE(mLoaded->mpDepartmentBudget);
    }

    Sim* mLoaded = nullptr;
};

TEST_F(ProtectionRecord, ReadsBackWhatItWrote)
{
    Fill();
    ASSERT_TRUE(Reload());
    EXPECT_EQ(mLoaded->mStations.size(), 2u);
    // Numbers start at 1: three units take 1 to 3 and two take 4 and 5, so 6 is the next one free.
    EXPECT_EQ(mLoaded->mnCallNumberLimit, 6u);
    EXPECT_EQ(mLoaded->GetMaxPossibleDispatchCount(), 5u);
    EXPECT_EQ(mLoaded->mnZonedTracts, 12);
    EXPECT_EQ(mLoaded->mnCoverageSum, 345);
    EXPECT_EQ(mLoaded->mnCoveredTracts, 7);
    EXPECT_EQ(mLoaded->mfAverageCoverage, 28.75f);
    EXPECT_EQ(mLoaded->mPercentCoverage.GetFraction(), 0.58f);
    EXPECT_TRUE(mLoaded->mbOnStrike);
    EXPECT_EQ(mLoaded->mnStrikeStartDay, 4321u);
    ASSERT_TRUE(mLoaded->mpDepartmentBudget);
    EXPECT_EQ(mLoaded->mpDepartmentBudget->GetDepartmentID(), kDepartmentID);
    ASSERT_TRUE(mLoaded->mpCoverageGrid && mLoaded->mpUnadjustedGrid);
    // A station's own cell has its full strength, 90 here and 40 at (9, 5).
    EXPECT_EQ(mLoaded->mpUnadjustedGrid->GetTractValue(5, 5), 90);
    EXPECT_EQ(mLoaded->mpCoverageGrid->GetTractValue(9, 5), 40);
    EXPECT_EQ(mLoaded->mpCoverageGrid->GetInstanceID(), Sim::kCoverageInstance);
    EXPECT_EQ(mLoaded->mpUnadjustedGrid->GetInstanceID(), Sim::kUnadjustedInstance);

    // Once running, the loaded simulator keeps its grids and hands out the
    // next numbers after the saved ones.
    ASSERT_TRUE(mLoaded->Init());
    EXPECT_EQ(mLoaded->mpUnadjustedGrid->GetTractValue(5, 5), 90);
    Station& station = NewStation(20 * 16, 20 * 16, 1);
    Send(*mLoaded, Sim::kMsgOccupantInserted, &station);
    EXPECT_EQ(Block(station), std::make_pair(6u, 6u));
}

TEST_F(ProtectionRecord, OlderVersionsKeptThePercentAsAPercent)
{
    Fill();
    // Changes only the version byte and the percent, leaving the rest as saved.
    const auto older = [](uint16 version, float percent)
    {
        return [=](std::string& bytes)
        {
            bytes[0] = char(version);
            PutProtectionFloat(bytes, kProtectionPercentFromEnd, percent);
        };
    };
    ASSERT_TRUE(Reload(older(2, 45.0f)));
    // Versions 0 and 2 hold a percent, so 45 is divided by 100 to give 0.45. Version 3 holds the
    // fraction itself, and its 0.25 is taken as it is.
    EXPECT_FLOAT_EQ(mLoaded->mPercentCoverage.GetFraction(), 0.45f);
    ASSERT_TRUE(Reload(older(0, 100.0f)));
    EXPECT_FLOAT_EQ(mLoaded->mPercentCoverage.GetFraction(), 1.0f);
    ASSERT_TRUE(Reload(older(3, 0.25f)));
    EXPECT_FLOAT_EQ(mLoaded->mPercentCoverage.GetFraction(), 0.25f);
}

TEST_F(ProtectionRecord, ARecordItCannotTrustIsRefusedWhole)
{
    const auto putWord = [](size_t fromEnd, uint32 word)
    { return [=](std::string& bytes) { bytes.replace(bytes.size() - fromEnd, 4, Words({word})); }; };
    // In turn: a version of 4, a call-number limit one past the largest, a count of 1000 stations
    // where two were saved, and a record one byte short.
    const std::function<void(std::string&)> refused[] = {
        [](std::string& bytes) { bytes[0] = 4; },
        putWord(kProtectionLimitFromEnd, 0x10001),
        putWord(kProtectionStationCountFromEnd, 1000),
        [](std::string& bytes) { bytes.resize(bytes.size() - 1); },
    };
    for (const auto& change : refused)
    {
        EXPECT_FALSE(Reload(change));
        // The same simulator takes every refused record, so anything left by one would show here.
        ExpectUntouched();
    }
    // 0x10000 is the largest limit accepted. As the limit is the next free number, the last one
    // handed out is then 0xFFFF, which still fits 16 bits.
    EXPECT_TRUE(Reload(putWord(kProtectionLimitFromEnd, 0x10000)));
    EXPECT_EQ(mLoaded->mnCallNumberLimit, 0x10000u);
}
