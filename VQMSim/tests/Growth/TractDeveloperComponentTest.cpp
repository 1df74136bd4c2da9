/*
 * Tests the tract developer as a long-lived city component: joining the clock, rotating building
 * styles by year, saving and loading its record, reading its tuning, and making lots decline or
 * fill. The tests feed it messages, hand-made bytes or exemplar properties and then read its
 * getters or the lots it changed. Other simulators are reached through the WL global pointers and
 * mCity, so a local object put there has to be taken out again before it dies. Loading comes
 * before Init where a test shows that a loaded city's values outrank the tuning.
 */
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "VQMLib/tests/Utility/FakeSimulator.h"
#include "VQMSim/Simulator/cVQMSimulator.h"
#include "VQMSim/tests/Growth/TractWorld.h"
#include "VQMSim/tests/Simulator/TestTractGrid.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace
{
using Tract = cVQMTractDeveloper;
using Outcome = cIVQMTractDeveloper::Outcome;
constexpr uint32 kStyleA = 0x2000;
constexpr uint32 kStyleB = 0x2001;
constexpr uint32 kStyleC = 0x2002;
constexpr uint32 kStyleD = 0x2003;
constexpr uint32 kStyleE = 0x2004;
// Serves as the family of the buildings made here and, in the style test, as a building type too.
constexpr uint32 kDeclineFamily = 300;

// A clock that keeps the intervals its agents joined, with their names and
// flags.
class cTractAgentClock : public cFakeSimulator
{
public:
    bool AddAgent(cIHBMessageTarget2* target, int interval, const cIHBString& name, uint32 flags) override
    {
        // One target may be listed several times, once for each interval it joins; nothing is
        // merged.
        mAgents.push_back({target, interval, name.ToChar(), flags});
        return true;
    }
    bool RemoveAgent(cIHBMessageTarget2* target) override
    {
        // Drops every entry of the target at once, so the monthly and the yearly entry both go
        // with a single call.
        std::erase_if(mAgents, [target](const tAgent& agent) { return agent.target == target; });
        return true;
    }
    struct tAgent
    {
        cIHBMessageTarget2* target;
        int interval;
        std::string name;
        uint32 flags;
    };
    std::vector<tAgent> mAgents;
};

std::vector<uint8> TractRecordBytes(const Tract& tract)
{
    cJXMemOStream stream;
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one. After a failed write the bytes written so far are still returned.
    EXPECT_TRUE(tract.Write(stream));
    return stream.GetBytes();
}

bool ReadTractRecord(Tract& tract, const std::vector<uint8>& bytes)
{
    cJXMemIStream stream(bytes.data(), bytes.size());
    return tract.Read(stream);
}

// A record of the version with the given fields, written by hand.
std::vector<uint8> HandMadeTractRecord(uint16 version, int32 index, int32 yearsSince,
                                       const std::vector<uint32>& styles = {}, int32 yearsBetween = 0)
{
    // The layout by offset: version at 0, style index at 2, years since the last change at 6. From
    // version 2 a flag byte follows at 10, the style count at 11 and the styles from 15; version 3
    // appends the years between changes. Versions 0 and 1 end after ten bytes, so the styles and
    // yearsBetween arguments are then ignored.
    cJXMemOStream stream;
    stream.SetUint16(version);
    stream.SetSint32(index);
    stream.SetSint32(yearsSince);
    if (version >= 2)
    {
        // The flag is inverted: 0 means that all styles are in force at once. The tests below
        // compare this byte with a record written after UseAllStylesAtOnce(true) and read it back
        // as true.
        stream.SetUint8(0);
        stream.SetUint32(uint32(styles.size()));
        for (uint32 style : styles)
            stream.SetUint32(style);
    }
    if (version >= 3)
        stream.SetSint32(yearsBetween);
    return stream.GetBytes();
}

// The components first, so that they outlive the developer.
class TractDeveloperComponentTest : public cTractTestComponents, public TractWorld
{
protected:
    static void Send(Tract& tract, uint32 type)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
        message->SetType(type);
        // The developer has to report both the monthly and the yearly message as handled, even
        // when nothing changes.
        EXPECT_TRUE(tract.DoMessage(message));
    }
    static void Years(Tract& tract, int years)
    {
        for (int i = 0; i < years; ++i)
            Send(tract, cVQMSimulator::kMsgNewYear);
    }
    // The tuning exemplar, made on first use.
    cKZPropertyHolder& Tuning()
    {
        // Created only on demand, because a test without a tuning depends on no exemplar being
        // registered under this key. The exemplar is owned through a unique_ptr, so the cached
        // pointer to its properties stays valid when more exemplars are added.
        if (!mpTuning)
        {
            const cHBPersistResourceKey key{Tract::kTuningType, Tract::kTuningGroup, Tract::kTuningInstance};
            auto& exemplar = mExemplars.emplace_back(std::make_unique<cFakeExemplar>(key));
            mResources.mObjects[key] = exemplar.get();
            mpTuning = &exemplar->mProperties;
        }
        return *mpTuning;
    }
    // An occupied lot of one cell with a building of the purpose and wealth.
    cTractTestLot* AddBuiltLot(int x, int z, uint32 type, int32 purpose, int32 wealth, uint16 capacity)
    {
        // The wealth goes to the building and, below, to the lot's occupants. A test can then
        // change the occupants alone to see which of the two is asked.
        mBuildings.AddBuilding(type, purpose, wealth, capacity, kDeclineFamily);
        cTractTestLot* lot = AddLot(x, z, 1, 1);
        lot->mState = cIVQMLot::kOccupied;
        lot->mBuildingType = type;
        lot->mOccupantWealth = wealth;
        lot->mCapacity = capacity;
        return lot;
    }

    cKZPropertyHolder* mpTuning = nullptr;
};

