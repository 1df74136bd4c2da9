/*
 * Drives a power simulator in a small test city and checks what it keeps about wires, consumers,
 * plants, poles and funding. Most tests start the simulator, hand it occupants, cell rectangles or
 * messages, and then read its wire map, counters and pending rectangle directly. Insertions wire
 * cells at once, while removals leave the bits alone and only widen the pending rectangle for a
 * later recompute. Tests that need a budget, an ordinance simulator or a network manager put a
 * substitute in the shared city or in a WL global. They have to take it out again before it dies.
 */
#include "VQMLib/Utility/VQMCellRegion.h"
#include "VQMLib/tests/Utility/NullVQMNetworkManager.h"
#include "VQMLib/tests/Utility/NullVQMNetworkTool.h"
#include "VQMSim/Budget/cIVQMLineItem.h"
#include "VQMSim/Budget/cVQMBudgetSimulator.h"
#include "VQMSim/tests/Growth/GrowthClasses.h"
#include "VQMSim/tests/Power/PowerFixture.h"
#include "VQMSim/tests/Simulator/NullVQMOrdinanceSimulator.h"

#include <functional>
#include <memory>

namespace
{
using PowerSim = cVQMPowerSimulator;
// The two flags act together on insertion: a piece wires its cell when it conducts and is not a
// test. A recompute through UpdateWireBits counts the test piece as well.
constexpr uint32 kConducts = PowerSim::kNetworkFlagConducts;
constexpr uint32 kTestPiece = PowerSim::kNetworkFlagTest;
} // namespace

