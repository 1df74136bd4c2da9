/*
 * Drives the zone tool with fake mouse, key and tick input and compares what it does to the fake
 * city around it. A press starts a drag and prices the selection in a dry run, moves and holds
 * change the selection or flood an area, and the release runs a last dry run before it commits.
 * The fixture's fakes for zones, lots, developer, terrain, view and sound record what they are
 * told, and the tests read those records between the steps. Records pile up within a test, so many
 * checks clear a list first or read only its last entry.
 */
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQM000App/tests/CityView/ZoneToolFixture.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/NullVQMTutorialSystem.h"
#include "VQMLib/tests/Utility/NullVQMTutorialTask.h"

#include <gtest/gtest.h>

namespace
{
using tZone = cVQMViewInputControlZone;
using tCells = std::set<std::pair<int, int>>;

constexpr uint32 kShift = tZone::kShiftFlag;
constexpr uint32 kControl = tZone::kControlFlag;
constexpr uint32 kAlt = tZone::kAltFlag;

// Both corners belong to the rectangle, so {3, 4, 3, 4} gives the one cell (3, 4) and {2, 5, 5, 7}
// gives 4 by 3, or 12 cells. A rectangle whose second corner lies before the first gives an empty
// set, so callers pass normalised ones.
tCells RectCells(const VQMRect<int>& rect)
{
    tCells cells;
    for (int x = rect.x1; x <= rect.x2; ++x)
        for (int z = rect.z1; z <= rect.z2; ++z)
            cells.insert({x, z});
    return cells;
}

// Walks the bounding rectangle, ends included, and keeps the cells the region really holds, so a
// flood with gaps or ragged edges compares cell by cell with a plain set.
tCells RegionCells(const VQMCellRegion<int>& region)
{
    tCells cells;
    const VQMRect<int>& b = region.Bounds();
    for (int x = b.x1; x <= b.x2; ++x)
        for (int z = b.z1; z <= b.z2; ++z)
            if (region.IsCellIncluded(x, z))
                cells.insert({x, z});
    return cells;
}
} // namespace

// Adds nothing to the fixture; TEST_F takes the suite name from the class, so this gives the tests
// their own name.
class ZoneTool : public ZoneToolFixture
{
};

TEST_F(ZoneTool, EachZoneTypeHasItsCursorAndOnlyTheSoundingTypesPostSounds)
{
    for (int zone = 0; zone < cIVQMZoneManager::kZoneTypeCount; ++zone)
    {
        // The sound fake outlives each tool made in this loop, so the sounds of the previous zone
        // type must go before the next click.
        mSound->mPosted.clear();
        cVQMViewInputControlZone& tool = MakeTool(zone);
        EXPECT_EQ(tool.GetID(), tZone::kToolID);
        EXPECT_EQ(tool.GetCursorID(), tZone::kZoneCursorId[size_t(zone)]);
        Press(3, 3);
        Release(3, 3);
        // Types above 9 other than landfill must post nothing at all, not even the click. Type 0
        // is among the sounding ones but ends with a plop of its own.
        const bool sounding = zone <= 9 || zone == cIVQMZoneManager::kLandfill;
        const uint32 plop = zone == 0 ? 0x8A5EC5B8 : kPlopSound;
        // The release runs one more dry run before it commits.
        const std::vector<uint32> expected =
            sounding ? std::vector<uint32>{kClickSound, kDragSound, kDragSound, plop} : std::vector<uint32>{};
        EXPECT_EQ(PostedSounds(), expected) << "zone type " << zone;
    }
}

