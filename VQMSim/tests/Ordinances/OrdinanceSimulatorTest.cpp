/*
 * Drives the ordinance simulator through its public calls and checks the money it books, the
 * messages it posts, the lines it logs and the effects it combines. Most tests add ordinances
 * built from fake exemplars, switch them, run DoMonthlySimulation and then read the month's
 * totals. Switching changes state and posts messages at once, while one-off amounts wait for the
 * next month, so the order of these calls decides the expected numbers. The last test instead has
 * Init build an ordinance from an exemplar in text form through a registered class.
 */
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Tools/HBLog/HBLogLevels.h"
#include "HBFrame/Tools/HBLog/cService.h"
#include "VQMLib/Utility/VQMEnactedOrdinanceAmounts.h"
#include "VQMRes/tests/RecordForms.h"
#include "VQMSim/tests/Ordinances/OrdinanceFixture.h"

#include <array>
#include <cstdio>
#include <string>

namespace
{
constexpr uint32 kSwitched = cVQMOrdinanceSimulator::kMsgOrdinanceSwitched;
constexpr uint32 kAvailability = cVQMOrdinanceSimulator::kMsgAvailabilityChanged;
constexpr uint32 kSimulated = cVQMOrdinanceSimulator::kMsgOrdinancesSimulated;
constexpr uint32 kEffect = 0x08F79B8E;
} // namespace

TEST_F(OrdinanceTest, AnEnactmentIsBookedAtTheNextMonthBeforeTheRunningAmounts)
{
    Added(7, -500, 0, -100, 0.0f);
    ASSERT_TRUE(mSimulator->SetOrdinanceOn(7, true));
    // Enacting books nothing by itself; the 500 waits until the month is simulated.
    EXPECT_EQ(mSimulator->GetOrdinanceMonthlyExpense(), 0);
    mSimulator->DoMonthlySimulation();
    // The one-off 500 and the month's own running amount of 100.
    EXPECT_EQ(mSimulator->GetOrdinanceMonthlyExpense(), 600);
    EXPECT_EQ(mSimulator->GetOrdinanceMonthlyIncome(), 0);
    mSimulator->DoMonthlySimulation();
    EXPECT_EQ(mSimulator->GetOrdinanceMonthlyExpense(), 100);
}

// In the month of an enactment the treasury's live totals hold what the
// budget window's ordinance rows show, long before the month books it.
TEST_F(OrdinanceTest, TheTreasuryCountsAnOrdinanceEnactedThisMonthAsItsRowsDo)
{
    Added(7, -500, 0, -100, 0.0f);
    Added(8, 0, 0, 40, 0.5f);
    Added(9, 0, 0, -30, 0.0f);
    // With 60 residents, ordinance 8 brings 40 + 0.5 * 60 = 70 a month. Ordinance 9 is never
    // switched on, so its -30 must not show up anywhere.
    mResidents.mnPopulation = 60;
    ASSERT_TRUE(mSimulator->SetOrdinanceOn(7, true));
    ASSERT_TRUE(mSimulator->SetOrdinanceOn(8, true));
    // The global is set before the treasury is initialised and cleared after it has been released,
    // so it stays valid for the treasury's whole life.
    WL::spOrdinanceSim = mSimulator;
    auto* budget = new cVQMBudgetSimulator();
    cIVQMBudgetSimulator* treasury = budget;
    treasury->AddRef();
    treasury->Init();

    const tVQMEnactedOrdinanceAmounts rows = VQMEnactedOrdinanceAmounts(mSimulator);
    EXPECT_EQ(rows.income, 40 + 30);
    // Ordinance 7's running 100 alone. Its one-off 500 is in neither the rows nor the treasury's
    // live total.
    EXPECT_EQ(rows.expense, 100);
    EXPECT_EQ(treasury->GetTotalMonthlyIncome(), rows.income);
    EXPECT_EQ(treasury->GetTotalMonthlyExpense(), rows.expense);

    treasury->Shutdown();
    treasury->Release();
    WL::spOrdinanceSim = nullptr;
}

