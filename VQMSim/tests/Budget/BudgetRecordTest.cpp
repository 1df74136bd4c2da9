/*
 * Checks the treasury's saved record: a full round trip, the reading of older versions, the repair
 * of damaged tax rates and the refusal of broken records. Treasuries without departments are
 * written to plain bytes, which the tests patch at offsets worked out from the record's layout.
 * Those with departments go through a package in a temporary folder, since their object references
 * need the game stream. Records that should load go into a second budget made by NewBudget(),
 * while broken ones are read into the treasury under test to show that it keeps its state.
 */
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/Saving/cIVQMDBSegmentIStream.h"
#include "VQMLib/Saving/cIVQMDBSegmentOStream.h"
#include "VQMLib/Saving/cVQMCOMSerializer.h"
#include "VQMLib/Saving/cVQMDBSegment.h"
#include "VQMSim/tests/Budget/BudgetClasses.h"
#include "VQMSim/tests/Budget/BudgetFixture.h"
#include "VQMSim/tests/Simulator/RecordPackage.h"

#include <cstring>
#include <filesystem>
#include <limits>
#include <unistd.h>

namespace
{
const cHBPersistResourceKey kBudgetRecordKey{cVQMBudgetSimulator::kCLSID, 0, 1};
// Where the agriculture rate lies in a record without departments: after
// the version, four amounts, the count and eight tax types.
constexpr size_t kAgricultureRateOffset = 2 + 4 * 8 + 4 + 8 * 128;
// Tax types count from 0, so type 8 follows the eight that the offset above skips: 2 + 32 + 4 +
// 1024 = 1062, where its rate is the first field.
constexpr int kAgricultureTaxTypeForTest = 8;
// Twelve tax types of 128 bytes, the ordinance, tax and carried totals, no
// bonds, the last totals, no groups and the year so far.
constexpr size_t kRecordSizeWithoutDepartments =
    2 + 4 * 8 + 4 + 12 * 128 + 26 * 8 + 6 * 8 + 4 + 5 * 8 + 4 + 2 * 8;
// Where the year's ordinance amounts, its tax and its bond payments lie in a
// record without departments and bonds.
constexpr size_t kYearOrdinanceExpenseOffset = 2 + 4 * 8 + 4 + 12 * 128;
constexpr size_t kYearOrdinanceIncomeOffset = kYearOrdinanceExpenseOffset + 8;
constexpr size_t kYearTaxOffset = kYearOrdinanceIncomeOffset + 8 + 24 * 8;
// The offsets come to 1574 for the ordinance expense, 1582 for its income, 1782 for the tax and
// 1834 here. The last 4 step over the bond count; with bonds in the record, the fields after it
// would move.
constexpr size_t kYearBondPaymentsOffset = kYearTaxOffset + 6 * 8 + 4;
// A record of this version has no amounts for the year so far, so the reader works them out from
// other fields.
constexpr uint16 kRecordWithoutTheYear = 5;

// Serves as a snapshot too: equal bytes before and after a call show that the treasury's saved
// state has not changed.
std::vector<uint8> BudgetBytes(const cVQMBudgetSimulator& budget)
{
    cJXMemOStream stream;
    EXPECT_TRUE(budget.Write(stream));
    return stream.GetBytes();
}

bool LoadBudgetBytes(cVQMBudgetSimulator& budget, const std::vector<uint8>& bytes)
{
    cJXMemIStream stream(bytes.data(), bytes.size());
    return budget.Read(stream);
}

// Takes the bytes by value, so the caller's record stays as it is. The version lies low byte
// first: 5 becomes 05 00. The rest keeps its current layout and length, so a load as version 5
// leaves the year's amounts at the end unread. Needs at least two bytes.
std::vector<uint8> WithVersion(std::vector<uint8> bytes, uint16 version)
{
    bytes[0] = uint8(version);
    bytes[1] = uint8(version >> 8);
    return bytes;
}

// Overwrites eight bytes in place, low byte first: 300 becomes 2C 01 and six zeros. The cast to
// uint64 makes the shift of a negative amount well defined. The offset must leave eight bytes
// before the end, since nothing checks it.
void PutAmount(std::vector<uint8>& bytes, size_t offset, int64 amount)
{
    for (size_t index = 0; index < 8; ++index)
        bytes[offset + index] = uint8(uint64(amount) >> (8 * index));
}

// A record read as if it had been written in an older version: the reader
// of that version stops before the fields that came later.
class cOlderVersionStream : public cUncounted<cIHBIStream>
{
public:
    // Keeps a reference to the stream, which must outlive this object.
    cOlderVersionStream(cIHBIStream& in, uint16 version) : mIn(in), mVersion(version) {}
    // The game stream behind it, for the object references.
    bool QueryInterface(uint32 iid, void** out) override { return mIn.QueryInterface(iid, out); }
    // The version is the first uint16 of the record, so the first call alone has its value
    // replaced. The flag is set even when that read fails, so no later value can be taken for the
    // version.
    bool GetUint16(uint16& value) override
    {
        const bool read = mIn.GetUint16(value);
        if (read && !mbVersionRead)
            value = mVersion;
        mbVersionRead = true;
        return read;
    }
    bool Skip(uint32 count) override { return mIn.Skip(count); }
    bool GetSint8(int8& value) override { return mIn.GetSint8(value); }
    bool GetUint8(uint8& value) override { return mIn.GetUint8(value); }
    bool GetSint16(int16& value) override { return mIn.GetSint16(value); }
    bool GetSint32(int32& value) override { return mIn.GetSint32(value); }
    bool GetUint32(uint32& value) override { return mIn.GetUint32(value); }
    bool GetSint64(int64& value) override { return mIn.GetSint64(value); }
    bool GetUint64(uint64& value) override { return mIn.GetUint64(value); }
    bool GetFloat32(float& value) override { return mIn.GetFloat32(value); }
    bool GetFloat64(double& value) override { return mIn.GetFloat64(value); }
    bool GetJXCharStr(char* buffer, uint32 max) override { return mIn.GetJXCharStr(buffer, max); }
    bool GetHBStr(cIHBString& text) override { return mIn.GetHBStr(text); }
    bool GetHBSerializable(cIHBSerializable& object) override { return mIn.GetHBSerializable(object); }
    bool GetVoid(void* bytes, uint32 count) override { return mIn.GetVoid(bytes, count); }
    bool GetError() const override { return mIn.GetError(); }
    void SetUserData(cIHBVariant* data) override { mIn.SetUserData(data); }
    cIHBVariant* GetUserData() override { return mIn.GetUserData(); }

private:
    cIHBIStream& mIn;
    uint16 mVersion;
    bool mbVersionRead = false;
};

// The treasury's record, read from a package as an older version.
class cOlderBudgetRecord : public cUncounted<cIHBSerializable>
{
public:
    cOlderBudgetRecord(cVQMBudgetSimulator& budget, uint16 version) : mBudget(budget), mVersion(version) {}
    // Writes in the current version; the older one is put on in Read() alone.
    bool Write(cIHBOStream& stream) const override { return mBudget.Write(stream); }
    bool Read(cIHBIStream& stream) override
    {
        // A new wrapper for each read, so the version is replaced anew. What is read through an
        // interface queried from the real stream does not pass through it.
        cOlderVersionStream older(stream, mVersion);
        return mBudget.Read(older);
    }
    uint32 GetHBCLSID() const override { return mBudget.GetHBCLSID(); }

private:
    cVQMBudgetSimulator& mBudget;
    uint16 mVersion;
};

void SaveBudget(const cVQMBudgetSimulator& budget, const std::string& path)
{
    SaveRecordPackage(budget, kBudgetRecordKey, path);
}

bool LoadBudget(cVQMBudgetSimulator& budget, const std::string& path)
{
    return LoadRecordPackage(budget, kBudgetRecordKey, path);
}
} // namespace

