/*
 * Checks how the budget taxes the lots of a small world: which tax type a lot falls under, how its
 * land, building, wealth factors and rate make the amount, and how odd rates and tuning are taken.
 * SetUp() puts the tuning, the world and the recording history in place before a test calls
 * Start(). ComputeTax() then goes over the lots, keeps an assessed value for each tax type and
 * returns the tax. GetTaxIncome() with a type works from that stored value and the current rate,
 * so a new rate shows without a new pass.
 */
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQMSim/Simulator/cVQMSimulator.h"
#include "VQMSim/tests/Budget/BudgetFixture.h"
#include "VQMSim/tests/Budget/TaxWorld.h"
#include "VQMSim/tests/Simulator/RecordingHistory.h"

#include <cmath>
#include <functional>
#include <limits>
#include <optional>

namespace
{
constexpr int kResidentialTaxGroup = 1;
constexpr int kCommercialServicesTaxGroup = 2;
constexpr int64 kInt64Max = std::numeric_limits<int64>::max();
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kNoNumber = std::numeric_limits<float>::quiet_NaN();
} // namespace

// A budget taxing the lots of a small world at a tax scale of 1 and a rate
// of 9 %, on land worth 255 (10 a cell by the default curve).
class BudgetTaxesTest : public BudgetTest
{
protected:
    void SetUp() override
    {
        BudgetTest::SetUp();
        Tune(cVQMBudgetSimulator::kPropTaxScale, std::vector<float>{1.0f, 1.0f, 1.0f});
        // Built here and not with the fixture, so that TearDown() can destroy it before the base
        // class is torn down.
        mWorld.emplace();
        WL::spHistoryWarehouse = &mHistory;
    }
    void TearDown() override
    {
        // Budgets, held by the messages they posted too, hold the world's
        // land value until they go.
        WL::spBudgetSim = nullptr;
        mServer.mPosted.clear();
        Drop(mBudget);
        // The history is a member of the fixture, so the global pointer to it must be cleared
        // before it goes.
        WL::spHistoryWarehouse = nullptr;
        mWorld.reset();
        BudgetTest::TearDown();
    }
    template <class T> void Tune(uint32 property, const T& value)
    {
        cKZPropertyHelp::SetPropertyValue(&mTuning.mProperties, property, value);
    }
    // A 2 x 2 lot with a building worth 1000: 40 of land and 1040 in all.
    cTaxedLot& Lot(int32 purpose, int32 buildingWealth, int32 occupantWealth)
    {
        cTaxedLot& lot =
            mWorld->Lots().Add(int(mWorld->Lots().mLots.size()), 0, purpose, buildingWealth, 1000);
        lot.mWealth = occupantWealth;
        return lot;
    }
    // Sums every tax type, so a value booked under a wrong type shows as well.
    int64 AssessedTotal()
    {
        int64 total = 0;
        for (int type = 0; type < cVQMBudgetSimulator::kTaxTypeCount; ++type)
            total += mBudget->GetWeightedAssessedTaxValue(type);
        return total;
    }
    void SendDay()
    {
        cJXAutoRefCount<cJXMessage2Standard> day(new cJXMessage2Standard());
        day->SetType(cVQMSimulator::kMsgNewDay);
        mBudget->DoMessage(day);
    }

    std::optional<cTaxWorld> mWorld;
    cRecordingHistory mHistory;
};