TEST_F(TractDeveloperComponentTest, InitJoinsTheClockMonthlyAndYearlyAndNeedsEveryComponent)
{
    cTractAgentClock clock;
    mCity.mpSimulator = &clock;
    ASSERT_TRUE(mTract.Init());
    ASSERT_EQ(clock.mAgents.size(), 2u);
    // The loop adds i to the monthly interval, so it relies on the yearly constant coming directly
    // after the monthly one and on the developer joining in that order.
    for (size_t i = 0; i < 2; ++i)
    {
        EXPECT_EQ(clock.mAgents[i].target, static_cast<cIHBMessageTarget2*>(&mTract));
        EXPECT_EQ(clock.mAgents[i].interval, int(cVQMSimulator::kIntervalMonth + i));
        EXPECT_EQ(clock.mAgents[i].name, "cVQMTractDeveloper");
        EXPECT_EQ(clock.mAgents[i].flags, 2u);
    }
    mTract.Shutdown();
    EXPECT_TRUE(clock.mAgents.empty());

    // Each entry removes one component that Init cannot do without. The index printed on failure
    // is the position in this list.
    const std::function<void()> drops[] = {
        [] { WL::spLandValueSim = nullptr; }, [] { WL::spPlumbingSim = nullptr; },
        [] { WL::spPowerSim = nullptr; },     [] { WL::spMS2 = nullptr; },
        [] { WL::spLotDeveloper = nullptr; }, [] { WL::spZoneManager = nullptr; }};
    for (size_t i = 0; i < std::size(drops); ++i)
    {
        // Fresh components for each pass, so that a pointer cleared by the previous drop is not
        // missing here as well. The tract is declared after them and is therefore destroyed first.
        cTractTestComponents components;
        // Set again by hand in each pass, since the last two drops clear these two pointers.
        WL::spLotDeveloper = &mLotDeveloper;
        WL::spZoneManager = &mZones;
        drops[i]();
        cVQMTractDeveloper tract;
        EXPECT_FALSE(tract.Init()) << i;
        // A refused Init must not leave an agent behind, or the clock would hold a pointer to a
        // tract that dies at the end of the pass.
        EXPECT_TRUE(clock.mAgents.empty()) << i;
    }
    // The clock is local to this test, so the city must not keep its address.
    mCity.mpSimulator = nullptr;
}

