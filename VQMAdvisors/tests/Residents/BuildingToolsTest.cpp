/*
 * Tests the resident tools that pick a building in the city view: moving in, changing house and
 * changing job. One home and one shop stand at fixed screen points, each with a lot whose values
 * make it acceptable, and a test spoils one value to see the building refused. Start initialises a
 * tool for the resident and puts it on top of the view. A mouse move then sets the hovered
 * building, its highlight and the call-out, and a click hands that building to the resident. A
 * tool must be shut down before the next one is started, since the fixture holds one at a time.
 */
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/HBWin/tests/FakeWinMgr.h"
#include "VQMAdvisors/Residents/cVQMMyZellInputControlChangeHouse.h"
#include "VQMAdvisors/Residents/cVQMMyZellInputControlChangeJob.h"
#include "VQMAdvisors/Residents/cVQMMyZellInputControlMoveIn.h"
#include "VQMAdvisors/tests/Residents/ToolWorld.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/tests/Occupants/NullVQMBuildingOccupant.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/NullVQMLot.h"
#include "VQMLib/tests/Utility/NullVQMLotManager.h"
#include "VQMLib/tests/Utility/NullVQMMyZellAgentSimulator.h"
#include "VQMLib/tests/Utility/NullVQMResidentialSimulator.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"
#include "VQMUI/Callout/VQMWinCalloutBoxes.h"
#include "VQMUI/Callout/cIVQMWinCalloutBox.h"

#include <functional>
#include <string>

namespace
{
constexpr int kToolHomeX = 4;
constexpr int kToolHomeY = 4;
constexpr int kToolShopX = 6;
constexpr int kToolShopY = 6;

// A building that keeps its highlight, shown at a screen point.
class cToolBuilding : public cFakeOccupant, public cNullVQMBuildingOccupant
{
public:
    cToolBuilding(int32 purpose, const char* name) : mNameText(name)
    {
        mType = kTypeBuilding;
        // Purpose 1 passes as a home and 2 as a place of work in these tests. A completion of 1.0
        // is needed as well, since 0.99 is already refused.
        mProfile.mPurpose = purpose;
        mCompletion = VQMPercentage(1.0f);
    }
    bool QueryInterface(uint32 iid, void** out) override
    {
        // The building interface is the one answered here, through a cast that selects the right
        // base of the two. No reference is counted, because the fixture owns the buildings.
        if (iid != cIVQMBuildingOccupant::kIID)
            return false;
        *out = static_cast<cIVQMBuildingOccupant*>(this);
        return true;
    }
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    cIVQMOccupant* AsOccupant() override { return this; }
    int GetHighlight() const override { return mHighlight; }
    void SetHighlight(int kind, bool) override { mHighlight = kind; }
    bool GetName(cJXString& name) override
    {
        name.FromChar(mNameText);
        return true;
    }

    // The starting highlight differs from the 1 that the tools set, so a test can tell that the
    // earlier value was put back and not just cleared.
    int mHighlight = 5;
    const char* mNameText;
};

class cToolLot : public cUncounted<cNullVQMLot>
{
public:
    HabitationState GetState() const override { return mState; }
    BuildingCondition GetCondition() const override { return mCondition; }
    WealthType GetOccupantWealth() const override { return mWealth; }
    // Jobs exist for a single wealth, by default 1. A resident of another wealth finds 0 jobs on
    // the same lot.
    float GetTravelJobs(WealthType wealth) const override { return wealth == mJobsWealth ? 4.0f : 0.0f; }

    // The defaults describe a lot that the tools accept, so assigning a fresh cToolLot undoes
    // whatever an earlier case has spoiled.
    HabitationState mState = kOccupied;
    BuildingCondition mCondition = BuildingCondition(1);
    WealthType mWealth = 2;
    WealthType mJobsWealth = 1;
};

// Each building stands on a lot of its own; the lot at a position is the shop's.
class cToolLots : public cUncounted<cNullVQMLotManager>
{
public:
    cIVQMLot* GetOccupantLot(cIVQMOccupant* occupant) override
    {
        // find leaves the map unchanged when the occupant is missing, so an erased building goes
        // on having no lot.
        const auto found = mLots.find(occupant);
        return found == mLots.end() ? nullptr : found->second;
    }
    // The position is ignored, so setting the pointer to null takes the lot away everywhere.
    cIVQMLot* GetLot(const cQ3DVector3&) override { return mpLotAtPosition; }

