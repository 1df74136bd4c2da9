/*
 * Tests the advisor screens without drawing a window: the animated head, the panel that lists
 * advices and the tracker that queues popups. Small fakes stand in for the advisor system, city,
 * simulator, vehicles and head models, and the fixture hooks them into the global accessors. The
 * tests call the screens directly or deliver messages to them as the message server would, then
 * look at the loaded models, list rows, queue sizes and HTML that result.
 */
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "Q3DLib/cIQ3DResModel.h"
#include "Q3DLib/cQ3DModelInstanceAnimated.h"
#include "VQMAdvisors/UI/VQMAdviceDialogPage.h"
#include "VQMAdvisors/UI/cVQMAdvisorPopupTracker.h"
#include "VQMAdvisors/UI/cVQMAdvisorUIAdvisorWinProc.h"
#include "VQMAdvisors/UI/cVQMAdvisorUIImageWinProc.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/FakeSimulator.h"
#include "VQMLib/tests/Utility/NullVQMAdvisor.h"
#include "VQMLib/tests/Utility/NullVQMAdvisorSystem.h"
#include "VQMLib/tests/Utility/NullVQMApp.h"
#include "VQMLib/tests/Utility/NullVQMAutomataManager.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"
#include "VQMUI/Advice/cIVQMWinAdviceList.h"
#include "VQMUI/tests/FakeAdvice.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Head = cVQMAdvisorUIImageWinProc;
using Panel = cVQMAdvisorUIAdvisorWinProc;
using Popups = cVQMAdvisorPopupTracker;
// The ID under which the fixture enters its one advisor; other IDs used below find no advisor.
constexpr int32 kPlanning = 21;

// A head animation of two frames that steps one frame a tick; it tells
// which model it came from.
class cTwoFrameHead : public cQ3DModelInstanceAnimated
{
public:
    explicit cTwoFrameHead(uint32 model) : mModel(model) {}
    // The elapsed time is ignored, so the frames go 0, 1, 0 whatever the tick length; the return
    // to 0 ends a pass.
    int DoAutoFrameUpdate(float) override
    {
        mFrame = (mFrame + 1) % 2;
        return 0;
    }
    int GetFrame() override { return mFrame; }
    bool SetFrame(int frame) override
    {
        mFrame = frame;
        return true;
    }
    uint32 mModel;
    int mFrame = 0;
};

// A head model resource that makes two-frame heads.
class cHeadModel : public cIQ3DResModel
{
public:
    explicit cHeadModel(uint32 instance) : mInstance(instance) {}
    bool QueryInterface(uint32 iid, void** out) override
    {
        // Other interfaces are refused and out is left as it was.
        if (iid != kIID)
            return false;
        *out = static_cast<cIQ3DResModel*>(this);
        return true;
    }
    // Counting does nothing here because the fixture's models list owns these objects.
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    const cQ3DAnimInfo* GetAnimInfo() override { return nullptr; }
    bool GetModelInstance(uint32, cIQ3DModelInstance**) override { return false; }
    bool GetModelInstance(uint32, cIQ3DModelInstanceAnimated** out) override
    {
        auto* head = new cTwoFrameHead(mInstance);
        // The caller receives a reference of its own, which it will release; the instance is truly
        // counted, unlike its model.
        head->AddRef();
        *out = head;
        return true;
    }
    bool GetMeshAndMaterial(uint32, cIQ3DMeshAndMaterial**) override { return false; }
    void GetModelBounds(cQ3DBoundingBox&) override {}
    bool GetModelFrame(uint32, cQ3DModelData*) override { return false; }
    uint32 mInstance;
};

// An advisor whose current advices a test gives; head animation n is model
// 1000 + n.
class cPanelAdvisor : public cNullVQMAdvisor
{
public:
    bool QueryInterface(uint32, void**) override { return false; }
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    const tCurrentAdvices& GetCurrentAdvices() const override { return mAdvices; }
    tCurrentAdvices& GetCurrentAdvices() override { return mAdvices; }
    // Elements 0 to 7 give 1000 to 1007, just the models that the fixture makes.
    uint32 GetHeadAnimID(int32 element) override { return 1000u + uint32(element); }
    // The map holds a reference to an advice that lives on a test's stack. The planner outlives
    // the test body, so a test must clear mAdvices before it ends.
    void Give(cFakeAdvice& advice) { mAdvices[cJXAutoRefCount<cIVQMAdvice>(&advice)] = 1; }
    tCurrentAdvices mAdvices;
};