TEST_F(TractDeveloperComponentTest, TheCurrentStyleMovesOnEveryFortiethYearAndWraps)
{
    mTract.SetYearsBetweenStyleChanges(40);
    mTract.SetActiveStyles({kStyleA, kStyleB, kStyleC});
    std::vector<std::pair<int, uint32>> changes;
    uint32 style = mTract.GetCurrentStyle();
    EXPECT_EQ(style, kStyleA);
    for (int year = 1; year <= 160; ++year)
    {
        // A month is sent along with each year to show that it does not count. If it advanced the
        // counter too, the first change would come in year 20 instead of 40.
        Send(mTract, cVQMSimulator::kMsgNewMonth);
        Years(mTract, 1);
        // The push also updates style, so a change is listed once, in the year it happens. In 160
        // years there are 160 / 40 = 4 moves: A to B, to C, back to A, and to B again.
        if (mTract.GetCurrentStyle() != style)
            changes.push_back({year, style = mTract.GetCurrentStyle()});
    }
    EXPECT_EQ(changes, (std::vector<std::pair<int, uint32>>{
                           {40, kStyleB}, {80, kStyleC}, {120, kStyleA}, {160, kStyleB}}));
}

TEST_F(TractDeveloperComponentTest, NewActiveStylesKeepTheCurrentStyleWhereTheyHoldIt)
{
    // The current style is B, at position 1.
    const struct
    {
        std::vector<uint32> styles;
        uint32 current;
    } cases[] = {
        {{kStyleB, kStyleC}, kStyleB},
        {{kStyleC, kStyleB, kStyleA, kStyleB}, kStyleB},
        {{kStyleD, kStyleE, kStyleA}, kStyleE},
        {{kStyleD}, kStyleD},
        {{}, 0},
    };
    // The current style is looked for by value first. Where it is gone the position counts:
    // position 1 of {D, E, A} is E. A list too short for that position gives its first style, and
    // an empty list gives style 0.
    for (const auto& c : cases)
    {
        cVQMTractDeveloper tract;
        // With one year between changes, a single yearly message moves the tract from A to B.
        tract.SetYearsBetweenStyleChanges(1);
        tract.SetActiveStyles({kStyleA, kStyleB, kStyleC});
        Years(tract, 1);
        ASSERT_EQ(tract.GetCurrentStyle(), kStyleB);
        tract.SetActiveStyles(c.styles);
        EXPECT_EQ(tract.GetCurrentStyle(), c.current) << c.styles.size();
        EXPECT_EQ(tract.GetActiveStyles(), c.styles);
    }
}

TEST_F(TractDeveloperComponentTest, TheRecordKeepsTheStylesAndTheirCounters)
{
    mTract.SetYearsBetweenStyleChanges(3);
    mTract.SetActiveStyles({kStyleC, kStyleA, kStyleB});
    mTract.UseAllStylesAtOnce(true);
    // Four years at three between changes make one move, after the third year, and leave one year
    // on the counter. The record therefore holds index 1, which is style A in this order, and 1
    // year since the change.
    Years(mTract, 4);
    const std::vector<uint8> bytes = TractRecordBytes(mTract);
    EXPECT_EQ(bytes, HandMadeTractRecord(3, 1, 1, {kStyleC, kStyleA, kStyleB}, 3));

    cVQMTractDeveloper loaded;
    ASSERT_TRUE(ReadTractRecord(loaded, bytes));
    EXPECT_EQ(loaded.GetActiveStyles(), mTract.GetActiveStyles());
    EXPECT_EQ(loaded.GetCurrentStyle(), kStyleA);
    EXPECT_TRUE(loaded.IsUsingAllStylesAtOnce());
    EXPECT_EQ(loaded.GetYearsBetweenStyleChanges(), 3);
    // Writing the loaded tract again gives the same bytes, so nothing in the record is lost or
    // altered by reading.
    EXPECT_EQ(TractRecordBytes(loaded), bytes);

    // A record cut short anywhere is refused and changes nothing.
    for (size_t size = 0; size < bytes.size(); ++size)
    {
        cVQMTractDeveloper cut;
        // A marker that the record does not contain. If a truncated read stored anything before
        // finding the end, the marker would be gone.
        cut.SetActiveStyles({kStyleE});
        EXPECT_FALSE(ReadTractRecord(cut, std::vector<uint8>(bytes.begin(), bytes.begin() + long(size))))
            << size;
        EXPECT_EQ(cut.GetActiveStyles(), std::vector<uint32>{kStyleE}) << size;
        EXPECT_FALSE(cut.IsUsingAllStylesAtOnce()) << size;
    }
}

