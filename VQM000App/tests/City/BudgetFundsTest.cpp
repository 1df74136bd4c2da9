/*
 * Drives the budget simulator through withdrawals, deposits, month ends, department groups, cheats
 * and script access, checking the balance and the messages it posts. Most tests call Start()
 * first, which leaves 50000 in the treasury; whatever the budget has to find at that moment, such
 * as an ordinance simulator or a registry, is put in place before the call. Department lines then
 * supply monthly costs and income, and BookMonthBeginning(n) books the month before n.
 */
#include "HBFrame/Halberd/cHBCommandParameterSet.h"
#include "HBFrame/Halberd/cIHBCheatCodeManager.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "VQM000App/App/cVQMGameDataRegistry.h"
#include "VQMSim/Simulator/cVQMSimulator.h"
#include "VQMSim/tests/Budget/BudgetFixture.h"
#include "VQMSim/tests/Simulator/NullVQMOrdinanceSimulator.h"
#include "VQMSim/tests/Simulator/SimulatorFixture.h"

#include <limits>
#include <string>

namespace
{
constexpr int64 kInt64Max = std::numeric_limits<int64>::max();
constexpr int64 kInt64Min = std::numeric_limits<int64>::min();

// Ordinances that bring and cost what the test says.
class cBudgetOrdinances : public cUncounted<cNullVQMOrdinanceSimulator>
{
public:
    int64 GetOrdinanceMonthlyIncome() override { return mIncome; }
    int64 GetOrdinanceMonthlyExpense() override { return mExpense; }
    int64 mIncome = 0;
    int64 mExpense = 0;
};

// The ordinance income the record keeps for a month (0 January): after the
// version, four amounts, the departments, twelve tax types, the two
// year-to-date ordinance totals and the monthly expenses. A plain stream
// keeps only the IDs of the departments.
int64 SavedOrdinanceIncome(const cVQMBudgetSimulator& budget, size_t month, size_t departments)
{
    cJXMemOStream stream;
    budget.Write(stream);
    // With one department the twelve months begin at 2 + 32 + 4 + 4 + 1536 + 16 + 96 = 1690, so
    // January is read at 1690 and December at 1778. A change to the record's layout has to be
    // repeated here.
    const size_t offset = 2 + 4 * 8 + 4 + 4 * departments + 12 * 128 + 2 * 8 + 12 * 8 + month * 8;
    int64 value = 0;
    // The amount is stored low byte first. Widening to uint64 before the shift keeps the upper
    // bytes, and at() throws if the record is too short.
    for (size_t i = 0; i < 8; ++i)
        value |= int64(uint64(stream.GetBytes().at(offset + i)) << (8 * i));
    return value;
}

// Delivers a cheat as a message with its ID in the first data field and a pointer to the typed
// text in the second. The text is a local, so the pointer holds only during this DoMessage call.
// The result tells whether the budget accepted the cheat.
bool EnterCheat(cVQMBudgetSimulator& budget, uint32 id, const char* typed)
{
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
    cJXString text(typed);
    message->SetType(cIHBCheatCodeManager::kCheatCodeEnteredMessage);
    message->SetData1(id);
    message->SetVoid2(&text);
    return budget.DoMessage(message);
}
} // namespace

