/*
 * Drives the lot placement tool against a fake city and checks both the hover and the click. A
 * mouse move snaps the lot to cells, asks the lot manager and the demolition fake about the spot,
 * and leaves a verdict, a message, a cost and effects; a click then rehearses clearing and zoning,
 * carries them out, builds and charges. The fakes are shared by the tool and the assertions, and
 * mSteps keeps rehearsals and real changes in one ordered list. Lots and buildings with special
 * properties are registered before the tool starts. The last tests check the footprint texture and
 * the script command.
 */
#include "HBFrame/Halberd/cHBCommandParameterSet.h"
#include "HBFrame/Halberd/cHBCommandServer.h"
#include "HBFrame/Halberd/cHBMessageServer.h"
#include "HBFrame/Halberd/cHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQM000App/CityView/PlaceLot/VQMPlaceLotFootprint.h"
#include "VQM000App/CityView/PlaceLot/cVQMLotConfigurationFilterByBuildingType.h"
#include "VQM000App/CityView/PlaceLot/cVQMLotConfigurationFilterMonopoly.h"
#include "VQM000App/tests/CityView/PlaceLotToolWorld.h"
#include "VQM000App/tests/Models/BoxModel.h"
#include "VQMLib/CommandSets/cHBToolCommandSystemSupport.h"
#include "VQMLib/Occupants/cIVQM3DPlaceableObject.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace
{
constexpr uint32 kPlaceLotRoad = 1u << cIVQMNetworkManager::kRoad;
constexpr uint32 kPlaceLotRail = 1u << cIVQMNetworkManager::kRail;
constexpr uint32 kPlaceLotStreet = 1u << cIVQMNetworkManager::kStreet;
constexpr uint32 kPlaceLotAvenue = 1u << cIVQMNetworkManager::kAvenue;

// The screen point over the middle of a cell (the test view maps screen
// points to metres).
int PlaceLotMid(int cell)
{
    // Cells are 16 m wide: cell 5 runs from 80 to 96 and its middle is 5 × 16 + 8 = 88.
    return cell * 16 + 8;
}

std::tuple<int, int, int, int> PlaceLotCorners(const VQMRect<int>& r)
{
    // Both corners are cells of the lot, so a lot of one cell has equal corners; a tuple gives the
    // rectangles a comparison and a printed form in failures.
    return {r.x1, r.z1, r.x2, r.z2};
}
} // namespace

class PlaceLotTool : public PlaceLotToolWorld
{
};

TEST_F(PlaceLotTool, LotsCentreOddSidesOnCellsAndEvenSidesOnCornersAndMustLieInTheCity)
{
    struct tCase
    {
        uint32 width, depth;
        int facing;
        float x, z;
        float centreX, centreZ;
        VQMRect<int> cells;
        bool inCity;
    };
    // An odd side centres on the cell under the point: 100 lies in cell 6, whose middle is 104, so
    // three cells run from 5 to 7. An even side centres on the nearest cell corner: 170 and 183
    // both round to 11 × 16 = 176, giving cells 10 and 11. The city ends at cell 63, and a 2 × 2
    // lot at 5, 5 rounds to corner 0 and reaches cell -1, so both ends of the city are covered.
    const tCase cases[] = {
        {1, 1, 0, 1015, 1020, 1016, 1016, {63, 63, 63, 63}, true},  // the city's last cell
        {1, 1, 0, 1030, 1020, 1032, 1016, {64, 63, 64, 63}, false}, // one cell further
        {3, 3, 0, 100, 100, 104, 104, {5, 5, 7, 7}, true},
        {2, 2, 0, 170, 330, 176, 336, {10, 20, 11, 21}, true},
        {2, 2, 0, 183, 343, 176, 336, {10, 20, 11, 21}, true},
        {3, 2, 0, 100, 100, 104, 96, {5, 5, 7, 6}, true},
        {3, 2, 1, 100, 100, 96, 104, {5, 5, 6, 7}, true}, // facing 1 swaps the sides
        {2, 2, 0, 5, 5, 0, 0, {-1, -1, 0, 0}, false},
    };
    for (const tCase& c : cases)
    {
        mConfigurations.mConfigurations.clear();
        tPlaceLotTool& tool = MakeTool(c.width, c.depth);
        float centreX = 0, centreZ = 0;
        VQMRect<int> cells;
        // Centre and cells are filled in even when the lot lies outside the city and the result is
        // false; the rows that fail check them too.
        EXPECT_EQ(tool.GetLotCenterAndCellCoverage(c.facing, c.x, c.z, centreX, centreZ, cells), c.inCity)
            << c.width << "x" << c.depth << " at " << c.x << ", " << c.z;
        EXPECT_EQ(PlaceLotCorners(cells), PlaceLotCorners(c.cells)) << c.x << ", " << c.z;
        EXPECT_FLOAT_EQ(centreX, c.centreX);
        EXPECT_FLOAT_EQ(centreZ, c.centreZ);
        tool.Shutdown();
    }
}

TEST_F(PlaceLotTool, ALotBeyondTheCityFailsBeforeTheLotManagerIsAsked)
{
    tPlaceLotTool& tool = MakeTool(1, 1);
    VQMRect<int> cells;
    bool onMap = true;
    int64 cost = -1;
    int result = 99;
    cJXString message;
    EXPECT_TRUE(tool.CanPlaceLot({1015, 0, 1015}, 0, cells, onMap, cost, result, message));
    EXPECT_EQ(mLots.mChecks, 1);
    // 1031 falls in cell 64, one past the last cell 63, so the tool itself turns the lot down and
    // the check counter stays at 1.
    EXPECT_FALSE(tool.CanPlaceLot({1031, 0, 1015}, 0, cells, onMap, cost, result, message));
    EXPECT_FALSE(onMap);
    EXPECT_EQ(mLots.mChecks, 1) << "the lot manager is not asked";
    EXPECT_EQ(message.Strlen(), 0u);
}