TEST_F(TractDeveloperComponentTest, OldRecordsRotateTheThreeFirstStylesAndKeepTheYearsBetweenChanges)
{
    const struct
    {
        uint16 version;
        std::vector<uint32> styles;
    } cases[] = {{0, {kStyleA, kStyleB, kStyleC}}, {1, {kStyleA, kStyleB, kStyleC}}, {2, {kStyleE, kStyleD}}};
    // Versions 0 and 1 carry no styles, so the reader supplies A, B and C itself and turns off the
    // use of all styles at once. Version 2 brings its own two styles and a flag byte of 0, which
    // keeps it on.
    for (const auto& c : cases)
    {
        cVQMTractDeveloper tract;
        // Set before the read because records older than version 3 have no such field. The 99
        // passed below is not written for these versions, so 25 has to survive.
        tract.SetYearsBetweenStyleChanges(25);
        tract.UseAllStylesAtOnce(true);
        ASSERT_TRUE(ReadTractRecord(tract, HandMadeTractRecord(c.version, 1, 7, {kStyleE, kStyleD}, 99)))
            << c.version;
        EXPECT_EQ(tract.GetActiveStyles(), c.styles) << c.version;
        EXPECT_EQ(tract.GetCurrentStyle(), c.styles[1]) << c.version;
        EXPECT_EQ(tract.IsUsingAllStylesAtOnce(), c.version >= 2) << c.version;
        EXPECT_EQ(tract.GetYearsBetweenStyleChanges(), 25) << c.version;
        // The record says 7 years have passed, and 7 + 18 = 25 makes the change due. From index 1
        // the three styles move on to C, while the two styles of version 2 wrap round to index 0,
        // which is E.
        Years(tract, 18);
        EXPECT_EQ(tract.GetCurrentStyle(), c.styles[(1 + 1) % c.styles.size()]) << "7 years since the change";
    }
}

TEST_F(TractDeveloperComponentTest, AReadRefusesNewerVersionsAndCountsBeyondTheRecordAndMendsTheIndex)
{
    mTract.SetActiveStyles({kStyleE});
    EXPECT_FALSE(ReadTractRecord(mTract, HandMadeTractRecord(4, 0, 0, {kStyleA}, 40)));
    std::vector<uint8> overCounted = HandMadeTractRecord(3, 0, 0, {kStyleA}, 40);
    // Byte 11 is the low byte of the style count. One style and the years leave eight bytes, which
    // would just hold two styles but then nothing for the years.
    overCounted[11] = 2;
    EXPECT_FALSE(ReadTractRecord(mTract, overCounted)) << "two styles where one and the years are left";
    // With the low and the high byte at 0xFF the count becomes 0xFF0000FF, over four billion
    // styles. It has to be refused against the bytes that are left.
    overCounted[11] = 0xFF;
    overCounted[14] = 0xFF;
    EXPECT_FALSE(ReadTractRecord(mTract, overCounted));
    EXPECT_EQ(mTract.GetActiveStyles(), std::vector<uint32>{kStyleE});

    // Just past the end, negative, and far outside a list of three. Each is taken as index 0
    // instead of failing the read, so the first style is current and 40 years later the second one
    // is. Each read also puts the year counter back to 0.
    for (const int32 index : {3, -1, 1000})
    {
        ASSERT_TRUE(
            ReadTractRecord(mTract, HandMadeTractRecord(3, index, 0, {kStyleA, kStyleB, kStyleC}, 40)));
        EXPECT_EQ(mTract.GetCurrentStyle(), kStyleA) << index;
        Years(mTract, 40);
        EXPECT_EQ(mTract.GetCurrentStyle(), kStyleB) << index;
    }
}