// Insertion writes the wire map straight away, so the counts can be read without running a grid
// cycle. Removal is checked through the pole count and the pending rectangle, not through the wire
// map.
TEST_F(PowerTest, EachConductorWiresItsNeighbourhoodAndPreviewsNothing)
{
    struct Case
    {
        const char* name;
        // A factory and not an object, so that each occupant is made after Restart and lives for
        // one pass only.
        std::function<std::unique_ptr<cIVQMOccupant>()> make;
        int wired;
        // Not the same as having wired something: the building wires 36 cells and still leaves
        // mbDirty false.
        bool dirty;
        uint32 poles;
    };
    // A pole or line cell reaches two cells to each side, which gives 5 by 5 = 25. At the corner
    // (0, 0) only columns and rows 0 to 2 lie in the city, so 3 by 3 = 9 remain. A conducting
    // piece wires its own cell and nothing around it.
    const Case cases[] = {
        {"pole", [] { return std::make_unique<cPowerPole>(10, 10); }, 25, true, 1},
        {"pole at the corner", [] { return std::make_unique<cPowerPole>(0, 0); }, 9, true, 1},
        {"preview pole", [] { return std::make_unique<cPowerPole>(10, 10, true); }, 0, false, 0},
        {"line cell", [] { return std::make_unique<cPowerLineCell>(10, 10); }, 25, true, 0},
        {"preview line cell", [] { return std::make_unique<cPowerLineCell>(10, 10, true); }, 0, false, 0},
        {"conducting piece", [] { return std::make_unique<cPowerPiece>(10, 10, kConducts); }, 1, true, 0},
        {"piece placed as a test",
         [] { return std::make_unique<cPowerPiece>(10, 10, kConducts | kTestPiece); }, 0, false, 0},
        {"other piece", [] { return std::make_unique<cPowerPiece>(10, 10, 1u << 5); }, 0, false, 0},
        // Two by two cells and two more on every side.
        {"building", [] { return std::make_unique<cPowerBuilding>(10, 10, 11, 11); }, 36, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Restart();
        std::unique_ptr<cIVQMOccupant> occupant = c.make();
        Insert(occupant.get());
        EXPECT_EQ(mSimulator->WiredCount(), c.wired);
        EXPECT_EQ(mSimulator->mbDirty, c.dirty);
        EXPECT_EQ(mSimulator->GetPowerPoleCount(), c.poles);
        Remove(occupant.get());
        EXPECT_EQ(mSimulator->GetPowerPoleCount(), 0u);
        // Only an occupant that wired cells on insertion leaves a rectangle pending when it goes;
        // removing a preview or a piece that does not conduct asks for no recompute.
        EXPECT_EQ(mSimulator->mbPendingRect, c.wired != 0);
        mSimulator->Shutdown();
    }
}

// The larger of the two properties decides what a building is, and a tie makes it neither. With 50
// against 40 it is a consumer, with 40 against 50 a plant, and with 50 against 50 it enters no
// count at all.
TEST_F(PowerTest, ConsumersAndPlantsFollowTheTwoProperties)
{
    struct Case
    {
        uint32 consumption;
        uint32 capacity;
        int32 consumers;
        int32 plants;
    };
    for (const Case& c : {Case{50, 0, 1, 0}, Case{50, 40, 1, 0}, Case{40, 50, 0, 1}, Case{0, 50, 0, 1},
                          Case{50, 50, 0, 0}, Case{0, 0, 0, 0}})
    {
        SCOPED_TRACE(::testing::Message() << c.consumption << " against " << c.capacity);
        Restart();
        // The last argument is the kind of plant; the count by type below finds kind 3 under kGas.
        cPowerBuilding building(4, 4, 5, 5, c.consumption, c.capacity, 3);
        Insert(&building);
        EXPECT_EQ(mSimulator->mnConsumerCount, c.consumers);
        // A consumer's requirement is its whole consumption with no capacity taken off: 50 against
        // 40 asks for 50, not 10. A plant's own consumption of 40 is not added to the requirement.
        EXPECT_EQ(mSimulator->GetMonthlyRequirement(), c.consumers ? int32(c.consumption) : 0);
        EXPECT_EQ(mSimulator->GetPowerPlantCount(), c.plants);
        EXPECT_EQ(mSimulator->GetPowerPlantCount(cIVQMPowerSimulator::kGas), c.plants);
        // Whatever it is, the building conducts.
        EXPECT_EQ(mSimulator->WiredCount(), 36);
        mSimulator->Shutdown();
    }
}

// The consumption map holds 16-bit values that wrap without a clamp, while the consumer count and
// the total requirement stop at zero. The two must not be expected to agree after an overflow or a
// repeated removal.
TEST_F(PowerTest, ConsumptionAddsAtTheCentreCellWithWrapAndCountsNeverGoBelowZero)
{
    Start();
    // Cells 4 to 6: the box's middle lies in cell 5.
    cPowerBuilding first(4, 4, 6, 6, 30000, 0);
    cPowerBuilding second(4, 4, 6, 6, 30000, 0);
    Insert(&first);
    Insert(&second);
    // 30000 + 30000 = 60000 does not fit in an int16 and reads as 60000 - 65536 = -5536. The wrap
    // is harmless to later sums: taking 30000 off again gives -35536, which wraps back to 30000.
    EXPECT_EQ(mSimulator->GetMonthlyConsumption(5, 5), int16(60000 - 65536));
    EXPECT_EQ(mSimulator->mnConsumerCount, 2);
    Remove(&first);
    EXPECT_EQ(mSimulator->GetMonthlyConsumption(5, 5), 30000);
    Remove(&second);
    // The same building is removed a second time on purpose. Its cell goes from 0 to -30000, but
    // the count and the total requirement stay at 0.
    Remove(&second);
    EXPECT_EQ(mSimulator->GetMonthlyConsumption(5, 5), -30000);
    EXPECT_EQ(mSimulator->mnConsumerCount, 0);
    EXPECT_EQ(mSimulator->mnTotalRequirement, 0);
}

// The lot gets its power from the insertion itself, with no grid cycle in between.
TEST_F(PowerTest, AConsumerArrivingOnAPoweredCellPowersItsLot)
{
    Start();
    cPowerBuilding building(4, 4, 6, 6, 10, 0);
    cPowerLot lot({4, 4, 6, 6}, true);
    // The lot has to be listed before the insertion, since the simulator reaches it through the
    // building.
    mLots.mLots.push_back({&building, &lot});
    // The box from 4 to 6 has its centre in cell 5, so (5, 5) is the one cell that is powered
    // here.
    mSimulator->Power(5, 5);
    Insert(&building);
    EXPECT_TRUE(lot.mbHasPower);
    EXPECT_TRUE(mSimulator->IsOccupantPowered(&building));
}

// The answer comes from the lot, so an occupant without a lot is unpowered, and so is a null
// occupant.
TEST_F(PowerTest, AnOccupantIsPoweredByItsLot)
{
    Start();
    cPowerBuilding building(4, 4, 4, 4, 10, 0);
    EXPECT_FALSE(mSimulator->IsOccupantPowered(&building));
    EXPECT_FALSE(mSimulator->IsOccupantPowered(nullptr));
    struct Case
    {
        bool needs;
        bool has;
        bool powered;
    };
    // A lot that needs no power counts as powered even though its power flag is false; otherwise
    // the flag decides.
    for (const Case& c : {Case{true, false, false}, Case{true, true, true}, Case{false, false, true}})
    {
        cPowerLot lot({4, 4, 4, 4}, c.needs);
        lot.mbHasPower = c.has;
        mLots.mLots = {{&building, &lot}};
        EXPECT_EQ(mSimulator->IsOccupantPowered(&building), c.powered);
    }
}

// The pending rectangle is the bounding box of every removal since it was last cleared, so it also
// covers cells between the occupants that nobody touched.
TEST_F(PowerTest, RemovalsPendTheUnionOfTheirNeighbourhoodsAndPlantsLeaveTheList)
{
    Start();
    cPowerLineCell line(3, 3);
    cPowerPole pole(20, 25);
    cPowerBuilding plant(10, 10, 11, 11, 0, 500, cIVQMPowerSimulator::kNuclear);
    // The upkeep must be set before the insertion, which reads it from the pole and adds it to the
    // total. The removal takes the same 7 off again.
    cKZPropertyHelp::SetPropertyValue(&pole.mProperties, PowerSim::kPropPoleUpkeep, int64(7));
    for (cIVQMOccupant* occupant : std::initializer_list<cIVQMOccupant*>{&line, &pole, &plant})
        Insert(occupant);
    EXPECT_EQ(mSimulator->mnPoleUpkeep, 7);
    EXPECT_EQ(mSimulator->GetPowerPlantCount(cIVQMPowerSimulator::kNuclear), 1);
    // The insertions have set the flag already; clearing it here shows that the removal of the
    // line cell sets it by itself.
    mSimulator->mbDirty = false;

    Remove(&line);
    EXPECT_TRUE(mSimulator->mbDirty);
    // The line cell at (3, 3) widened by two cells gives 1 to 5 in both directions.
    EXPECT_EQ(mSimulator->mPendingRect, (VQMRect<int>{1, 1, 5, 5}));
    Remove(&pole);
    Remove(&plant);
    // The pole at (20, 25) adds columns 18 to 22 and rows 23 to 27. The plant adds 8 to 13 both
    // ways, which already lies inside the box, so the union runs from (1, 1) to (22, 27).
    EXPECT_EQ(mSimulator->mPendingRect, (VQMRect<int>{1, 1, 22, 27}));
    EXPECT_EQ(mSimulator->mnPoleUpkeep, 0);
    EXPECT_EQ(mSimulator->GetPowerPlantCount(), 0);
    EXPECT_EQ(mSimulator->GetPowerPlantCount(cIVQMPowerSimulator::kNuclear), 0);
    // The wire map keeps its bits until the grid cycle recomputes them.
    EXPECT_TRUE(mSimulator->IsWired(3, 3));
}

// Only the rectangle's first cell is looked up in the zones, so a zoned cell elsewhere in it does
// not wire anything. The widened rectangle is pended in both cases.
TEST_F(PowerTest, ZonesWireTheirWidenedRectangleOnlyWhenTheFirstCellIsZoned)
{
    Start();
    mCity.mZones.mZones[{6, 6}] = 1;
    // The first cell (5, 5) has no zone although (6, 6) has one, so nothing is wired, yet 3 to 8
    // is pending.
    mSimulator->CellChanged({5, 5, 6, 6});
    EXPECT_EQ(mSimulator->WiredCount(), 0);
    EXPECT_EQ(mSimulator->mPendingRect, (VQMRect<int>{3, 3, 8, 8}));
    mSimulator->CellChanged({6, 6, 7, 7});
    // Cells 6 to 7 widened by two run from 4 to 9, which is 6 by 6 = 36. The pending rectangle
    // then grows from 3 to 8 to 3 to 9.
    EXPECT_EQ(mSimulator->WiredCount(), 36);
    EXPECT_EQ(mSimulator->mPendingRect, (VQMRect<int>{3, 3, 9, 9}));
}

// The wiring uses the widened rectangle, but the tool is given the changed cells as they came in
// the message.
TEST_F(PowerTest, AZoneChangeWiresThenHandsTheRectangleToThePowerLineTool)
{
    class cZoneTool : public cUncounted<cNullVQMNetworkTool>
    {
    public:
        // Each call is logged by name, because the order matters: the tool has to be initialised
        // before the zone change and shut down after it.
        bool Init() override { return mCalls.emplace_back("init"), true; }
        bool Shutdown() override { return mCalls.emplace_back("shutdown"), true; }
        bool UpdateOnZoneChange(VQMRect<int> cells, uint32 zone) override
        {
            mCells = cells;
            mCalls.push_back("zone " + std::to_string(zone));
            return true;
        }
        std::vector<std::string> mCalls;
        VQMRect<int> mCells;
    };
    class cZoneNetworks : public cUncounted<cNullVQMNetworkManager>
    {
    public:
        // Answers only a request for the existing power line tool. Had the simulator asked for a
        // new tool or another type, it would get null and the call log would stay empty.
        cIVQMNetworkTool* GetNetworkTool(uint32 type, bool makeNew) override
        {
            return type == kPowerLine && !makeNew ? &mTool : nullptr;
        }
        cZoneTool mTool;
    } networks;
    // The manager is in the city before Start, so the simulator can find it from its Init onwards.
    mCity.mpNetworkManager = &networks;
    Start();
    mCity.mZones.mZones[{6, 6}] = 2;
    VQMCellRegion<int> region({6, 6, 7, 7});
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
    message->SetType(PowerSim::kMsgZonesChanged);
    // The message carries the region as a bare pointer and the zone type in its third data word;
    // the region has to outlive DoMessage.
    message->SetVoid2(&region);
    message->SetData3(2);
    mSimulator->DoMessage(message);
    EXPECT_EQ(mSimulator->WiredCount(), 36);
    EXPECT_EQ(networks.mTool.mCalls, (std::vector<std::string>{"init", "zone 2", "shutdown"}));
    EXPECT_EQ(networks.mTool.mCells, (VQMRect<int>{6, 6, 7, 7}));
    // The manager is a local of this test, so the city must let go of it before it is destroyed.
    mCity.mpNetworkManager = nullptr;
}

// A recompute reads the occupants and zones that stand in the city now, not what was inserted
// before; nothing here goes through Insert. The excluded occupant is treated as if it were already
// gone.
TEST_F(PowerTest, RecomputedWiresCountPreviewsAndTestPiecesButNotTheExcludedOccupant)
{
    Start();
    cPowerPole preview(5, 5, true);
    cPowerPiece testPiece(20, 20, kConducts | kTestPiece);
    cPowerBuilding excluded(12, 12, 12, 12, 10, 0);
    mOccupants.mOccupants = {&preview, &testPiece, &excluded};
    mCity.mZones.mZones[{28, 28}] = 2;
    mSimulator->UpdateWireBits({0, 0, 31, 31}, &excluded);
    EXPECT_EQ(mSimulator->WireRows(3, 5, 7, 5), std::vector<std::string>{"#####"});
    EXPECT_TRUE(mSimulator->IsWired(20, 20));
    EXPECT_FALSE(mSimulator->IsWired(12, 12));
    EXPECT_TRUE(mSimulator->IsWired(26, 30));
    // 25 cells around the preview pole, 1 for the test piece and 25 around the zoned cell (28,
    // 28), which reaches from 26 to 30. The excluded building adds none.
    EXPECT_EQ(mSimulator->WiredCount(), 25 + 1 + 25);

    mSimulator->ResetWireBits({0, 0, 31, 31});
    EXPECT_EQ(mSimulator->WiredCount(), 0);
}

// A change reaches one cell further than reported, towards the lower columns and rows, and is then
// cut to the city. Kinds 4 and 5 leave the poles standing even when the whole city changed.
TEST_F(PowerTest, TerrainChangesCutPolesOnTheChangedCellsUnlessOfAnIgnoredKind)
{
    struct Case
    {
        // The high half holds the first changed cell and the low half the last. 3 << 16 | 4 means
        // columns 3 to 4 and, with the cell before, 2 to 4; rows 6 to 7 become 5 to 7, so the pole
        // at (2, 5) falls.
        uint32 xs;
        uint32 zs;
        uint32 kind;
        std::vector<int> removed; // the poles' columns
    };
    // Poles stand in row 5 at columns 0, 1, 2 and 9.
    const Case cases[] = {
        {0 << 16 | 1, 5 << 16 | 5, 0, {0, 1}}, // column 0 stays the start
        {3 << 16 | 4, 6 << 16 | 7, 1, {2}},    // one cell before the first changed one
        {0 << 16 | 31, 0 << 16 | 31, 4, {}},   {0 << 16 | 31, 0 << 16 | 31, 5, {}},
        {9 << 16 | 40, 5 << 16 | 5, 2, {9}}, // cut to the city
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << std::hex << c.xs << " " << c.zs << " kind " << c.kind);
        Restart();
        cPowerPole poles[] = {{0, 5}, {1, 5}, {2, 5}, {9, 5}};
        for (cPowerPole& pole : poles)
            mOccupants.mOccupants.push_back(&pole);
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
        message->SetType(PowerSim::kMsgTerrainChanged);
        message->SetData1(c.xs);
        message->SetData2(c.zs);
        message->SetData4(c.kind);
        mSimulator->DoMessage(message);
        std::vector<int> removed;
        // Only poles were put in the list, which is what makes the unchecked downcast valid.
        for (cIVQMOccupant* occupant : mOccupants.mRemoved)
            removed.push_back(static_cast<cPowerPole*>(static_cast<cPowerBuilding*>(occupant))->mCells.x1);
        EXPECT_EQ(removed, c.removed);
        // The columns are all different, so the count is 1 or 0: a removed pole is broken exactly
        // once and a spared one not at all.
        for (cPowerPole& pole : poles)
            EXPECT_EQ(pole.mBreaks.size(), size_t(std::ranges::count(c.removed, pole.mCells.x1)));
    }
}

