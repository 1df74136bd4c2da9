/*
 * Saves a police simulator to a record, edits the saved bytes where a test asks for it, and loads
 * the record into a second simulator. Fill builds the state to save, Reload does the save, edit
 * and load, and ExpectUntouched checks that a refused load changed nothing. The second simulator
 * is not initialised before loading, so what it reports afterwards comes from the record or from
 * its construction.
 */
#include "VQMSim/tests/Protection/PoliceFixture.h"

#include <functional>

namespace
{
constexpr Key kPoliceRecordKey{0x7E0D3C03, 0, 0};
constexpr uint32 kPoliceSaveVersion = 66;
} // namespace

// The police simulator saved through a save segment with the protection
// base, its jails, counts and helicopters, and read back whole or not at all.
class PoliceRecord : public PoliceTest
{
protected:
    void SetUp() override
    {
        PoliceTest::SetUp();
        mLoaded = NewPolice();
    }
    void TearDown() override
    {
        Drop(mLoaded);
        PoliceTest::TearDown();
    }
    bool Reload(const std::function<void(std::string&)>& change = {})
    {
        SaveRecord("police.vqm", kPoliceRecordKey, *mPolice);
        if (change)
        {
            EXPECT_TRUE(Patch("police.vqm", kPoliceRecordKey, change));
        }
        return LoadRecord("police.vqm", kPoliceRecordKey, kPoliceSaveVersion, *mLoaded);
    }
    void Fill()
    {
        Fund(InsertStation(4, 4), 1.0f);
        InsertJail(40, Police::kJailDepartmentID);
        InsertJail(60);
        // This unsolved crime comes before the month's end inside Arrests, and the one at coverage
        // 2 comes after it. Both are still in the count read back, so closing a month does not
        // clear unsolved crimes.
        Crime(9, 9, 3);
        Arrests(150);
        Crime(9, 9, 200);
        Crime(9, 9, 2);
    }
    // The loaded simulator is as new.
    void ExpectUntouched()
    {
        EXPECT_EQ(mLoaded->GetPoliceStationCount(), 0u);
        EXPECT_EQ(mLoaded->GetJailCount(), 0u);
        EXPECT_EQ(mLoaded->GetCriminalCount(), 0);
        EXPECT_FALSE(mLoaded->GetJailDepartmentBudget());
        EXPECT_FALSE(mLoaded->GetHelicopterSource());
    }

    Police* mLoaded = nullptr;
};

TEST_F(PoliceRecord, ReadsBackWhatItWrote)
{
    Fill();
    ASSERT_TRUE(Reload());
    EXPECT_EQ(mLoaded->GetPoliceStationCount(), 1u);
    EXPECT_EQ(mLoaded->GetJailCount(), 2u);
    EXPECT_EQ(mLoaded->GetJailCapacity(), 100);
    // 150 criminals against 40 + 60 places: the population stops at the capacity.
    EXPECT_EQ(mLoaded->GetJailPopulation(), 100);
    EXPECT_EQ(mLoaded->GetCriminalCount(), 150);
    EXPECT_EQ(mLoaded->GetArrestCount(), 150);
    ASSERT_TRUE(mLoaded->GetJailDepartmentBudget());
    EXPECT_EQ(mLoaded->GetJailDepartmentBudget()->GetDepartmentID(), Police::kJailDepartmentID);
    ASSERT_TRUE(mLoaded->GetDepartmentBudget());
    EXPECT_EQ(mLoaded->GetDepartmentBudget()->GetDepartmentID(), Police::kPoliceDepartmentID);
    EXPECT_TRUE(mLoaded->GetHelicopterSource());
    // The month's running counts: one arrest, two crimes left unsolved.
    EXPECT_EQ(mLoaded->ResetUnjailedCriminals(), 150 - 110 + 2);
    // The arrest at coverage 200 was still running when saved, so the monthly figure goes from 150
    // to 1 only now.
    mLoaded->ProcessMonthlyCrimeStats();
    EXPECT_EQ(mLoaded->GetArrestCount(), 1);
}

TEST_F(PoliceRecord, AnOlderRecordGetsNewHelicoptersOnceRunning)
{
    Fill();
    // The first byte is the version. At 7 the custody figures still load but no helicopter source
    // does, and Init then makes one.
    ASSERT_TRUE(Reload([](std::string& bytes) { bytes[0] = 7; }));
    EXPECT_EQ(mLoaded->GetCriminalCount(), 150);
    EXPECT_FALSE(mLoaded->GetHelicopterSource());
    ASSERT_TRUE(mLoaded->Init());
    EXPECT_TRUE(mLoaded->GetHelicopterSource());
}

TEST_F(PoliceRecord, ARecordItCannotTrustIsRefusedWhole)
{
    Fill();
    // Capacity, population and criminals in custody, as saved.
    const std::string custody = Words({100, 100, 150});
    const auto negativeCriminals = [&](std::string& bytes)
    {
        // The three words are found by their values, and the third starts 8 bytes in.
        const size_t at = bytes.find(custody);
        ASSERT_NE(at, std::string::npos);
        bytes.replace(at + 8, 4, Words({uint32(-1)}));
    };
    const std::function<void(std::string&)> refused[] = {
        [](std::string& bytes) { bytes[0] = 9; },
        [](std::string& bytes) { bytes.resize(bytes.size() - 1); },
        negativeCriminals,
    };
    for (const auto& change : refused)
    {
        // Each Reload saves mPolice afresh, so the edits never add up.
        EXPECT_FALSE(Reload(change));
        ExpectUntouched();
    }
}