TEST_F(PlaceLotTool, EachRefusalOfTheLotManagerShowsItsMessageAndAnUnclearableSiteItsOwn)
{
    tPlaceLotTool& tool = MakeTool(1, 1);
    for (int result = 0; result < 8; ++result)
    {
        mLots.mResult = result;
        // The point moves by a metre for each code so that no two moves are the same, yet 72 + 7 =
        // 79 is still inside cell 4, which ends at 80.
        tool.OnMouseMove(PlaceLotMid(4) + result, PlaceLotMid(4), 0);
        EXPECT_FALSE(tool.IsPlaceable());
        EXPECT_EQ(tool.GetMessageInstance(), tPlaceLotTool::kResultMessage[size_t(result)]) << result;
        ASSERT_FALSE(mView.mCursorTexts.empty());
        EXPECT_EQ(mView.mCursorTexts.back(),
                  std::make_pair(tPlaceLotTool::kCursorTextID,
                                 "refused " + std::to_string(tPlaceLotTool::kResultMessage[result])));
    }
    mLots.mResult = cIVQMLotManager::kLotCanBeCreated;
    mDemolition.mbClearable = false;
    tool.OnMouseMove(PlaceLotMid(8), PlaceLotMid(8), 0);
    EXPECT_FALSE(tool.IsPlaceable());
    EXPECT_EQ(tool.GetMessageInstance(), tPlaceLotTool::kSiteNotClearableMessage);

    tool.OnMouseMove(-1, -1, 0);
    EXPECT_FALSE(tool.IsOnMap());
    EXPECT_EQ(tool.GetMessageInstance(), tPlaceLotTool::kOffTerrainMessage);
    EXPECT_EQ(mView.mCosts.back(), 0u) << "the cost indicator is cleared off the terrain";
}

TEST_F(PlaceLotTool, AClickClearsZonesBuildsAndChargesOnlyAfterEveryDryRunPassed)
{
    tPlaceLotTool& tool = MakeTool(2, 2);
    tool.OnMouseMove(176, 336, 0);
    ASSERT_TRUE(tool.IsPlaceable());
    // Plop cost, 4 cells of development at 5 and 4 cells of clearing at 1.
    const int64 cost = kPlopCost + 20 + 4;
    EXPECT_EQ(mView.mCosts.back(), uint32(cost));

    ASSERT_TRUE(tool.OnMouseDownL(176, 336, 0));
    ASSERT_EQ(mLots.mLots.size(), 1u);
    VQMRect<int> placed;
    mLots.mLots[0]->GetBoundingRect(placed);
    EXPECT_EQ(PlaceLotCorners(placed), std::make_tuple(10, 20, 11, 21));
    EXPECT_EQ(mDeveloper.mBuilt, std::vector<uint32>{0});
    EXPECT_EQ(mBudget.mFunds, 100000 - cost);

    // Dry runs of the clearing and both zonings come before any change.
    const auto firstCommit = std::find_if(mSteps.begin(), mSteps.end(), [](auto& s) { return s.commit; });
    std::vector<std::pair<std::string, int>> dryRuns, commits;
    // Everything from the first real change onward goes into commits, even a rehearsal, so one
    // that ran late would show up there and break the comparison below.
    for (auto step = mSteps.begin(); step != mSteps.end(); ++step)
        (step < firstCommit ? dryRuns : commits).emplace_back(step->what, step->zone);
    EXPECT_EQ(commits,
              (std::vector<std::pair<std::string, int>>{{"clear", 0},
                                                        {"zone", cIVQMZoneManager::kUnzoned},
                                                        {"zone", cIVQMZoneManager::kPloppedBuilding}}));
    // Only the last three rehearsals are compared, in the same order as the changes; the hover
    // before the click may have added others ahead of them.
    EXPECT_EQ(std::vector(dryRuns.end() - 3, dryRuns.end()), commits);
    EXPECT_TRUE(mDemolition.mKeepsWires.back()) << "power poles and wires keep standing";
    EXPECT_EQ(mDemolition.mFlags.back(), 0x2000u);

    // The lot covers 160 to 192 m in x and 320 to 352 m in z; the rectangle is drawn in by 2 m on
    // every side, which gives 162, 322, 190 and 350.
    EXPECT_EQ(tool.GetNoPlacementRect().x1, 162);
    EXPECT_EQ(tool.GetNoPlacementRect().z1, 322);
    EXPECT_EQ(tool.GetNoPlacementRect().x2, 190);
    EXPECT_EQ(tool.GetNoPlacementRect().z2, 350);
    EXPECT_FALSE(tool.IsPlaceable());
}

TEST_F(PlaceLotTool, TheSpotJustBuiltOnIsRefusedSilentlyUntilAnotherSpotFits)
{
    tPlaceLotTool& tool = MakeTool(2, 2);
    ASSERT_TRUE(ClickAt(176, 336));
    tool.OnMouseMove(176, 336, 0);
    EXPECT_FALSE(tool.IsPlaceable());
    EXPECT_EQ(tool.GetMessageInstance(), 0u) << "no message inside the rectangle";

    // A spot that fits ends the silence: the rectangle is emptied, so going back to the first lot
    // now gets the ordinary message for result 3.
    tool.OnMouseMove(PlaceLotMid(30), PlaceLotMid(30), 0);
    EXPECT_TRUE(tool.IsPlaceable());
    EXPECT_EQ(tool.GetNoPlacementRect().x2, -1) << "a fitting spot empties the rectangle";
    tool.OnMouseMove(176, 336, 0);
    EXPECT_EQ(tool.GetMessageInstance(), tPlaceLotTool::kResultMessage[3]);
}