// With no pole on the changed cells nothing is removed. The line over them is cut through one of
// its two poles, however many of its cells were hit.
TEST_F(PowerTest, TerrainChangesUnderALineCutItOnceBetweenItsPoles)
{
    Restart();
    cPowerPole west(2, 5), east(9, 5), far(20, 20);
    cPowerLineCell crossing[] = {{4, 5}, {5, 5}, {12, 12}};
    for (cPowerLineCell& cell : crossing)
        cell.mpPoles[0] = &west, cell.mpPoles[1] = &east;
    // The third cell belongs to another line, from east to far, and lies outside the change, so
    // that line has to stay whole.
    crossing[2].mpPoles[0] = &east, crossing[2].mpPoles[1] = &far;
    for (cIVQMOccupant* occupant :
         std::initializer_list<cIVQMOccupant*>{&west, &east, &far, &crossing[0], &crossing[1], &crossing[2]})
        mOccupants.mOccupants.push_back(occupant);
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
    message->SetType(PowerSim::kMsgTerrainChanged);
    // Cells 4 to 5 by 5 to 6: both cells of the first line, no pole.
    message->SetData1(5 << 16 | 5);
    message->SetData2(6 << 16 | 6);
    mSimulator->DoMessage(message);
    EXPECT_TRUE(mOccupants.mRemoved.empty());
    // Two cells of the line were hit, yet one cut is expected, asked of west and naming east. East
    // gets no matching call of its own.
    const std::vector<std::pair<cIVQMPowerPoleOccupant*, bool>> cut = {{&east, false}};
    EXPECT_EQ(west.mCutConnections, cut);
    EXPECT_TRUE(east.mCutConnections.empty());
    EXPECT_TRUE(far.mCutConnections.empty());
}