TEST_F(TractDeveloperComponentTest, InitReadsTheTuningAndPutsItsStylesInForce)
{
    cKZPropertyHolder& tuning = Tuning();
    cKZPropertyHelp::SetPropertyValue(&tuning, Tract::kPropMaxDemandFactor, 2.5f);
    // The float lists hold two settings in a fixed order: here the threshold factor comes first
    // and the limit factor second.
    cKZPropertyHelp::SetPropertyValue(&tuning, Tract::kPropTakeoverFactors, std::vector<float>{0.5f, 2.0f});
    cKZPropertyHelp::SetPropertyValue(&tuning, Tract::kPropCapacityWeights,
                                      std::vector<float>{3.0f, 4.0f, 9.0f});
    // The aggregation penalty comes first and the subdivision penalty second; different values
    // reveal a swap.
    cKZPropertyHelp::SetPropertyValue(&tuning, Tract::kPropPenalties, std::vector<float>{7.0f, 8.0f});
    cKZPropertyHelp::SetPropertyValue(&tuning, Tract::kPropOccupancyVariation, 0.3f);
    cKZPropertyHelp::SetPropertyValue(&tuning, Tract::kPropFullOccupancyDeficit,
                                      std::vector<float>{0.05f, 0.2f});
    cKZPropertyHelp::SetPropertyValue(&tuning, Tract::kPropAllowTakeover, false);
    cKZPropertyHelp::SetPropertyValue(&tuning, Tract::kPropStyles, std::vector<uint32>{kStyleD, kStyleE});
    cKZPropertyHelp::SetPropertyValue(&tuning, Tract::kPropYearsBetweenStyleChanges, int32(12));
    ASSERT_TRUE(mTract.Init());
    const Tract::Tuning& read = mTract.GetTuning();
    EXPECT_EQ(read.mMaxDemandFactor, 2.5f);
    EXPECT_EQ(read.mTakeoverThresholdFactor, 0.5f);
    EXPECT_EQ(read.mTakeoverLimitFactor, 2.0f);
    EXPECT_EQ(read.mExistingCapacityWeight, 3.0f);
    EXPECT_EQ(read.mAbandonedCapacityWeight, 4.0f);
    EXPECT_EQ(read.mAggregationPenalty, 7.0f);
    EXPECT_EQ(read.mSubdivisionPenalty, 8.0f);
    EXPECT_EQ(read.mOccupancyVariation, 0.3f);
    EXPECT_EQ(read.mFullOccupancyDeficitMin, 0.05f);
    EXPECT_EQ(read.mFullOccupancyDeficitMax, 0.2f);
    EXPECT_FALSE(read.mbAllowTakeover);
    EXPECT_EQ(mTract.GetActiveStyles(), (std::vector<uint32>{kStyleD, kStyleE}));
    EXPECT_EQ(mTract.GetYearsBetweenStyleChanges(), 12);

    // A loaded city keeps its own styles and years between changes.
    cVQMTractDeveloper loaded;
    // The record is read before Init while the tuning exemplar is still registered with styles D
    // and E and 12 years. Init must then leave the loaded styles, the index and the 30 years
    // alone.
    ASSERT_TRUE(ReadTractRecord(loaded, HandMadeTractRecord(3, 1, 0, {kStyleA, kStyleB}, 30)));
    ASSERT_TRUE(loaded.Init());
    EXPECT_EQ(loaded.GetActiveStyles(), (std::vector<uint32>{kStyleA, kStyleB}));
    EXPECT_EQ(loaded.GetCurrentStyle(), kStyleB);
    EXPECT_EQ(loaded.GetYearsBetweenStyleChanges(), 30);
}

// Without a tuning exemplar the defaults hold, the years between style
// changes among them; a loaded city keeps its own years.
TEST_F(TractDeveloperComponentTest, WithoutATuningTheDefaultsAndFortyYearsBetweenStyleChangesHold)
{
    // Tuning() is not called in this test, so no tuning exemplar is registered.
    ASSERT_TRUE(mTract.Init());
    const Tract::Tuning defaults;
    EXPECT_EQ(mTract.GetTuning().mMaxDemandFactor, defaults.mMaxDemandFactor);
    EXPECT_TRUE(mTract.GetActiveStyles().empty());
    EXPECT_EQ(mTract.GetYearsBetweenStyleChanges(), Tract::kDefaultYearsBetweenStyleChanges);

    cVQMTractDeveloper loaded;
    // 30 differs from the default, so the check would notice if Init put the default over the
    // loaded value.
    ASSERT_TRUE(ReadTractRecord(loaded, HandMadeTractRecord(3, 0, 0, {kStyleA}, 30)));
    ASSERT_TRUE(loaded.Init());
    EXPECT_EQ(loaded.GetYearsBetweenStyleChanges(), 30);
    EXPECT_EQ(loaded.GetActiveStyles(), std::vector<uint32>{kStyleA});
}