TEST_F(PlaceLotTool, FundsBelowTheCostPlayTheRefusalAndChangeNothing)
{
    tPlaceLotTool& tool = MakeTool(2, 2);
    // The whole price is kPlopCost + 20 + 4, so these funds cover the building and fall 24 short
    // of development and clearing.
    mBudget.mFunds = kPlopCost;
    EXPECT_FALSE(ClickAt(176, 336));
    EXPECT_TRUE(Commits().empty());
    EXPECT_TRUE(mLots.mLots.empty());
    EXPECT_EQ(mBudget.mFunds, kPlopCost);
    ASSERT_EQ(mSound->mPosted.size(), 1u);
    EXPECT_EQ(mSound->mPosted[0].type, 0xEA451903u);
    EXPECT_EQ(mSound->mPosted[0].data1, uint32(tPlaceLotTool::kRefusedSound));
    EXPECT_TRUE(tool.IsPlaceable()) << "the spot itself stays placeable";
}

TEST_F(PlaceLotTool, AFailingDryRunStopsThePlacementBeforeAnythingChanges)
{
    // Refusing the second zoning is the harder case: the rehearsals of clearing and unzoning have
    // passed by then, and still nothing may be changed.
    for (const int refusedZone : {cIVQMZoneManager::kUnzoned, cIVQMZoneManager::kPloppedBuilding})
    {
        mSteps.clear();
        mZones.mRefused = {refusedZone};
        MakeTool(2, 2);
        EXPECT_FALSE(ClickAt(176, 336)) << refusedZone;
        EXPECT_TRUE(Commits().empty()) << refusedZone;
        EXPECT_TRUE(mLots.mLots.empty());
        mTool->Shutdown();
    }
}

TEST_F(PlaceLotTool, AFailedConstructionRemovesItsLotAndChargesNothing)
{
    MakeTool(2, 2);
    // The construction fails after the lot has been created, so the lot must be taken out again;
    // one deletion and untouched funds show that charging waits for the build.
    mDeveloper.mbBuilds = false;
    EXPECT_FALSE(ClickAt(176, 336));
    EXPECT_EQ(mLots.mDeleted, 1);
    EXPECT_TRUE(mLots.mLots.empty());
    EXPECT_EQ(mBudget.mFunds, 100000);
}

TEST_F(PlaceLotTool, ABuildingTheCityCannotBuildStopsThePlacementBeforeAnythingChanges)
{
    constexpr uint32 kUnknownType = 0x6000B0FF;
    // The type is given to the lot and the tool, but no building is registered for it here; the
    // click has to notice this before it clears or zones the site.
    AddLot(kLotID, 2, 2, kUnknownType);
    StartTool(kLotID, 0, kUnknownType);
    EXPECT_FALSE(ClickAt(176, 336));
    EXPECT_TRUE(Commits().empty()) << "the player's buildings and zones stay";
    EXPECT_TRUE(mDeveloper.mBuilt.empty());
    EXPECT_TRUE(mLots.mLots.empty());
    EXPECT_EQ(mBudget.mFunds, 100000);
}

TEST_F(PlaceLotTool, TheSiteIsZonedForWhatTheLotHolds)
{
    constexpr uint32 kGroups = 0xAA1DD396;
    struct tCase
    {
        bool water;
        std::vector<uint32> groups;
        int zone;
    };
    // Water on the lot is enough for a seaport even without groups. A group need not come first in
    // the list, as the airport row shows, and a list with neither group falls back to the plopped
    // building zone.
    const tCase cases[] = {
        {true, {}, cIVQMZoneManager::kSeaport},
        {false, {tPlaceLotTool::kSeaportGroup}, cIVQMZoneManager::kSeaport},
        {false, {0x1000, tPlaceLotTool::kAirportGroup}, cIVQMZoneManager::kAirport},
        {false, {0x1000}, cIVQMZoneManager::kPloppedBuilding},
    };
    uint32 type = kBuildingType;
    for (const tCase& c : cases)
    {
        // Each row has its own type, used as the lot's ID too, and its own site: the first lands
        // on cell 4, the next on 8, 12 and 16, so no lot meets an earlier one.
        ++type;
        cKZPropertyHelp::SetPropertyValue(AddBuilding(type, kPlopCost), kGroups, c.groups);
        AddLot(type, 1, 1, type).mbWater = c.water;
        StartTool(type);
        mSteps.clear();
        EXPECT_TRUE(ClickAt(PlaceLotMid(4 * int(type - kBuildingType)), PlaceLotMid(4)));
        ASSERT_FALSE(Commits().empty());
        EXPECT_EQ(Commits().back().zone, c.zone) << type;
        EXPECT_EQ(mLots.mbWaterCompatible, c.water);
        mTool->Shutdown();
    }
}

TEST_F(PlaceLotTool, TheFootprintAndArrowFollowTheLotAndAreRemadeWhenTheViewTurns)
{
    tPlaceLotTool& tool = MakeTool(2, 2);
    tool.OnMouseMove(176, 336, 0);
    ASSERT_EQ(Effects("building_footprint_ok").size(), 1u);
    ASSERT_EQ(Effects("Lot_Direction_Arrow").size(), 1u);
    const cFakeVisualEffect& arrow = *Effects("Lot_Direction_Arrow")[0];
    EXPECT_TRUE(arrow.mStarted);
    // Facing 0 looks toward -z: the arrow stands 16 × 2 / 2 - 6 m ahead.
    EXPECT_FLOAT_EQ(arrow.mSourceTransform.translation.z, 336 - 10);
    EXPECT_FLOAT_EQ(Effects("building_footprint_ok")[0]->mSourceTransform.scale, 0.99999f * 32);
    ASSERT_EQ(Effects("local_grid").size(), 1u);
    EXPECT_TRUE(Effects("local_grid")[0]->mStarted) << "the terrain shows no grid of its own";

    mLots.mResult = 3;
    tool.OnMouseMove(PlaceLotMid(30), PlaceLotMid(30), 0);
    EXPECT_FALSE(Effects("building_footprint_ok")[0]->mStarted);
    ASSERT_EQ(Effects("building_footprint_notok").size(), 1u);
    EXPECT_TRUE(Effects("building_footprint_notok")[0]->mStarted);

    cJXAutoRefCount<cJXMessage2Standard> turned(new cJXMessage2Standard);
    turned->SetType(tPlaceLotTool::kMsgViewRotatedOrZoomed);
    // The message is acted on although the result is false: the footprint and the arrow are made a
    // second time while the first ones stay in the fake's list.
    EXPECT_FALSE(tool.DoMessage(turned));
    EXPECT_EQ(Effects("building_footprint_notok").size(), 2u);
    EXPECT_EQ(Effects("Lot_Direction_Arrow").size(), 2u);
    EXPECT_TRUE(Effects("Lot_Direction_Arrow")[1]->mStarted);

    tool.OnMouseExit();
    for (const auto& effect : mEffects.mMade)
        EXPECT_FALSE(effect->mStarted) << effect->mName;
}