TEST_F(BudgetTaxesTest, LotsPayOnTheirLandAndBuildingAndTheNextMonthBooksThePass)
{
    Lot(kResidentialTaxGroup, 2, 2);
    Start();
    // 1040 x 9 / 1200 = 7.8.
    EXPECT_EQ(mBudget->ComputeTax(), 7);
    EXPECT_EQ(mBudget->GetWeightedAssessedTaxValue(1), 1040);
    EXPECT_EQ(mBudget->GetTaxIncome(1), 7);
    EXPECT_EQ(AssessedTotal(), 1040);

    // Taxes add up before they are truncated: 3 x 7.8 is 23, the types
    // apart 15 and 7. A second pass starts again from nothing.
    Lot(kResidentialTaxGroup, 2, 2);
    Lot(kCommercialServicesTaxGroup, 2, 2);
    EXPECT_EQ(mBudget->ComputeTax(), 23);
    EXPECT_EQ(mBudget->ComputeTax(), 23);
    EXPECT_EQ(mBudget->GetWeightedAssessedTaxValue(1), 2080);
    EXPECT_EQ(mBudget->GetWeightedAssessedTaxValue(4), 1040);
    EXPECT_EQ(mBudget->GetTaxIncome(1), 15);
    EXPECT_EQ(mBudget->GetTaxIncome(4), 7);

    const int64 funds = mBudget->GetTotalFunds();
    BookMonthBeginning(4);
    EXPECT_EQ(mBudget->GetTaxIncome(), 23);
    EXPECT_EQ(mBudget->GetTotalFunds(), funds + 23);
    EXPECT_EQ(mBudget->GetYTDIncome(), 23);
    // The month books the pass's total of 23, while this estimate adds types truncated apart and
    // comes to 22.
    EXPECT_EQ(mBudget->GetTotalMonthlyIncome(), 15 + 7);
}

TEST_F(BudgetTaxesTest, EachLotPaysTheTaxOfItsPurposeAndOccupantsOrNone)
{
    // The index is the building's wealth less the occupants': 0 weighs 1, 1 weighs 1.5 and 2
    // weighs 2. So 1040 becomes 1560 for a difference of 1 and 2080 for 2. Differences of -2 and
    // 5, also among the cases, are not in the list.
    Tune(cVQMBudgetSimulator::kPropWealthMismatchFactors, std::vector<float>{1.0f, 1.5f, 2.0f});
    Start();
    struct tCase
    {
        int32 purpose;
        int32 buildingWealth;
        int32 occupantWealth;
        bool livable;
        int taxType; // -1: none
        int64 assessed;
    };
    const tCase cases[] = {
        {1, 2, 2, true, 1, 1040},
        {1, 0, 0, true, -1, 0},  // residents without a wealth
        {1, 2, 2, false, -1, 0}, // not fit to live in
        {3, 1, 1, true, -1, 0},  // no low-wealth offices
        {4, 2, 2, true, 4, 1040},
        {5, 3, 3, true, 8, 1040},
        {8, 1, 1, true, 11, 1040},
        // Buildings above their occupants' wealth weigh more.
        {7, 2, 1, true, 10, 1560},
        {6, 3, 1, true, 9, 2080},
        // Differences the tuning does not list weigh 1.
        {2, 0, 2, true, 4, 1040},
        {2, 7, 2, true, 4, 1040},
        // Purposes and wealths that are none of the known ones pay nothing.
        {9, 2, 2, true, -1, 0},
        {-1, 2, 2, true, -1, 0},
        {1, 2, 5, true, -1, 0},
        {1, 2, -1, true, -1, 0},
    };
    for (const tCase& test : cases)
    {
        // Fresh lots for each case, or the lots of earlier cases would be taxed too.
        mWorld->NewLots();
        Lot(test.purpose, test.buildingWealth, test.occupantWealth).mbLivable = test.livable;
        mBudget->ComputeTax();
        for (int type = 0; type < cVQMBudgetSimulator::kTaxTypeCount; ++type)
            EXPECT_EQ(mBudget->GetWeightedAssessedTaxValue(type), type == test.taxType ? test.assessed : 0)
                << "purpose " << test.purpose << " wealth " << test.buildingWealth << " lived in at "
                << test.occupantWealth << ", type " << type;
    }

    mWorld->NewLots().Add(0, 0);
    EXPECT_EQ(mBudget->ComputeTax(), 0);
    EXPECT_EQ(AssessedTotal(), 0);

    // A standing building that nobody lives or works in pays nothing, one
    // group of it occupied pays in full.
    mWorld->NewLots();
    // This lot has a group with a count of 0 and an empty one, the next lot no counts at all. The
    // third has a count of 1 in one group, which is enough for it to pay on the full 1040.
    Lot(kCommercialServicesTaxGroup, 1, 1).mPopulations = {{{0x3110u, uint16(0)}}, {}};
    Lot(kCommercialServicesTaxGroup, 1, 1).mPopulations = {};
    EXPECT_EQ(mBudget->ComputeTax(), 0);
    EXPECT_EQ(AssessedTotal(), 0);
    Lot(kCommercialServicesTaxGroup, 1, 1).mPopulations = {{{0x3110u, uint16(0)}}, {{0x3120u, uint16(1)}}};
    mBudget->ComputeTax();
    EXPECT_EQ(mBudget->GetWeightedAssessedTaxValue(3), 1040);
}