TEST_F(OrdinanceTest, OneMonthsEnactmentAndRepealBookTheirSignedSumOnce)
{
    struct Case
    {
        int64 enactment, retracment, income, expense;
    };
    // Enactment and repeal are summed before the sign picks a side: -500 + 200 = -300 is an
    // expense of 300, 800 - 300 = 500 is income, and -100 + 100 leaves both sides at 0. Booking
    // the two halves separately would show 200 and 500 in the first case.
    for (const Case& c : std::array<Case, 3>{{{-500, 200, 0, 300}, {800, -300, 500, 0}, {-100, 100, 0, 0}}})
    {
        SCOPED_TRACE(c.enactment);
        // Running a month first works off whatever the previous case left, so the totals checked
        // below belong to this case.
        mSimulator->DoMonthlySimulation();
        const uint32 id = uint32(mOrdinances.size() + 1);
        Added(id, c.enactment, c.retracment);
        mSimulator->SetOrdinanceOn(id, true);
        mSimulator->SetOrdinanceOn(id, false);
        mSimulator->DoMonthlySimulation();
        EXPECT_EQ(mSimulator->GetOrdinanceMonthlyIncome(), c.income);
        EXPECT_EQ(mSimulator->GetOrdinanceMonthlyExpense(), c.expense);
    }
}

TEST_F(OrdinanceTest, MakingAnEnactedOrdinanceUnavailableRepealsItFirst)
{
    Added(9);
    mSimulator->SetOrdinanceOn(9, true);
    // Drops the messages from adding and enacting, which leaves those of the withdrawal to
    // compare.
    mServer.mPosted.clear();
    ASSERT_TRUE(mSimulator->SetOrdinanceAvailable(9, false));
    // The order matters to listeners: they hear that the ordinance went off before they hear that
    // it can no longer be had. The 0 in each pair is the new state.
    EXPECT_EQ(Posted(), (std::vector<std::pair<uint32, uint64>>{{kSwitched, 0}, {kAvailability, 0}}));
    EXPECT_FALSE(mSimulator->IsOrdinanceOn(9));
}

TEST_F(OrdinanceTest, TheMonthlyAmountFollowsThePopulation)
{
    mResidents.mnPopulation = 1000;
    cVQMOrdinanceSimple* ordinance = Added(3, 0, 0, -100, 0.5f);
    // -100 + 0.5 * 1000 = 400, so an ordinance with a negative base amount can still earn money in
    // a large enough city.
    EXPECT_EQ(ordinance->GetCurrentMonthlyIncome(), 400);
    mSimulator->SetOrdinanceOn(3, true);
    mSimulator->DoMonthlySimulation();
    EXPECT_EQ(mSimulator->GetOrdinanceMonthlyIncome(), 400);
    EXPECT_EQ(Posted().back().first, kSimulated);

    // A factor past what the books hold stops at their end instead of
    // wrapping to a debt.
    cVQMOrdinanceSimple* huge = Added(4, 0, 0, 0, 1e30f);
    // 1e30 times 1000 residents is 1e33, while int64 ends near 9.22e18. Converting such a float
    // directly is undefined in C++, so the value has to be limited before the conversion.
    EXPECT_GT(huge->GetCurrentMonthlyIncome(), int64(9e18));
}

TEST_F(OrdinanceTest, AnUnnamedOrdinanceIsNamedByItsID)
{
    cVQMOrdinanceSimple* named = Ordinance(Exemplar(42));
    // 42 is 0x2a, written in lower case and padded to eight digits. The description falls back in
    // the same way as the name.
    EXPECT_STREQ(named->GetName().ToChar(), "0x0000002a");
    EXPECT_STREQ(named->GetDescription().ToChar(), "0x0000002a");
}

TEST_F(OrdinanceTest, AnOrdinanceArrivingAvailableAndOnIsEnactedOnce)
{
    cVQMOrdinanceSimple* ordinance = Ordinance(Exemplar(5, -500));
    // The flags are set on the ordinance itself, before the simulator knows it. AddOrdinance
    // therefore has to do the enacting: a single switch message, and the 500 booked once.
    ordinance->ForceAvailable(true);
    ordinance->ForceOn(true);
    ASSERT_TRUE(mSimulator->AddOrdinance(ordinance));
    EXPECT_TRUE(mSimulator->IsOrdinanceOn(5));
    EXPECT_EQ(mServer.Posted(kSwitched).size(), 1u);
    mSimulator->DoMonthlySimulation();
    EXPECT_EQ(mSimulator->GetOrdinanceMonthlyExpense(), 500);
}