TEST_F(BudgetTest, WithdrawalsNeverTakeTheBalanceBelowZero)
{
    Start();
    ASSERT_EQ(mBudget->GetTotalFunds(), 50000);
    // One more than the balance is refused whole: nothing is taken and no message is posted.
    EXPECT_FALSE(mBudget->WithdrawFunds(50001));
    EXPECT_EQ(Posted(cVQMBudgetSimulator::kMsgFundsChanged), 0u);
    EXPECT_TRUE(mBudget->WithdrawFunds(50000));
    EXPECT_EQ(mBudget->GetTotalFunds(), 0);
    EXPECT_FALSE(mBudget->WithdrawFunds(1));
    EXPECT_EQ(Posted(cVQMBudgetSimulator::kMsgFundsChanged), 1u);

    // A negative amount is the other operation; the amount without an
    // opposite is refused by both.
    EXPECT_TRUE(mBudget->WithdrawFunds(-500));
    EXPECT_EQ(mBudget->GetTotalFunds(), 500);
    EXPECT_TRUE(mBudget->DepositFunds(-200));
    EXPECT_EQ(mBudget->GetTotalFunds(), 300);
    // This acts as a withdrawal of 301 from a balance of 300, so the limit at zero applies to
    // deposits as well.
    EXPECT_FALSE(mBudget->DepositFunds(-301));
    EXPECT_FALSE(mBudget->DepositFunds(kInt64Min));
    EXPECT_FALSE(mBudget->WithdrawFunds(kInt64Min));
    EXPECT_EQ(mBudget->GetTotalFunds(), 300);

    // A debt covers nothing, however large the amount.
    mBudget->SetTotalFunds(-10);
    // Taking kInt64Max from -10 does not fit in 64 bits. A check that subtracted first could wrap
    // round to a positive number and let the withdrawal through.
    EXPECT_FALSE(mBudget->WithdrawFunds(kInt64Max));
    EXPECT_FALSE(mBudget->WithdrawFunds(1));
    EXPECT_EQ(mBudget->GetTotalFunds(), -10);
}

TEST_F(BudgetTest, DepositsPostOnlyChangesAndStopAtTheLargestBalance)
{
    Start();
    // Zero amounts succeed but change nothing, so they are not announced.
    EXPECT_TRUE(mBudget->DepositFunds(0));
    EXPECT_TRUE(mBudget->WithdrawFunds(0));
    EXPECT_EQ(Posted(cVQMBudgetSimulator::kMsgFundsChanged), 0u);
    // 50000 plus this amount would pass the largest int64; the balance stops there and the deposit
    // still counts as done.
    EXPECT_TRUE(mBudget->DepositFunds(kInt64Max - 10));
    EXPECT_EQ(mBudget->GetTotalFunds(), kInt64Max);
    EXPECT_TRUE(mBudget->DepositFunds(kInt64Max));
    EXPECT_EQ(mBudget->GetTotalFunds(), kInt64Max);
    mBudget->SetTotalFunds(kInt64Max);
    // The first deposit moves the balance. The two calls after it leave it at the limit and
    // together add just one message.
    EXPECT_EQ(Posted(cVQMBudgetSimulator::kMsgFundsChanged), 2u);
    const auto posted = mServer.Posted(cVQMBudgetSimulator::kMsgFundsChanged);
    // The cast selects the interface that the message carries, since another base of the same
    // object may have a different address.
    EXPECT_EQ(posted.front()->GetIHBUnknown(), static_cast<cIVQMBudgetSimulator*>(mBudget));
}

TEST_F(BudgetTest, StartingFundsFollowTheDifficulty)
{
    struct tCase
    {
        uint32 difficulty;
        std::vector<int64> funds;
        int64 expected;
    };
    // The difficulty is the index into the tuned amounts, so difficulty 2 takes the third entry,
    // 20000.
    const tCase cases[] = {
        {0, {100000, 50000, 20000}, 100000},
        {2, {100000, 50000, 20000}, 20000},
        // Short tuning gives its last entry, none at all 0.
        {2, {70000}, 70000},
        {1, {}, 0},
    };
    for (const tCase& test : cases)
    {
        // Difficulty and tuning are both set before the budget is made and initialised, and each
        // case gets a budget of its own so that no balance carries over.
        mCity.mDifficulty = test.difficulty;
        cKZPropertyHelp::SetPropertyValue(&mTuning.mProperties, cVQMBudgetSimulator::kPropStartingFunds,
                                          test.funds);
        cVQMBudgetSimulator* budget = NewBudget();
        budget->Init();
        EXPECT_EQ(budget->GetTotalFunds(), test.expected) << test.difficulty << " of " << test.funds.size();
        // The starting tax rate climbs one point per difficulty from 8, giving 8, 9 and 10.
        EXPECT_FLOAT_EQ(budget->GetTaxRate(5), 8.0f + float(std::min(test.difficulty, 2u)));
        Drop(budget);
    }
}