// Plants are demolished through their lots, so each one is paired with its lot before the message
// is sent.
TEST_F(PowerTest, TheNuclearFreeOrdinanceDemolishesExactlyTheNuclearPlants)
{
    Start();
    auto& nuclear1 = Make<cPowerBuilding>(2, 2, 3, 3, 0, 100, cIVQMPowerSimulator::kNuclear);
    auto& coal = Make<cPowerBuilding>(8, 8, 9, 9, 0, 100, cIVQMPowerSimulator::kCoal);
    auto& nuclear2 = Make<cPowerBuilding>(14, 14, 15, 15, 0, 100, cIVQMPowerSimulator::kNuclear);
    cPowerLot lots[] = {{{2, 2, 3, 3}, false}, {{8, 8, 9, 9}, false}, {{14, 14, 15, 15}, false}};
    mLots.mLots = {{&nuclear1, &lots[0]}, {&coal, &lots[1]}, {&nuclear2, &lots[2]}};
    for (cPowerBuilding* plant : {&nuclear1, &coal, &nuclear2})
        Insert(plant);
    auto switchOrdinance = [&](uint32 id, uint32 on)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
        message->SetType(PowerSim::kMsgOrdinanceSwitched);
        message->SetData2(id);
        message->SetData3(on);
        mSimulator->DoMessage(message);
    };
    // Switching the ordinance off, or another one on, must demolish nothing; both are tried before
    // the switch that counts.
    switchOrdinance(PowerSim::kNuclearFreeOrdinance, 0);
    switchOrdinance(0x82B9999B, 1);
    EXPECT_TRUE(mDemolition.mLots.empty());
    switchOrdinance(PowerSim::kNuclearFreeOrdinance, 1);
    EXPECT_EQ(mDemolition.mLots, (std::vector<cIVQMLot*>{&lots[0], &lots[2]}));
    // There are two lots but a single cause.
    EXPECT_EQ(mDemolition.mFlags, std::vector<uint32>{PowerSim::kNuclearFreeDemolitionCause});
}

