/*
 * Drives the junction placement control with mouse and key events and checks the rule it settles
 * on, its preview, cursor and cost, the money moved and the sounds posted. The fixture swaps in a
 * small table of junction rules and points the city, budget and highway tool at fakes; a test then
 * calls Start with a rule and sends events. One fake tool answers from a set of fitting rules,
 * which lets a test decide the outcome of each try. The other keeps the tool's own junction
 * insertion and only notes what would be built, so that search and placement are tested together.
 */
#include "VQM000App/CityView/NetworkTools/cVQMViewInputControlNetworkIntxTool.h"
#include "VQM000App/tests/CityView/NetworkViewControlFixture.h"
#include "VQMNetworks/Tool/cVQMNetworkTool.h"
#include "VQMNetworks/tests/Tool/AcceptingSolverTool.h"

#include <gtest/gtest.h>

#include <list>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace
{
using cIntx = cVQMViewInputControlNetworkIntxTool;
using cNotingJunctionControl = cCursorNotingControl<cIntx>;
using nVQMNetworks::cIntRule;

// The shared highway tool: junction rules in the fitting set fit, each
// placement costs the same.
class cJunctionHighwayTool : public cVQMNetworkTool
{
public:
    using tTry = std::tuple<int, int, uint32, bool>;

    cJunctionHighwayTool() : cVQMNetworkTool(eNetworkType(cIVQMNetworkManager::kHighway)) {}
    ~cJunctionHighwayTool() override = default;

    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    // The comma clears the failure and then returns true. The noted tries are kept, so a test has
    // to clear mTries itself.
    bool Reset() override { return mbFailure = false, true; }
    int32 GetCostOfSolution() override { return mCost; }
    bool GetFailureState() override { return mbFailure; }
    using cVQMNetworkTool::GetFailureReasonString;
    bool GetFailureReasonString(cIHBString& text) override
    {
        // The text is filled in either way; the return value tells whether there is a failure it
        // belongs to.
        text.FromChar("Blocked");
        return mbFailure;
    }
    bool InsertIsolatedHighwayIntersection(int x, int z, uint32 ruleId, bool forReal) override
    {
        // Noted before the outcome is known, so refused tries are listed too, in the order in
        // which they were made.
        mTries.emplace_back(x, z, ruleId, forReal);
        // mbPlaces counts only for a real placement. With it off, a rule can pass the search and
        // then fail on the click, which is the case that needs a refund.
        const bool fits = mFitting.contains(ruleId) && (!forReal || mbPlaces);
        mbFailure = !fits;
        return fits;
    }

    std::set<uint32> mFitting;
    bool mbPlaces = true;
    int32 mCost = 300;
    bool mbFailure = false;
    std::vector<tTry> mTries;
};

// The shared highway tool placing junctions itself; only solving and heights
// are taken as given, and what it builds for real is noted.
class cPlacingHighwayTool : public cAcceptingSolverTool<cVQMNetworkTool>
{
public:
    using tBuilt = std::tuple<int, int, uint32>;

    cPlacingHighwayTool() : cAcceptingSolverTool(eNetworkType(cIVQMNetworkManager::kHighway)) {}
    ~cPlacingHighwayTool() override = default;

    bool Init() override
    {
        // A row of 64 cells has 65 vertices. The cell counts agree with those of
        // cJunctionTestCity.
        mCellCountX = mCellCountZ = 64;
        mVertexCountX = mVertexCountZ = 65;
        return true;
    }
    bool Shutdown() override { return true; }
    bool InsertOccupantsForSolvedCells(std::vector<tSolvedCell>&, std::list<cIVQMNetworkOccupant*>*,
                                       bool) override
    {
        // A search runs through here as well, but leaves mBuilt empty because nothing is placed
        // for real.
        if (mbPlaceForReal)
            for (const tIntersection& junction : mIntersections)
                mBuilt.emplace_back(junction.mX, junction.mZ, junction.mRuleId);
        return true;
    }

    std::vector<tBuilt> mBuilt;
};

class cJunctionTestCity : public cFakeCity
{
public:
    int32 CellCountX() const override { return 64; }
    int32 CellCountZ() const override { return 64; }
};

class cRefundingBudget : public cFundsBudget
{
public:
    bool DepositFunds(int64 amount) override
    {
        mDeposits.push_back(amount);
        // The balance follows the deposit, so a test can compare the funds after a refund with
        // those before the click.
        mFunds += amount;
        return true;
    }

    std::vector<int64> mDeposits;
};

// Makes a rule with one default piece and links it to its neighbours in the ring by ID. The
// function does not check that the links close; the table of the fixture has to see to that.
cIntRule JunctionRule(uint32 id, uint32 next, uint32 previous)
{
    cIntRule rule;
    rule.mID = id;
    rule.mNextRotation = next;
    rule.mPrevRotation = previous;
    rule.mPieces.resize(1);
    rule.mPreviewEffect = "junction_preview";
    return rule;
}
} // namespace