TEST_F(ZoneTool, AClickZonesOneCellAndADragItsNormalisedRectangle)
{
    MakeTool(cIVQMZoneManager::kLowDensityResidential);
    Press(3, 4);
    EXPECT_TRUE(mpTool->IsDragging());
    EXPECT_TRUE(mpTool->AmCapturing());
    // The press also stops the view from scrolling, once per drag, so the cells under the pointer
    // don't shift at its start.
    EXPECT_EQ(mZoneView.mScrollKills, 1);
    Release(3, 4);
    ASSERT_EQ(mZones.Commits().size(), 1u);
    const auto click = mZones.Commits()[0];
    EXPECT_EQ(click.cells, (tCells{{3, 4}}));
    EXPECT_EQ(click.type, cIVQMZoneManager::kLowDensityResidential);
    EXPECT_FALSE(click.free);
    EXPECT_TRUE(click.player);
    EXPECT_FALSE(click.ignoreSize);
    EXPECT_TRUE(click.wholeLots) << "zoning leaves out lots reaching outside";
    EXPECT_EQ(mZoneView.mCostClears.back(), true) << "a committed zone fades the cost";
    EXPECT_FALSE(mpTool->IsDragging());
    EXPECT_FALSE(mpTool->AmCapturing());

    // The drag runs left and down from its start, so the corners must be sorted: x from 5 to 2
    // becomes 2 to 5, while z already rises from 5 to 7. That makes 12 cells, which the fake zone
    // manager prices at 120.
    Press(5, 5);
    MoveTo(4, 6);
    MoveTo(2, 7);
    EXPECT_EQ(mpTool->Selection(), (VQMRect<int>{2, 5, 5, 7}));
    EXPECT_EQ(mZoneView.mCosts.back(), 120u);
    EXPECT_FALSE(mZones.mCalls.back().commit) << "moves only price the selection";
    Release(2, 7);
    ASSERT_EQ(mZones.Commits().size(), 2u);
    EXPECT_EQ(mZones.Commits()[1].cells, RectCells({2, 5, 5, 7}));
}

TEST_F(ZoneTool, AReleaseOffTheTerrainKeepsTheLastCell)
{
    MakeTool(cIVQMZoneManager::kLowDensityCommercial);
    Press(2, 2);
    MoveTo(4, 4);
    // Cells in this set count as not hit by the pointer. The release at (40, 40) therefore finds
    // no cell, and the selection stays at the (4, 4) of the last move.
    mZoneView.mMisses.insert({40, 40});
    Release(40, 40);
    ASSERT_EQ(mZones.Commits().size(), 1u);
    EXPECT_EQ(mZones.Commits()[0].bounds, (VQMRect<int>{2, 2, 4, 4}));
}

TEST_F(ZoneTool, ARefusedDryRunShowsItsReasonAndTheReleaseCommitsNothing)
{
    // A single cell is now below the smallest size the fake accepts, so the dry run at the press
    // is already refused.
    mZones.mMinSize = 2;
    MakeTool(cIVQMZoneManager::kLowDensityResidential);
    Press(3, 4);
    EXPECT_EQ(mZoneTerrainView.mRectMarks.back(),
              std::make_tuple(VQMRect<int>{3, 4, 3, 4}, cITRNTerrain::kHilightRed, true));
    EXPECT_EQ(mpTool->Message().ToChar(), "refused " + std::to_string(0xAA711A4E));
    Release(3, 4);
    EXPECT_TRUE(mZones.Commits().empty());
    // One error sounds for the dry run at the press, one for the dry run at the release, and the
    // third takes the place of the plop that a commit would post.
    EXPECT_EQ(PostedSounds(), (std::vector<uint32>{kClickSound, kErrorSound, kErrorSound, kErrorSound}));
    EXPECT_EQ(mZoneView.mClearedCursorTexts.back(), tZone::kCursorTextID);
}

TEST_F(ZoneTool, EachRefusalReasonShowsItsMessageAsCursorText)
{
    // Each refusal reason is paired with the instance of the text it must show. Reason 9 has no
    // text, and the 0 beside it stands for an empty message.
    const std::pair<int, uint32> reasons[] = {{1, 0x6A711976}, {2, 0x6A711A47}, {3, 0xAA711A4E},
                                              {4, 0x8A711A54}, {5, 0x6A711A59}, {9, 0}};
    for (const auto& [reason, instance] : reasons)
    {
        // Emptied for each reason, so the exact comparison below sees just the texts this press
        // has set.
        mZoneView.mCursorTexts.clear();
        mZones.mReason = reason;
        MakeTool(cIVQMZoneManager::kLandfill);
        Press(1, 1);
        const std::string expected = instance ? "refused " + std::to_string(instance) : "";
        EXPECT_EQ(mpTool->Message().ToChar(), expected) << "reason " << reason;
        if (instance)
        {
            EXPECT_EQ(ToolCursorTexts(),
                      (std::vector<std::pair<uint32, std::string>>{{tZone::kCursorTextID, expected}}));
        }
        // Ends the drag, so the next reason starts with a new tool and a new press.
        Release(1, 1);
    }
}