class cPanelAdvisorSystem : public cNullVQMAdvisorSystem
{
public:
    bool QueryInterface(uint32, void**) override { return false; }
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    cIVQMAdvisor* GetAdvisor(int32 advisorID) override
    {
        // find is used rather than indexing, which would enter a null advisor for each unknown ID.
        const auto found = mAdvisors.find(advisorID);
        return found != mAdvisors.end() ? found->second : nullptr;
    }
    int32 GetAdvicePopupPriorityThreshold() const override { return mThreshold; }
    std::map<int32, cIVQMAdvisor*> mAdvisors;
    // The popup tests pick their priorities around this 50: 40 and 10 fall below it, 60 lies
    // above.
    int32 mThreshold = 50;
};

class cPausingSimulator : public cFakeSimulator
{
public:
    bool IsPaused() override { return mbPaused; }
    bool mbPaused = false;
};

class cPopupCity : public cFakeCity
{
public:
    cIVQMTutorialSystem* GetTutorialSystem() const override { return nullptr; }
    cIVQMAdvisorSystem* GetAdvisorSystem() const override { return mpAdvisors; }
    cIVQMAdvisorSystem* mpAdvisors = nullptr;
};

class cDrivingManager : public cNullVQMAutomataManager
{
public:
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    bool IsDrivingMode() override { return mbDriving; }
    bool mbDriving = false;
};

// An advice list that keeps the rows it is given.
class cRowsList : public cIVQMWinAdviceList
{
public:
    struct sRow
    {
        std::string title;
        cIVQMAdvice* advice;
        bool noLinks;
    };
    bool QueryInterface(uint32, void**) override { return false; }
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    cIHBWin* AsIHBWin() override { return nullptr; }
    // Only the title, the advice and the link setting are kept, since these tell a row of advice
    // from a row of plain words.
    void AddEntry(const cIHBString&, const cIHBString&, const cIHBString&, const cIHBString& title, bool,
                  cIVQMAdvice* advice, const cIHBString&, bool noLinks, uint32) override
    {
        mRows.push_back({title.ToChar(), advice, noLinks});
    }
    void RebuildHTML(bool) override { ++mRebuilds; }
    void SetbgImage(uint32) override {}
    // A second fill starts from an empty list only if the panel calls this first.
    void ClearList() override { mRows.clear(); }
    void SetGutters(int32, int32, int32, int32) override {}
    void ScrollToAnchor(const cIHBString&) override {}
    void DisableVerticalScrollbar() override {}
    std::vector<sRow> mRows;
    int mRebuilds = 0;
};