    std::map<cIVQMOccupant*, cIVQMLot*> mLots;
    cIVQMLot* mpLotAtPosition = nullptr;
};

class cToolAgents : public cUncounted<cNullVQMMyZellAgentSimulator>
{
public:
    cIVQMMyZell* MyZellLivesHere(cIVQMBuildingOccupant* building) override
    {
        // A building counts as taken when it is mpTaken and a neighbour is set as well. Tests
        // leave mpTaken on the home and switch the neighbour on and off.
        return building == mpTaken ? mpNeighbour : nullptr;
    }
    cIVQMBuildingOccupant* mpTaken = nullptr;
    cIVQMMyZell* mpNeighbour = nullptr;
};

class cToolResidents : public cUncounted<cNullVQMResidentialSimulator>
{
public:
    // One value serves all cells and wealths, so a test controls the reading without regard to
    // where the home stands.
    float GetCellEQByWealth(uint32, uint32, WealthType) override { return mEQ; }
    float GetCellHQByWealth(uint32, uint32, WealthType) override { return mHQ; }
    float mEQ = 0.0f;
    float mHQ = 0.0f;
};

// A call-out box that keeps what it shows.
class cToolCallout : public cUncounted<cIVQMWinCalloutBox>
{
public:
    bool QueryInterface(uint32, void**) override { return false; }
    cIHBWin* AsIHBWin() override { return mpWindow; }
    void SetBackgroundImage(cIHBBuffer*, int32, int32) override {}
    cIHBBuffer* GetBackgroundImage() override { return nullptr; }
    void SetTitle(const cIHBString& title) override { mTitle.Copy(title); }
    const cIHBString& GetTitle() override { return mTitle; }
    void SetText(const cIHBString& text) override { mText.Copy(text); }
    const cIHBString& GetText() override { return mText; }
    void SetTitleFontStyle(uint32) override {}
    void SetTextFontStyle(uint32) override {}
    void SetIcon(cIHBBuffer*) override {}
    cIHBBuffer* GetIcon() override { return nullptr; }
    // The meter's picture is dropped; the number of steps and the filled fraction are what the
    // tests compare.
    void SetIconMeter(cIHBBuffer*, uint32 count, float fraction) override
    {
        mMeterSteps = count;
        mMeterFill = fraction;
    }
    void SetPointOfInterest(const cJXPoint& point) override { mPoint = point; }
    const cJXPoint& GetPointOfInterest() override { return mPoint; }
    void SetAvoidanceRect(const cJXRect& rect) override { mAvoid = rect; }
    const cJXRect& GetAvoidanceRect() override { return mAvoid; }
    void SetConstraintRect(const cJXRect& rect) override { mConstraint = rect; }
    const cJXRect& GetConstraintRect() override { return mConstraint; }

    bool IsShown() { return mpWindow->IsVisible(); }

    cJXAutoRefCount<cIHBWin> mpWindow{new cHBWin(nullptr, nullptr)};
    cJXString mTitle;
    cJXString mText;
    uint32 mMeterSteps = 0;
    // A negative start cannot be mistaken for a fraction that a tool has set.
    float mMeterFill = -1.0f;
    cJXPoint mPoint;
    cJXRect mAvoid;
    cJXRect mConstraint;
};

// The function given to VQMWinCalloutBoxes captures nothing, so it reaches the fixture's box
// through this pointer. It is valid from the fixture's constructor to its destructor.
cToolCallout* sToolCallout = nullptr;

// The change-house tool with the preparing of its picture in reach.
class cPictureChangeHouse : public cVQMMyZellInputControlChangeHouse
{
public:
    using cVQMMyZellInputControlChangeHouse::PreparePicture;
};
} // namespace

