/*
 * Checks when the animation coordinator puts occupants on the tick manager's list: by view, zoom,
 * funding, power and graphic detail. Small fakes stand in for the city, power, budget and lots and
 * are reached through the WL globals. A test shows occupants, changes the camera or a fake, passes
 * on the matching message and then asks Registered(). Changing a fake alone decides nothing; the
 * coordinator has to be told by a message or by another SetOccupantAnimation() call.
 */
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "VQM000App/Models/cVQMAnimationCoordinator.h"
#include "VQM000App/Models/cVQMAnimationTickManager.h"
#include "VQM000App/Models/cVQMModelMakerUtility.h"
#include "VQM000App/Occupants/cVQMBuildingOccupant.h"
#include "VQM000App/tests/Models/AnimatedTestOccupant.h"
#include "VQM000App/tests/Renderer/CameraViewFixture.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/NullVQMBudgetSimulator.h"
#include "VQMLib/tests/Utility/NullVQMLot.h"
#include "VQMLib/tests/Utility/NullVQMLotManager.h"
#include "VQMSim/tests/Simulator/NullVQMPowerSimulator.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
using Coordinator = cVQMAnimationCoordinator;
using AnimatedOccupant = cJXAutoRefCount<cAnimatedTestOccupant>;

constexpr uint32 kPurpose = 0x1234;

// 256 cells a side: a grid of 16 squares.
class cSquareCity : public cFakeCity
{
public:
    // 256 cells of 16 m make 4096 m, and 4096 / 256 m a square gives 16 squares.
    int32 CellCountX() const override { return 256; }
};

class cSwitchedPower : public cUncounted<cNullVQMPowerSimulator>
{
public:
    bool IsOccupantPowered(cIVQMOccupant* occupant) override { return mPowered.count(occupant) != 0; }
    // Plain pointers that are compared but hold no reference.
    std::set<cIVQMOccupant*> mPowered;
};

// One budget item for the purpose, funded at mFunding.
class cOneItemBudget : public cUncounted<cNullVQMBudgetSimulator>
{
public:
    bool GetBudgetItemForPurpose(cIKZPropertyHolder* holder, uint32 purpose, BudgetItem& item) override
    {
        // Another purpose gets false and leaves the item untouched, which the coordinator has to
        // treat as not funded.
        if (!holder || purpose != kPurpose)
            return false;
        item.purpose = purpose;
        item.localFunding = VQMPercentage::FromPercent(mFunding);
        return true;
    }
    float mFunding = 100.0f;
};

class cBuildingLot : public cUncounted<cNullVQMLot>
{
public:
    cIVQMBuildingOccupant* GetBuilding() const override { return mBuilding; }
    // The cells tell where a funding change on this lot applies, so a test has to set them around
    // its occupant.
    void GetBoundingRect(VQMRect<int>& cells) const override { cells = mCells; }
    cJXAutoRefCount<cVQMBuildingOccupant> mBuilding{new cVQMBuildingOccupant};
    VQMRect<int> mCells;
};

// Every occupant stands on the one lot, if there is one.
class cOneLotManager : public cUncounted<cNullVQMLotManager>
{
public:
    cIVQMLot* GetOccupantLot(cIVQMOccupant*) override { return mpLot; }
    // Null means that no occupant stands on a lot.
    cIVQMLot* mpLot = nullptr;
};

class AnimationCoordinatorTest : public CameraViewFixture
{
protected:
    // The middle of the 4096 m city, in cell 2048 / 16 = 128 and square 2048 / 256 = 8.
    static constexpr float kCentre = 2048.0f;