TEST_F(ZoneTool, DezoningThatTheCityCannotPayShowsItsCostAgainstNoFunds)
{
    mZones.mReason = cIVQMZoneManager::kPlaceZoneNoMoney;
    // The cost of 2^40 does not fit the 32 bits of the display, so it must be capped at
    // UINT32_MAX. A plain cast would leave the low 32 bits, which are 0, and show the dezoning as
    // free.
    mZones.mCost = int64(1) << 40;
    MakeTool(cIVQMZoneManager::kUnzoned);
    Press(2, 2);
    const std::vector<std::pair<uint32, uint32>> shown = {{UINT32_MAX, 0u}};
    EXPECT_EQ(mZoneView.mCostsAgainstFunds, shown);
    Release(2, 2);

    // The same refusal with a zoning tool shows no cost against funds; the cost display is cleared
    // at once instead, without the fade a commit gives it.
    mZoneView.mCostsAgainstFunds.clear();
    MakeTool(cIVQMZoneManager::kLowDensityResidential);
    Press(2, 2);
    EXPECT_TRUE(mZoneView.mCostsAgainstFunds.empty());
    EXPECT_EQ(mZoneView.mCostClears.back(), false);
}

TEST_F(ZoneTool, AffectedBuildingsAreHighlightedAndCountedInTheCursorText)
{
    cZoneToolLot first({1, 1, 2, 2}, true);
    cZoneToolLot second({3, 1, 3, 1}, true);
    cZoneToolLot planned({5, 5, 5, 5}, false, 0x1234);
    MakeTool(cIVQMZoneManager::kMediumDensityCommercial);

    mZones.mLots = {&planned};
    Press(1, 1);
    // The std::string makes EXPECT_EQ compare the text; with two char pointers it would compare
    // addresses.
    EXPECT_EQ(mpTool->Message().ToChar(), std::string("1 buildings go"))
        << "a building to come counts as one";

    // The planned lot counted as one when it was alone, but beside the two others the total is 2,
    // not 3.
    mZones.mLots = {&first, &second, &planned};
    MoveTo(3, 2);
    EXPECT_EQ(mpTool->Message().ToChar(), std::string("2 buildings go"));
    EXPECT_EQ(first.Highlights(), (std::vector<int>{5}));
    EXPECT_EQ(ToolCursorTexts().back().second, "2 buildings go");

    // The lots are gone before the pointer moves, so the dry run of that move must take back the
    // highlight of the earlier one: 5 switched it on, 0 switches it off. With nothing left to
    // count, the cursor text is cleared as well.
    mZones.mLots.clear();
    MoveTo(0, 2);
    EXPECT_EQ(first.Highlights(), (std::vector<int>{5, 0})) << "the next dry run drops the highlight";
    EXPECT_EQ(mpTool->Message().Strlen(), 0u);
    EXPECT_EQ(mZoneView.mClearedCursorTexts.back(), tZone::kCursorTextID);
}

TEST_F(ZoneTool, TheCountMessageIsNeverUsedAsAFormat)
{
    // Only the first %d becomes the count and %% becomes a single percent sign; everything else is
    // copied as it stands. With one lot, "%s%n%d%% of %d" turns into "%s%n1% of %d". A
    // printf-style call would read arguments for %s, %n and the last %d that nobody passes.
    Text(tZone::kDemolitionCountMessage) = "%s%n%d%% of %d";
    cZoneToolLot lot({1, 1, 1, 1}, true);
    mZones.mLots = {&lot};
    MakeTool(cIVQMZoneManager::kLowDensityResidential);
    Press(1, 1);
    EXPECT_EQ(mpTool->Message().ToChar(), std::string("%s%n1% of %d"));
    Release(1, 1);
}