TEST_F(BudgetTaxesTest, RatesChangeOnlyForTaxTypesAndOnlyToNumbers)
{
    Lot(kResidentialTaxGroup, 2, 2);
    Start();
    mBudget->ComputeTax();
    // There are twelve types, so 12 is the first index past the end. Outside indexes read as 0 and
    // change nothing.
    for (int outside : {12, -1, std::numeric_limits<int>::min()})
    {
        mBudget->SetTaxRate(outside, 5.0f);
        EXPECT_EQ(mBudget->GetTaxRate(outside), 0.0f) << outside;
        EXPECT_EQ(mBudget->GetWeightedAssessedTaxValue(outside), 0) << outside;
        EXPECT_EQ(mBudget->GetTaxIncome(outside), 0) << outside;
    }
    // A rate that is no finite number is ignored and the 9 stays in force, so the income stays at
    // 7.
    for (float rate : {kNoNumber, kInfinity, -kInfinity})
        mBudget->SetTaxRate(1, rate);
    for (int type = 0; type < cVQMBudgetSimulator::kTaxTypeCount; ++type)
        EXPECT_EQ(mBudget->GetTaxRate(type), 9.0f) << type;
    EXPECT_EQ(mBudget->GetTaxIncome(1), 7);

    // Rates are not clamped.
    mBudget->SetTaxRate(1, 120.0f);
    EXPECT_EQ(mBudget->GetTaxRate(1), 120.0f);
    // 1040 x 120 / 1200 = 104, from the assessed value of the last pass.
    EXPECT_EQ(mBudget->GetTaxIncome(1), 104);
}

TEST_F(BudgetTaxesTest, RatesAreRecordedDailyInTenthsRoundedToEven)
{
    Start();
    for (uint32 type = 0; type < cVQMBudgetSimulator::kTaxTypeCount; ++type)
        EXPECT_EQ(mHistory.mQueueLengths[cVQMBudgetSimulator::kHistoryTaxRateFirst + type], 365u);
    // Rates are recorded times ten: 9.25 gives 92.5, which goes to the even 92, and 9.75 gives
    // 97.5, which goes to 98. 9.26 is no tie and rounds up from 92.6. -0.05 gives -0.5 and goes to
    // 0. The place in the list is the tax type that gets the rate.
    const std::pair<float, int32> cases[] = {{9.25f, 92}, {9.75f, 98}, {9.26f, 93}, {-0.05f, 0}, {0.0f, 0}};
    for (int type = 0; type < int(std::size(cases)); ++type)
        mBudget->SetTaxRate(type, cases[type].first);
    SendDay();
    for (int type = 0; type < int(std::size(cases)); ++type)
        EXPECT_EQ(mHistory.mRecorded[cVQMBudgetSimulator::kHistoryTaxRateFirst + uint32(type)],
                  cases[type].second)
            << cases[type].first;
}