    AnimationCoordinatorTest()
    {
        // The globals are set here, before a test calls the coordinator's Init(), and Init() is
        // left to the test so that it can choose view and preferences first.
        mTickManager->Init();
        WL::spCity = &mCity;
        WL::spPreferences = &mPreferences;
        WL::spPowerSim = &mPower;
        WL::spBudgetSim = &mBudget;
        WL::spLotManager = &mLots;
        // Zoom 1 does not animate, so a test starts with nothing ticked unless it zooms in.
        mControl->SetZoomAndRotation(1, 0);
        // Drops the message of this first zoom, or the first DeliverViewMessages() would pass it
        // on.
        mServer.Clear();
    }
    ~AnimationCoordinatorTest() override
    {
        // The coordinator goes first, as it still takes its occupants off the tick manager's list.
        // The globals are cleared last, while the fakes they point to still exist.
        mCoordinator->Shutdown();
        mTickManager->Shutdown();
        WL::spLotManager = nullptr;
        WL::spBudgetSim = nullptr;
        WL::spPowerSim = nullptr;
        WL::spPreferences = nullptr;
        WL::spCity = nullptr;
    }

    AnimatedOccupant Shown(float x, float z, bool answersAsTarget = true)
    {
        AnimatedOccupant occupant(new cAnimatedTestOccupant(x, z, answersAsTarget));
        // The decision falls inside this call, so properties set on the returned occupant
        // afterwards need another call or a message to take effect.
        mCoordinator->SetOccupantAnimation(occupant, true);
        return occupant;
    }
    bool Registered(cAnimatedTestOccupant* occupant)
    {
        const bool ticked = mTickManager->FindTickableObject(occupant, Coordinator::kTickPriority);
        // Each query also checks that the occupant's flag agrees with the tick list; a flag left
        // behind fails here even where the caller expects false.
        EXPECT_EQ(ticked, occupant->IsFlagSet(cIVQMOccupant::kFlagAnimated));
        return ticked;
    }
    // Hands the coordinator what the camera announced since the last call.
    void DeliverViewMessages()
    {
        // The message server keeps everything sent, but the coordinator is given just the two view
        // messages. Clearing afterwards keeps the next call from delivering them twice.
        for (const auto& message : mServer.mSent)
            if (message->GetType() == Coordinator::kMsgViewZoomedOrRotated ||
                message->GetType() == Coordinator::kMsgViewScrolled)
                mCoordinator->DoMessage(message);
        mServer.Clear();
    }
    void ZoomTo(int zoom, int rotation = 0)
    {
        mControl->SetZoomAndRotation(zoom, rotation);
        DeliverViewMessages();
    }
    void Send(uint32 type, std::initializer_list<uint64> data = {}, cIHBUnknown* object = nullptr)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(type);
        int field = 0;
        // Values fill the data fields in order, so {126, 127, 129, 129} becomes data 1 to 4, a
        // rectangle as x1, z1, x2, z2. A fifth value would overwrite the fourth.
        for (uint64 value : data)
            switch (++field)
            {
            case 1:
                message->SetData1(value);
                break;
            case 2:
                message->SetData2(value);
                break;
            case 3:
                message->SetData3(value);
                break;
            default:
                message->SetData4(value);
                break;
            }
        message->SetIHBUnknown(object);
        mCoordinator->DoMessage(message);
    }
    static void RequireFunding(cIVQMOccupant* occupant, std::vector<uint32> values)
    {
        // The first value is the budget purpose, the second the least percentage.
        cKZPropertyHelp::SetPropertyValue(occupant->AsPropertyHolder(),
                                          Coordinator::kFundingToAnimateProperty, values);
    }

    // Members are built in this order and destroyed in reverse, so the framework exists before the
    // tick manager and the coordinator, declared last, is released first.
    TestFramework mFramework;
    cJXAutoRefCount<cVQMAnimationTickManager> mTickManager{new cVQMAnimationTickManager};
    cSquareCity mCity;
    VQMPreferences mPreferences;
    cSwitchedPower mPower;
    cOneItemBudget mBudget;
    cOneLotManager mLots;
    cBuildingLot mLot;
    cJXAutoRefCount<Coordinator> mCoordinator{new Coordinator};
};