class BudgetRecordTest : public BudgetTest
{
protected:
    void SetUp() override
    {
        BudgetTest::SetUp();
        RegisterBudgetClasses();
        // The process ID and the test's name keep runs at the same time from sharing, and at
        // teardown deleting, one another's folder.
        mFolder = std::filesystem::temp_directory_path() /
                  ("qm-budget-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(mFolder);
    }
    void TearDown() override
    {
        std::filesystem::remove_all(mFolder);
        BudgetTest::TearDown();
    }
    std::string Package(const char* name) const { return (mFolder / name).string(); }

    std::filesystem::path mFolder;
};

TEST_F(BudgetRecordTest, ATreasuryWithDepartmentsLinesAndBondsRoundTrips)
{
    Start();
    Line(kPolice, 1, 1000, 50);
    // Funding scales expenses but not income: 1000 x 0.75 = 750 spent and 50 earned. With the 400
    // of kFire, the group spends 1150.
    Department(kPolice)->SetFundingPercentage(VQMPercentage(0.75f), 0);
    Line(kFire, 2, 400);
    ASSERT_TRUE(mBudget->IssueBond(5000));
    mBudget->SetTaxRate(kAgricultureTaxTypeForTest, 6.5f);
    // Books a month before the save. Without it the year's figures could be 0 on both sides and
    // comparing them would show nothing.
    BookMonthBeginning(4);
    cJXString renamed("Renamed");
    mBudget->SetGroupName(kGroup, renamed);
    SaveBudget(*mBudget, Package("city.vqm"));

    cVQMBudgetSimulator* loaded = NewBudget();
    ASSERT_TRUE(LoadBudget(*loaded, Package("city.vqm")));
    EXPECT_EQ(loaded->GetTotalFunds(), mBudget->GetTotalFunds());
    EXPECT_EQ(loaded->GetTotalBorrowed(), 5000);
    EXPECT_EQ(loaded->GetTotalMonthlyExpense(), mBudget->GetTotalMonthlyExpense());
    // The month booked before the save stays in the year's figures.
    ASSERT_GT(mBudget->GetYTDExpenses(), 0);
    EXPECT_EQ(loaded->GetYTDIncome(), mBudget->GetYTDIncome());
    EXPECT_EQ(loaded->GetYTDExpenses(), mBudget->GetYTDExpenses());
    EXPECT_FLOAT_EQ(loaded->GetTaxRate(kAgricultureTaxTypeForTest), 6.5f);
    std::vector<cIVQMBudgetSimulator::LoanInfo> loans, before;
    loaded->GetAllLoans(loans);
    mBudget->GetAllLoans(before);
    ASSERT_EQ(loans.size(), 1u);
    EXPECT_EQ(loans[0].balance, before[0].balance);
    EXPECT_EQ(loans[0].monthlyPayment, before[0].monthlyPayment);

    cIVQMDepartmentBudget* police = loaded->GetDepartmentBudget(kPolice);
    ASSERT_NE(police, nullptr);
    EXPECT_FLOAT_EQ(police->GetFundingPercentage().GetFraction(), 0.75f);
    EXPECT_EQ(police->GetTotalExpenses(), 750);
    EXPECT_EQ(police->GetTotalIncome(), 50);
    EXPECT_EQ(police->GetTotalSpending(), 750);
    ASSERT_NE(loaded->GetDepartmentBudget(kFire), nullptr);
    std::vector<cIVQMBudgetSimulator::BudgetGroupInfo> groups;
    loaded->GetAllGroups(groups);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].totalExpenses, 1150);
    // Names come from the current language, not the save.
    EXPECT_STREQ(groups[0].name.ToChar(), "Safety");
    std::vector<cIVQMDepartmentBudget*> members;
    loaded->GetDepartmentBudgetsInGroup(kGroup, members);
    EXPECT_EQ(members.size(), 2u);
    // The list comes with a reference for each member, which the caller has to release.
    for (cIVQMDepartmentBudget* member : members)
        member->Release();

    // Loaded, the budget sets up no new city.
    loaded->Init();
    EXPECT_EQ(loaded->GetTotalFunds(), mBudget->GetTotalFunds());
    EXPECT_EQ(loaded->GetEstIncome(), mBudget->GetEstIncome());
    EXPECT_EQ(loaded->GetEstExpenses(), mBudget->GetEstExpenses());
    Drop(loaded);
}

