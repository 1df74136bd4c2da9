/*
 * Checks the mission dialog: the text composed for an offer or an outcome, the layout chosen, its
 * size and fonts, and what its buttons do. The fixture runs one situation on a car and makes the
 * manager the dialog's window procedure, then tests write mStatus directly to reach an outcome
 * without playing it. SetupDialog fills the dialog from that status, and a press goes straight to
 * the manager as a command message. Rewards and advisors come from fakes placed in the WL globals.
 */
#include "VQMAdvisors/tests/AdviceDialogBed.h"
#include "VQMAdvisors/tests/Situations/SituationStartWorld.h"
#include "VQMLib/tests/Lua/NullUIScripts.h"
#include "VQMSim/tests/Simulator/NullVQMCivicBuildingSimulator.h"

#include <string>
#include <utility>
#include <vector>

namespace
{
// Stands between the situation's text and the part about rewards; a body without it has no reward
// part.
constexpr const char* kSeparator = "&nbsp;<BR>&nbsp;<BR>";

// Makes the manager's EndDialog and mpDialog reachable, so a test can close a dialog and see which
// one is held.
class cDialogSituations : public cRunningSituations
{
public:
    using cVQMCitySituationManager::EndDialog;
    using cVQMCitySituationManager::mpDialog;
};

class cRewardStatus : public cUncounted<cNullVQMCivicBuildingSimulator>
{
public:
    // Any id other than mGuid gets null, so a test has to give the situation's rewardGuid and
    // mGuid the same value to see mStatus.
    const ConditionalBuildingStatus* GetConditionalBuildingStatus(uint32 id) const override
    {
        return id == mGuid ? &mStatus : nullptr;
    }
    uint32 mGuid = 0;
    ConditionalBuildingStatus mStatus;
};

class cRewardAdvisors : public cUncounted<cNullVQMAdvisorSystem>
{
public:
    // Returns the list itself by reference, so advisors that a test adds or clears are seen at the
    // next call.
    const tAdvisors& GetAdvisors() override { return mAdvisors; }
    tAdvisors mAdvisors;
};

// Hands out the bed's dialog for any layout and notes what was asked.
class cDialogLayouts : public cNullUIScripts
{
public:
    bool CreateWindowFromScript(const cHBPersistResourceKey& key, cIHBWin*, uint32 id, uint32 iid,
                                void** out) override
    {
        // Noted before the answer, as a pair of layout instance and window id. mpDialog must be
        // set by then, since it is used without a check; by COM convention the QueryInterface
        // gives the caller its own reference.
        mAsked.push_back({key.instance, id});
        return mpDialog->QueryInterface(iid, out);
    }
    cIHBWin* mpDialog = nullptr;
    std::vector<std::pair<uint32, uint32>> mAsked;
};

// A mission dialog on the bed with the manager as its procedure; the
// situation "Race" runs on a car.
struct SituationDialog : AdviceDialogBed
{
    void SetUp() override
    {
        AdviceDialogBed::SetUp();
        WL::spMS2 = &mServer;
        WL::spCivicBuildingSim = &mCivic;
        WL::spAdvisorSystem = &mAdvisors;
        mSituation->SetTitleAndMessage("Race", "Drive to the house");
        mSituation->text.FromChar("Well driven");
        // Comes after the globals and the texts are set, so the situation runs with the fakes in
        // place.
        mManager->Run(mSituation, &mCar);
        dialog->SetWinProc(mManager);
    }
    void TearDown() override
    {
        // The dialog is ended while the globals still point at the fakes and before the bed takes
        // its windows down.
        mManager->EndDialog();
        WL::spMS2 = nullptr;
        WL::spCivicBuildingSim = nullptr;
        WL::spAdvisorSystem = nullptr;
        AdviceDialogBed::TearDown();
    }
    // The body as the page shows it, between its paragraph's tags.
    std::string Body()
    {
        const std::string& page = text->mDocument;
        // The title's paragraph has a SIZE too, so the search runs from the end to find the
        // body's. A page ending in SIZE=2>Drive to the house gives "Drive to the house"; line
        // breaks inside the body are kept.
        const size_t open = page.rfind("SIZE=");
        const size_t start = page.find('>', open) + 1;
        return page.substr(start, page.rfind("</FONT></P>") - start);
    }
    bool Press(uint32 control)
    {
        cHBMessage click{cHBMessage::Command, cHBMessage::kStandardNotification, control, 1};
        return mManager->DoWinProcMessage(dialog, click);
    }