TEST_F(TractDeveloperComponentTest, PairsOfFloatsShorterThanTwoKeepTheirDefaults)
{
    const Tract::Tuning defaults;
    const struct
    {
        uint32 property;
        std::function<std::pair<float, float>(const Tract::Tuning&)> pair;
    } pairs[] = {
        {Tract::kPropTakeoverFactors,
         [](const Tract::Tuning& t) {
             return std::pair{t.mTakeoverThresholdFactor, t.mTakeoverLimitFactor};
         }},
        {Tract::kPropCapacityWeights,
         [](const Tract::Tuning& t) {
             return std::pair{t.mExistingCapacityWeight, t.mAbandonedCapacityWeight};
         }},
        {Tract::kPropPenalties,
         [](const Tract::Tuning& t) {
             return std::pair{t.mAggregationPenalty, t.mSubdivisionPenalty};
         }},
        {Tract::kPropFullOccupancyDeficit,
         [](const Tract::Tuning& t) {
             return std::pair{t.mFullOccupancyDeficitMin, t.mFullOccupancyDeficitMax};
         }},
    };
    for (const auto& p : pairs)
    {
        // Lists of zero and of one value. The 77 must not reach even the first field of the pair:
        // either both values are taken or neither is.
        for (const std::vector<float>& values : {std::vector<float>{}, std::vector<float>{77.0f}})
        {
            cKZPropertyHelp::SetPropertyValue(&Tuning(), p.property, values);
            cVQMTractDeveloper tract;
            ASSERT_TRUE(tract.Init());
            EXPECT_EQ(p.pair(tract.GetTuning()), p.pair(defaults)) << std::hex << p.property << values.size();
        }
    }
    // The exemplar is still registered, now with four lists of one value each but with no styles
    // and no years between changes. A tuning that lacks those properties gives the same 40 years
    // and empty style list as no tuning at all.
    cVQMTractDeveloper untuned;
    ASSERT_TRUE(untuned.Init());
    EXPECT_EQ(untuned.GetYearsBetweenStyleChanges(), 40);
    EXPECT_TRUE(untuned.GetActiveStyles().empty());
}

TEST_F(TractDeveloperComponentTest, DeclineAbandonsSettledBuildingsOfTheDevelopersKindOnly)
{
    // A tract is two cells wide, so tract (1, 1) covers cells 2 and 3 both ways. Four of the five
    // lots lie in it; the one at x = 4 belongs to the next tract.
    cTestTractGrid<int16> desirability(16, 16, 2);
    mDeveloper.mpDesirability = &desirability;
    cTractTestLot* settled = AddBuiltLot(2, 2, 700, 1, 1, 30);
    cTractTestLot* recent = AddBuiltLot(3, 2, 701, 1, 1, 40);
    // One day short of the 60 a building must have stood before it may be abandoned.
    recent->mDays = 59;
    AddBuiltLot(2, 3, 702, 2, 1, 50);
    // The building is of wealth 1 but its occupants are of wealth 2, and the lot is spared: the
    // occupants' wealth decides.
    AddBuiltLot(3, 3, 703, 1, 1, 60)->mOccupantWealth = 2;
    AddBuiltLot(4, 2, 704, 1, 1, 70);
    EXPECT_EQ(mTract.Decline({&mDeveloper, 1, 1, 0}), 30);
    EXPECT_EQ(mLotDeveloper.mAbandoned, (std::vector<std::pair<cIVQMLot*, cIVQMLot::VacateReason>>{
                                            {settled, cIVQMLot::kNegativeDemand}}));
    // At exactly 60 days the lot qualifies. The first lot counts again in this second call, hence
    // 30 + 40.
    recent->mDays = 60;
    EXPECT_EQ(mTract.Decline({&mDeveloper, 1, 1, 0}), 30 + 40);
}