TEST_F(PlaceLotTool, TheBuildingAndItsPreviewPropsFollowTheCursorTurnedWithTheLot)
{
    constexpr uint32 kLamp = 0x6000C001, kBench = 0x6000C002, kHidden = 0x6000C003;
    cPlaceLotProps props;
    // The global points at a local object, so it is set to null again before props goes out of
    // scope, and after the tool's shutdown, which may still use it.
    WL::spPropManager = &props;
    props.mPreviewTypes = {kLamp, kHidden};
    props.mOtherTypes = {kBench};
    // A 2 × 2 lot whose building stands 4 m off its centre in x and whose
    // lamp stands in its low corner.
    auto& lot = AddLot(kLotID, 2, 2);
    // The template is 32 m wide with its centre at 16, so x 20 means 4 m off centre. At facing 0
    // the template lies turned half round, which makes it 176 - 4 in the city; at facing 1 the
    // same offset falls on z.
    lot.mObjects[0].mPosition[0] = 20;
    // Orientations add up: 1 on the lot gives 1 at facing 0 and 2 at facing 1.
    lot.mObjects[0].mOrientation = 1;
    lot.mObjects.push_back(
        cVQMLotConfigurationObject::Square(cVQMLotConfigurationObject::kProp, 2, 2, 1, kLamp));
    lot.mObjects.push_back(
        cVQMLotConfigurationObject::Square(cVQMLotConfigurationObject::kProp, 6, 6, 1, kBench));
    auto hidden = cVQMLotConfigurationObject::Square(cVQMLotConfigurationObject::kProp, 6, 6, 1, kHidden);
    // Its type is one meant for previews, so it is this flag alone that keeps the prop out.
    hidden.mFlags = 1;
    lot.mObjects.push_back(hidden);
    AddBuilding(kBuildingType, kPlopCost);
    tPlaceLotTool& tool = StartTool(kLotID);
    ASSERT_NE(tool.GetPreviewBuilding(), nullptr);
    EXPECT_EQ(tool.GetPreviewPropCount(), 1u) << "only the lamp is meant for previews";
    cIVQMOccupant* building = tool.GetPreviewBuilding()->AsOccupant();
    EXPECT_TRUE(building->GetFlags() & cIVQMOccupant::kFlagAuxiliary);

    tool.OnMouseMove(176, 336, 0);
    ASSERT_EQ(props.mInCity.size(), 2u);
    EXPECT_TRUE(props.mInCity.contains(building));
    float at[3] = {};
    building->GetPosition(at);
    EXPECT_FLOAT_EQ(at[0], 176 - 4);
    EXPECT_FLOAT_EQ(at[2], 336);
    EXPECT_EQ(tool.GetPreviewBuilding()->GetOrientation(), 1);

    tool.OnKeyDown(kRotateCWKey, 0);
    building->GetPosition(at);
    EXPECT_FLOAT_EQ(at[0], 176) << "facing 1 turns the offset onto z";
    EXPECT_FLOAT_EQ(at[2], 336 - 4);
    EXPECT_EQ(tool.GetPreviewBuilding()->GetOrientation(), 2);

    tool.OnMouseExit();
    EXPECT_TRUE(props.mInCity.empty());
    tool.Shutdown();
    WL::spPropManager = nullptr;
}

TEST_F(PlaceLotTool, FourClockwiseTurnsReturnToTheFirstFacing)
{
    tPlaceLotTool& tool = MakeTool(3, 2);
    tool.OnMouseMove(PlaceLotMid(10), PlaceLotMid(10), 0);
    std::vector<int> facings;
    for (int turn = 0; turn < 4; ++turn)
    {
        EXPECT_TRUE(tool.OnKeyDown(kRotateCWKey, 0));
        facings.push_back(tool.GetFacingInUse());
    }
    EXPECT_EQ(facings, (std::vector<int>{1, 2, 3, 0}));
    EXPECT_TRUE(tool.OnKeyDown(kRotateCCWKey, 0));
    EXPECT_EQ(tool.GetFacingInUse(), 3);
    EXPECT_EQ(tool.GetPlayerFacing(), 3);
    EXPECT_FALSE(tool.OnKeyDown(0x41, 0)) << "other keys pass";
}