TEST_F(ZoneTool, ZonedCellsAreMarkedByTypeAndOtherZonesShowTheirParcels)
{
    // Dezoning marks the rectangle with zone 0's texture.
    MakeTool(cIVQMZoneManager::kUnzoned);
    Press(1, 1);
    MoveTo(2, 2);
    // A set, so a cell marked by the press and again by the move counts once, and the comparison
    // is about which cells are marked.
    tCells marked;
    for (const auto& mark : mZoneTerrainView.mTextureMarks)
    {
        marked.insert({mark.cell.x, mark.cell.z});
        EXPECT_EQ(mark.texture,
                  (cHBPersistResourceKey{cZoneToolZones::kTextureType, cZoneToolZones::kTextureGroup, 0}));
        EXPECT_EQ(mark.colour, cITRNTerrain::kHilightBlack);
        EXPECT_EQ(mark.alpha, 0x10u) << "the low byte of zone 0's drag colour";
    }
    EXPECT_EQ(marked, RectCells({1, 1, 2, 2}));
    Release(2, 2);

    MakeTool(cIVQMZoneManager::kHighDensityResidential);
    // Drops the highlights recorded so far, so the checks below concern this tool's drag alone.
    mDeveloper.mHighlights.clear();
    Press(4, 4);
    MoveTo(6, 5);
    EXPECT_TRUE(mZoneTerrainView.mTextureMarks.empty());
    ASSERT_FALSE(mDeveloper.ShownHighlights().empty());
    EXPECT_EQ(mDeveloper.ShownHighlights().back().bounds, (VQMRect<int>{4, 4, 6, 5}));
    EXPECT_EQ(mDeveloper.ShownHighlights().back().zone, cIVQMZoneManager::kHighDensityResidential);
    Release(6, 5);
    // Clearing is itself a recorded call, one with an empty rectangle, so the last entry shows
    // whether the release made it.
    EXPECT_EQ(mDeveloper.mHighlights.back().bounds, VQMRect<int>{}) << "the release clears the parcels";
}

TEST_F(ZoneTool, LandfillMarksOnlyTheFloodCellsInsideTheSelection)
{
    MakeTool(cIVQMZoneManager::kLandfill);
    Press(10, 10);
    // 20 ticks of 40 ms are 800 ms, enough for the flood. The pointer has not left (10, 10), so
    // the selection is still that one cell, and marks anywhere else in the flooded area would fail
    // the loop below.
    Hold(20);
    ASSERT_NE(mpTool->FloodRegion(), nullptr);
    ASSERT_FALSE(mZoneTerrainView.mTextureMarks.empty());
    for (const auto& mark : mZoneTerrainView.mTextureMarks)
    {
        EXPECT_EQ(mark.cell, (VQMPoint<int>{10, 10}));
        EXPECT_EQ(mark.texture.instance, uint32(cIVQMZoneManager::kLandfill));
        EXPECT_EQ(mark.alpha, 0x10u);
    }
}

TEST_F(ZoneTool, TheModifiersSetTheLayoutOptionsBeforeEveryEvent)
{
    // Each modifier drives one option: Alt sets the first, Shift clears the second, which stands
    // for automatic streets, and Control sets the third. Without modifiers only the second is on.
    const std::pair<uint32, tZoneToolOptions> cases[] = {{0, {false, true, false}},
                                                         {kShift, {false, false, false}},
                                                         {kAlt | kControl, {true, true, true}},
                                                         {kShift | kAlt, {true, false, false}}};
    MakeTool(cIVQMZoneManager::kLowDensityResidential);
    for (const auto& [flags, options] : cases)
    {
        mDeveloper.mOptions.clear();
        Press(1, 1, flags);
        MoveTo(2, 1, flags);
        mpTool->OnKeyDown(0x41, flags);
        Release(2, 1, flags);
        // Press, move, key and release each hand over the options once, which makes four equal
        // entries. A missing one would mean an event that worked with the options of the event
        // before it.
        EXPECT_EQ(mDeveloper.mOptions, std::vector<tZoneToolOptions>(4, options)) << "flags " << flags;
    }
}

TEST_F(ZoneTool, ShiftZonesResidentialWithoutAutomaticStreets)
{
    MakeTool(cIVQMZoneManager::kMediumDensityResidential);
    Press(1, 1);
    MoveTo(3, 3);
    EXPECT_EQ(std::get<1>(mZones.mCalls.back().options), true);
    // The pointer stays on (3, 3) here, so the new dry run comes from the key alone. The player
    // sees the layout change as soon as Shift goes down.
    mpTool->OnKeyDown(16, kShift | kLeft);
    EXPECT_EQ(std::get<1>(mZones.mCalls.back().options), false) << "Shift redoes the dry run without streets";
    Release(3, 3, kShift);
    ASSERT_EQ(mZones.Commits().size(), 1u);
    EXPECT_EQ(std::get<1>(mZones.Commits()[0].options), false);
}