// The planning advisor (21) in an advisor system, head models 1000 to 1007
// and their head-cheat variants for the first alarm head only.
struct AdvisorScreens : ::testing::Test
{
    void SetUp() override
    {
        system.mAdvisors[kPlanning] = &planner;
        city.mpAdvisors = &system;
        WL::spAdvisorSystem = &system;
        WL::spRM = resources;
        WL::spCity = &city;
        WL::spMS2 = &server;
        WL::spSimulator = &simulator;
        WL::spVQM = &app;
        // Four moods with two animations each need eight models, 1000 to 1007.
        for (uint32 model = 1000; model < 1008; ++model)
            Model(model);
        // 1003 is the first animation of the alarm head. No other model gets a variant, so the
        // fallback can be tested too.
        Model(1003 + Head::kCheatModelOffset);
    }
    void TearDown() override
    {
        // The cheat flag is static and would carry over into the next test.
        Head::mbLlamaCheatActive = false;
        WL::spAdvisorSystem = nullptr;
        WL::spRM = nullptr;
        WL::spCity = nullptr;
        WL::spMS2 = nullptr;
        WL::spSimulator = nullptr;
        WL::spVQM = nullptr;
        // Set by a single test, but reset here as well so that no pointer to its local manager
        // remains.
        WL::spVehicleManager = nullptr;
    }
    void Model(uint32 instance)
    {
        // The resource manager keeps bare pointers, so each model is allocated on its own: growing
        // the vector moves the owners, not the models.
        auto& model = models.emplace_back(std::make_unique<cHeadModel>(instance));
        resources->mObjects[{Head::kModelType, Head::kModelGroup, instance}] = model.get();
    }
    cJXAutoRefCount<Head> EnabledHead()
    {
        cJXAutoRefCount<Head> head(new Head(kPlanning));
        // Enabling is what loads the models; a head just made has none.
        head->Enable(true);
        return head;
    }
    static uint32 ModelOf(cIQ3DModelInstanceAnimated* instance)
    {
        // 0 stands for no instance, as the models start at 1000.
        return instance ? dynamic_cast<cTwoFrameHead*>(instance)->mModel : 0;
    }
    void Activate(Popups& popups, cFakeAdvice& advice)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        // Tells the tracker of an activated advice directly, without the server in between.
        message->SetType(Popups::kAdviceActivated);
        message->SetIHBUnknown(&advice);
        popups.DoMessage(message);
    }
    void Deliver(cIHBMessageTarget2& target, uint32 type, uint64 data1 = 0, uint64 data2 = 0,
                 cIHBUnknown* object = nullptr)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(type);
        message->SetData1(data1);
        message->SetData2(data2);
        // A message without an object is left without one, not given a null.
        if (object)
            message->SetIHBUnknown(object);
        target.DoMessage(message);
    }

    cPanelAdvisor planner;
    cPanelAdvisorSystem system;
    cJXAutoRefCount<cRecordingResourceManager> resources{new cRecordingResourceManager};
    std::vector<std::unique_ptr<cHeadModel>> models;
    cPopupCity city;
    cFakeMessageServer2 server;
    cPausingSimulator simulator;
    cNullVQMApp app;
};
} // namespace

TEST(AdvisorHead, MoodsPickOneOfFourHeads)
{
    // Only moods 0, 1 and 5 have heads of their own. All others, even -1 and 9, fall to the
    // neutral one.
    const std::pair<int32, int32> cases[] = {{0, Head::kAlarm},    {1, Head::kBad},     {2, Head::kNeutral},
                                             {3, Head::kNeutral},  {4, Head::kNeutral}, {5, Head::kGood},
                                             {-1, Head::kNeutral}, {9, Head::kNeutral}};
    for (const auto& [mood, index] : cases)
        EXPECT_EQ(Head::MoodIndexOf(mood), index) << mood;
}

TEST_F(AdvisorScreens, NeutralMoodsShareAHeadAndReloadNothing)
{
    cJXAutoRefCount<Head> head = EnabledHead();
    EXPECT_EQ(head->GetLoadedModelID(), 1000);
    // The second animation lies four models after the first: 1000 with 1004, and for alarm 1003
    // with 1007.
    EXPECT_EQ(head->GetSecondModelID(), 1004);
    head->SetMood(0);
    EXPECT_EQ(ModelOf(head->GetCurrentInstance()), 1003u);
    head->SetMood(2);
    // Moods 2, 3 and 4 share the neutral head, so no further resource may be asked for after this
    // count.
    const size_t asked = resources->mAsked.size();
    head->SetMood(3);
    head->SetMood(4);
    EXPECT_EQ(resources->mAsked.size(), asked);
    EXPECT_EQ(ModelOf(head->GetCurrentInstance()), 1000u);
    head->Enable(false);
    EXPECT_EQ(head->GetLoadedModelID(), 0);
}

TEST_F(AdvisorScreens, WithLoopTargetTwoTheFirstAnimationPlaysTwiceThenTheSecondOnce)
{
    // The target is drawn from {1, 2} at the first restart: heads are made
    // until one draws 2.
    for (int attempt = 0; attempt < 64; ++attempt)
    {
        cJXAutoRefCount<Head> head = EnabledHead();
        std::vector<bool> second;
        // With two frames a pass, ticks 2 and 4 end the two first passes and tick 4 switches over;
        // tick 6 ends the second animation and returns to the first.
        for (int tick = 0; tick < 7; ++tick)
        {
            head->DoAnimationTick(10.0f);
            second.push_back(head->IsPlayingSecond());
        }
        // This head drew 1 and would switch already at tick 2.
        if (head->GetLoopTarget() != 2)
            continue;
        // Two frames a pass: two passes of the first, one of the second,
        // then the first again (once only when the next target is 2 again).
        EXPECT_EQ(second, (std::vector<bool>{false, false, false, true, true, false, false}));
        return;
    }
    FAIL() << "no head drew a loop target of 2";
}

