/*
 * Drives a highway tool through inserting a one-cell junction beside a road, offering that
 * junction to the user against payment, and placing single pieces and a connection node. Solving
 * is stubbed while insertion really runs, so results are read back from the occupant manager's
 * insert log. The fixture installs its own occupants, terrain, budget, dialogs and network manager
 * in shared pointers before each test and puts them back afterwards. In the offer test the fake
 * manager builds the placing tool through a replaceable factory, which lets a case make only that
 * tool fail.
 */
#include "HBFrame/Jaxell/Text/cIHBString.h"
#include "VQMLib/tests/Utility/NullVQMBudgetSimulator.h"
#include "VQMNetworks/Pieces/VQMNetworkPieces.h"
#include "VQMNetworks/Pieces/cVQMNetworkManager.h"
#include "VQMNetworks/tests/Tool/AcceptingSolverTool.h"
#include "VQMNetworks/tests/Tool/PieceInsertionFixture.h"
#include "VQMUI/Dialogs/VQMDialogs.h"
#include "VQMUI/Dialogs/cIVQMDialogProvider.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace
{
using nVQMNetworks::cIntRule;
constexpr uint32 kJunctionRuleId = 0x4711;
constexpr int32 kJunctionRuleCost = 500;

// Solving and heights always succeed unless a test refuses the real
// placement; the pieces are inserted for real.
class cJunctionTool : public cAcceptingSolverTool<cInsertingTool>
{
public:
    using cAcceptingSolverTool::cAcceptingSolverTool;
    using cVQMNetworkTool::mPotentialIntersections;

    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    // Zero steps are returned only when the tool both places for real and was told to refuse. A
    // preview by the same tool still gets mValidStepCount, so a cost can be worked out before the
    // placement fails.
    int SolveNetwork(int, bool) override { return mbPlaceForReal && mbRefuseForReal ? 0 : mValidStepCount; }

    bool mbRefuseForReal = false;
};

// Budget that keeps a running balance and an ordered log of the payments tried, so tests can check
// the sequence as well as the final sum.
class cJunctionBudget : public cUncounted<cNullVQMBudgetSimulator>
{
public:
    int64 GetTotalFunds() override { return mFunds; }
    bool WithdrawFunds(int64 amount) override
    {
        // Logged before the decision, so a refused withdrawal appears in mCalls although mFunds
        // stays as it was.
        mCalls.push_back("withdraw " + std::to_string(amount));
        // An amount equal to the balance is accepted: with funds of 500, withdrawing 500 succeeds
        // and leaves 0.
        if (mbRefuse || amount > mFunds)
            return false;
        mFunds -= amount;
        return true;
    }
    bool DepositFunds(int64 amount) override
    {
        mCalls.push_back("deposit " + std::to_string(amount));
        mFunds += amount;
        return true;
    }

    int64 mFunds = 0;
    bool mbRefuse = false;
    std::vector<std::string> mCalls;
};

// Answers each confirmation with the preset mbYes and records what was asked as title, bar, text.
class cJunctionDialogs : public cIVQMDialogProvider
{
public:
    void GenericNotificationDialog(const cIHBString&, const cIHBString&) override {}
    bool GenericConfirmationDialog(const cIHBString& title, const cIHBString& text, const cIHBString*,
                                   const cIHBString*) override
    {
        mShown.push_back(std::string(title.ToChar()) + "|" + text.ToChar());
        return mbYes;
    }
    uint32 DoScriptedModalDialog(uint32, uint32) override { return 0; }
    bool IsScriptedDialogShowing(uint32) override { return false; }
    uint32 BrowseForHeightField(const cIHBString&, cIHBString&, cIHBString&) override { return 0; }

    bool mbYes = false;
    std::vector<std::string> mShown;
};

// Hands out new junction tools made by the fixture.
class cJunctionToolManager : public cRemappingNetworkManager
{
public:
    cIVQMNetworkTool* GetNetworkTool(uint32 type, bool makeNew) override
    {
        // Only a request for a new highway tool is served; other types, reuse of an existing tool
        // and an unset factory give null.
        if (type != cIVQMNetworkManager::kHighway || !makeNew || !mMake)
            return nullptr;
        cJunctionTool* tool = mMake();
        // The handle in mMade keeps the tool alive until TearDown clears the list, while the
        // reference added by NewJunctionTool goes to the caller.
        mMade.emplace_back(tool);
        return tool;
    }

    std::function<cJunctionTool*()> mMake;
    std::vector<cJXAutoRefCount<cJunctionTool>> mMade;
};

// A one-cell highway junction at its origin that needs a road right beside
// it, to the +x side.
cIntRule RoadSideJunction()
{
    cIntRule rule;
    rule.mID = kJunctionRuleId;
    cIntRule::CheckType& road = rule.mCheckTypes['a'];
    road.mTypes[0] = cIVQMNetworkManager::kRoad;
    road.mMasks[0] = 0;
    road.mbOwned = false;
    cIntRule::CheckType& highway = rule.mCheckTypes['h'];
    highway.mTypes[0] = cIVQMNetworkManager::kHighway;
    highway.mMasks[0] = 0;
    // The two markers meet at h, which makes it the origin, with a one cell further along x.
    // Inserted at (3, 3), the rule looks for the highway cell at (3, 3) and the road at (4, 3),
    // which is where the tests file it.
    rule.ParseCellsFromASCIIArt({cJXString("<ha"), cJXString(".^.")});
    rule.mCost = kJunctionRuleCost;
    rule.mConvertQueryID = 0x3300;
    return rule;
}

class NetworkIsolatedJunction : public PieceInsertionFixture
{
protected:
    void SetUp() override
    {
        // The base fixture goes first so that the replacements below are the ones left standing
        // when the test runs.
        PieceInsertionFixture::SetUp();
        cVQMNetworkTool::sbInited = true;
        cVQMNetworkTool::sIntersectionRules[kJunctionRuleId] = RoadSideJunction();
        WL::spOccupantManager = &mOccupants;
        WL::spTerrain = &mShapedTerrain;
        WL::spBudgetSim = &mBudget;
        nVQMUI::SetDialogProvider(&mDialogs);
        mJunctions.mMake = [this] { return NewJunctionTool(); };
        mCity.mpNetworkManager = &mJunctions;
        mHighway = NewJunctionTool();
        // NewJunctionTool returns the tool with a reference already added. mHighway holds its own,
        // so the extra one is given back here.
        mHighway->Release();
    }
    void TearDown() override
    {
        // Tools are let go while the occupants, terrain and budget they worked with are still
        // installed. The pointers are reset next, since they refer to members of this fixture, and
        // the base teardown comes last.
        mHighway = nullptr;
        mJunctions.mMade.clear();
        mCity.mpNetworkManager = &mNetworkManager;
        nVQMUI::SetDialogProvider(nullptr);
        WL::spBudgetSim = nullptr;
        WL::spTerrain = &mTerrain;
        WL::spOccupantManager = nullptr;
        PieceInsertionFixture::TearDown();
    }

    // A highway tool of the city carrying one reference.
    cJunctionTool* NewJunctionTool()
    {
        auto* tool = new cJunctionTool(cIVQMNetworkManager::kHighway);
        tool->AddRef();
        ConfigureInserter(*tool);
        return tool;
    }
    int32 PreviewCost()
    {
        // The final false asks for a preview. The road at (4, 3) must be filed beforehand, or the
        // rule does not fit and there is no cost to read.
        EXPECT_TRUE(mHighway->InsertIsolatedHighwayIntersection(3, 3, kJunctionRuleId, false));
        return mHighway->GetCostOfSolution();
    }
    size_t RealInserts() const { return mOccupants.mInserts.size(); }

    cJunctionBudget mBudget;
    cJunctionDialogs mDialogs;
    cJunctionToolManager mJunctions;
    cJXAutoRefCount<cJunctionTool> mHighway;
};
} // namespace