// An older record keeps the year's taxes, ordinances and bond payments, and
// each department's spending of the year; the departments' and deals'
// income of the year is not kept.
TEST_F(BudgetRecordTest, OlderRecordsRebuildTheYearSoFarFromWhatTheyKeep)
{
    Start();
    std::vector<uint8> bytes = BudgetBytes(*mBudget);
    ASSERT_EQ(bytes.size(), kRecordSizeWithoutDepartments);
    // Income is the tax and the ordinance income, 4000 + 300 = 4300; expenses are the ordinance
    // expense and the bond payments, 70 + 25 = 95.
    PutAmount(bytes, kYearOrdinanceExpenseOffset, 70);
    PutAmount(bytes, kYearOrdinanceIncomeOffset, 300);
    PutAmount(bytes, kYearTaxOffset, 4000);
    PutAmount(bytes, kYearBondPaymentsOffset, 25);
    cVQMBudgetSimulator* older = NewBudget();
    ASSERT_TRUE(LoadBudgetBytes(*older, WithVersion(bytes, kRecordWithoutTheYear)));
    older->Init();
    EXPECT_EQ(older->GetYTDIncome(), 4300);
    EXPECT_EQ(older->GetYTDExpenses(), 95);
    Drop(older);

    Line(kPolice, 1, 1000, 50);
    Line(kFire, 2, 400);
    ASSERT_TRUE(mBudget->IssueBond(5000));
    BookMonthBeginning(4);
    SaveBudget(*mBudget, Package("city.vqm"));
    cVQMBudgetSimulator* loaded = NewBudget();
    // The package holds a record of the current version; the wrapper makes it look like version 5
    // while it is read into loaded.
    cOlderBudgetRecord record(*loaded, kRecordWithoutTheYear);
    ASSERT_TRUE(LoadRecordPackage(record, kBudgetRecordKey, Package("city.vqm")));
    loaded->Init();
    // Expenses can be rebuilt in full, since the departments' spending and the bond payments are
    // both kept; the 50 the police earned are lost.
    EXPECT_EQ(loaded->GetYTDExpenses(), mBudget->GetYTDExpenses());
    EXPECT_EQ(loaded->GetYTDIncome(), 0) << "the police's income of the year is not kept";
    Drop(loaded);
}