TEST_F(PlaceLotTool, TheLotTurnsTowardTheBestStreetsUnlessThePlayersFacingIsCloseEnough)
{
    tPlaceLotTool& tool = MakeTool(2, 2);
    // A 2 × 2 lot on cells 10-11, 20-21; an avenue along its +z side.
    mNetworks.Lay(10, 22, kPlaceLotAvenue);
    mNetworks.Lay(11, 22, kPlaceLotAvenue);
    tool.OnMouseMove(176, 336, 0);
    EXPECT_EQ(tool.GetFacingInUse(), 2) << "8 beats 0 by more than 4";
    EXPECT_EQ(tool.GetLotFacingStreetCount({10, 20, 11, 21}, 2), 8);

    // A street on the -x side scores 2 against the road's 4 on +x: the
    // player's facing 3 is kept.
    mNetworks.mPieces.clear();
    mNetworks.Lay(9, 20, kPlaceLotStreet);
    mNetworks.Lay(9, 21, kPlaceLotStreet);
    mNetworks.Lay(12, 20, kPlaceLotRoad);
    mNetworks.Lay(12, 21, kPlaceLotRoad);
    // The turns start from the facing in use, which is 2, so three steps back go through 1 and 0
    // to 3.
    EXPECT_TRUE(tool.OnKeyDown(kRotateCCWKey, 0));
    EXPECT_TRUE(tool.OnKeyDown(kRotateCCWKey, 0));
    EXPECT_TRUE(tool.OnKeyDown(kRotateCCWKey, 0));
    ASSERT_EQ(tool.GetPlayerFacing(), 3);
    // The extra metre makes it a new move while 177 still rounds to corner 176, so the lot keeps
    // its cells. Facing 1 leads facing 3 by 4 - 2 = 2, which is not more than 4.
    tool.OnMouseMove(176 + 1, 336, 0);
    EXPECT_EQ(tool.GetFacingInUse(), 3);

    // A facing that does not fit scores -8 and gives way.
    mLots.mResultForFacing[3] = 3;
    // Now the lead is 4 - (-8) = 12, well over 4, so the lot turns to the road.
    tool.OnMouseMove(176 + 2, 336, 0);
    EXPECT_EQ(tool.GetFacingInUse(), 1);
}

TEST_F(PlaceLotTool, ABuildingLimitedToOnePlacementEndsTheTool)
{
    cKZPropertyHelp::SetPropertyValue(AddBuilding(kBuildingType, kPlopCost),
                                      tPlaceLotTool::kPropSinglePlacement, uint32(1));
    tPlaceLotTool& tool = MakeTool(1, 1);
    EXPECT_EQ(tool.GetRemainingPlacements(), 1);
    EXPECT_TRUE(ClickAt(PlaceLotMid(4), PlaceLotMid(4)));
    EXPECT_EQ(mView.mRemovals, 1);
}

TEST_F(PlaceLotTool, FerryTerminalsStopAtSixteenOfTheirType)
{
    // With 15 standing one placement is left; it uses up the limit and the tool leaves the view.
    // With 16 none is left, so the click is refused, and as nothing was placed the tool is not
    // removed.
    for (const uint32 standing : {15u, 16u})
    {
        mLots.mLots.clear();
        mView.mRemovals = 0;
        mTraffic.mFerries = standing;
        cKZPropertyHelp::SetPropertyValue(AddBuilding(kBuildingType, kPlopCost),
                                          tPlaceLotTool::kPropFerryTerminalType,
                                          uint8(cIVQMTrafficSimulator::kFerryTypeCar));
        tPlaceLotTool& tool = MakeTool(1, 1);
        EXPECT_EQ(tool.GetRemainingPlacements(), 16 - int(standing));
        EXPECT_EQ(ClickAt(PlaceLotMid(4), PlaceLotMid(4)), standing == 15) << standing;
        EXPECT_EQ(mLots.mLots.size(), standing == 15 ? 1u : 0u) << "the seventeenth is refused";
        EXPECT_EQ(mView.mRemovals, standing == 15 ? 1 : 0);
        tool.Shutdown();
        mBuildings.mProfiles.clear();
    }
}

TEST_F(PlaceLotTool, ServiceBuildingsRingTheirCoverageAndLandmarksShowTheirDataView)
{
    constexpr uint32 kGroups = 0xAA1DD396;
    cIKZPropertyHolder* school = AddBuilding(kBuildingType, kPlopCost);
    cKZPropertyHelp::SetPropertyValue(school, 0x691B42B3, uint32(1));
    // One building carries both properties, so coverage and data view must be worked out side by
    // side: the first yields the categories, the group yields the data view.
    cKZPropertyHelp::SetPropertyValue(school, kGroups, std::vector<uint32>{tPlaceLotTool::kLandmarkGroup});
    tPlaceLotTool& tool = MakeTool(2, 2);
    EXPECT_EQ(tool.GetCoverageCategories(), 8u);
    EXPECT_FLOAT_EQ(tool.GetOuterCoverageRadius(), 32.0f) << "no coverage from a simulator: the default";
    EXPECT_EQ(tool.GetDataView(), tPlaceLotTool::kLandmarkDataView);
    EXPECT_EQ(tool.GetPlopCost(), kPlopCost);
}