TEST_F(AdvisorScreens, TheHeadCheatLoadsVariantsWhereTheyExist)
{
    cJXAutoRefCount<Head> head = EnabledHead();
    Head::mbLlamaCheatActive = true;
    // The head was enabled before the cheat, so it needs a new mood to load a model again and pick
    // the variant.
    head->SetMood(0);
    EXPECT_EQ(ModelOf(head->GetCurrentInstance()), 1003u + Head::kCheatModelOffset);
    // Four ticks suffice: at most two passes of two frames come before the second animation.
    for (int tick = 0; tick < 4 && !head->IsPlayingSecond(); ++tick)
        head->DoAnimationTick(10.0f);
    if (head->IsPlayingSecond())
    {
        // The second alarm model has no variant, so the ordinary one is used even with the cheat
        // on.
        EXPECT_EQ(ModelOf(head->GetCurrentInstance()), 1007u) << "no variant of the second head";
    }
}

TEST_F(AdvisorScreens, AHeadWithoutItsAdvisorLoadsNothing)
{
    // The system has no advisor 26, so there is no model ID to load; ticking and painting must
    // cope with the empty head.
    cJXAutoRefCount<Head> head(new Head(26));
    head->Enable(true);
    EXPECT_EQ(head->GetCurrentInstance(), nullptr);
    head->DoAnimationTick(10.0f);
    head->DoPaint();
}

TEST_F(AdvisorScreens, AnAdvisorsMoodIsItsLowestAdvicesUpToSeven)
{
    // The numbers after the advisor are mood and priority.
    cFakeAdvice good(kPlanning, 5, 10), bad(kPlanning, 1, 10), odd(kPlanning, 9, 10);
    // No advisor and an advisor without advices both count as mood 3.
    EXPECT_EQ(Panel::get_advisor_mood(nullptr), 3);
    EXPECT_EQ(Panel::get_advisor_mood(&planner), 3);
    planner.Give(odd);
    // The only advice has mood 9, which is capped at 7.
    EXPECT_EQ(Panel::get_advisor_mood(&planner), 7);
    planner.Give(good);
    planner.Give(bad);
    // The lowest of 9, 5 and 1 wins, whatever the order in which they were given.
    EXPECT_EQ(Panel::get_advisor_mood(&planner), 1);
    planner.mAdvices.clear();
}

TEST_F(AdvisorScreens, EntriesShowMoodAndAgeInColourAndPictures)
{
    cFakeAdvice alarm(kPlanning, 0, 10, "Fire", "Act now"), calm(kPlanning, 7, 10, "Calm", "All well");
    // Mood 0 on an active advice gives red, blinking text and pictures of its own.
    Panel::tEntryHTML entry = Panel::EntryHTML(alarm);
    EXPECT_EQ(entry.title,
              "<BLINK><FONT COLOR=\"#f70a0b\" FACE=\"StocletITC TT\" SIZE=3><B>Fire</B></FONT></BLINK>");
    EXPECT_EQ(entry.collapsedPicture, "<IMG SRC=\"vqm://HTML/46a006b0/14416251\">");
    EXPECT_EQ(entry.closePicture, "<IMG SRC=\"vqm://HTML/46a006b0/14416253\">");
    // Expired: grey, still, neutral pictures.
    alarm.SetFlags(cIVQMAdvice::kAdviceFlagActive, false);
    entry = Panel::EntryHTML(alarm);
    EXPECT_EQ(entry.title, "<FONT COLOR=\"#8e9499\" FACE=\"StocletITC TT\" SIZE=3><B>Fire</B></FONT>");
    EXPECT_EQ(entry.body, "<FONT COLOR=\"#8e9499\" FACE=\"Zizu\" SIZE=3><I>Act now</I></FONT>");
    EXPECT_EQ(entry.expandedPicture, "<IMG SRC=\"vqm://HTML/46a006b0/1441625A\">");
    // Mood 7: dots both sides, never open.
    calm.SetFlags(0x20, true);
    entry = Panel::EntryHTML(calm);
    EXPECT_EQ(entry.expandedPicture, "<IMG SRC=\"vqm://HTML/46a006b0/14416258\">");
    // Open and closed use the same picture because this entry can't be opened.
    EXPECT_EQ(entry.collapsedPicture, entry.expandedPicture);
    EXPECT_FALSE(entry.expanded);
}