TEST_F(ZoneTool, HoldingStillOverThreeQuartersOfASecondFloodsTheFreeArea)
{
    MakeTool(cIVQMZoneManager::kLightIndustrial);
    Press(20, 20);
    EXPECT_TRUE(IsTicking());
    // 18 ticks are 720 ms, so one tick is 40 ms; the 19th brings the hold to 760 ms, past the
    // limit of 750.
    Hold(18);
    EXPECT_EQ(mpTool->FloodRegion(), nullptr) << "720 ms is not enough";
    Hold(1);
    ASSERT_NE(mpTool->FloodRegion(), nullptr);
    // The start cell plus 7 cells on each side gives 20 - 7 = 13 to 20 + 7 = 27, a square of 15 by
    // 15 cells.
    EXPECT_EQ(RegionCells(*mpTool->FloodRegion()), RectCells({13, 13, 27, 27})) << "7 cells each way at most";
    EXPECT_FALSE(mZones.mCalls.back().commit);
    EXPECT_TRUE(mZones.mCalls.back().ignoreSize);
    EXPECT_EQ(mZones.mCalls.back().cells, RectCells({13, 13, 27, 27}));

    // The pointer is still on the start cell, yet the release commits the flooded area and not the
    // single cell. The size check is waived for a flood, as its shape is not the player's choice.
    Release(20, 20);
    ASSERT_EQ(mZones.Commits().size(), 1u);
    EXPECT_TRUE(mZones.Commits()[0].ignoreSize);
    EXPECT_EQ(mZones.Commits()[0].cells, RectCells({13, 13, 27, 27}));
    EXPECT_FALSE(IsTicking()) << "the tool leaves the ticks it joined";
}

TEST_F(ZoneTool, MovingOffTheStartCellResetsTheHold)
{
    MakeTool(cIVQMZoneManager::kLowDensityResidential);
    Press(20, 20);
    Hold(15);
    // One cell away and back is enough to lose the 600 ms held so far. Were they kept, the next 15
    // ticks would make 1200 ms and flood; after the reset they make 600 ms, and 5 more reach 800.
    MoveTo(21, 20);
    MoveTo(20, 20);
    EXPECT_EQ(mpTool->HoldTime(), 0.0f);
    Hold(15);
    EXPECT_EQ(mpTool->FloodRegion(), nullptr);
    Hold(5);
    ASSERT_NE(mpTool->FloodRegion(), nullptr);
    // Leaving the start cell also drops a flood that already exists. The drag then goes on as a
    // plain rectangle from the press to the pointer, with the size check back in force.
    MoveTo(22, 22);
    EXPECT_EQ(mpTool->FloodRegion(), nullptr);
    Release(22, 22);
    ASSERT_EQ(mZones.Commits().size(), 1u);
    EXPECT_FALSE(mZones.Commits()[0].ignoreSize);
    EXPECT_EQ(mZones.Commits()[0].bounds, (VQMRect<int>{20, 20, 22, 22}));
}