TEST_F(PlaceLotTool, TollBoothsSitAcrossStraightRoadsOnly)
{
    AddBuilding(kBuildingType, kPlopCost);
    // Both booth lots are registered up front because the tool chooses between them by the network
    // under the cursor: the 1 × 2 one for a road, the 2 × 2 one for an avenue.
    AddLot(tPlaceLotTool::kTollBoothLotConfiguration, 1, 2);
    AddLot(0xABF9A45C, 2, 2);
    tPlaceLotTool& tool = StartTool(tPlaceLotTool::kTollBoothLotConfiguration);
    ASSERT_TRUE(tool.IsTollBoothMode());
    struct tCase
    {
        uint32 networks, edges, active;
        uint32 lot;
        int facing;
        VQMRect<int> cells;
        float x, z;
    };
    // The booth is two cells long along the road. On a road along z it takes z 5 and 6, so its
    // centre is x 88 and z 96, the edge between them; along x the two coordinates trade places.
    // The avenue row starts at z 4 because of its marked half, which moves the centre to z 80.
    const tCase fits[] = {
        {kPlaceLotRoad,
         cPlaceLotNetworkMap::kAlongZ,
         cPlaceLotNetworkMap::kActiveAlongZ,
         tPlaceLotTool::kTollBoothLotConfiguration,
         2,
         {5, 5, 5, 6},
         88,
         96},
        {kPlaceLotRoad,
         cPlaceLotNetworkMap::kAlongX,
         cPlaceLotNetworkMap::kActiveAlongX,
         tPlaceLotTool::kTollBoothLotConfiguration,
         1,
         {5, 5, 6, 5},
         96,
         88},
        // An avenue's half marked on its -z side reaches a cell further back.
        {kPlaceLotAvenue,
         cPlaceLotNetworkMap::kAlongX | 0x0400,
         cPlaceLotNetworkMap::kActiveAlongX,
         0xABF9A45C,
         1,
         {5, 4, 6, 5},
         96,
         80},
    };
    for (const tCase& c : fits)
    {
        mNetworks.mPieces.clear();
        mNetworks.Lay(5, 5, c.networks, c.edges, c.active);
        uint32 lot = 0;
        int facing = -1;
        // Goes in as the middle of the cell under the cursor, 88 and 88, and comes back as the
        // centre of the booth chosen.
        cQ3DVector3 at(PlaceLotMid(5), 0, PlaceLotMid(5));
        VQMRect<int> cells;
        ASSERT_TRUE(tool.PickTollBoothLotAndOrientation(lot, facing, at, cells)) << c.edges;
        EXPECT_EQ(lot, c.lot);
        EXPECT_EQ(facing, c.facing);
        EXPECT_EQ(PlaceLotCorners(cells), PlaceLotCorners(c.cells));
        EXPECT_FLOAT_EQ(at.x, c.x);
        EXPECT_FLOAT_EQ(at.z, c.z);
    }
    const std::tuple<uint32, uint32, const char*> refused[] = {
        {kPlaceLotRoad, 0x02020202, "an intersection"},
        {kPlaceLotRoad, 0x02000201, "a diagonal"},
        {kPlaceLotRoad | kPlaceLotRail, cPlaceLotNetworkMap::kAlongZ, "a level crossing"},
        {kPlaceLotStreet, cPlaceLotNetworkMap::kAlongZ, "a street"},
    };
    for (const auto& [networks, edges, what] : refused)
    {
        mNetworks.mPieces.clear();
        // The active flags are those of a road that fits, so each refusal has to come from the
        // networks or the edges.
        mNetworks.Lay(5, 5, networks, edges, cPlaceLotNetworkMap::kActiveAlongZ);
        uint32 lot = 0;
        int facing = -1;
        cQ3DVector3 at(PlaceLotMid(5), 0, PlaceLotMid(5));
        VQMRect<int> cells;
        EXPECT_FALSE(tool.PickTollBoothLotAndOrientation(lot, facing, at, cells)) << what;
    }
}

TEST_F(PlaceLotTool, AClickInTollBoothModePlacesTheBoothThatFitsTheRoadOnItsCells)
{
    AddBuilding(kBuildingType, kPlopCost);
    AddLot(tPlaceLotTool::kTollBoothLotConfiguration, 1, 2);
    AddLot(0xABF9A45C, 2, 2);
    tPlaceLotTool& tool = StartTool(tPlaceLotTool::kTollBoothLotConfiguration);
    // A road along z at cell 5, 5 and an avenue along z at cell 20, 5.
    mNetworks.Lay(5, 5, kPlaceLotRoad, cPlaceLotNetworkMap::kAlongZ, cPlaceLotNetworkMap::kActiveAlongZ);
    mNetworks.Lay(20, 5, kPlaceLotAvenue, cPlaceLotNetworkMap::kAlongZ, cPlaceLotNetworkMap::kActiveAlongZ);
    const std::tuple<int, uint32, std::tuple<int, int, int, int>> booths[] = {
        {5, tPlaceLotTool::kTollBoothLotConfiguration, {5, 5, 5, 6}},
        {20, 0xABF9A45C, {20, 5, 21, 6}},
    };
    for (const auto& [x, lotID, corners] : booths)
    {
        mLots.mLots.clear();
        ASSERT_TRUE(ClickAt(PlaceLotMid(x), PlaceLotMid(5))) << x;
        // The tool was started with the narrow booth and takes on the ID of the one it places, so
        // the ID it was given is not kept.
        EXPECT_EQ(tool.GetLotConfigurationID(), lotID);
        ASSERT_EQ(mLots.mLots.size(), 1u);
        VQMRect<int> placed;
        mLots.mLots[0]->GetBoundingRect(placed);
        EXPECT_EQ(PlaceLotCorners(placed), corners);
        EXPECT_EQ(mLots.mLots[0]->GetFacing(), 2);
    }
}

TEST_F(PlaceLotTool, TheNetworkSearchFailsOnAForeignPieceWithinItsSteps)
{
    tPlaceLotTool& tool = MakeTool(1, 1);
    for (int z = 3; z <= 8; ++z)
        mNetworks.Lay(5, z, kPlaceLotRoad, cPlaceLotNetworkMap::kAlongZ, cPlaceLotNetworkMap::kActiveAlongZ);
    // A piece that carries rail as well as road breaks the run at z 9. From cells ending at z 6 it
    // is the third step, after 7 and 8, and is not reached; from cells ending at z 7 it is the
    // second, and the search fails.
    mNetworks.Lay(5, 9, kPlaceLotRoad | kPlaceLotRail, cPlaceLotNetworkMap::kAlongZ,
                  cPlaceLotNetworkMap::kActiveAlongZ);
    EXPECT_TRUE(tool.SeekCompatibleNetworks({5, 5, 5, 6}, 2, cIVQMNetworkManager::kRoad))
        << "three steps away";
    EXPECT_FALSE(tool.SeekCompatibleNetworks({5, 6, 5, 7}, 2, cIVQMNetworkManager::kRoad))
        << "two steps away";
}