class ResidentBuildingTools : public ToolWorld
{
protected:
    ResidentBuildingTools()
    {
        mCity.mpMyZellAgentSimulator = &mAgents;
        mLots.mLots = {{&mHome, &mHomeLot}, {&mShop, &mShopLot}};
        mLots.mpLotAtPosition = &mShopLot;
        mView.mRenderer.mOccupants = {{{kToolHomeX, kToolHomeY}, &mHome}, {{kToolShopX, kToolShopY}, &mShop}};
        // The text of each instance is its last hexadecimal digit, 0xEA5B8C93 giving "3", so the
        // text in the call-out tells which instances the tool has loaded.
        for (uint32 instance = 0xEA5B8C90; instance <= 0xEA5B8C95; ++instance)
            mTexts->mTexts[{kVQMTextResourceType, 0xEA231E96, instance}] = std::to_string(instance & 0xF);
        WL::spCity = &mCity;
        WL::spLotManager = &mLots;
        WL::spResidentialSim = &mResidents;
        WL::spRM = mTexts;
        sToolCallout = &mCallout;
        VQMWinCalloutBoxes::Set(
            []() -> cIVQMWinCalloutBox*
            {
                // A reference is added for whoever receives the box.
                sToolCallout->AddRef();
                return sToolCallout;
            });
    }
    ~ResidentBuildingTools() override
    {
        // The tool ends first, while the call-out box, the city and the managers are still
        // reachable. It is null in a test that started none.
        if (mTool)
            mTool->Shutdown();
        VQMWinCalloutBoxes::Set(nullptr);
        sToolCallout = nullptr;
        WL::spRM = nullptr;
        WL::spResidentialSim = nullptr;
        WL::spLotManager = nullptr;
        WL::spCity = nullptr;
    }
    // The tool, started for the resident and on top of the city view.
    template <class tTool> tTool* Start()
    {
        // mTool takes its own reference before the local one goes, so the returned pointer is good
        // until the next Start replaces the tool.
        cJXAutoRefCount<tTool> tool(new tTool);
        EXPECT_TRUE(tool->Init(&mResident));
        mTool = tool.operator->();
        mView.mpTop = mTool;
        return tool;
    }
    static void Restore(cToolBuilding& building, int32 purpose)
    {
        // Puts back the two building values that the cases change; the lots and the resident are
        // reset by the tests themselves.
        building.mProfile.mPurpose = purpose;
        building.mCompletion = VQMPercentage(1.0f);
    }
    // Whether the tool takes the building at the screen point.
    bool Accepts(int x, int y)
    {
        // This is more than a question: the mouse move also updates the highlight and the
        // call-out.
        mTool->OnMouseMove(x, y, 0);
        return mTool->GetHoveredBuilding() != nullptr;
    }

    cToolResident mResident;
    cToolBuilding mHome{1, "Elm House"};
    cToolBuilding mShop{2, "Corner Shop"};
    cToolLot mHomeLot;
    cToolLot mShopLot;
    cToolLots mLots;
    cToolAgents mAgents;
    cToolResidents mResidents;
    cFakeCity mCity;
    cToolCallout mCallout;
    cJXAutoRefCount<cRecordingResourceManager> mTexts{new cRecordingResourceManager};
    // Declared last, so it is destroyed before the fakes that the tool works with.
    cJXAutoRefCount<cVQMMyZellInputControlBuilding> mTool;
};