    cFakeMessageServer2 mServer;
    cRewardStatus mCivic;
    cRewardAdvisors mAdvisors;
    // Members are built in this order and destroyed in reverse: the group exists before the car
    // that points to it, and the manager lets go of both first.
    cVQMOccupantGroupTemplate mGroup{0x4002};
    cSituationCar mCar{0x4002, &mGroup};
    cJXAutoRefCount<cFakeSituation> mSituation{new cFakeSituation(0x51, 50)};
    cJXAutoRefCount<cDialogSituations> mManager{new cDialogSituations};
};
} // namespace

TEST_F(SituationDialog, TheTextCarriesTheRewardsOnlyWhenTheyCount)
{
    struct cCase
    {
        const char* name;
        cIVQMCitySituationManager::eSuccessResult status;
        float magnitude;
        int64 money;
        std::string body;
    };
    const std::string separator = kSeparator;
    // Rewards appear in these bodies as line breaks. An aura of 0.5 is too small to count, while
    // -1 and 2 do. After a failure money alone adds one break, and aura with money adds two; in
    // the offer money adds two.
    for (const cCase& c : {
             cCase{"an offer with a small aura", cIVQMCitySituationManager::kResultInProgress, 0.5f, 0,
                   "Drive to the house"},
             cCase{"an offer with money", cIVQMCitySituationManager::kResultInProgress, 0.5f, 200,
                   "Drive to the house" + separator + "<BR><BR>"},
             cCase{"a failure that costs money", cIVQMCitySituationManager::kResultFailure, 0.0f, -500,
                   "Well driven" + separator + "<BR>"},
             cCase{"a failure with aura and money", cIVQMCitySituationManager::kResultFailure, -1.0f, -500,
                   "Well driven" + separator + "<BR><BR>"},
             cCase{"a success without a reward building", cIVQMCitySituationManager::kResultSuccess, 2.0f, 0,
                   "Well driven" + separator + "<BR>"},
         })
    {
        SCOPED_TRACE(c.name);
        // Success and failure get the same values, so the status alone decides which text and
        // breaks come out.
        mSituation->successAura[0] = mSituation->failureAura[0] = 10.0f;
        mSituation->successAura[1] = mSituation->failureAura[1] = c.magnitude;
        mSituation->successMoney = mSituation->failureMoney = c.money;
        mManager->mStatus = c.status;
        mManager->SetupDialog(dialog, mSituation, &mCar);
        EXPECT_EQ(Body(), c.body);
        mManager->EndDialog(dialog);
    }
}

TEST_F(SituationDialog, AnUnlockedRewardAlreadyStandingShowsOnlyTheSeparator)
{
    cStartAdvisor owner;
    cJXAutoRefCount<cFakeSituation> reward(new cFakeSituation(0x77, 50));
    owner.mCurrent[cJXAutoRefCount<cIVQMAdvice>(reward->AsAdvice())] = 0;
    mAdvisors.mAdvisors[3] = &owner;
    mSituation->rewardGuid = mCivic.mGuid = 0x77;
    mCivic.mStatus.state = 2;
    mManager->mStatus = cIVQMCitySituationManager::kResultSuccess;

    // With one building standing, nothing follows the separator. With a count of 0 the text is
    // repeated after it, at state 2 and at state 0 alike.
    mCivic.mStatus.count = 1;
    EXPECT_EQ(mManager->compose_dialog_text(mSituation).body, std::string("Well driven") + kSeparator);
    mCivic.mStatus.count = 0;
    mSituation->text.FromChar("Unlocked");
    EXPECT_EQ(mManager->compose_dialog_text(mSituation).body,
              std::string("Unlocked") + kSeparator + "Unlocked");
    mCivic.mStatus.state = 0;
    mSituation->text.FromChar("Progress");
    EXPECT_EQ(mManager->compose_dialog_text(mSituation).body,
              std::string("Progress") + kSeparator + "Progress")
        << "not unlocked yet";
    // The owner is a local of this test, so the list must drop it before the test returns.
    mAdvisors.mAdvisors.clear();
}

TEST_F(SituationDialog, WithoutAnAdviceTheDialogEndsAFreeDrive)
{
    // Composing is not a plain read: called with null, it also changes the manager's status to a
    // free drive.
    const auto text = mManager->compose_dialog_text(nullptr);
    EXPECT_EQ(text.mood, 3);
    EXPECT_EQ(text.image, 0x17u);
    EXPECT_EQ(mManager->GetCurrentStatus(), cIVQMCitySituationManager::kResultFreeDrive);
}