TEST_F(AnimationCoordinatorTest, AnimatesOnlyVisibleAnimatableOccupantsAtZoomTwoOrCloser)
{
    ASSERT_TRUE(mCoordinator->Init());
    EXPECT_EQ(mCoordinator->GetGridSide(), 16);
    AnimatedOccupant centre = Shown(kCentre, kCentre);
    AnimatedOccupant corner = Shown(10, 10);
    AnimatedOccupant notTarget = Shown(kCentre + 10, kCentre, false);
    // Neither a prop that only changes frame with its state nor an occupant
    // without an animated model class is filed.
    AnimatedOccupant stillProp(new cAnimatedTestOccupant(kCentre, kCentre + 10));
    // The constructor gave it the animated model class, so this property alone keeps it out.
    cKZPropertyHelp::SetPropertyValue(stillProp->AsPropertyHolder(),
                                      cVQMModelMakerUtility::kAnimatedPropProperty, uint32(1));
    mCoordinator->SetOccupantAnimation(stillProp, true);
    AnimatedOccupant plain(new cAnimatedTestOccupant(kCentre, kCentre - 10));
    plain->SetModelClass(0x12345678);
    mCoordinator->SetOccupantAnimation(plain, true);
    // Centre, corner and the occupant that is no target are filed; being tracked does not mean
    // being ticked.
    EXPECT_EQ(mCoordinator->GetTrackedCount(), 3);

    ZoomTo(0);
    EXPECT_FALSE(Registered(centre));
    ZoomTo(2);
    const VQMRect<int> shown = mCoordinator->GetVisibleSquares();
    // The view has to include square 8 and leave out square 0, where the corner occupant stands at
    // (10, 10); otherwise the checks below would prove nothing.
    ASSERT_TRUE(shown.x1 > 0 && shown.z1 > 0 && shown.x1 <= 8 && shown.x2 >= 8)
        << shown.x1 << " " << shown.x2;
    EXPECT_TRUE(Registered(centre));
    EXPECT_FALSE(Registered(corner));
    EXPECT_FALSE(notTarget->IsFlagSet(cIVQMOccupant::kFlagAnimated));
    EXPECT_FALSE(Registered(plain));
    EXPECT_FALSE(Registered(stillProp));

    ZoomTo(4);
    EXPECT_TRUE(Registered(centre));
    ZoomTo(1);
    EXPECT_FALSE(Registered(centre));
    // Rotation takes the same path as zooming, and zoom 3 animates at a turned view too.
    ZoomTo(3, 2);
    EXPECT_TRUE(Registered(centre));
}

TEST_F(AnimationCoordinatorTest, FilesOccupantsInSquaresOf256Metres)
{
    ASSERT_TRUE(mCoordinator->Init());
    struct Case
    {
        float x, z;
        int32 squareX, squareZ;
    };
    // Position / 256 rounded down, then held to 0..15: 255.9 gives 0 and 256 gives 1, 5000 / 256 =
    // 19 becomes 15, and -30 becomes 0.
    for (const Case& c : {Case{255.9f, 0, 0, 0}, Case{256, 0, 1, 0}, Case{-30, 5000, 0, 15},
                          Case{4095.9f, 3840, 15, 15}, Case{1e9f, -1e9f, 15, 0}})
    {
        const float position[3] = {c.x, 0, c.z};
        // Starts at -1, outside the grid, so a result that was not written shows.
        int32 x = -1, z = -1;
        mCoordinator->GetOccupantSetCell(position, x, z);
        EXPECT_EQ(x, c.squareX) << c.x;
        EXPECT_EQ(z, c.squareZ) << c.z;
    }
    // Each edge is held to the grid separately: -100 becomes 0, 255.9 stays in 0, 511.9 in 1, and
    // 1e9 becomes 15.
    EXPECT_EQ(mCoordinator->RectToOccupantSetRect({-100, 255.9f, 511.9f, 1e9f}), (VQMRect<int>{0, 0, 1, 15}));
    // A square is 16 cells wide: 15 / 16 = 0, 16 / 16 = 1, 31 / 16 = 1, and 300 / 16 = 18 is held
    // to 15.
    EXPECT_EQ(mCoordinator->CityCellRectToOccupantSetRect({15, 16, 31, 300}), (VQMRect<int>{0, 1, 1, 15}));
    EXPECT_EQ(mCoordinator->CityCellRectToOccupantSetRect({-5, 0, 0, 0}), (VQMRect<int>{0, 0, 0, 0}));
}