TEST_F(ResidentBuildingTools, TheHomeToolsRefuseATakenUnfinishedOrOtherBuildingAndALotNotLivedIn)
{
    cToolResident neighbour;
    struct tCase
    {
        const char* what;
        std::function<void()> spoil;
    };
    // Each entry breaks a single condition while the others hold, so a refusal can be traced to
    // that condition.
    const tCase cases[] = {
        {"someone lives there", [&] { mAgents.mpNeighbour = &neighbour; }},
        {"unfinished", [&] { mHome.mCompletion = VQMPercentage(0.99f); }},
        {"not a home", [&] { mHome.mProfile.mPurpose = 2; }},
        {"the resident would not live there", [&] { mResident.mbLikesHomes = false; }},
        {"the lot is not lived in", [&] { mHomeLot.mState = cIVQMLot::kVacant; }},
        {"no lot", [&] { mLots.mLots.erase(&mHome); }},
        {"no agent simulator", [&] { mCity.mpMyZellAgentSimulator = nullptr; }},
    };
    mAgents.mpTaken = &mHome;
    for (const bool changeHouse : {false, true})
        for (const tCase& test : cases)
        {
            SCOPED_TRACE(test.what);
            // Everything an earlier case may have changed is put back here, including the erased
            // lot and the agent simulator of the city.
            Restore(mHome, 1);
            mHomeLot = cToolLot();
            mLots.mLots[&mHome] = &mHomeLot;
            mResident.mbLikesHomes = true;
            mAgents.mpNeighbour = nullptr;
            mCity.mpMyZellAgentSimulator = &mAgents;
            if (changeHouse)
                Start<cVQMMyZellInputControlChangeHouse>();
            else
                Start<cVQMMyZellInputControlMoveIn>();
            // The home is accepted before it is spoiled, which shows that the refusal below comes
            // from the spoiled value and not from the setup.
            EXPECT_TRUE(Accepts(kToolHomeX, kToolHomeY));
            test.spoil();
            // A new tool meets the spoiled home, so its answer cannot be left over from a building
            // that the first tool had already hovered.
            mTool->Shutdown();
            if (changeHouse)
                Start<cVQMMyZellInputControlChangeHouse>();
            else
                Start<cVQMMyZellInputControlMoveIn>();
            EXPECT_FALSE(Accepts(kToolHomeX, kToolHomeY));
            EXPECT_FALSE(Accepts(kToolShopX, kToolShopY)) << "a shop is no home";
            mTool->Shutdown();
        }
    // The flags are recorded in the order of the tests. The outer loop runs the move-in tool first
    // and the change-house tool second, so front and back belong to one tool each.
    EXPECT_EQ(mResident.mHomeTests.front(), false) << "moving in asks for any wealth";
    EXPECT_EQ(mResident.mHomeTests.back(), true) << "changing house asks for the same wealth";
}

TEST_F(ResidentBuildingTools, TheChangeJobToolRefusesHomesAndLotsWithoutJobsForTheWealthOrInPoorShape)
{
    struct tCase
    {
        const char* what;
        std::function<void()> spoil;
    };
    // The starting values are wealth 1 and condition 1; wealth 2 has no jobs here and condition 4
    // is too poor. The job tool is cut off from its lot through the lot at the position, whereas
    // the home tools lose theirs through the occupant.
    const tCase cases[] = {
        {"no jobs for the wealth", [&] { mResident.mWealth = 2; }},
        {"poor condition", [&] { mShopLot.mCondition = cIVQMLot::BuildingCondition(4); }},
        {"not lived in", [&] { mShopLot.mState = cIVQMLot::kConstructing; }},
        {"unfinished", [&] { mShop.mCompletion = VQMPercentage(0.5f); }},
        {"a home", [&] { mShop.mProfile.mPurpose = 1; }},
        {"no lot", [&] { mLots.mpLotAtPosition = nullptr; }},
    };
    for (const tCase& test : cases)
    {
        SCOPED_TRACE(test.what);
        Restore(mShop, 2);
        mShopLot = cToolLot();
        mLots.mpLotAtPosition = &mShopLot;
        mResident.mWealth = 1;
        Start<cVQMMyZellInputControlChangeJob>();
        EXPECT_TRUE(Accepts(kToolShopX, kToolShopY));
        test.spoil();
        // The same tool is asked again at the same point, so a building that was accepted a moment
        // ago has to be judged afresh on the next move.
        EXPECT_FALSE(Accepts(kToolShopX, kToolShopY));
        mTool->Shutdown();
    }
}