TEST_F(ZoneTool, AZoningFloodTakesOnlyUnzonedCellsWhereALotMayStandAndThenItsParcels)
{
    mZones.mZones[{11, 10}] = cIVQMZoneManager::kLowDensityCommercial;
    mLots.mRefused = {{10, 11}};
    cVQMViewInputControlZone& tool = MakeTool(cIVQMZoneManager::kLowDensityResidential);
    // A wall of zoned and refused cells around (10, 10) but for (9, 10).
    mZones.mZones[{9, 9}] = mZones.mZones[{10, 9}] = cIVQMZoneManager::kLowDensityCommercial;
    mZones.mZones[{8, 10}] = mZones.mZones[{9, 11}] = cIVQMZoneManager::kLowDensityCommercial;
    // From (10, 10) only (9, 10) is open: (11, 10) and (10, 9) are zoned and (10, 11) is refused.
    // From (9, 10) the other neighbours are zoned. The diagonal cell (11, 11) is free but stays
    // out, so the flood spreads over edges and not over corners.
    const auto region = tool.FloodFillRegion({10, 10});
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(RegionCells(*region), (tCells{{10, 10}, {9, 10}}));
    // The lot check is asked about 1 by 1 lots with the same arguments for each cell. As a set
    // keeps equal entries once, a call with other arguments would show up as a second entry.
    EXPECT_EQ(mLots.mAsked, (std::set<std::tuple<int, int, bool, bool, cIVQMLotConfiguration*>>{
                                {1, 1, true, false, nullptr}}));

    // The result is a null pointer and not an empty region, so a caller has to test it before use.
    mZones.mZones[{10, 10}] = cIVQMZoneManager::kLowDensityCommercial;
    EXPECT_EQ(tool.FloodFillRegion({10, 10}), nullptr) << "a zoned start cell floods nothing";

    // Held still, the developer's parcelled region takes the flood's place.
    mDeveloper.mParcelled = VQMRect<int>{30, 30, 32, 31};
    // By itself the flood would reach 7 cells each way around (30, 30). The developer gets the
    // held cell, answers with its 3 by 2 parcels, and the tool keeps those.
    Press(30, 30);
    Hold(20);
    ASSERT_NE(tool.FloodRegion(), nullptr);
    EXPECT_EQ(RegionCells(*tool.FloodRegion()), RectCells({30, 30, 32, 31}));
    const auto asked = mDeveloper.ShownHighlights();
    ASSERT_FALSE(asked.empty());
    EXPECT_TRUE(std::any_of(asked.begin(), asked.end(),
                            [](const auto& highlight) {
                                return highlight.regionAsked && highlight.point == VQMPoint<int>{30, 30};
                            }));
}

TEST_F(ZoneTool, ADezoneFloodSkipsUnzonedAirportSeaportAndPloppedCells)
{
    // A row of zoned cells from (2, 2) to the right, each of the type given.
    const std::pair<int, bool> cells[] = {{cIVQMZoneManager::kLowDensityResidential, true},
                                          {cIVQMZoneManager::kMilitary, true},
                                          {cIVQMZoneManager::kLandfill, true},
                                          {cIVQMZoneManager::kSpaceport, true},
                                          {cIVQMZoneManager::kAirport, false},
                                          {cIVQMZoneManager::kSeaport, false},
                                          {cIVQMZoneManager::kPloppedBuilding, false},
                                          {cIVQMZoneManager::kUnzoned, false},
                                          {40, true}};
    cVQMViewInputControlZone& tool = MakeTool(cIVQMZoneManager::kUnzoned);
    for (size_t i = 0; i < std::size(cells); ++i)
    {
        // Each candidate joins through a taken residential cell above it.
        mZones.mZones[{2 + int(i), 1}] = cIVQMZoneManager::kLowDensityResidential;
        mZones.mZones[{2 + int(i), 2}] = cells[i].first;
    }
    // The row runs from x = 2 to 10 and the flood starts above its middle, so both ends are 4
    // cells away and within reach of 7. A cell left out is left out for its type, not for its
    // distance.
    const auto region = tool.FloodFillRegion({6, 1});
    ASSERT_NE(region, nullptr);
    // The flood goes by exclusion: type 40, which is given by number alone, is taken like the
    // named zones.
    for (size_t i = 0; i < std::size(cells); ++i)
        EXPECT_EQ(region->IsCellIncluded(2 + int(i), 2), cells[i].second) << "zone type " << cells[i].first;
    EXPECT_TRUE(mLots.mAsked.empty()) << "dezoning asks no lot check";
}

TEST_F(ZoneTool, EscapeOrAMoveWithoutTheButtonCancelsTheDragAndKeepsTheTool)
{
    for (const bool byEscape : {true, false})
    {
        MakeTool(cIVQMZoneManager::kLowDensityResidential);
        // Counting starts after MakeTool, so only a removal caused by the cancelled drag would
        // show.
        mZoneView.mRemovals = 0;
        Press(3, 3);
        MoveTo(5, 5);
        Hold(20);
        EXPECT_FALSE(mZoneTerrainView.mbAutomaticCursor);
        if (byEscape)
            EXPECT_TRUE(mpTool->OnKeyDown(tZone::kEscapeKey, kLeft));
        else
            EXPECT_TRUE(mpTool->OnMouseMove(6, 6, 0));
        EXPECT_FALSE(mpTool->IsDragging());
        EXPECT_FALSE(mpTool->AmCapturing());
        EXPECT_FALSE(IsTicking()) << "a cancelled drag stops ticking";
        EXPECT_TRUE(mZoneTerrainView.mbAutomaticCursor) << "the terrain's own cell cursor comes back";
        EXPECT_EQ(mZoneView.mRemovals, 0) << "the tool stays";
        EXPECT_EQ(mZoneView.mCostClears.back(), false);
        // The button still comes up after a cancel; with no drag left, that release must not
        // commit anything.
        Release(6, 6);
        EXPECT_TRUE(mZones.Commits().empty());
    }
    EXPECT_FALSE(mpTool->OnKeyDown(tZone::kEscapeKey, 0)) << "without a drag keys pass";
}