TEST_F(BudgetTaxesTest, MalformedTaxTuningNeverBreaksThePass)
{
    Lot(kResidentialTaxGroup, 2, 2);
    struct tCase
    {
        const char* what;
        uint32 property;
        std::vector<float> values;
        int64 assessed;
        // None: whatever the live estimate says, as long as it is paid.
        std::optional<int64> tax;
    };
    const uint32 residentialFactor = cVQMBudgetSimulator::kPropTaxTypeFactors[1];
    // A wealth factor of 2 at difference 0 gives 2080 and a tax of 15.6, cut to 15. Half the type
    // gives 520 and 3.9, cut to 3. The steeper curve makes a cell 20, so 80 + 1000 = 1080 and 8.1,
    // cut to 8. Curves too short to use leave the default of 10 a cell. Without a tax scale the
    // value is still assessed, but the tax is 0.
    const tCase cases[] = {
        {"no wealth factors", cVQMBudgetSimulator::kPropWealthMismatchFactors, {}, 1040, 7},
        {"one wealth factor", cVQMBudgetSimulator::kPropWealthMismatchFactors, {2.0f}, 2080, 15},
        {"half the type", residentialFactor, {0.5f}, 520, 3},
        {"a huge factor", residentialFactor, {1e30f}, kInt64Max, std::nullopt},
        {"an endless factor", residentialFactor, {kInfinity}, kInt64Max, std::nullopt},
        {"a factor of no number", residentialFactor, {kNoNumber}, 0, 0},
        {"no tax scale", cVQMBudgetSimulator::kPropTaxScale, {}, 1040, 0},
        {"one tax scale", cVQMBudgetSimulator::kPropTaxScale, {2.0f}, 1040, 15},
        {"a curve of one number", cVQMBudgetSimulator::kPropLandValueCurve, {5.0f}, 1040, 7},
        {"an empty curve", cVQMBudgetSimulator::kPropLandValueCurve, {}, 1040, 7},
        {"a steeper curve", cVQMBudgetSimulator::kPropLandValueCurve, {0.0f, 0.0f, 255.0f, 20.0f}, 1080, 8},
    };
    const std::vector<float> scale = {1.0f, 1.0f, 1.0f};
    for (const tCase& test : cases)
    {
        // The type factor is a single number and the other properties are lists, so each is set in
        // its own form.
        if (test.property == residentialFactor)
            Tune(test.property, test.values.front());
        else
            Tune(test.property, test.values);
        cVQMBudgetSimulator* budget = NewBudget();
        budget->Init();
        const int64 tax = budget->ComputeTax();
        EXPECT_EQ(budget->GetWeightedAssessedTaxValue(1), test.assessed) << test.what;
        // Without an expected tax, the pass and the live estimate are compared with each other;
        // the check for a negative tax catches an amount that wrapped around.
        EXPECT_EQ(tax, test.tax.value_or(budget->GetTaxIncome(1))) << test.what;
        EXPECT_EQ(budget->GetTaxIncome(1), test.tax.value_or(tax)) << test.what;
        EXPECT_GE(tax, 0) << test.what;
        Drop(budget);
        // The posted messages can hold the budget too, so they go with it. The property is then
        // removed and the scale set again, since the case may have replaced it and the next one
        // counts on a scale of 1.
        mServer.mPosted.clear();
        mTuning.mProperties.RemoveProperty(test.property, false);
        Tune(cVQMBudgetSimulator::kPropTaxScale, scale);
    }
}

TEST_F(BudgetTaxesTest, BuildingValuesBeyondTheRangeStopAtItsEnds)
{
    // The land's 40 already takes one lot past the range, and the second lot comes on top; the
    // sums must stop at the end instead of wrapping.
    mWorld->Lots().Add(0, 0, kResidentialTaxGroup, 2, kInt64Max).mWealth = 2;
    mWorld->Lots().Add(1, 0, kResidentialTaxGroup, 2, kInt64Max).mWealth = 2;
    Start();
    // Only the sign is checked: a total that wrapped around could turn negative here and positive
    // in the case below.
    EXPECT_GT(mBudget->ComputeTax(), 0);
    EXPECT_EQ(mBudget->GetWeightedAssessedTaxValue(1), kInt64Max);

    constexpr int64 kInt64Min = std::numeric_limits<int64>::min();
    mWorld->NewLots().Add(0, 0, kResidentialTaxGroup, 2, kInt64Min).mWealth = 2;
    mWorld->Lots().Add(1, 0, kResidentialTaxGroup, 2, kInt64Min).mWealth = 2;
    EXPECT_LT(mBudget->ComputeTax(), 0);
    EXPECT_EQ(mBudget->GetWeightedAssessedTaxValue(1), kInt64Min);
}