// A new city's simulation begins before the mayor founds it; the founding
// offers the ordinances whose conditions hold.
TEST_F(OrdinanceTest, FoundingTheCityOffersWhatItsConditionsAllow)
{
    cVQMOrdinanceSimple* ordinance = Ordinance(Exemplar(7, 150));
    ASSERT_TRUE(mSimulator->AddOrdinance(ordinance));
    // Withdrawn after the add, so whatever the add decided, the founding message alone must make
    // the ordinance available.
    ordinance->ForceAvailable(false);
    cJXAutoRefCount<cJXMessage2Standard> founded(new cJXMessage2Standard);
    founded->SetType(cVQMOrdinanceSimulator::kMsgCityEstablished);
    mSimulator->DoMessage(founded);
    EXPECT_TRUE(ordinance->IsAvailable());
}

// The log says which ordinances a city starts with and each time the budget
// starts or stops offering one, and nothing when availability stays.
TEST_F(OrdinanceTest, EachChangeOfAvailabilityAndEachOrdinanceAtTheStartIsLoggedOnce)
{
    cJXAutoRefCount<nHBLog::cService> log(new nHBLog::cService);
    cJXAutoRefCount<cJXMemOStream> lines(new cJXMemOStream);
    log->AddOutputStream("lines", lines, false, nullptr);
    log->SetOutputLevel("lines", nullptr, nHBLog::kThresholdAll);
    ASSERT_TRUE(mFramework.Start(log));

    Added(7);
    // The first call is a change and is logged; the second asks for the state already there and
    // must add no line. With the offer made by Added and the listing made by Init, that gives the
    // three lines counted at the end.
    mSimulator->SetOrdinanceAvailable(7, false);
    mSimulator->SetOrdinanceAvailable(7, false);
    ASSERT_TRUE(mSimulator->Init());
    mSimulator->Shutdown();

    // The stream keeps each line behind its length.
    const std::vector<uint8>& bytes = lines->GetBytes();
    const std::string text(bytes.begin(), bytes.end());
    // The ordinance has no name, so its ID stands in for one and the number appears twice.
    const std::string changed =
        "Application: An ordinance's availability changed: 0x00000007 0x00000007 by class "
        "0x8BD4FC74, ";
    // Each later search starts at the previous hit, so finding all three also proves their order.
    // A miss gives npos, and a search from there fails too. The text ends in a comma and a blank
    // before the state, so this search cannot match a "not available" line.
    const size_t offered = text.find(changed + "available\n");
    const size_t withdrawn = text.find(changed + "not available\n", offered);
    const size_t started =
        text.find("Application: The city has an ordinance: 0x00000007 0x00000007 by class 0x8BD4FC74, "
                  "not available\n",
                  withdrawn);
    EXPECT_NE(offered, std::string::npos) << text;
    EXPECT_NE(withdrawn, std::string::npos) << text;
    EXPECT_NE(started, std::string::npos) << text;
    size_t count = 0;
    for (size_t at = text.find("Application: "); at != std::string::npos;
         at = text.find("Application: ", at + 1))
        ++count;
    EXPECT_EQ(count, 3u) << text;
}

TEST_F(OrdinanceTest, AnUnavailableOrdinanceCannotBeEnacted)
{
    Added(6, -500);
    mSimulator->SetOrdinanceAvailable(6, false);
    mServer.mPosted.clear();
    EXPECT_FALSE(mSimulator->SetOrdinanceOn(6, true));
    // A refusal has no side effects: no message goes out, and the month that follows finds no 500
    // waiting.
    EXPECT_TRUE(mServer.mPosted.empty());
    mSimulator->DoMonthlySimulation();
    EXPECT_EQ(mSimulator->GetOrdinanceMonthlyExpense(), 0);
    // An ID the simulator doesn't know is refused with false as well.
    EXPECT_FALSE(mSimulator->SetOrdinanceOn(99, true));
}