TEST_F(ZoneTool, KeysAreTheToolsOnlyWhileItIsOnTop)
{
    MakeTool(cIVQMZoneManager::kLowDensityResidential);
    Press(3, 3);
    const size_t dryRuns = mZones.mCalls.size();
    // The key is not consumed, hence false, but it still causes exactly one new dry run because it
    // may be a modifier that changes the options.
    EXPECT_FALSE(mpTool->OnKeyUp(17, kLeft));
    EXPECT_EQ(mZones.mCalls.size(), dryRuns + 1) << "a key during a drag redoes the dry run";
    // With another control on top, even Escape must pass through: the drag goes on and no dry run
    // is added.
    mZoneView.mpCurrent = nullptr;
    EXPECT_FALSE(mpTool->OnKeyDown(tZone::kEscapeKey, kLeft));
    EXPECT_TRUE(mpTool->IsDragging());
    EXPECT_EQ(mZones.mCalls.size(), dryRuns + 1);
}

TEST_F(ZoneTool, TheReleaseRestoresTheTerrainCursorAndTheCursorFeedback)
{
    MakeTool(cIVQMZoneManager::kLowDensityResidential);
    // Looked up after MakeTool, as the tool's setup creates both effects. The pointers stay valid
    // for the test, so their state can be read after each event.
    const cFakeVisualEffect* outline = Effect(cVQMNetworkCellCursor::kOutlineEffectName);
    const cFakeVisualEffect* grid = Effect(cVQMLocalGridHelper::kEffectName);
    ASSERT_NE(outline, nullptr);
    ASSERT_NE(grid, nullptr);
    // Switched on by hand, so the release can be seen to restore the earlier state: on before the
    // press, off during the drag, on again afterwards.
    mZoneTerrainView.mbAutomaticCursor = true;
    mpTool->OnMouseMove(2, 2, 0);
    EXPECT_TRUE(outline->mStarted);
    EXPECT_TRUE(grid->mStarted);
    Press(2, 2);
    EXPECT_FALSE(outline->mStarted);
    EXPECT_FALSE(grid->mStarted);
    EXPECT_FALSE(mZoneTerrainView.mbAutomaticCursor);
    MoveTo(3, 3);
    EXPECT_FALSE(outline->mStarted) << "no outline during a drag";
    Release(3, 3);
    EXPECT_TRUE(outline->mStarted);
    EXPECT_TRUE(grid->mStarted);
    EXPECT_TRUE(mZoneTerrainView.mbAutomaticCursor);

    // The tool learns of the terrain's grid through the message, so the flag has to be set first.
    // Its own grid effect then stops without any mouse move.
    mZoneTerrainView.mbGrid = true;
    cJXAutoRefCount<cJXMessage2Standard> toggle(new cJXMessage2Standard);
    toggle->SetType(tZone::kGridToggleMessage);
    EXPECT_TRUE(mpTool->DoMessage(toggle));
    EXPECT_FALSE(grid->mStarted) << "the terrain's own grid shows instead";
}