TEST_F(ResidentBuildingTools, AnAcceptedHomeIsHighlightedAndDescribedByWealthEducationAndHealth)
{
    // Both scores change text at 50 and at 100: 49.9 gives the lowest text, 50.0 and 99.9 the
    // middle one, 100.0 the highest. The first row, EQ 49.9 and HQ 100, therefore reads "3" and
    // "2" on two lines. Wealth fills the meter by thirds, and wealth 0 shows the same 0.33 as
    // wealth 1.
    struct tCase
    {
        int32 wealth;
        float eq;
        float hq;
        float fill;
        const char* text;
    };
    // The texts are the last digits of their instances: EQ 3, 4, 5 and HQ 0, 1, 2.
    const tCase cases[] = {
        {3, 49.9f, 100.0f, 1.0f, "3\n2"},
        {2, 50.0f, 99.9f, 0.66f, "4\n1"},
        {1, 100.0f, 0.0f, 0.33f, "5\n0"},
        {0, 0.0f, 50.0f, 0.33f, "3\n1"},
    };
    Start<cVQMMyZellInputControlMoveIn>();
    for (const tCase& test : cases)
    {
        SCOPED_TRACE(test.text);
        mHomeLot.mWealth = test.wealth;
        mResidents.mEQ = test.eq;
        mResidents.mHQ = test.hq;
        // The mouse stays on the same home throughout, so the call-out has to be filled again on a
        // move that does not change the building.
        mTool->OnMouseMove(kToolHomeX, kToolHomeY, 0);
        EXPECT_EQ(mCallout.mMeterSteps, 3u);
        EXPECT_FLOAT_EQ(mCallout.mMeterFill, test.fill);
        EXPECT_STREQ(mCallout.mText.ToChar(), test.text);
    }
    EXPECT_STREQ(mCallout.mTitle.ToChar(), "Elm House");
    // The call-out points one pixel to the right of the mouse position, x 5 for a home at 4.
    EXPECT_EQ(mCallout.mPoint.x, kToolHomeX + 1);
    EXPECT_TRUE(mCallout.IsShown());
    EXPECT_EQ(mHome.mHighlight, 1);

    // The move-in tool refuses the shop, so this move leaves it without a building, which must
    // undo the highlight and hide the call-out.
    mTool->OnMouseMove(kToolShopX, kToolShopY, 0);
    EXPECT_EQ(mHome.mHighlight, 5) << "the home's own highlight comes back";
    EXPECT_FALSE(mCallout.IsShown());
}

TEST_F(ResidentBuildingTools, AWorkplacesCalloutShowsTheJobTitleOnTheBackgroundOfItsKindOfWork)
{
    Start<cVQMMyZellInputControlChangeJob>();
    mTool->OnMouseMove(kToolShopX, kToolShopY, 0);
    EXPECT_STREQ(mCallout.mTitle.ToChar(), "Corner Shop");
    EXPECT_STREQ(mCallout.mText.ToChar(), "Clerk");

    using tJob = cVQMMyZellInputControlChangeJob;
    // A building without groups and one with an unknown group get the same background, 0x14416200.
    // The groups form a set, so the order written here has no effect: 0x150B beside 0x1006 decides
    // for 0x1441620C by the tool's own precedence.
    const std::pair<std::set<uint32>, uint32> backgrounds[] = {
        {{}, 0x14416200},       {{0x1006, 0x1000}, 0x14416208}, {{0x1500}, 0x14416207},
        {{0x1506}, 0x14416201}, {{0x150B, 0x1006}, 0x1441620C}, {{0x9999}, 0x14416200},
    };
    for (const auto& [groups, background] : backgrounds)
    {
        mShop.mGroups = groups;
        EXPECT_EQ(tJob::BackgroundFor(mShop), background) << background;
    }
}

TEST_F(ResidentBuildingTools, AClickHandsTheBuildingToTheResidentAndEndsTheToolOnlyWhenOnTop)
{
    Start<cVQMMyZellInputControlMoveIn>();
    // A click without an accepted building is still reported as handled, but nothing is given to
    // the resident.
    EXPECT_TRUE(mTool->OnMouseDownL(kToolShopX, kToolShopY, 0)) << "nowhere to move";
    EXPECT_TRUE(mResident.mTaken.empty());
    mTool->OnMouseMove(kToolHomeX, kToolHomeY, 0);
    // With the tool no longer on top, the click is declined even though a home is hovered. Putting
    // it back on top makes the same click succeed.
    mView.mpTop = nullptr;
    EXPECT_FALSE(mTool->OnMouseDownL(kToolHomeX, kToolHomeY, 0));
    EXPECT_TRUE(mResident.mTaken.empty());
    mView.mpTop = mTool;
    EXPECT_TRUE(mTool->OnMouseDownL(kToolHomeX, kToolHomeY, 0));
    ASSERT_EQ(mResident.mTaken.size(), 1u);
    EXPECT_STREQ(mResident.mTaken[0].first, "home");
    EXPECT_EQ(mView.mRemovedTop, 1);
    mTool->Shutdown();

    Start<cVQMMyZellInputControlChangeHouse>();
    // The move comes before the click, because the click hands over the building hovered by then.
    mTool->OnMouseMove(kToolHomeX, kToolHomeY, 0);
    mTool->OnMouseDownL(kToolHomeX, kToolHomeY, 0);
    EXPECT_STREQ(mResident.mTaken.back().first, "house");
    mTool->Shutdown();

    // The shop's lot has jobs for wealth 1, so the resident needs that wealth for the shop to be
    // accepted.
    mResident.mWealth = 1;
    Start<cVQMMyZellInputControlChangeJob>();
    mTool->OnMouseMove(kToolShopX, kToolShopY, 0);
    mTool->OnMouseDownL(kToolShopX, kToolShopY, 0);
    EXPECT_STREQ(mResident.mTaken.back().first, "job");
    // One removal for each of the three tools: the refused clicks before have not taken a tool off
    // the view.
    EXPECT_EQ(mView.mRemovedTop, 3);
}