// The state is read from the lot in the message, while the power goes to the matching lot in the
// city. The city's lot is made alike in each pass, so only the copy can tell the empty case from
// the occupied one.
TEST_F(PowerTest, AnEmptyLotWhoseCentreIsPoweredGetsPower)
{
    Start();
    mSimulator->Power(5, 6);
    struct Case
    {
        VQMRect<int> cells;
        cIVQMLot::HabitationState state;
        bool powered;
    };
    // Columns 4 to 6 and rows 5 to 7 have their centre at (5, 6), the powered cell. The square
    // from 4 to 7 covers that cell too, but its centre has the same number both ways and so is not
    // (5, 6).
    for (const Case& c :
         {Case{{4, 5, 6, 7}, cIVQMLot::kEmpty, true}, Case{{4, 5, 6, 7}, cIVQMLot::kOccupied, false},
          Case{{4, 4, 7, 7}, cIVQMLot::kEmpty, false}})
    {
        cPowerLot city(c.cells, true);
        cPowerLot copy(c.cells, true);
        copy.mState = c.state;
        mLots.mLots = {{nullptr, &city}};
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
        message->SetType(PowerSim::kMsgLotStateChanged);
        message->SetIHBUnknown(&copy);
        mSimulator->DoMessage(message);
        EXPECT_EQ(city.mbHasPower, c.powered);
        EXPECT_FALSE(copy.mbHasPower);
    }
}

// Wear is compared as a share of each plant's own limit, not as a plain amount.
TEST_F(PowerTest, ThePlantNearestItsWearLimitIsTheMostWorn)
{
    Start();
    auto& light = Make<cPowerBuilding>(2, 2, 2, 2, 0, 100);
    auto& heavy = Make<cPowerBuilding>(6, 6, 6, 6, 0, 100);
    cKZPropertyHelp::SetPropertyValue(&light.mProperties, PowerSim::kPropWear, 30.0f);
    cKZPropertyHelp::SetPropertyValue(&heavy.mProperties, PowerSim::kPropWear, 40.0f);
    // A lower limit makes the lighter wear the nearer one.
    cKZPropertyHelp::SetPropertyValue(&light.mProperties, PowerSim::kPropFailureWear, 50.0f);
    cKZPropertyHelp::SetPropertyValue(&light.mProperties, PowerSim::kPropDistressWear, 40.0f);
    VQMPercentage funding(0.25f);
    cIVQMOccupant* leastFunded = nullptr;
    cIVQMOccupant* mostWorn = nullptr;
    int worn = -1;
    mSimulator->FindPowerPlants(&leastFunded, funding, &mostWorn, worn);
    // With no plants the outputs keep what the caller put in them, so callers must set them
    // beforehand.
    EXPECT_EQ(mostWorn, nullptr);
    EXPECT_EQ(worn, -1);
    Insert(&heavy);
    Insert(&light);
    mSimulator->FindPowerPlants(&leastFunded, funding, &mostWorn, worn);
    EXPECT_EQ(mostWorn, &light);
    // 30 of the failure limit 50 is 60 %. The distress limit of 40 would have given 75 %, so it is
    // not the one used.
    EXPECT_EQ(worn, 60);
    // Without budget items no plant is locally funded.
    EXPECT_EQ(leastFunded, nullptr);
    EXPECT_EQ(funding.GetFraction(), 0.25f);
}