class NetworkJunctionControl : public NetworkViewControlFixture
{
protected:
    NetworkJunctionControl()
    {
        // The rule table is static and shared by all highway tools. The swap keeps its contents in
        // mSavedRules, and the second swap in the destructor puts them back.
        std::swap(mSavedRules, cVQMNetworkTool::sIntersectionRules);
        // Rules 1 and 2 are the two rotations of one junction; rule 3 leads
        // into a ring it is not part of.
        cVQMNetworkTool::sIntersectionRules = {
            {1, JunctionRule(1, 2, 2)},
            {2, JunctionRule(2, 1, 1)},
            {3, JunctionRule(3, 4, 4)},
            {4, JunctionRule(4, 4, 4)},
        };
        // The base constructor has already run, so the assignments from here on win over any it
        // made to the same accessors.
        mSizedCity.mpNetworkManager = &mNetworks;
        WL::spCity = &mSizedCity;
        WL::spBudgetSim = &mRefunds;
        mNetworks.mpTool = &mHighway;
    }
    ~NetworkJunctionControl() override
    {
        // The view lets go of the control before the last reference here is dropped, and the
        // control goes while the test's rules, city and tool are still in place.
        mControlView.mpCurrent = nullptr;
        mControl = nullptr;
        mSizedCity.mpNetworkManager = nullptr;
        std::swap(mSavedRules, cVQMNetworkTool::sIntersectionRules);
    }

    // Must come after the test has chosen its tool and rules. A failed ASSERT_TRUE leaves only
    // this helper, not the test that called it.
    void Start(uint32 rule)
    {
        mControl = new cNotingJunctionControl(rule);
        mControl->SetWindow(mViewWindow);
        mControlView.mpCurrent = mControl;
        ASSERT_TRUE(mControl->Init());
    }
    // Null while there is no preview. The cast relies on the effects being the fixture's fakes.
    const cFakeVisualEffect* Preview() const
    {
        return static_cast<const cFakeVisualEffect*>(mControl->PreviewEffect());
    }

    cVQMNetworkTool::tIntersectionRules mSavedRules;
    cJunctionTestCity mSizedCity;
    cRefundingBudget mRefunds;
    cJunctionHighwayTool mHighway;
    cJXAutoRefCount<cNotingJunctionControl> mControl;
};

TEST_F(NetworkJunctionControl, EndStepsToTheNextRotationAndSearchesAtOnce)
{
    Start(1);
    mControl->OnMouseMove(5, 5, 0);
    // The mouse move has searched already; without this the first entry would be its try and not
    // that of the key.
    mHighway.mTries.clear();
    // The cursor stands on cell (0, 0) of the view.
    EXPECT_TRUE(mControl->OnKeyDown(cIntx::kEndKey, 0));
    ASSERT_FALSE(mHighway.mTries.empty());
    EXPECT_EQ(mHighway.mTries.front(), std::make_tuple(0, 0, 2u, false)) << "the next rotation first";
    EXPECT_EQ(mControl->GetRuleID(), 2u) << "back on the chosen rotation when none fits";
    EXPECT_FALSE(mControl->IsValid());
    ASSERT_NE(Preview(), nullptr);
    EXPECT_EQ(Preview()->mName, "junction_preview_red");
    EXPECT_EQ(mControl->mCursors.back(), cIntx::kCursorID);

    // The control now stands on rule 2, whose previous rotation is rule 1, so Home reaches the one
    // rule that fits.
    mHighway.mFitting = {1};
    EXPECT_TRUE(mControl->OnKeyDown(cIntx::kHomeKey, 0));
    EXPECT_TRUE(mControl->IsValid());
    EXPECT_EQ(mControl->GetRuleID(), 1u);
    EXPECT_EQ(Preview()->mName, "junction_preview");
    EXPECT_EQ(mControl->mCursors.back(), cIntx::kPlaceCursorID);
    EXPECT_EQ(mControlView.mCosts.back(), 300u);
    EXPECT_EQ(
        mControlView.mCursorTexts.back(),
        std::make_pair(cIntx::kCursorTextID, std::string("## Intersection placement string missing ##")));
}

TEST_F(NetworkJunctionControl, TheSearchTakesTheFirstFittingRotationNearestTheCursor)
{
    Start(1);
    mHighway.mFitting = {2};
    mControl->OnMouseMove(5, 5, 0);
    EXPECT_TRUE(mControl->IsValid());
    EXPECT_EQ(mControl->GetRuleID(), 2u);
    EXPECT_EQ(std::make_pair(mControl->OriginX(), mControl->OriginZ()), std::make_pair(5, 5));
    // Rule 1 is refused at (5, 5) and rule 2 is tried in the same cell before any neighbouring
    // one, so the rotations are used up before the junction moves.
    EXPECT_EQ(mHighway.mTries, (std::vector<cJunctionHighwayTool::tTry>{{5, 5, 1, false}, {5, 5, 2, false}}));
}