TEST_F(AdvisorScreens, ThePanelListsByPriorityAndFollowsItsAdvisorsAdvices)
{
    cFakeAdvice low(kPlanning, 3, 10), high(kPlanning, 3, 90), other(22, 1, 50);
    planner.Give(low);
    planner.Give(high);
    cJXAutoRefCount<Panel> panel(new Panel);
    panel->SetLargeIndividualAdvisorWindow();
    // Nobody has been chosen yet, so the request is ignored and the mode stays 0.
    EXPECT_EQ(panel->GetMode(), 0) << "the large window needs a single advisor";
    panel->SetIndividualAdvisorWindow(kPlanning);
    EXPECT_EQ(panel->GetMode(), 1);
    ASSERT_EQ(panel->GetMessages().size(), 2u);
    // The advice of priority 90 comes first although it was given last.
    EXPECT_EQ(static_cast<cIVQMAdvice*>(panel->GetMessages()[0]), &high);
    // Another advisor's advice changes only the moods.
    Deliver(*panel, 0x8A09FA64, 0, 0, &other);
    Deliver(*panel, 0x8A09FA65, 0, 0, &other);
    EXPECT_EQ(panel->GetMessages().size(), 2u);
    // The message carries its own type as its first data value as well, and the closed advice as
    // its object.
    Deliver(*panel, Panel::kAdviceClosedMessage, Panel::kAdviceClosedMessage, 0, &high);
    ASSERT_EQ(panel->GetMessages().size(), 1u);
    // Closing removes only that advice from the panel's list; the planner still holds both.
    EXPECT_EQ(static_cast<cIVQMAdvice*>(panel->GetMessages()[0]), &low);
    // An advisor the system lacks shows an empty window.
    panel->SetIndividualAdvisorWindow(27);
    EXPECT_TRUE(panel->GetMessages().empty());
    panel->SetAllAdvisorsWindow();
    // -1 means that no single advisor is chosen.
    EXPECT_EQ(panel->GetCurrentAdvisorID(), -1);
    panel->Shutdown();
    planner.mAdvices.clear();
}

TEST_F(AdvisorScreens, PopupsQueueAnAdviceOnceAndNeverASituation)
{
    cFakeAdvice advice(kPlanning, 3, 60), situation(kPlanning, 3, 60);
    cJXAutoRefCount<Popups> popups(new Popups);
    // The mark must be set before activation, as the tracker looks at it when the advice arrives.
    situation.SetFlags(Popups::kSituationFlag, true);
    Activate(*popups, advice);
    Activate(*popups, advice);
    Activate(*popups, situation);
    // Three activations leave one entry: the repeat and the situation are refused.
    EXPECT_EQ(popups->GetQueueSize(), 1u);
    // The queue marks the advices it holds.
    EXPECT_TRUE(advice.CheckFlags(Popups::kQueuedFlag));
    // While paused the advice waits.
    simulator.mbPaused = true;
    Deliver(*popups, Popups::kQueueMessage);
    // A delivery while paused takes nothing off the queue.
    EXPECT_EQ(popups->GetQueueSize(), 1u);
    simulator.mbPaused = false;
    // Closing the city empties the queue without showing what still waited.
    Deliver(*popups, Popups::kCityClosing);
    EXPECT_EQ(popups->GetQueueSize(), 0u);
}

TEST_F(AdvisorScreens, PopupsDropAdvicesBelowTheThresholdOrWhileDriving)
{
    cFakeAdvice below(kPlanning, 3, 40), above(kPlanning, 3, 60);
    // Priority 40 is under the threshold of 50 and 60 is over it.
    EXPECT_FALSE(Popups::MayShow(below));
    EXPECT_TRUE(Popups::MayShow(above));
    cDrivingManager vehicles;
    vehicles.mbDriving = true;
    WL::spVehicleManager = &vehicles;
    // Driving holds back even an advice that passed a moment ago.
    EXPECT_FALSE(Popups::MayShow(above));
    // Driving ends before the queue is tried, so the threshold alone causes the drop below.
    WL::spVehicleManager = nullptr;
    // Shown or dropped, the advice leaves the queue without its mark.
    cJXAutoRefCount<Popups> popups(new Popups);
    // Activation queues the advice whatever its priority; the threshold is applied only at
    // delivery.
    Activate(*popups, below);
    Deliver(*popups, Popups::kQueueMessage);
    EXPECT_EQ(popups->GetQueueSize(), 0u);
    EXPECT_FALSE(below.CheckFlags(Popups::kQueuedFlag));
}