TEST_F(BudgetTest, EstablishingTheCityRestoresTheStartingFundsAndRates)
{
    Start();
    ASSERT_TRUE(mBudget->WithdrawFunds(30000));
    mBudget->SetTaxRate(3, 15.0f);
    cJXAutoRefCount<cJXMessage2Standard> established(new cJXMessage2Standard());
    established->SetType(cVQMBudgetSimulator::kMsgCityEstablished);
    mBudget->DoMessage(established);
    EXPECT_EQ(mBudget->GetTotalFunds(), 50000);
    // 9 is the starting rate at difficulty 1, the second entry of the scale that begins at 8.
    EXPECT_FLOAT_EQ(mBudget->GetTaxRate(3), 9.0f);
    // One message comes from the withdrawal and one from restoring the funds.
    EXPECT_EQ(Posted(cVQMBudgetSimulator::kMsgFundsChanged), 2u);
}

TEST_F(BudgetTest, RegistersItsThreeAgentsAndRemovesThemAtShutdown)
{
    Start();
    ASSERT_EQ(mClock.mAgents.size(), 3u);
    // The intervals are compared in the order in which the budget adds its agents, so reordering
    // the registrations breaks this test too.
    const int intervals[] = {0, 6, 4};
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(mClock.mAgents[i].interval, intervals[i]);
        EXPECT_EQ(mClock.mAgents[i].flags, cVQMSimulator::kAgentRunsEstablished);
    }
    cJXAutoRefCount<cJXMessage2Standard> begin(new cJXMessage2Standard());
    begin->SetType(cVQMSimulator::kIntervalMessage);
    EXPECT_TRUE(mBudget->DoMessage(begin));
    // The interval message announces the funds although no amount has moved since Start().
    EXPECT_EQ(Posted(cVQMBudgetSimulator::kMsgFundsChanged), 1u);
    mBudget->Shutdown();
    EXPECT_TRUE(mClock.mAgents.empty());
}

TEST_F(BudgetTest, AnUnfoundedCitysCalendarRunsWithTheBudgetPresent)
{
    // Each reading moves the clock on, so that every tick's work ends.
    SimulatorClock::sNow = 1000;
    SimulatorClock::sStep = 1;
    cJXTimer::SetTickSource(&SimulatorClock::Read);
    // A real simulator takes the place of the fixture's clock. The test holds its own reference
    // and hands it to the city before Start(), so that the budget registers its agents there.
    auto* simulator = new cVQMSimulator();
    simulator->AddRef();
    mCity.mpSimulator = simulator;
    // The budget's agents carry the flag for running in an established city. Here they are
    // registered but the city is not founded, and the days must still pass.
    mCity.mbEstablished = false;
    Start();
    simulator->Init();
    simulator->SetSimSpeed(2);
    simulator->HiddenResume();

    const uint32 firstDay = simulator->GetSimDateNumber();
    for (int tick = 0; tick < 3; ++tick)
    {
        SimulatorClock::sNow += 100;
        simulator->OnTick(0);
    }
    // Three ticks of 100 each have to bring at least two new days; the exact number is left open.
    EXPECT_GE(simulator->GetSimDateNumber(), firstDay + 2);

    // The budget shuts down while the simulator holding its agents still exists. Afterwards the
    // city gets the fixture's clock back, and the static tick source and step are reset because
    // they outlive this test.
    mBudget->Shutdown();
    simulator->Shutdown();
    simulator->Release();
    mCity.mpSimulator = &mClock;
    cJXTimer::SetTickSource(nullptr);
    SimulatorClock::sStep = 0;
}