TEST_F(PlaceLotTool, TheFiltersChooseByMonopolyAndByBuildingType)
{
    constexpr uint32 kMonopolyType = 0x6000B0FF;
    cKZPropertyHelp::SetPropertyValue(AddBuilding(kMonopolyType, 0),
                                      cVQMLotConfigurationFilterMonopoly::kPropMonopolyPiece, true);
    AddBuilding(kBuildingType, kPlopCost);
    auto& plain = AddLot(0x61, 1, 1);
    auto& monopoly = AddLot(0x62, 1, 1, kMonopolyType);
    // The flag picks which side passes: false lets through lots whose building is not a monopoly
    // piece, true those whose building is one.
    cJXAutoRefCount<cVQMLotConfigurationFilterMonopoly> without(
        new cVQMLotConfigurationFilterMonopoly(false, &mConfigurations, &mResources, &mBuildings));
    cJXAutoRefCount<cVQMLotConfigurationFilterMonopoly> with(
        new cVQMLotConfigurationFilterMonopoly(true, &mConfigurations, &mResources, &mBuildings));
    cJXAutoRefCount<cVQMLotConfigurationFilterByBuildingType> byType(
        new cVQMLotConfigurationFilterByBuildingType(kMonopolyType, &mConfigurations));
    EXPECT_TRUE(without->IsLotConfigurationIncluded(&plain));
    EXPECT_FALSE(without->IsLotConfigurationIncluded(&monopoly));
    EXPECT_TRUE(with->IsLotConfigurationIncluded(&monopoly));
    EXPECT_FALSE(byType->IsLotConfigurationIncluded(&plain));
    EXPECT_TRUE(byType->IsLotConfigurationIncluded(&monopoly));

    // Mode 1 finds the lots of the view's building type.
    tPlaceLotTool& tool = StartTool(0, 1, kMonopolyType);
    // The lot ID passed is 0, so 0x62 can only come from the search by type, which passes over the
    // plain lot 0x61.
    EXPECT_EQ(tool.GetLotConfigurationID(), 0x62u);
}

TEST_F(PlaceLotTool, LandAndWaterAreasShowRedAndBlueOnTheCellsTheyNeedTurnedWithTheLot)
{
    auto& lot = AddLot(kLotID, 2, 2);
    // The template's first cell needs land, its last water.
    lot.mObjects.push_back(
        cVQMLotConfigurationObject::Square(cVQMLotConfigurationObject::kLandConstraint, 8, 8, 8, 0));
    lot.mObjects.push_back(
        cVQMLotConfigurationObject::Square(cVQMLotConfigurationObject::kWaterConstraint, 24, 24, 8, 0));
    AddBuilding(kBuildingType, kPlopCost);
    tPlaceLotTool& tool = StartTool(kLotID);
    const auto areaOf = [&](const char* name)
    {
        // Expecting a single effect also shows that a turn reuses it: only the latest area, the
        // last parameter set, is read.
        const std::vector<cFakeVisualEffect*> effects = Effects(name);
        EXPECT_EQ(effects.size(), 1u) << name;
        if (effects.empty() || effects[0]->mFloatParams.empty())
            return std::vector<float>{};
        EXPECT_TRUE(effects[0]->mStarted) << name;
        EXPECT_EQ(effects[0]->mFloatParams.back().first, tPlaceLotTool::kConstraintAreaParam);
        return effects[0]->mFloatParams.back().second;
    };

    // The lot on cells x 10–11, z 20–21, facing 0: the template lies turned
    // half round, its first cell on the lot's far corner.
    tool.OnMouseMove(176, 336, 0);
    // The four values are cells with exclusive ends. Turned half round, template cell (0, 0)
    // becomes (1, 1) of the lot, which is 10 + 1 and 20 + 1, so the area runs from 11, 21 to 12,
    // 22.
    EXPECT_EQ(areaOf("selection_red"), (std::vector<float>{11, 21, 12, 22}));
    EXPECT_EQ(areaOf("selection_blue"), (std::vector<float>{10, 20, 11, 21}));

    tool.OnKeyDown(kRotateCWKey, 0);
    EXPECT_EQ(areaOf("selection_red"), (std::vector<float>{10, 21, 11, 22})) << "facing 1";
    EXPECT_EQ(areaOf("selection_blue"), (std::vector<float>{11, 20, 12, 21})) << "facing 1";

    tool.OnMouseExit();
    for (const char* name : {"selection_red", "selection_blue"})
        EXPECT_FALSE(Effects(name)[0]->mStarted) << name;
    tool.OnMouseMove(176, 336, 0);
    EXPECT_EQ(Effects("selection_red").size(), 2u) << "released off the map, made again on it";
    tool.Shutdown();
}

TEST_F(PlaceLotTool, ThePreviewIsFadedAndTintedByTheSpotAndItsTurnIsAnnouncedOnceInTheCity)
{
    cPlaceLotProps props;
    WL::spPropManager = &props;
    tPlaceLotTool& tool = MakeTool(2, 2);
    ASSERT_NE(tool.GetPreviewBuilding(), nullptr);
    auto* building = static_cast<cPlaceLotPreviewOccupant*>(tool.GetPreviewBuilding());
    auto* model = new cBoxModel(cQ3DBoundingBox(), 0);
    building->GetOrCreatePlaceableObject()->AddModel(model);

    tool.OnMouseMove(176, 336, 0);
    VQMDrawAttributes shown = model->GetDrawAttributes();
    EXPECT_EQ(shown.mFlags, VQMDrawAttributes::kHighlighted | VQMDrawAttributes::kFade);
    EXPECT_EQ(shown.mHighlightType, 3) << "a spot that takes the lot";
    EXPECT_FLOAT_EQ(shown.mValue, 0.4f);
    EXPECT_TRUE(building->mPosted.empty()) << "added, not turned";

    mLots.mResult = 3;
    tool.OnMouseMove(PlaceLotMid(30), PlaceLotMid(30), 0);
    // The tint goes from 3 to 4 with the verdict and posts nothing; the message checked below
    // comes from the change of orientation while the building stands in the city.
    EXPECT_EQ(model->GetDrawAttributes().mHighlightType, 4) << "a refused spot";
    EXPECT_TRUE(building->mPosted.empty()) << "moved, not turned";

    tool.OnKeyDown(kRotateCWKey, 0);
    EXPECT_EQ(building->mPosted, (std::vector<uint32>{cIVQMOccupant::kMsgChanged}));
    tool.OnMouseExit();
    tool.Shutdown();
    WL::spPropManager = nullptr;
}