TEST_F(AdvisorScreens, TwoAdvicesInOneTickShowOneADelivery)
{
    // Both priorities lie under the threshold, so a delivery takes an advice off without opening a
    // popup.
    cFakeAdvice first(kPlanning, 3, 10), second(kPlanning, 3, 10);
    cJXAutoRefCount<Popups> popups(new Popups);
    Activate(*popups, first);
    Activate(*popups, second);
    // Activation may post messages too; only those of the delivery are to be counted.
    server.mPostedToTargets.clear();
    Deliver(*popups, Popups::kQueueMessage);
    // One delivery handles one advice, so the second is still queued.
    EXPECT_EQ(popups->GetQueueSize(), 1u);
    ASSERT_EQ(server.mPostedToTargets.size(), 1u) << "the next one waits for the next delivery";
    // While advices remain the tracker posts itself the next queue message, which keeps the queue
    // moving.
    EXPECT_EQ(server.mPostedToTargets[0].message->GetType(), Popups::kQueueMessage);
}

TEST_F(AdvisorScreens, ThePopupPageTakesItsColoursFromTheMood)
{
    cFakeAdvice bad(kPlanning, 1, 10, "Smoke", "A fire"), calm(kPlanning, 3, 10, "Roads", "Build");
    // Mood 1 takes the layout with red links, mood 3 the one with blue links.
    EXPECT_EQ(Popups::LayoutFor(1), Popups::kBadMoodLayout);
    EXPECT_EQ(Popups::LayoutFor(3), Popups::kOtherMoodLayout);
    EXPECT_EQ(
        Popups::BuildDocument(bad, 0xDEE8E3),
        "<HTML><HEAD></HEAD><BODY TEXT=\"#723939\" BGCOLOR=\"#dee8e3\" LINK=\"#ff0000\"><P><FONT "
        "FACE=\"Zizu\" SIZE=4>Smoke</FONT></P><P><FONT FACE=\"Zizu\" SIZE=3>A fire</FONT></P></BODY></HTML>");
    const std::string page = Popups::BuildDocument(calm, 0);
    EXPECT_NE(page.find("TEXT=\"#394472\""), std::string::npos);
    EXPECT_NE(page.find("LINK=\"#0000ff\""), std::string::npos);
    // HTML sizes are small steps, not points: 12 becomes 3 and 16 becomes 4.
    EXPECT_EQ(VQMAdviceDialogPage::HTMLFontSize(12), 3);
    EXPECT_EQ(VQMAdviceDialogPage::HTMLFontSize(16), 4);
}

// An advisor without current advice says so in words, in a row that opens
// and closes nothing; once it has advice, the advice is the only row.
TEST_F(AdvisorScreens, AnAdvisorWithNothingToSaySaysSoInWords)
{
    cJXAutoRefCount<Panel> panel(new Panel);
    cRowsList list;
    panel->SetIndividualAdvisorWindow(kPlanning);
    panel->FillAdviceList(list);
    ASSERT_EQ(list.mRows.size(), 1u);
    // The words are searched for, not compared whole, because the title may wrap them in markup.
    EXPECT_NE(list.mRows[0].title.find(Panel::kQuietWords), std::string::npos) << list.mRows[0].title;
    // A null advice with links turned off marks a row that nothing can be done with.
    EXPECT_EQ(list.mRows[0].advice, nullptr);
    EXPECT_TRUE(list.mRows[0].noLinks);
    EXPECT_EQ(list.mRebuilds, 1);

    cFakeAdvice advice(kPlanning, 3, 50, "Roads", "Build one");
    planner.Give(advice);
    // The panel is set to the same advisor again so that it picks up the advice given since.
    panel->SetIndividualAdvisorWindow(kPlanning);
    panel->FillAdviceList(list);
    // One row again: the earlier row of words was cleared, not joined by the advice.
    ASSERT_EQ(list.mRows.size(), 1u);
    EXPECT_EQ(list.mRows[0].advice, &advice);
    panel->Shutdown();
    planner.mAdvices.clear();
}