TEST_F(AnimationCoordinatorTest, NeedsItsFundingPercentageWhereItsDataAsks)
{
    // Set before Init() and with its message dropped, so the coordinator has to read the current
    // view itself when it starts.
    mControl->SetZoomAndRotation(2, 0);
    mServer.Clear();
    ASSERT_TRUE(mCoordinator->Init());
    mLots.mpLot = &mLot;
    struct Case
    {
        std::vector<uint32> property;
        float funding;
        bool onLot;
        bool animates;
    };
    // Exactly 60 percent is enough and 59 is not. Off a lot, or with a purpose the budget does not
    // know, full funding does not help. A lone purpose without a percentage asks for nothing, and
    // values after the second are ignored.
    for (const Case& c : {Case{{kPurpose, 60}, 60, true, true}, Case{{kPurpose, 60}, 59, true, false},
                          Case{{kPurpose, 60}, 100, false, false}, Case{{kPurpose + 1, 1}, 100, true, false},
                          Case{{kPurpose, 0}, 0, true, true}, Case{{kPurpose}, 0, true, true},
                          Case{{kPurpose, 60, 7, 7}, 60, true, true}})
    {
        mBudget.mFunding = c.funding;
        mLots.mpLot = c.onLot ? &mLot : nullptr;
        AnimatedOccupant occupant(new cAnimatedTestOccupant(kCentre, kCentre));
        RequireFunding(occupant, c.property);
        mCoordinator->SetOccupantAnimation(occupant, true);
        EXPECT_EQ(Registered(occupant), c.animates) << c.property.size() << " at " << c.funding;
        // Taken off again before the next round makes a new occupant.
        mCoordinator->SetOccupantAnimation(occupant, false);
    }

    // A funding change under the occupant's lot decides again.
    mLots.mpLot = &mLot;
    // Cells 120 to 130 include cell 128, where the occupant stands.
    mLot.mCells = {120, 120, 130, 130};
    mBudget.mFunding = 80;
    // Shown before it has the funding property, so it starts out animated.
    AnimatedOccupant funded = Shown(kCentre, kCentre);
    RequireFunding(funded, {kPurpose, 60});
    mBudget.mFunding = 20;
    // Showing it again makes the coordinator read the new property: 20 is below 60, so it stops.
    mCoordinator->SetOccupantAnimation(funded, true);
    EXPECT_FALSE(Registered(funded));
    mBudget.mFunding = 70;
    // No second show here: the message alone has to bring the occupant back at 70 percent. The
    // cast picks the occupant side of a class with two bases.
    Send(Coordinator::kMsgOccupantFundingChanged, {}, static_cast<cIVQMOccupant*>(funded));
    EXPECT_TRUE(Registered(funded));
}

TEST_F(AnimationCoordinatorTest, NeedsPowerWhereItsDataAsks)
{
    mControl->SetZoomAndRotation(2, 0);
    mServer.Clear();
    ASSERT_TRUE(mCoordinator->Init());
    AnimatedOccupant occupant(new cAnimatedTestOccupant(kCentre, kCentre));
    cKZPropertyHelp::SetPropertyValue(occupant->AsPropertyHolder(), Coordinator::kNeedsPowerToAnimateProperty,
                                      uint32(1));
    // Powered before it is shown, since the decision is made in that call.
    mPower.mPowered.insert(occupant);
    mCoordinator->SetOccupantAnimation(occupant, true);
    EXPECT_TRUE(Registered(occupant));

    // Power lost elsewhere changes nothing; under the occupant it stops it.
    mPower.mPowered.clear();
    // Cells 0 to 15 are square 0, while the occupant is in square 8. It stays registered although
    // the fake already reports no power, because its square is not decided again.
    Send(Coordinator::kMsgPoweredLotsChanged, {0, 0, 15, 15});
    EXPECT_TRUE(Registered(occupant));
    // This rectangle covers cell 128 on both axes, so the occupant's square is looked at again.
    Send(Coordinator::kMsgPoweredLotsChanged, {126, 127, 129, 129});
    EXPECT_FALSE(Registered(occupant));

    // Without a power simulator nothing that needs power animates.
    mCoordinator->Shutdown();
    WL::spPowerSim = nullptr;
    ASSERT_TRUE(mCoordinator->Init());
    // Shutdown() emptied the coordinator's list, so the occupant has to be shown anew.
    mCoordinator->SetOccupantAnimation(occupant, true);
    EXPECT_FALSE(Registered(occupant));
}