// Condition alone is not enough: a plant in fair shape has no efficiency, and so no output, while
// no budget item funds it.
TEST_F(PowerTest, APlantWithoutABudgetItemOrConditionCurveProducesNothing)
{
    Start();
    cPowerBuilding plant(2, 2, 2, 2, 0, 100);
    // The curve is a list of wear and condition pairs, from (0, 1) to (100, 0), so a wear of 25
    // gives 0.75.
    cKZPropertyHelp::SetPropertyValue(&plant.mProperties, PowerSim::kPropConditionCurve,
                                      std::vector<float>{0.0f, 1.0f, 100.0f, 0.0f});
    cKZPropertyHelp::SetPropertyValue(&plant.mProperties, PowerSim::kPropWear, 25.0f);
    EXPECT_FLOAT_EQ(mSimulator->GetCurrentPlantConditionPercent(&plant), 0.75f);
    EXPECT_EQ(mSimulator->GetCurrentPlantEfficiencyPercent(&plant), 0.0f);
    EXPECT_EQ(mSimulator->GetCurrentPowerProduced(&plant), 0);
    // The values start at 9 to show that the call writes zeros. It returns true for a plant that
    // produces nothing and false for a building that is no plant.
    uint32 current = 9, delivered = 9;
    EXPECT_TRUE(mSimulator->GetOccupantPowerProduced(&plant, current, delivered));
    EXPECT_EQ(current, 0u);
    EXPECT_EQ(delivered, 0u);
    cPowerBuilding consumer(4, 4, 4, 4, 10, 0);
    EXPECT_FALSE(mSimulator->GetOccupantPowerProduced(&consumer, current, delivered));
    EXPECT_EQ(mSimulator->GetCurrentPlantConditionPercent(&consumer), 0.0f);
}