TEST_F(SituationDialog, TheOutcomeOrTheOfferLayoutShowsAndRunsModally)
{
    cJXAutoRefCount<cDialogLayouts> layouts(new cDialogLayouts);
    layouts->mpDialog = dialog;
    ASSERT_TRUE(framework.Start(layouts));
    struct cCase
    {
        cIVQMCitySituationManager::eSuccessResult status;
        bool advice;
        std::pair<uint32, uint32> layout;
    };
    // The offer has its own layout and window id; the two outcomes differ in layout but share the
    // id. Without an advice the success layout is used even though the status says in progress.
    // That case must stay last, as the check after the loop reads the status it leaves.
    for (const cCase& c :
         {cCase{cIVQMCitySituationManager::kResultInProgress, true, {0x2BB16D50, 0xEBB16D71}},
          cCase{cIVQMCitySituationManager::kResultFailure, true, {0x4BBC080F, 0xEBBC081E}},
          cCase{cIVQMCitySituationManager::kResultSuccess, true, {0x0BBC06B6, 0xEBBC081E}},
          cCase{cIVQMCitySituationManager::kResultInProgress, false, {0x0BBC06B6, 0xEBBC081E}}})
    {
        mManager->mStatus = c.status;
        mManager->ShowSituationPopup(c.advice ? static_cast<cIVQMCitySituationAdvice*>(mSituation) : nullptr,
                                     nullptr);
        ASSERT_FALSE(layouts->mAsked.empty());
        EXPECT_EQ(layouts->mAsked.back(), c.layout) << c.status;
        EXPECT_EQ(mManager->mpDialog, static_cast<cIHBWin*>(dialog)) << "the modal run ended at once";
        // The popup leaves mpDialog set when it returns, so the dialog is ended here before the
        // next case opens one.
        mManager->EndDialog();
    }
    EXPECT_EQ(mManager->GetCurrentStatus(), cIVQMCitySituationManager::kResultFreeDrive);
}

TEST_F(SituationDialog, ALongBriefingGrowsTheDialogToFourHundredAndFifty)
{
    text->mDocumentHeight = 1000;
    mManager->SetupDialog(dialog, mSituation, &mCar);
    // A text 1000 high would need more, so 450 is the limit. The button moves down with the dialog
    // and ends at 436, 14 above the lower edge.
    EXPECT_EQ(dialog->GetH(), 450);
    EXPECT_EQ(button->GetArea(), (cJXRect{150, 410, 250, 436}));
    EXPECT_TRUE(Holds(0xEA9F13C0));
    EXPECT_TRUE(Holds(0x8BB696C1));
}

TEST_F(SituationDialog, ThePageUsesTheSystemFontsSizes)
{
    // Fonts and fill colour are set before SetupDialog, because the page is written there. The
    // fonts of 12 and 10 go with SIZE 3 for the title and 2 for the body, and the bytes 0x12,
    // 0x34, 0x56 become the background #123456.
    controls->SetSystemFont(0x4A809914, cJXAutoRefCount<cFixedAdvanceFont>(new cFixedAdvanceFont(8, 12)));
    controls->SetSystemFont(0x4A809915, cJXAutoRefCount<cFixedAdvanceFont>(new cFixedAdvanceFont(8, 10)));
    text->SetFillColor(0x12, 0x34, 0x56);
    mManager->SetupDialog(dialog, mSituation, &mCar);
    EXPECT_EQ(text->mDocument,
              "<HTML><HEAD></HEAD><BODY TEXT=\"#394472\" BGCOLOR=\"#123456\" LINK=\"#0000ff\"><P>"
              "<FONT FACE=\"Fixed\" SIZE=3>Race</FONT></P><P><FONT FACE=\"Fixed\" SIZE=2>Drive to "
              "the house</FONT></P></BODY></HTML>");
}

TEST_F(SituationDialog, ButtonsAcceptCancelOrOnlyClose)
{
    mManager->mStatus = cIVQMCitySituationManager::kResultInProgress;
    mManager->SetupDialog(dialog, mSituation, &mCar);
    EXPECT_TRUE(Press(9));
    EXPECT_EQ(mManager->GetActiveSituation(), static_cast<cIVQMCitySituationAdvice*>(mSituation))
        << "another button neither cancels nor ends";
    EXPECT_FALSE(Holds(0xEA9F13C0));
    EXPECT_TRUE(mServer.Posted(cVQMCitySituationManager::kMsgSituationEnded).empty());

    mManager->mStatus = cIVQMCitySituationManager::kResultSuccess;
    // The first press let go of what the dialog held, so the dialog is set up anew for each
    // status.
    mManager->SetupDialog(dialog, mSituation, &mCar);
    EXPECT_TRUE(Press(1));
    EXPECT_EQ(mServer.Posted(cVQMCitySituationManager::kMsgSituationEnded).size(), 1u)
        << "a decided one ends";

    mManager->mStatus = cIVQMCitySituationManager::kResultInProgress;
    mManager->SetupDialog(dialog, mSituation, &mCar);
    // The same control 1 that ended the decided situation through a message now cancels the offer,
    // because the status is in progress again.
    EXPECT_TRUE(Press(1));
    EXPECT_EQ(mManager->GetActiveSituation(), nullptr) << "an offer declined is cancelled";
}