TEST_F(NetworkIsolatedJunction, AJunctionThatDoesNotFitFailsBeforeAnythingIsInserted)
{
    // No road beside the origin.
    EXPECT_FALSE(mHighway->InsertIsolatedHighwayIntersection(3, 3, kJunctionRuleId, true));
    EXPECT_EQ(mHighway->GetFailureReason(), uint32(cVQMNetworkTool::kFailedRuleSolving));
    EXPECT_EQ(RealInserts(), 0u);
    // A trial demolition may have been recorded, but the last call must not be a committed one.
    EXPECT_TRUE(mDemolition.mCalls.empty() || !mDemolition.mCalls.back().commit) << "nothing demolished";
}

TEST_F(NetworkIsolatedJunction, AFittingJunctionPreviewsWithoutPiecesAndIsBuiltUsableForReal)
{
    FilePiece(4, 3, kRoad);
    // Counted after the scene is filed, so only inserts made by the tool affect the comparison.
    const size_t before = RealInserts();
    EXPECT_TRUE(mHighway->InsertIsolatedHighwayIntersection(3, 3, kJunctionRuleId, false));
    EXPECT_EQ(RealInserts(), before);
    EXPECT_GE(mHighway->GetCostOfSolution(), kJunctionRuleCost);

    EXPECT_TRUE(mHighway->InsertIsolatedHighwayIntersection(3, 3, kJunctionRuleId, true));
    ASSERT_EQ(RealInserts(), before + 1);
    cJXAutoRefCount<cIVQMNetworkOccupant> piece = VQMAsNetworkPiece(mOccupants.mInserts.back().mpOccupant);
    ASSERT_TRUE(piece);
    EXPECT_EQ(cFiledOccupantManager::CellOf(piece->AsOccupant()), std::make_pair(3, 3));
    EXPECT_TRUE(piece->HasNetworkFlag(kNetworkFlagUsable | kNetworkFlagIntersectionPart));
}