TEST_F(AnimationCoordinatorTest, APoweredBuildingIsTicked)
{
    mControl->SetZoomAndRotation(2, 0);
    mServer.Clear();
    ASSERT_TRUE(mCoordinator->Init());
    cJXAutoRefCount<cVQMBuildingOccupant> building(new cVQMBuildingOccupant);
    // Has no fixed position like the test occupant, so a box of 8 m to each side puts its middle
    // at the city's centre.
    const float min[3] = {kCentre - 8.0f, 0.0f, kCentre - 8.0f},
                max[3] = {kCentre + 8.0f, 10.0f, kCentre + 8.0f};
    building->SetBoundingBox(min, max);
    cKZPropertyHelp::SetPropertyValue(building->AsPropertyHolder(),
                                      cVQMModelMakerUtility::kModelClassProperty,
                                      std::vector<uint32>{cVQMAnimatableOccupantFilter::kAnimatedModelClass});
    cKZPropertyHelp::SetPropertyValue(building->AsPropertyHolder(), Coordinator::kNeedsPowerToAnimateProperty,
                                      uint32(1));
    cIVQMOccupant* occupant = building->AsOccupant();
    mPower.mPowered.insert(occupant);
    mCoordinator->SetOccupantAnimation(occupant, true);
    cVQMBuildingOccupant* own = building;
    // The tick list is searched by the message target pointer, so the cast goes from the concrete
    // class to that base of the same object.
    EXPECT_TRUE(
        mTickManager->FindTickableObject(static_cast<cIHBMessageTarget2*>(own), Coordinator::kTickPriority));
    EXPECT_TRUE(occupant->IsFlagSet(cIVQMOccupant::kFlagAnimated));
    mCoordinator->SetOccupantAnimation(occupant, false);
}

TEST_F(AnimationCoordinatorTest, HidingAndShuttingDownTakeOccupantsOffTheTicks)
{
    mControl->SetZoomAndRotation(2, 0);
    mServer.Clear();
    ASSERT_TRUE(mCoordinator->Init());
    AnimatedOccupant hidden = Shown(kCentre, kCentre);
    // 2348 / 256 = 9, so this one is in the square next to the other's.
    AnimatedOccupant kept = Shown(kCentre + 300, kCentre);
    ASSERT_TRUE(Registered(hidden));
    ASSERT_TRUE(Registered(kept));

    // Scrolled away: still registered until the coordinator hears of it,
    // and hiding unregisters it regardless.
    mControl->SetViewTargetPosition({500, 0, 500});
    // Dropping the message leaves the coordinator with the old view, in which both occupants are
    // still in sight.
    mServer.Clear();
    mCoordinator->SetOccupantAnimation(hidden, false);
    EXPECT_FALSE(Registered(hidden));
    EXPECT_EQ(mCoordinator->GetTrackedCount(), 1);

    mCoordinator->Shutdown();
    // The second occupant was not hidden, so Shutdown() itself has to take it off the ticks and
    // clear its flag.
    EXPECT_FALSE(Registered(kept));
    EXPECT_EQ(mCoordinator->GetTrackedCount(), 0);
}