TEST(PlaceLotFootprint, ALotIsDrawnCentredInTheSmallestTextureThatHoldsItWithARimAndATranslucentInside)
{
    struct tCase
    {
        float width, depth;
        uint32 side;
        float worldSize;
        uint32 left, top, right, bottom; // the lot's texels, ends exclusive
    };
    // One texel stands for one metre while the lot fits: 48 × 16 needs a side of 64, with (64 -
    // 48) / 2 = 8 free on the left and (64 - 16) / 2 = 24 on top. At 320 m one texel covers 1.25
    // m, so the 16 m depth becomes 12.8 texels and ends up as rows 122 to 133.
    const tCase cases[] = {
        {32, 32, 32, 32, 0, 0, 32, 32},
        {48, 16, 64, 64, 8, 24, 56, 40},
        {8, 8, 16, 16, 4, 4, 12, 12},
        // Wider than the largest texture: shrunk into it by 256 / 320.
        {320, 16, 256, 320, 0, 122, 256, 134},
    };
    for (const tCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.depth);
        const VQMPlaceLotFootprint footprint = VQMPlaceLotFootprint::Make(c.width, c.depth);
        ASSERT_EQ(footprint.side, c.side);
        EXPECT_FLOAT_EQ(footprint.worldSize, c.worldSize);
        ASSERT_EQ(footprint.texels.size(), size_t(c.side) * c.side);
        const auto at = [&](uint32 x, uint32 y) { return footprint.texels[size_t(y) * c.side + x]; };
        EXPECT_EQ(at(c.left, c.top), VQMPlaceLotFootprint::kRim);
        EXPECT_EQ(at(c.right - 1, c.bottom - 1), VQMPlaceLotFootprint::kRim);
        // The rim is two texels thick: an offset of 1 from the edge is still rim, 2 is already
        // inside.
        EXPECT_EQ(at(c.left + 1, c.bottom - 2), VQMPlaceLotFootprint::kRim);
        EXPECT_EQ(at(c.left + 2, c.top + 2), VQMPlaceLotFootprint::kInside);
        EXPECT_EQ(at(c.right - 3, c.bottom - 3), VQMPlaceLotFootprint::kInside);
        if (c.left > 0)
        {
            EXPECT_EQ(at(c.left - 1, c.top), 0u);
        }
        if (c.bottom < c.side)
        {
            EXPECT_EQ(at(c.left, c.bottom), 0u);
        }
    }
}

// "PlaceLot" of the game's script commands: its own tool for each placement,
// at the corner of the cell named, facing by name or number.
class PlaceLotCommand : public PlaceLotToolWorld
{
protected:
    // The servers are started first so that the command support finds them running, and the lot
    // and building are registered before a command runs, as each command makes its own tool.
    void SetUp() override
    {
        for (cIHBSystemService* service :
             std::initializer_list<cIHBSystemService*>{mMessages1, mMessages, mServer})
            ASSERT_TRUE(mFramework.Start(service));
        ASSERT_TRUE(mCommands->Init());
        AddLot(kLotID, 2, 2);
        AddBuilding(kBuildingType, kPlopCost);
    }
    void TearDown() override { mCommands->Shutdown(); }

    // Returns the status of the server's command call: in the cases below 0 is a placement and 2 a
    // refusal.
    int32 Run(const std::string& line)
    {
        cJXAutoRefCount<cHBCommandParameterSet> output(new cHBCommandParameterSet);
        return mServer->ExecuteCommand(line.c_str(), uint32(line.size()), output);
    }

    TestFramework mFramework;
    cJXAutoRefCount<cHBMessageServer> mMessages1{new cHBMessageServer};
    cJXAutoRefCount<cHBMessageServer2> mMessages{new cHBMessageServer2};
    cJXAutoRefCount<cHBCommandServer> mServer{new cHBCommandServer};
    // Takes the placing function as a pointer, so no tool has to exist yet when a command arrives.
    cJXAutoRefCount<cHBToolCommandSystemSupport> mCommands{
        new cHBToolCommandSystemSupport(&tPlaceLotTool::PlaceLotOnce)};
};

TEST_F(PlaceLotCommand, PlacesAtTheCellCornerAndRefusesWhatNoToolCouldPlace)
{
    // The rows run in order on one city: the West row is the only one to build, and the last row
    // asks for the same corner again and is refused because of it.
    const struct
    {
        std::string line;
        int32 status;
    } cases[] = {
        {"PlaceLot 0x12345678 10 20 0", 2}, // no such configuration
        {"PlaceLot 0 10 20 0", 2},
        {"PlaceLot " + std::to_string(kLotID) + " 10 20 4", 2}, // no fifth facing
        {"PlaceLot " + std::to_string(kLotID) + " 10 20 -1", 2},
        {"PlaceLot " + std::to_string(kLotID) + " 100 20 0", 2}, // off the city
        {"PlaceLot " + std::to_string(kLotID) + " 10 20 West", 0},
        {"PlaceLot " + std::to_string(kLotID) + " 10 20 0", 2}, // the spot is taken
    };
    for (const auto& each : cases)
        EXPECT_EQ(Run(each.line), each.status) << each.line;
    ASSERT_EQ(mLots.mLots.size(), 1u);
    VQMRect<int> placed;
    // Corner 10, 20 is the point 160, 320, with a cell of the lot on each side of it: 9 and 10 in
    // x, 19 and 20 in z.
    mLots.mLots[0]->GetBoundingRect(placed);
    // An even lot centres on the corner it is given.
    EXPECT_EQ(PlaceLotCorners(placed), std::make_tuple(9, 19, 10, 20));
    EXPECT_LT(mBudget.mFunds, 100000);
}