TEST_F(BudgetTest, EachMonthBooksTheMonthThatEnded)
{
    cBudgetOrdinances ordinances;
    // The global is set only around Start(). The amounts booked later still come from this object,
    // so the budget keeps hold of what it found at that point.
    WL::spOrdinanceSim = &ordinances;
    Start();
    WL::spOrdinanceSim = nullptr;
    ordinances.mIncome = 700;
    ordinances.mExpense = 200;
    // The police line costs 1000 and brings in 300 each month.
    Line(kPolice, 1, 1000, 300);

    // The start of February books January, which is index 0 in the saved record.
    BookMonthBeginning(2);
    EXPECT_EQ(SavedOrdinanceIncome(*mBudget, 0, 1), 700);
    // The balance becomes 49800: 1000 comes in from ordinances and the department, and 1200 goes
    // out.
    EXPECT_EQ(mBudget->GetTotalFunds(), 50000 + 700 + 300 - 200 - 1000);
    EXPECT_EQ(mBudget->GetYTDIncome(), 1000);
    EXPECT_EQ(mBudget->GetYTDExpenses(), 1200);
    EXPECT_EQ(mBudget->GetTotalYearlyIncome(), 0);
    EXPECT_EQ(Department()->GetTotalSpending(), 1000);
    // The live month counts the ordinances that are on, of which there are
    // none: what the ordinance simulator booked was the month that ended.
    EXPECT_EQ(mBudget->GetTotalMonthlyExpense(), 1000);
    // The estimate adds the live month for each month left.
    EXPECT_EQ(mBudget->GetEstExpenses(), 1200 + 1000 * 11);

    // January books December, then starts the new year from nothing.
    ordinances.mIncome = 900;
    BookMonthBeginning(1, 2005);
    EXPECT_EQ(SavedOrdinanceIncome(*mBudget, 11, 1), 900);
    // The new year clears the year-to-date totals but not the monthly history: January's 700 stays
    // until that month is booked again.
    EXPECT_EQ(SavedOrdinanceIncome(*mBudget, 0, 1), 700);
    EXPECT_EQ(mBudget->GetYTDIncome(), 0);
    EXPECT_EQ(mBudget->GetYTDExpenses(), 0);
    EXPECT_EQ(Department()->GetTotalSpending(), 0);
    EXPECT_EQ(mBudget->GetTotalFunds(), 49800 + 900 + 300 - 200 - 1000);
    EXPECT_EQ(Posted(cVQMBudgetSimulator::kMsgFundsBelowMinimum), 0u);
    // The ordinances live on this function's stack, so the budget is shut down before they go out
    // of scope rather than in the fixture's teardown.
    mBudget->Shutdown();
}

TEST_F(BudgetTest, AMonthEndingAtOrBelowTheMinimumIsAnnounced)
{
    Start();
    Line(kPolice, 1, 1000);
    // The first month ends at -99999, still above the minimum, and the second at -100999, below
    // it. The two results bracket the limit without naming it.
    mBudget->SetTotalFunds(-98999);
    BookMonthBeginning(4);
    EXPECT_EQ(Posted(cVQMBudgetSimulator::kMsgFundsBelowMinimum), 0u);
    BookMonthBeginning(5);
    EXPECT_EQ(mBudget->GetTotalFunds(), -100999);
    EXPECT_EQ(Posted(cVQMBudgetSimulator::kMsgFundsBelowMinimum), 1u);
}

TEST_F(BudgetTest, DepartmentsAreFoundByIDOrByTheStartOfTheirName)
{
    Start();
    Department(kPolice)->SetDepartmentName(cVQMBudgetSimulator::kNameResourceGroup, kPolice);
    Department(kFire)->SetDepartmentName(cVQMBudgetSimulator::kNameResourceGroup, kFire);
    // Creating a department that exists returns the existing one. The group passed here is
    // ignored, so police stays in kGroup.
    EXPECT_EQ(mBudget->CreateDepartmentBudget(kPolice, 0x1234), Department(kPolice));
    EXPECT_EQ(Department(kPolice)->GetBudgetGroup(), kGroup);
    // An empty string is the start of every name, so the first department in the budget's order is
    // returned, which is fire.
    EXPECT_EQ(mBudget->GetDepartmentBudget(cJXString("")), mBudget->GetDepartmentBudget(kFire));
    EXPECT_EQ(mBudget->GetDepartmentBudget(cJXString("POLICE")), mBudget->GetDepartmentBudget(kPolice));
    EXPECT_EQ(mBudget->GetDepartmentBudget(cJXString("department")), nullptr);
    // 0x1234 was passed above only as a group, so no department answers to it.
    EXPECT_EQ(mBudget->GetDepartmentBudget(0x1234), nullptr);
}