TEST_F(NetworkIsolatedJunction, TheOfferIsPaidFirstAndOnlyWhatIsBuiltStaysPaid)
{
    // Where the drag left a highway beside a road.
    auto fileHighwayBesideRoad = [this]
    {
        mOccupants.Clear();
        FilePiece(3, 3, kFlagForNetworkType[cIVQMNetworkManager::kHighway]);
        FilePiece(4, 3, kRoad);
    };
    fileHighwayBesideRoad();
    // Taken from a preview of the same scene, so the cases follow the computed cost instead of a
    // fixed number.
    const int32 cost = PreviewCost();
    const std::string question = "|## Intersection query string missing ##";
    // The cases stop the offer at successive stages. One unit short means no question at all; a no
    // means no withdrawal; a refused withdrawal needs no refund. If placing fails after payment,
    // the same sum is deposited again: with a cost of 500, funds go 500, 0, 500.
    const struct
    {
        const char* name;
        int64 funds;
        bool yes;
        bool refusePayment;
        bool refusePlacing;
        std::vector<std::string> dialogs;
        std::vector<std::string> payments;
        bool built;
    } cases[] = {
        {"funds just short", cost - 1, true, false, false, {}, {}, false},
        {"answered no", cost, false, false, false, {question}, {}, false},
        {"answered yes", cost, true, false, false, {question}, {"withdraw " + std::to_string(cost)}, true},
        {"payment refused", cost, true, true, false, {question}, {"withdraw " + std::to_string(cost)}, false},
        {"placing fails",
         cost,
         true,
         false,
         true,
         {question},
         {"withdraw " + std::to_string(cost), "deposit " + std::to_string(cost)},
         false},
    };
    for (const auto& c : cases)
    {
        // Assigning a fresh value empties the log and keeps the object's address, so the installed
        // budget pointer stays valid.
        mBudget = cJunctionBudget();
        mBudget.mFunds = c.funds;
        mBudget.mbRefuse = c.refusePayment;
        mDialogs.mShown.clear();
        mDialogs.mbYes = c.yes;
        // The factory refers to c, so it may only be called during this iteration; the next one
        // replaces it.
        mJunctions.mMake = [this, &c]
        {
            cJunctionTool* tool = NewJunctionTool();
            tool->mbRefuseForReal = c.refusePlacing;
            return tool;
        };
        // An earlier case may have built a junction here, so the scene is filed again before the
        // baseline is counted.
        fileHighwayBesideRoad();
        const size_t before = RealInserts();
        // Stands in for a drag by naming the highway cell directly as a candidate.
        mHighway->mPotentialIntersections = {{3, 3, kFlagForNetworkType[cIVQMNetworkManager::kHighway]}};

        EXPECT_EQ(mHighway->QueryUserForPotentialIntersections(), c.built) << c.name;
        EXPECT_EQ(mDialogs.mShown, c.dialogs) << c.name;
        EXPECT_EQ(mBudget.mCalls, c.payments) << c.name;
        EXPECT_EQ(RealInserts(), before + (c.built ? 1 : 0)) << c.name;
        EXPECT_EQ(mBudget.mFunds, c.built ? c.funds - cost : c.funds) << c.name;
    }
}