TEST_F(BudgetRecordTest, OlderRecordsGiveAZeroAgricultureRateItsDefault)
{
    Start();
    mBudget->SetTaxRate(kAgricultureTaxTypeForTest, 0.0f);
    const std::vector<uint8> saved = BudgetBytes(*mBudget);
    ASSERT_EQ(saved.size(), kRecordSizeWithoutDepartments);
    float rate = 1.0f;
    std::memcpy(&rate, &saved[kAgricultureRateOffset], sizeof rate);
    ASSERT_EQ(rate, 0.0f);

    // In version 4 a zero rate is replaced by the default of 9; in version 5 it is kept as a real
    // rate. Type 3, which was not zero, has its 9 in both.
    for (uint16 version : {4, 5})
    {
        cVQMBudgetSimulator* loaded = NewBudget();
        ASSERT_TRUE(LoadBudgetBytes(*loaded, WithVersion(saved, version))) << version;
        loaded->Init();
        EXPECT_FLOAT_EQ(loaded->GetTaxRate(kAgricultureTaxTypeForTest), version == 4 ? 9.0f : 0.0f);
        EXPECT_FLOAT_EQ(loaded->GetTaxRate(3), 9.0f);
        Drop(loaded);
    }
}

TEST_F(BudgetRecordTest, ARateThatIsNoNumberTakesTheDefault)
{
    Start();
    std::vector<uint8> saved = BudgetBytes(*mBudget);
    for (float damaged : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    {
        // The version stays the current one, so the repair is not tied to older records. One bad
        // rate does not make the load fail.
        std::memcpy(&saved[kAgricultureRateOffset], &damaged, sizeof damaged);
        cVQMBudgetSimulator* loaded = NewBudget();
        ASSERT_TRUE(LoadBudgetBytes(*loaded, saved));
        loaded->Init();
        EXPECT_FLOAT_EQ(loaded->GetTaxRate(kAgricultureTaxTypeForTest), 9.0f) << damaged;
        Drop(loaded);
    }
}

TEST_F(BudgetRecordTest, RefusedRecordsLeaveTheTreasuryAsItWas)
{
    Start();
    ASSERT_TRUE(mBudget->IssueBond(3000));
    const std::vector<uint8> saved = BudgetBytes(*mBudget);
    std::vector<uint8> manyBonds = saved;
    // The bond count follows the tax types, the ordinance totals, the year's
    // tax and the carried totals.
    const size_t bondCount = 2 + 4 * 8 + 4 + 12 * 128 + 26 * 8 + 6 * 8;
    // Makes the count 0xFFFFFFFF, far more bonds than the bytes left could hold.
    std::fill_n(manyBonds.begin() + bondCount, 4, 0xFF);
    // Money paid in after the save makes the treasury differ from the record, so a load that
    // stopped halfway and kept the old funds would show in the bytes.
    ASSERT_TRUE(mBudget->DepositFunds(777));
    const std::vector<uint8> before = BudgetBytes(*mBudget);
    // In order: a version too old, one too new, a record one byte short, the impossible bond count
    // and no bytes at all. Version 4 loads in an earlier test, so 3 lies just below the oldest
    // version read there.
    const std::vector<uint8> cases[] = {
        WithVersion(saved, 3),
        WithVersion(saved, cVQMBudgetSimulator::kRecordVersion + 1),
        std::vector<uint8>(saved.begin(), saved.end() - 1),
        manyBonds,
        {},
    };
    for (const std::vector<uint8>& bytes : cases)
    {
        EXPECT_FALSE(LoadBudgetBytes(*mBudget, bytes)) << bytes.size();
        EXPECT_EQ(BudgetBytes(*mBudget), before) << bytes.size();
    }
}