TEST_F(NetworkJunctionControl, ARingThatDoesNotLeadBackStillEnds)
{
    // Rule 3 leads to 4, and 4 leads to itself. A walk that ended only on meeting rule 3 again
    // would go on for ever.
    Start(3);
    mControl->OnMouseMove(5, 5, 0);
    EXPECT_FALSE(mControl->IsValid());
    EXPECT_EQ(mControl->GetRuleID(), 3u);
    // Four tries at each of the five offsets at most.
    EXPECT_LE(mHighway.mTries.size(), 20u);
    EXPECT_EQ(mControlView.mCursorTexts.back(), std::make_pair(cIntx::kCursorTextID, std::string("Blocked")))
        << "the failure of the rule shown";
}

TEST_F(NetworkJunctionControl, AClickPaysFirstAndRefundsAJunctionThatCouldNotBePlaced)
{
    // A placement costs 300. In the first case 1000 becomes 700; in the second 300 is taken and
    // given back; in the third 299 is too little, so nothing is withdrawn and no real placement is
    // tried.
    const struct
    {
        bool places;
        int64 funds;
        std::vector<int64> withdrawals;
        std::vector<int64> deposits;
        std::vector<uint32> sounds;
    } cases[] = {
        {true, 1000, {300}, {}, {cIntx::kPlaceSound}},
        {false, 1000, {300}, {300}, {cIntx::kRefusedSound, cIntx::kRefusedReleaseSound}},
        {true, 299, {}, {}, {cIntx::kRefusedSound, cIntx::kRefusedReleaseSound}},
    };
    Start(1);
    mHighway.mFitting = {1};
    for (const auto& c : cases)
    {
        mHighway.mbPlaces = c.places;
        mRefunds.mFunds = c.funds;
        mRefunds.mWithdrawals.clear();
        mRefunds.mDeposits.clear();
        mSound->mPosted.clear();
        mHighway.mTries.clear();
        // Going by way of (7, 7) makes the move to (5, 5) a change of cell in each round, even
        // though the round before ended there.
        mControl->OnMouseMove(7, 7, 0);
        mControl->OnMouseMove(5, 5, 0);
        mControl->OnMouseDownL(5, 5, 0x10);
        mControl->OnMouseUpL(5, 5, 0);
        EXPECT_EQ(mRefunds.mWithdrawals, c.withdrawals) << c.places << " " << c.funds;
        EXPECT_EQ(mRefunds.mDeposits, c.deposits);
        EXPECT_EQ(mRefunds.mFunds, c.funds - (c.places && c.funds >= 300 ? 300 : 0));
        EXPECT_EQ(PostedSounds(), c.sounds);
        const bool triedForReal = c.funds >= 300;
        // Without enough money the last try is still one of the search, with its last value false.
        EXPECT_EQ(std::get<3>(mHighway.mTries.back()), triedForReal);
    }
}

TEST_F(NetworkJunctionControl, AnUnaffordableJunctionPreviewsRedWhereItWasFound)
{
    Start(1);
    mHighway.mFitting = {1};
    mRefunds.mFunds = 10;
    mControl->OnMouseMove(5, 5, 0);
    EXPECT_FALSE(mControl->IsValid());
    EXPECT_EQ(mControlView.mCosts.back(), 300u) << "the cost still shows";
    ASSERT_NE(Preview(), nullptr);
    EXPECT_EQ(Preview()->mName, "junction_preview_red");
    // The middle of cell 5, with cells 16 m wide: 5 * 16 + 8 = 88.
    EXPECT_EQ(Preview()->mEffectTransform.translation.x, 88.0f);
    EXPECT_EQ(Preview()->mEffectTransform.translation.z, 88.0f);
}

TEST_F(NetworkJunctionControl, AClickBuildsTheJunctionItFoundOncePaid)
{
    cPlacingHighwayTool placing;
    // The price is set on the rule here, as this tool has no mCost of its own to set. The change
    // is made to the fixture's table and goes away with it.
    cVQMNetworkTool::sIntersectionRules.at(1).mCost = 300;
    mNetworks.mpTool = &placing;
    mRefunds.mFunds = 1000;
    Start(1);
    mControl->OnMouseMove(5, 5, 0);
    ASSERT_TRUE(mControl->IsValid());
    EXPECT_TRUE(placing.mBuilt.empty()) << "the search only previews";
    mControl->OnMouseDownL(5, 5, 0x10);
    mControl->OnMouseUpL(5, 5, 0);
    EXPECT_EQ(mRefunds.mWithdrawals, std::vector<int64>{300});
    EXPECT_EQ(mRefunds.mFunds, 700);
    EXPECT_EQ(placing.mBuilt, (std::vector<cPlacingHighwayTool::tBuilt>{{5, 5, 1u}}));
    // The local tool ends with this test, before the fixture's destructor releases the control, so
    // the manager must not keep pointing at it.
    mNetworks.mpTool = &mHighway;
}