TEST_F(ZoneTool, LeavingTheViewClearsTheFeedbackButKeepsTheDrag)
{
    MakeTool(cIVQMZoneManager::kLowDensityResidential);
    cZoneToolLot lot({1, 1, 1, 1}, true);
    mZones.mLots = {&lot};
    Press(1, 1);
    ASSERT_GT(mpTool->Message().Strlen(), 0u);
    // The text and the cost go away with the pointer, but the selection is kept, which is why the
    // release further down still commits.
    EXPECT_TRUE(mpTool->OnMouseExit());
    EXPECT_EQ(mpTool->Message().Strlen(), 0u);
    EXPECT_EQ(mZoneView.mClearedCursorTexts.back(), tZone::kCursorTextID);
    EXPECT_EQ(mZoneView.mCostClears.back(), false);
    EXPECT_TRUE(mpTool->IsDragging());
    Release(1, 1);
    EXPECT_EQ(mZones.Commits().size(), 1u);
}

TEST_F(ZoneTool, MessagesWaitForInitAndShutdownLeavesTheTicks)
{
    // Built directly and never initialised, so it has to turn the message down instead of acting
    // on effects and views it has not fetched yet.
    cJXAutoRefCount<cVQMViewInputControlZone> idle(new cVQMViewInputControlZone(1));
    cJXAutoRefCount<cJXMessage2Standard> toggle(new cJXMessage2Standard);
    toggle->SetType(tZone::kGridToggleMessage);
    EXPECT_FALSE(idle->DoMessage(toggle));

    MakeTool(cIVQMZoneManager::kLowDensityResidential);
    Press(4, 4);
    ASSERT_TRUE(IsTicking());
    // Comes in the middle of a drag on purpose: the shutdown has to end the drag and sign off from
    // the ticks, or they would go on calling a tool that is shut down.
    mpTool->Shutdown();
    EXPECT_FALSE(IsTicking());
    EXPECT_FALSE(mpTool->IsDragging());
}

namespace
{
class cZoningTutorialTask : public cUncounted<cNullVQMTutorialTask>
{
public:
    VQMRect<int> GetRegion() override { return mRegion; }
    // All corners at -1 mean a task without an area, which is what the test starts with.
    VQMRect<int> mRegion{-1, -1, -1, -1};
};

class cZoningTutorial : public cUncounted<cNullVQMTutorialSystem>
{
public:
    bool IsTutorial() override { return true; }
    cIVQMTutorialTask* GetCurrentTask() override { return &mTask; }
    bool OnTutorialEvent(eTutorialEvent event) override
    {
        // Kept in order of arrival, so a test can tell both which events came and how often.
        mEvents.push_back(event);
        return true;
    }
    cZoningTutorialTask mTask;
    std::vector<int> mEvents;
};
} // namespace

TEST_F(ZoneTool, ATutorialTaskTakesOnlyItsOwnRectangleAndNoFlood)
{
    cZoningTutorial tutorial;
    WL::spTutorialSystem = &tutorial;
    // Resets the global pointer when the test ends, also when an ASSERT returns early. It is
    // declared after the tutorial and so destroyed before it; later code never meets a pointer to
    // a dead stack object.
    const std::unique_ptr<cZoningTutorial, void (*)(cZoningTutorial*)> leaveTutorial(
        &tutorial, [](cZoningTutorial*) { WL::spTutorialSystem = nullptr; });
    MakeTool(cIVQMZoneManager::kLowDensityResidential);

    // A task without an area lets any zoning through.
    Press(8, 8);
    Release(9, 9);
    EXPECT_EQ(mZones.Commits().size(), 1u);

    tutorial.mTask.mRegion = {2, 2, 4, 4};
    // The rectangle from (2, 2) to (3, 4) lies inside the task's area and is still refused, so the
    // selection must equal the area and not merely fit into it.
    Press(2, 2);
    Release(3, 4);
    EXPECT_EQ(mZones.Commits().size(), 1u) << "another rectangle is refused";
    EXPECT_EQ(tutorial.mEvents, (std::vector<int>{cIVQMTutorialSystem::kEventZoningRefused}));

    Press(2, 2);
    Release(4, 4);
    ASSERT_EQ(mZones.Commits().size(), 2u);
    EXPECT_EQ(mZones.Commits()[1].cells, RectCells({2, 2, 4, 4}));

    // After the hold the release would commit the flood; the task turns it down and the refusal is
    // reported as the second event.
    Press(12, 12);
    Hold(20);
    ASSERT_NE(mpTool->FloodRegion(), nullptr);
    Release(12, 12);
    EXPECT_EQ(mZones.Commits().size(), 2u) << "a flood is refused";
    EXPECT_EQ(tutorial.mEvents.size(), 2u);
}