TEST_F(OrdinanceTest, EffectsWithoutACarrierAreNeutral)
{
    Added(1);
    mSimulator->SetOrdinanceOn(1, true);
    // Factors are multiplied and offsets added, so with nothing to combine the results are 1 and
    // 0, which leave a caller's value as it was.
    EXPECT_EQ(mSimulator->GetCumulativeFactor(kEffect, 0), 1.0f);
    EXPECT_EQ(mSimulator->GetCumulativeOffset(kEffect, 0), 0);
}

TEST_F(OrdinanceTest, EffectsCombineTheOrdinancesThatAreOn)
{
    // A single value applies at whatever index is asked, an array only at its own. Index 0 gives
    // 0.5 * 0.5 = 0.25, index 1 gives 0.25 * 0.5 = 0.125, and index 2 gives 1 * 0.5. These are
    // powers of two, so comparing floats exactly is sound.
    cKZPropertyHelp::SetPropertyValue(&Exemplar(1).mProperties, kEffect, std::vector<float>{0.5f, 0.25f});
    cKZPropertyHelp::SetPropertyValue(&Exemplar(2).mProperties, kEffect, 0.5f);
    cKZPropertyHelp::SetPropertyValue(&Exemplar(3).mProperties, kEffect, 4.0f);
    for (cFakeExemplar& exemplar : mExemplars)
        mSimulator->AddOrdinance(Ordinance(exemplar));
    mSimulator->SetOrdinanceOn(1, true);
    mSimulator->SetOrdinanceOn(2, true);
    struct Case
    {
        uint32 index;
        float factor;
    };
    // Index 2 is past the array, which then counts as 1; ordinance 3 is off.
    for (const Case& c : {Case{0, 0.25f}, Case{1, 0.125f}, Case{2, 0.5f}})
        EXPECT_EQ(mSimulator->GetCumulativeFactor(kEffect, c.index), c.factor) << c.index;
}

TEST_F(OrdinanceTest, OffsetsAddSignedValuesAndShortArraysCountNothing)
{
    cKZPropertyHelp::SetPropertyValue(&Exemplar(1).mProperties, kEffect, std::vector<uint32>{10, 20});
    cKZPropertyHelp::SetPropertyValue(&Exemplar(2).mProperties, kEffect, int32(-3));
    // A float property adds nothing to an offset, although this ordinance is on. Index 0 is 10 - 3
    // = 7 and index 1 is 20 - 3 = 17; index 5 lies past the array, which leaves -3.
    cKZPropertyHelp::SetPropertyValue(&Exemplar(3).mProperties, kEffect, 2.5f);
    for (cFakeExemplar& exemplar : mExemplars)
    {
        mSimulator->AddOrdinance(Ordinance(exemplar));
        mSimulator->SetOrdinanceOn(exemplar.mKey.instance, true);
    }
    EXPECT_EQ(mSimulator->GetCumulativeOffset(kEffect, 0), 7);
    EXPECT_EQ(mSimulator->GetCumulativeOffset(kEffect, 1), 17);
    EXPECT_EQ(mSimulator->GetCumulativeOffset(kEffect, 5), -3);
}

TEST_F(OrdinanceTest, ArraysOfOnOrdinancesListTheLowestIDsAndCountAll)
{
    for (uint32 id : {50u, 10u, 40u, 20u, 30u, 60u})
    {
        Added(id);
        if (id != 60)
            mSimulator->SetOrdinanceOn(id, true);
    }
    // The third slot is a guard. The count passed in says there is room for two, so 77 has to be
    // untouched afterwards.
    std::array<uint32, 3> ids{0, 0, 77};
    uint32 count = 2;
    // The return value counts the ordinances that are on, here 5, even when fewer fit; count comes
    // back as the number written. IDs were added out of order, so 10 and 20 show that the list is
    // sorted by ID.
    EXPECT_EQ(mSimulator->GetOrdinanceOnArray(ids.data(), count), 5u);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(ids, (std::array<uint32, 3>{10, 20, 77}));
    EXPECT_EQ(mSimulator->GetOrdinanceOnCount(), 5u);
    // Ordinance 60 is available but was never switched on, hence 6 here against 5 above.
    EXPECT_EQ(mSimulator->GetOrdinanceAvailableCount(), 6u);
}