TEST_F(AnimationCoordinatorTest, ScrollingDecidesAgainTheSquaresThatEnterOrLeave)
{
    mControl->SetZoomAndRotation(2, 0);
    mServer.Clear();
    ASSERT_TRUE(mCoordinator->Init());
    AnimatedOccupant occupant = Shown(kCentre, kCentre);
    // Does not answer as a target, so deciding its square again must not set its flag, though it
    // remains filed.
    AnimatedOccupant unlisted(new cAnimatedTestOccupant(kCentre, kCentre, false));
    mCoordinator->SetOccupantAnimation(unlisted, true);
    ASSERT_TRUE(Registered(occupant));

    // 600 / 256 = 2, far enough from square 8 for the occupant's square to leave the view.
    mControl->SetViewTargetPosition({600, 0, 600});
    DeliverViewMessages();
    EXPECT_FALSE(Registered(occupant));
    mControl->SetViewTargetPosition({kCentre, 0, kCentre});
    DeliverViewMessages();
    EXPECT_TRUE(Registered(occupant));
    EXPECT_FALSE(unlisted->IsFlagSet(cIVQMOccupant::kFlagAnimated));
    // Leaving the view ends the ticks but keeps the occupants filed; otherwise scrolling back
    // could not start them again.
    EXPECT_EQ(mCoordinator->GetTrackedCount(), 2);
}

TEST_F(AnimationCoordinatorTest, ZoomingBetweenAnimatingLevelsDecidesAgainTheSquaresThatEnterOrLeave)
{
    ASSERT_TRUE(mCoordinator->Init());
    AnimatedOccupant centre = Shown(kCentre, kCentre);
    // Each rectangle as seen on arriving from a level that does not animate.
    ZoomTo(1);
    ZoomTo(2);
    const VQMRect<int> wide = mCoordinator->GetVisibleSquares();
    ZoomTo(1);
    ZoomTo(4);
    const VQMRect<int> narrow = mCoordinator->GetVisibleSquares();
    // The test needs two different rectangles, or no square would enter or leave between the
    // zooms.
    ASSERT_NE(wide, narrow);
    ASSERT_TRUE(wide.x1 < narrow.x1) << "zoom 2 sees more";
    // In sight at zoom 2 only.
    AnimatedOccupant edge = Shown(256.0f * float(wide.x1) + 128.0f, kCentre);
    EXPECT_FALSE(Registered(edge));

    // Goes straight from 4 to 2, without a level that stops everything in between. The rectangle
    // must match the one reached by way of zoom 1, and just the difference changes: the edge
    // occupant enters, the centre one stays.
    ZoomTo(2);
    EXPECT_EQ(mCoordinator->GetVisibleSquares(), wide);
    EXPECT_TRUE(Registered(edge));
    EXPECT_TRUE(Registered(centre));
    ZoomTo(4);
    EXPECT_EQ(mCoordinator->GetVisibleSquares(), narrow);
    EXPECT_FALSE(Registered(edge));
    EXPECT_TRUE(Registered(centre));
}

TEST_F(AnimationCoordinatorTest, FollowsTheGraphicDetailPreference)
{
    mControl->SetZoomAndRotation(2, 0);
    mServer.Clear();
    // Set before Init(), so the coordinator has to take the preference into account from the
    // start.
    mPreferences.mVideo.mGraphicDetail = 1;
    ASSERT_TRUE(mCoordinator->Init());
    AnimatedOccupant occupant = Shown(kCentre, kCentre);
    // A change of view must not start animation while the detail is too low, even at a zoom that
    // animates.
    ZoomTo(3, 1);
    EXPECT_FALSE(Registered(occupant));

    mPreferences.mVideo.mGraphicDetail = 2;
    // The occupant was filed while nothing animated, so raising the detail to 2 starts it without
    // a new show, and the message after lowering it stops it again.
    Send(Coordinator::kMsgPreferencesChanged);
    EXPECT_TRUE(Registered(occupant));
    mPreferences.mVideo.mGraphicDetail = 1;
    Send(Coordinator::kMsgPreferencesChanged);
    EXPECT_FALSE(Registered(occupant));
}
} // namespace