TEST_F(BudgetTest, GroupsTotalTheirDepartmentsAndAnnounceChanges)
{
    Start();
    Line(kPolice, 1, 400, 50);
    Line(kFire, 2, 600);
    std::vector<cIVQMBudgetSimulator::BudgetGroupInfo> groups;
    mBudget->GetAllGroups(groups);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].groupID, kGroup);
    EXPECT_STREQ(groups[0].name.ToChar(), "Safety");
    // Police costs 400 and fire 600, and only police has income.
    EXPECT_EQ(groups[0].totalExpenses, 1000);
    EXPECT_EQ(groups[0].totalIncome, 50);
    const auto changes = mServer.Posted(cVQMBudgetSimulator::kMsgBudgetGroupChanged);
    ASSERT_FALSE(changes.empty());
    // The message carries the group, its expenses and its income in that order. Only the last one
    // is compared, because earlier ones may hold totals from before both lines were in.
    EXPECT_EQ(changes.back()->GetData1(), kGroup);
    EXPECT_EQ(changes.back()->GetData2(), 1000u);
    EXPECT_EQ(changes.back()->GetData3(), 50u);

    std::vector<cIVQMDepartmentBudget*> members;
    mBudget->GetDepartmentBudgetsInGroup(kGroup, members);
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0]->GetDepartmentID(), kFire);
    // Each department in the list comes with a reference that the caller has to give back.
    for (cIVQMDepartmentBudget* member : members)
        member->Release();
    // The vector still holds the two released pointers, so an unknown group must empty it and not
    // merely add nothing.
    mBudget->GetDepartmentBudgetsInGroup(0x999, members);
    EXPECT_TRUE(members.empty());

    EXPECT_TRUE(mBudget->RemoveDepartmentBudget(kFire));
    EXPECT_FALSE(mBudget->RemoveDepartmentBudget(kFire));
    mBudget->GetAllGroups(groups);
    // The list is rebuilt, not appended to: otherwise the first entry would still show 1000.
    EXPECT_EQ(groups[0].totalExpenses, 400);
}

TEST_F(BudgetTest, CheatsChangeTheFundsOnlyWithAProperAmount)
{
    Start();
    EXPECT_TRUE(EnterCheat(*mBudget, cVQMBudgetSimulator::kCheatWeaknessPays, "WeaknessPays"));
    EXPECT_EQ(mBudget->GetTotalFunds(), 51000);
    // These lack an amount, give a word, have a letter after the digits, or exceed int64, whose
    // largest value has 19 digits. A refusal leaves the balance as it was.
    for (const char* refused : {"Moolah", "Moolah lots", "Moolah 12x", "Moolah 99999999999999999999"})
    {
        EXPECT_FALSE(EnterCheat(*mBudget, cVQMBudgetSimulator::kCheatMoolah, refused)) << refused;
        EXPECT_EQ(mBudget->GetTotalFunds(), 51000) << refused;
    }
    // Moolah sets the balance instead of adding to it, and a negative amount is proper: 51000
    // becomes -250.
    EXPECT_TRUE(EnterCheat(*mBudget, cVQMBudgetSimulator::kCheatMoolah, "Moolah -250"));
    EXPECT_EQ(mBudget->GetTotalFunds(), -250);
}