TEST_F(OrdinanceTest, NamesAreFoundWithoutRegardToCaseLowestIDFirst)
{
    // ID 30 is added first, so getting 20 back shows that the ID decides between equal names and
    // not the order of adding.
    for (uint32 id : {30u, 20u})
    {
        cFakeExemplar& exemplar = Exemplar(id);
        cKZPropertyHelp::SetPropertyValue(&exemplar.mProperties, cVQMOrdinanceSimple::kPropName,
                                          cJXString(id == 30 ? "Clean Air" : "CLEAN air"));
        mSimulator->AddOrdinance(Ordinance(exemplar));
    }
    EXPECT_EQ(mSimulator->GetOrdinanceIDByName(cJXString("clean AIR")), 20u);
    EXPECT_EQ(mSimulator->GetOrdinanceByName(cJXString("dirty air")), nullptr);
}

namespace
{
// Safe to call repeatedly, as the director lives in a function-local static. It has to run before
// Init, which makes ordinances by looking up their class.
void RegisterBaseOrdinanceClass()
{
    class cBaseOrdinanceDirector : public cJXCOMDllDirector
    {
    public:
        cBaseOrdinanceDirector()
        {
            AddCls(cVQMOrdinanceSimple::kCLSID,
                   []() -> cIHBUnknown* { return static_cast<cIVQMOrdinance*>(new cVQMOrdinanceSimple); });
        }
        uint32 GetDirectorID() const override { return 0x7E0D40; }
    };
    static cBaseOrdinanceDirector sDirector;
    static const bool sAdded = (JXGetCOMDllDirector()->AddDirector(&sDirector), true);
    (void)sAdded;
}

// An ordinance exemplar in text form, made as the class of its instance.
std::string OrdinanceExemplarText(uint32 id)
{
    char text[512];
    // PropCount has to equal the number of property lines below it, three here. The year is in
    // hexadecimal: 0x7C6 is 1990, the value the test reads back.
    std::snprintf(
        text, sizeof text,
        "EQZT1###\r\nParentCohort=Key:{0x00000000,0x00000000,0x00000000}\r\nPropCount=0x00000003\r\n"
        "0x00000010:{\"type\"}=Uint32:0:{0x0000000E}\r\n"
        "0x28EBBC30:{\"id\"}=Uint32:0:{0x%08X}\r\n"
        "0x28EBBC35:{\"year\"}=Uint32:0:{0x000007C6}\r\n",
        id);
    return text;
}
} // namespace

TEST_F(OrdinanceTest, ANewCityMakesItsStandardOrdinancesByClassAndOffersThemAtTheStart)
{
    RegisterBaseOrdinanceClass();
    cRecordForms forms;
    // The instance of the key picks the class to create, while the ID the ordinance is found by
    // comes from the property inside the text. The two differ here, so mixing them up would fail
    // the lookup.
    forms.Put({cIKZResExemplar::kType, kExemplarGroup, cVQMOrdinanceSimple::kCLSID},
              OrdinanceExemplarText(0x51));
    // No class is registered under this instance.
    forms.Put({cIKZResExemplar::kType, kExemplarGroup, 0x7E0D4444}, OrdinanceExemplarText(0x52));
    ASSERT_TRUE(mSimulator->Init());
    ASSERT_NE(mSimulator->GetOrdinanceByID(0x51), nullptr);
    // An exemplar whose class cannot be made is skipped, and Init still succeeds with the other
    // one.
    EXPECT_EQ(mSimulator->GetOrdinanceByID(0x52), nullptr);
    EXPECT_FALSE(mSimulator->IsOrdinanceAvailable(0x51));
    EXPECT_EQ(mSimulator->GetOrdinanceByID(0x51)->GetYearFirstAvailable(), 1990u);

    // Init creates the ordinance without offering it. The offer, with its one message, comes when
    // the simulation begins.
    mSimulator->SimulationBegin();
    EXPECT_TRUE(mSimulator->IsOrdinanceAvailable(0x51));
    EXPECT_EQ(Posted(), (std::vector<std::pair<uint32, uint64>>{{kAvailability, 1}}));
    mSimulator->Shutdown();
}