TEST_F(ResidentBuildingTools, EscapeEndsABuildingToolAndEndingItGivesBackTheHighlight)
{
    Start<cVQMMyZellInputControlChangeHouse>();
    // Other keys are declined and leave the tool where it is; 27 is the key code of Escape.
    EXPECT_FALSE(mTool->OnKeyDown('a', 0));
    EXPECT_EQ(mView.mRemovedTop, 0);
    EXPECT_TRUE(mTool->OnKeyDown(27, 0));
    EXPECT_EQ(mView.mRemovedTop, 1);

    // The view of this test counts the removal without shutting the tool down, so the tool can
    // still hover a home. It is Shutdown that gives the highlight back and hides the call-out.
    mTool->OnMouseMove(kToolHomeX, kToolHomeY, 0);
    ASSERT_EQ(mHome.mHighlight, 1);
    mTool->Shutdown();
    EXPECT_EQ(mHome.mHighlight, 5);
    EXPECT_FALSE(mCallout.IsShown());
}

TEST_F(ResidentBuildingTools, TheNewHomePictureShowsTheWealthMarksUpToTheResidentsWealth)
{
    struct tCase
    {
        int32 wealth;
        bool middle;
        bool high;
    };
    // One tool serves all the cases, so the resident's wealth has to be read when the picture is
    // prepared and not when the tool starts.
    cPictureChangeHouse* tool = Start<cPictureChangeHouse>();
    FakeWinMgr manager;
    const auto window = [&manager](uint32 id)
    {
        // The windows share one manager and are entered in its list of valid windows. The picture
        // and the frame get ID 0, which keeps them apart from the two marks.
        cJXAutoRefCount<cIHBWin> made(new cHBWin(&manager, nullptr));
        made->SetID(id);
        manager.AddWindowToValidList(made);
        return made;
    };
    // The middle mark appears from wealth 2 and the high mark from wealth 3; wealth 0 and 1 look
    // the same.
    for (const tCase& each :
         {tCase{0, false, false}, tCase{1, false, false}, tCase{2, true, false}, tCase{3, true, true}})
    {
        SCOPED_TRACE(each.wealth);
        mResident.mWealth = each.wealth;
        // The high mark sits in a frame of its own, as a layout may put it.
        cJXAutoRefCount<cIHBWin> picture = window(0);
        cJXAutoRefCount<cIHBWin> frame = window(0);
        cJXAutoRefCount<cIHBWin> middle = window(cVQMMyZellInputControlChangeHouse::kMiddleWealthMark);
        cJXAutoRefCount<cIHBWin> high = window(cVQMMyZellInputControlChangeHouse::kHighWealthMark);
        ASSERT_TRUE(picture->ChildAdd(middle));
        ASSERT_TRUE(picture->ChildAdd(frame));
        // The high mark is a grandchild of the picture, so a search among the direct children
        // would miss it.
        ASSERT_TRUE(frame->ChildAdd(high));
        // Both marks start visible, so one that is hidden afterwards was hidden by PreparePicture.
        ASSERT_TRUE(middle->IsVisible() && high->IsVisible());
        tool->PreparePicture(*picture);
        EXPECT_EQ(middle->IsVisible(), each.middle);
        EXPECT_EQ(high->IsVisible(), each.high);
    }
}