TEST_F(NetworkIsolatedJunction, ASinglePieceIsUsableOnlyWhenAsked)
{
    for (const bool usable : {false, true})
    {
        mOccupants.Clear();
        mOccupants.mInserts.clear();
        // Starts as false so the check after the call can show that the flag is put back, even
        // though a real insert took place.
        mInserter->mbPlaceForReal = false;
        mInserter->PlaceNetworkOccupantById(2, 5, 0x100, usable, cIVQMNetworkManager::kRoad);
        EXPECT_FALSE(mInserter->mbPlaceForReal) << "restored";
        ASSERT_EQ(mOccupants.mInserts.size(), 1u) << usable;
        cJXAutoRefCount<cIVQMNetworkOccupant> piece = VQMAsNetworkPiece(mOccupants.mInserts[0].mpOccupant);
        ASSERT_TRUE(piece);
        EXPECT_EQ(cFiledOccupantManager::CellOf(piece->AsOccupant()), std::make_pair(2, 5));
        EXPECT_EQ(piece->HasNetworkFlag(kNetworkFlagUsable), usable) << usable;
        // A piece that is not usable is expected to be translucent, so the two flags are always
        // opposites here.
        EXPECT_EQ(piece->HasNetworkFlag(kNetworkFlagTranslucent), !usable) << usable;
    }
}

TEST_F(NetworkIsolatedJunction, TheManagersConnectionNodeCoversItsCellAndWaitsToBeUsable)
{
    cJXAutoRefCount<cVQMNetworkManager> manager(new cVQMNetworkManager);
    ASSERT_TRUE(manager->Init());
    cIVQMOccupant* out = nullptr;
    ASSERT_TRUE(manager->CreateConnectionNode(out, cIVQMNetworkManager::kRoad, {2, 5}, 0x11, 0x22, 0, 0));
    cJXAutoRefCount<cIVQMNetworkOccupant> node = VQMAsNetworkPiece(out);
    // The node handle keeps the occupant alive, so the reference received through out can be
    // dropped.
    out->Release();
    ASSERT_TRUE(node);
    const uint32 flags = node->GetNetworkFlag();
    // Comparing with the full mask requires both flags; the check against zero below fails if
    // either triangle flag is set.
    EXPECT_EQ(flags & (kNetworkFlagConnectionNode | kNetworkFlagCoversWholeCell),
              kNetworkFlagConnectionNode | kNetworkFlagCoversWholeCell);
    EXPECT_EQ(flags & (kNetworkFlagDrawFirstTriangle | kNetworkFlagDrawSecondTriangle), 0u);
    EXPECT_FALSE(node->IsUsable());
    manager->Shutdown();
}