TEST_F(BudgetTest, RiskyMoneyPaysInAnEstablishedCityAndSoonerOrLaterShakesItsMiddle)
{
    Start();
    mCity.mbEstablished = false;
    EnterCheat(*mBudget, cVQMBudgetSimulator::kCheatRiskyMoney, "RiskyMoney");
    // In a city that is not established the cheat pays nothing.
    EXPECT_EQ(mBudget->GetTotalFunds(), 50000);

    mCity.mbEstablished = true;
    cBudgetEarthquake& earthquake = mCity.mDisasters.mEarthquake;
    // The earthquake notes each attempt but reports that it did not start.
    earthquake.mStarts = false;
    // The shaking is left to chance, so the cheat is repeated until the first attempt. The limit
    // of 60 keeps the test from running on for ever if none comes.
    for (int use = 0; use < 60 && earthquake.mAttempts.empty(); ++use)
        EnterCheat(*mBudget, cVQMBudgetSimulator::kCheatRiskyMoney, "RiskyMoney");
    ASSERT_FALSE(earthquake.mAttempts.empty());
    // Payments come in multiples of 10000, so the starting 50000 leaves no remainder whichever
    // number of uses paid.
    EXPECT_EQ(mBudget->GetTotalFunds() % 10000, 0);
    EXPECT_GT(mBudget->GetTotalFunds(), 50000);
    // Both coordinates have to lie within 128 of 512.
    for (int32 coordinate : {earthquake.mAttempts[0].first, earthquake.mAttempts[0].second})
    {
        EXPECT_GE(coordinate, 384);
        EXPECT_LE(coordinate, 640);
    }
}

TEST_F(BudgetTest, ScriptsReadAndChangeTheFundsThroughTheRegistry)
{
    cJXAutoRefCount<cVQMGameDataRegistry> registry(new cVQMGameDataRegistry());
    // The registry is running before the budget starts, so the budget can enter itself there.
    ASSERT_TRUE(mFramework.Start(registry));
    Start();
    const auto budgetNode = registry->GetEntryID(static_cast<cIVQMBudgetSimulator*>(mBudget));
    ASSERT_NE(budgetNode, 0u);
    EXPECT_STREQ(registry->GetEntryName(budgetNode)->ToChar(), "budget");
    // The visitor is a plain function without captures, so what it needs and what it finds travel
    // through its data pointer.
    struct tFound
    {
        cIVQMGameDataRegistry* registry;
        cIVQMGameDataRegistry::tEntryID funds = 0, deposit = 0;
    } found{registry};
    registry->VisitImmediateChildren(
        budgetNode,
        [](cIVQMGameDataRegistry::tEntryID entry, void* data)
        {
            auto* into = static_cast<tFound*>(data);
            // Any child not called total_funds is taken for the deposit entry. A third child under
            // the budget node could overwrite it, and the name would then have to be checked.
            const cJXString name(*into->registry->GetEntryName(entry));
            (std::string(name.ToChar()) == "total_funds" ? into->funds : into->deposit) = entry;
            return true;
        },
        &found);

    cJXVariant value;
    // The last argument gives the direction: false reads the funds into the value, true writes the
    // value to the funds.
    ASSERT_TRUE(registry->DoValueExchange(found.funds, value, false));
    EXPECT_EQ(value.GetValSint64(), 50000);
    value.SetValSint64(1234);
    ASSERT_TRUE(registry->DoValueExchange(found.funds, value, true));
    EXPECT_EQ(mBudget->GetTotalFunds(), 1234);

    cJXAutoRefCount<cHBCommandParameterSet> in(new cHBCommandParameterSet()),
        out(new cHBCommandParameterSet());
    // Without a parameter the call still reports success but deposits nothing.
    EXPECT_TRUE(registry->DoValueCall(found.deposit, in, out));
    EXPECT_EQ(mBudget->GetTotalFunds(), 1234);
    cJXVariant amount;
    amount.SetValSint64(66);
    in->AppendParameter(amount);
    EXPECT_TRUE(registry->DoValueCall(found.deposit, in, out));
    // The deposit adds to the balance: 1234 + 66.
    EXPECT_EQ(mBudget->GetTotalFunds(), 1300);

    mBudget->Shutdown();
    // An ID of 0 means that the object has no entry, so shutdown has taken the budget out of the
    // registry.
    EXPECT_EQ(registry->GetEntryID(static_cast<cIVQMBudgetSimulator*>(mBudget)), 0u);
}