TEST_F(TractDeveloperComponentTest, PopulationFollowsTheTractsDesirabilityAsAShareOfCapacity)
{
    constexpr uint16 kCapacity = 200;
    cTestTractGrid<int16> desirability(16, 16, 2);
    mDeveloper.mpDesirability = &desirability;
    mDeveloper.mWealth = 1;
    // One lot on each cell, with x as the outer loop, so the lot of cell (x, z) is mOwnedLots[x *
    // 16 + z].
    for (int x = 0; x < 16; ++x)
        for (int z = 0; z < 16; ++z)
        {
            cTractTestLot* lot = AddLot(x, z, 1, 1);
            lot->mCapacity = kCapacity;
            lot->mOccupantWealth = 1;
        }
    cTractTestLot* poorer = mOwnedLots.front().get();
    poorer->mOccupantWealth = 2;
    const struct
    {
        int16 desirability;
        uint16 low;
        // A share of 1 or more falls short of the whole capacity, but one
        // just below 1 rounds up to it.
        uint16 high;
    } cases[] = {{50, 80, 120}, {100, 160, kCapacity}, {0, 0, 0}};
    // Desirability is read as a percentage of capacity and the bounds allow a fifth either way: 50
    // gives 100 of 200, so 80 to 120, and 100 gives 160 up to the full 200. At 0 the swing has
    // nothing to act on and the lots stay empty.
    for (const auto& c : cases)
    {
        desirability.SetTractValues(c.desirability);
        for (int x = 0; x < 8; ++x)
            for (int z = 0; z < 8; ++z)
                mTract.UpdatePopulation({&mDeveloper, x, z, 0});
        uint16 lowest = kCapacity, highest = 0;
        for (const auto& lot : mOwnedLots)
        {
            if (lot.get() == poorer)
                continue;
            lowest = std::min(lowest, lot->mPopulation.second);
            highest = std::max(highest, lot->mPopulation.second);
        }
        EXPECT_GE(lowest, c.low) << c.desirability;
        EXPECT_LE(highest, c.high) << c.desirability;
        // At desirability 0 all shares are 0, so lowest and highest are equal and the comparison
        // would fail.
        if (c.desirability > 0)
        {
            EXPECT_LT(lowest, highest) << "each lot draws its own share";
        }
        EXPECT_EQ(poorer->mPopulation.second, 0) << "another wealth is left alone";
    }

    // A tract draws the same shares every time.
    desirability.SetTractValues(50);
    mTract.UpdatePopulation({&mDeveloper, 3, 3, 0});
    // Cell (6, 6) lies in tract (3, 3), which covers cells 6 and 7 both ways.
    const uint16 first = mOwnedLots[6 * 16 + 6]->mPopulation.second;
    // Cleared first, so that an update that did nothing could not pass by leaving the old number
    // in place.
    mOwnedLots[6 * 16 + 6]->mPopulation = {};
    mTract.UpdatePopulation({&mDeveloper, 3, 3, 0});
    EXPECT_EQ(mOwnedLots[6 * 16 + 6]->mPopulation.second, first);
}

TEST_F(TractDeveloperComponentTest, ResidentialConfigurationsNeedTheCurrentStyleOrAnyWhenAllAreInForce)
{
    mBuildings.AddBuilding(kDeclineFamily, 1, 1, 8, kDeclineFamily);
    AddLot(0, 0, 1, 1);
    cTractTestConfiguration* styled = AddConfiguration(1, 1, 1, kDeclineFamily);
    styled->mStyles = {kStyleB};
    // A is first and therefore current, while the configuration carries only B. It is refused
    // while styles take turns and accepted when all are in force. Purpose 5 is not residential, so
    // its style is not asked.
    mTract.SetActiveStyles({kStyleA, kStyleB});
    const struct
    {
        bool allAtOnce;
        int32 purpose;
        int32 refused;
    } cases[] = {{false, 1, 1}, {true, 1, 0}, {false, 5, 0}};
    for (const auto& c : cases)
    {
        mTract.UseAllStylesAtOnce(c.allAtOnce);
        mDeveloper.mPurpose = c.purpose;
        TractDeveloperProbe probe(mTract);
        probe.Begin(&mDeveloper, true);
        // Read after Begin and subtracted below, so that only refusals made by ListLots are
        // counted.
        const int32 before =
            mTract.GetOutcomeStats()[Tract::kRowIsLotConfigurationSuitable][Outcome::kWrongStyle];
        probe.ListLots();
        EXPECT_EQ(mTract.GetOutcomeStats()[Tract::kRowIsLotConfigurationSuitable][Outcome::kWrongStyle] -
                      before,
                  c.refused)
            << c.allAtOnce << c.purpose;
    }
}
} // namespace