TEST_F(PowerTest, TuningDefaultsHoldWithoutAnExemplar)
{
    Start();
    const PowerSim::tTuning& tuning = mSimulator->GetTuning();
    EXPECT_EQ(mSimulator->GetStrikeEfficiencyPercent(), 0.5f);
    EXPECT_FLOAT_EQ(tuning.maxDepartmentFunding, 1.2f);
    EXPECT_FLOAT_EQ(tuning.fundingEfficiency.GetOutputValue(50.0f), 50.0f);
    // Funding above 100 % pays back only half: 110 gives 105.
    EXPECT_FLOAT_EQ(tuning.fundingEfficiency.GetOutputValue(110.0f), 105.0f);
    EXPECT_FLOAT_EQ(tuning.fundingWearSpeed.GetOutputValue(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(tuning.loadWearSpeed.GetOutputValue(2.0f), 1.0f);
    // Full funding repairs 0.005 a month, 80 % holds, none adds 0.02.
    EXPECT_NEAR(tuning.poleRepair.GetOutputValue(100.0f), 0.005f, 1e-6f);
    EXPECT_NEAR(tuning.poleRepair.GetOutputValue(80.0f), 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(tuning.poleRepair.GetOutputValue(0.0f), -0.02f);
    // The conduct radius is 2.
    mSimulator->CellChanged({0, 0, 0, 0});
    // Two cells around (0, 0) would begin at -2; the rectangle is cut to the city and begins at 0.
    EXPECT_EQ(mSimulator->mPendingRect, (VQMRect<int>{0, 0, 2, 2}));
}

// BeginStrike refuses, so the start date stays 0, and the length is -1 and not 0.
TEST_F(PowerTest, AStrikeIsNeverOnAndHasNoLength)
{
    Start();
    EXPECT_FALSE(mSimulator->IsOnStrike());
    EXPECT_FALSE(mSimulator->BeginStrike());
    EXPECT_EQ(mSimulator->GetStrikeStartDate(), 0u);
    EXPECT_EQ(mSimulator->GetStrikeLength(), -1);
}

// A second Start must not add further agents to the clock, and one Shutdown must undo the
// registrations and subscriptions completely.
TEST_F(PowerTest, InitRegistersOnceAndSubscribesTheTenMessages)
{
    Start();
    Start();
    EXPECT_EQ(mCity.mClock.mAgents.size(), 3u);
    EXPECT_EQ(mSimulator->mnCycleState, PowerSim::kCycleRest);
    for (uint32 series : PowerSim::kProductionHistory)
        EXPECT_EQ(mHistory.mQueueLengths[series], 2u);
    for (uint32 type : PowerSim::kSubscribedMessages)
        EXPECT_TRUE(mServer.mSubscribed.count(type)) << std::hex << type;
    mSimulator->Shutdown();
    EXPECT_TRUE(mCity.mClock.mAgents.empty());
    for (uint32 type : PowerSim::kSubscribedMessages)
        EXPECT_FALSE(mServer.mSubscribed.count(type)) << std::hex << type;
}

TEST_F(PowerTest, InitMakesThePowerDepartmentOnceAndPlantsProduceByTheirFunding)
{
    auto* budget = new cVQMBudgetSimulator();
    budget->AddRef();
    // The global is set before Start because Init makes the department in the budget it finds
    // there.
    WL::spBudgetSim = budget;
    Start();
    cIVQMDepartmentBudget* department = budget->GetDepartmentBudget(PowerSim::kDepartmentID);
    ASSERT_NE(department, nullptr);
    EXPECT_EQ(department->GetBudgetGroup(), PowerSim::kDepartmentGroup);
    EXPECT_FLOAT_EQ(department->GetMaxAllowedFundingPercentage().GetFraction(), 1.2f);
    EXPECT_NE(department->GetLineItem(PowerSim::kGenerationLineItem), nullptr);
    EXPECT_EQ(mSimulator->GetFundingPercent(), 1.0f);

    // A second simulator takes the department the city has.
    department->RemoveLineItem(PowerSim::kGenerationLineItem);
    // The line item was taken out as a marker: if the second Init set up the department anew, the
    // item would be back.
    cTestPowerSimulator* second = NewSimulator();
    ASSERT_TRUE(second->Init());
    EXPECT_EQ(budget->GetDepartmentBudget(PowerSim::kDepartmentID), department);
    EXPECT_EQ(department->GetLineItem(PowerSim::kGenerationLineItem), nullptr);
    Drop(second);

    // The plant is not inserted; its output is worked out from its properties alone.
    cPowerBuilding plant(2, 2, 2, 2, 0, 200);
    cKZPropertyHelp::SetPropertyValue(&plant.mProperties, PowerSim::kPropConditionCurve,
                                      std::vector<float>{0.0f, 1.0f, 100.0f, 0.0f});
    cKZPropertyHelp::SetPropertyValue(&plant.mProperties, cVQMBudgetSimulator::kPropItemDepartment,
                                      std::vector<uint32>{PowerSim::kDepartmentID});
    cKZPropertyHelp::SetPropertyValue(&plant.mProperties, cVQMBudgetSimulator::kPropItemPurpose,
                                      std::vector<uint32>{PowerSim::kGenerationPurpose});
    struct Case
    {
        float fundingPercent;
        int32 produced;
    };
    // The default curve: output follows funding up to 100 %.
    for (const Case& c : {Case{100.0f, 200}, Case{50.0f, 100}, Case{0.0f, 0}})
    {
        cKZPropertyHelp::SetPropertyValue(&plant.mProperties, cVQMBudgetSimulator::kPropItemLocalFunding,
                                          std::vector<float>{c.fundingPercent});
        EXPECT_EQ(mSimulator->GetCurrentPowerProduced(&plant), c.produced) << c.fundingPercent;
    }
    // The simulator goes first, while the budget still stands, and the global is cleared before
    // the test gives up its reference.
    Drop(mSimulator);
    WL::spBudgetSim = nullptr;
    budget->Release();
}

// Plants of one building type share a line item whose secondary field counts them. The line
// outlives its last plant and then shows 0.
TEST_F(PowerTest, APlantJoinsTheLineOfItsBuildingTypeAsALocallyFundedObject)
{
    auto* budget = new cVQMBudgetSimulator();
    budget->AddRef();
    WL::spBudgetSim = budget;
    Start();
    constexpr uint32 kPlantType = 0x1234;
    std::vector<cJXAutoRefCount<cPlacedBuilding>> plants;
    for (int i = 0; i < 2; ++i)
    {
        cJXAutoRefCount<cPlacedBuilding> plant(new cPlacedBuilding);
        plant->mType = cIVQMOccupant::kTypeBuilding;
        plant->mBuildingType = kPlantType;
        cKZPropertyHolder* holder = &plant->mProperties;
        cKZPropertyHelp::SetPropertyValue(holder, PowerSim::kPropCapacity, uint32(100));
        cKZPropertyHelp::SetPropertyValue(holder, cVQMBudgetSimulator::kPropItemDepartment,
                                          std::vector<uint32>{PowerSim::kDepartmentID});
        cKZPropertyHelp::SetPropertyValue(holder, cVQMBudgetSimulator::kPropItemPurpose,
                                          std::vector<uint32>{PowerSim::kGenerationPurpose});
        cKZPropertyHelp::SetPropertyValue(holder, cVQMBudgetSimulator::kPropItemCost,
                                          std::vector<int64>{500});
        // No line yet: the plant's type names it.
        cKZPropertyHelp::SetPropertyValue(holder, cVQMBudgetSimulator::kPropItemLine, std::vector<uint32>{0});
        Insert(plant);
        // This reference keeps a plant alive after its removal, so that its properties can still
        // be checked.
        plants.push_back(plant);
    }
    cIVQMDepartmentBudget* department = budget->GetDepartmentBudget(PowerSim::kDepartmentID);
    cIVQMLineItem* line = department->GetLineItem(kPlantType);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetSecondaryInfoField(), 2);
    EXPECT_NE(line->GetDisplayFlags() & 2, 0u);
    for (const auto& plant : plants)
    {
        std::vector<uint32> lines;
        cKZPropertyHelp::GetPropertyValue(&plant->mProperties, cVQMBudgetSimulator::kPropItemLine, lines);
        EXPECT_EQ(lines, std::vector<uint32>{kPlantType});
        int64 cost = 0;
        EXPECT_TRUE(cKZPropertyHelp::GetPropertyValue(&plant->mProperties, PowerSim::kPropMonthlyCost, cost));
        // Insertion copies the budget item's cost into the plant's monthly cost.
        EXPECT_EQ(cost, 500);
        EXPECT_TRUE(
            department->IsLocallyFundedObjectInDepartment(&plant->mProperties, PowerSim::kGenerationPurpose));
    }
    EXPECT_TRUE(mSimulator->SetPowerPlantFundingPercentage(plants[1], VQMPercentage(0.6f)));
    cIVQMOccupant* leastFunded = nullptr;
    VQMPercentage funding;
    int worn = 0;
    // The most worn plant is not wanted here, and null may be passed for it.
    mSimulator->FindPowerPlants(&leastFunded, funding, nullptr, worn);
    EXPECT_EQ(leastFunded, static_cast<cIVQMOccupant*>(plants[1]));
    EXPECT_FLOAT_EQ(funding.GetFraction(), 0.6f);
    // The plant found comes with a reference that the caller has to release. The test for null is
    // needed because a failed EXPECT does not stop the test.
    if (leastFunded)
        leastFunded->Release();

    Remove(plants[0]);
    EXPECT_EQ(line->GetSecondaryInfoField(), 1);
    EXPECT_FALSE(
        department->IsLocallyFundedObjectInDepartment(&plants[0]->mProperties, PowerSim::kGenerationPurpose));
    EXPECT_EQ(mSimulator->GetPowerPlantCount(), 1);
    Remove(plants[1]);
    EXPECT_EQ(line->GetSecondaryInfoField(), 0);
    Drop(mSimulator);
    WL::spBudgetSim = nullptr;
    budget->Release();
}

// Both poles count on insertion, 3 + 4 = 7. The message then drops the one without the filed flag
// and leaves 3.
TEST_F(PowerTest, TheInitialisedCityDropsPolesThatWereNeverFiledAndRecountsTheUpkeep)
{
    Start();
    auto& filed = Make<cPowerPole>(2, 2);
    auto& unfiled = Make<cPowerPole>(9, 9);
    filed.mFlags |= cIVQMOccupant::kFlagFiled;
    cKZPropertyHelp::SetPropertyValue(&filed.mProperties, PowerSim::kPropPoleUpkeep, int64(3));
    cKZPropertyHelp::SetPropertyValue(&unfiled.mProperties, PowerSim::kPropPoleUpkeep, int64(4));
    Insert(&filed);
    Insert(&unfiled);
    EXPECT_EQ(mSimulator->mnPoleUpkeep, 7);
    mSimulator->mbDirty = false;
    Send(PowerSim::kMsgCityInitialized, nullptr);
    EXPECT_EQ(mSimulator->GetPowerPoleCount(), 1u);
    EXPECT_EQ(mSimulator->mnPoleUpkeep, 3);
    EXPECT_TRUE(mSimulator->mbDirty);
    mSimulator->mbDirty = false;
    // The second message finds no unfiled pole, so it must not set the flag again.
    Send(PowerSim::kMsgCityInitialized, nullptr);
    EXPECT_FALSE(mSimulator->mbDirty);
}

// Only a positive factor is taken over; 0 and -0.5 both read as 1.
TEST_F(PowerTest, AnOrdinanceFactorOfZeroOrLessCountsAsOne)
{
    class cFactorOrdinances : public cUncounted<cNullVQMOrdinanceSimulator>
    {
    public:
        float GetCumulativeFactor(uint32 key, uint32) override
        {
            // Other keys get a neutral 1, so that only the consumption factor varies.
            return key == PowerSim::kOrdinanceConsumptionFactor ? mFactor : 1.0f;
        }
        float mFactor = 1.0f;
    } ordinances;
    WL::spOrdinanceSim = &ordinances;
    for (const auto& [factor, read] : {std::pair{0.8f, 0.8f}, std::pair{0.0f, 1.0f}, std::pair{-0.5f, 1.0f}})
    {
        ordinances.mFactor = factor;
        mSimulator->ReadSimulatorTunableValues();
        EXPECT_EQ(mSimulator->mfOrdinanceFactor, read) << factor;
    }
    // The ordinances are a local of this test, so the global must not point to them afterwards.
    WL::spOrdinanceSim = nullptr;
}
