/*
 * Checks what the view window does when a city is saved, loaded, set up and closed. The save tests
 * go through a real package file: a record is written by the view or put together byte by byte,
 * then loaded and judged by the effect trigger counts. The others call the set-up steps or send
 * the view the city's messages and look at its components, tools and deferred messages. The record
 * has a two-byte version, the object references, a trigger count, and then a pair of trigger and
 * count for each trigger.
 */
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "VQM000App/tests/CityView/View3DWinFixture.h"
#include "VQMLib/Saving/cVQMCOMSerializer.h"
#include "VQMLib/Saving/cVQMDBSegment.h"
#include "VQMLib/tests/Utility/FakeSimulator.h"
#include "VQMLib/tests/Utility/NullVQM24HourClock.h"
#include "VQMLib/tests/Utility/NullVQMLightingManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace
{
const cHBPersistResourceKey kViewRecordKey{0xA9C8647C, 0xE9C8647E, 1};

std::string LittleEndian(std::initializer_list<uint32> words)
{
    std::string bytes;
    // Lowest byte first, whatever the machine's own order: 7 becomes 07 00 00 00.
    for (uint32 word : words)
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(char(word >> shift));
    return bytes;
}

// A save package of its own for each test, gone with the test.
class ViewCitySetup : public View3DWin
{
protected:
    ViewCitySetup()
    {
        // The running test's name is part of the file name, so two tests never share a package.
        mPath = ::testing::TempDir() + "viewrecord" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".sc4";
        // A run that was broken off may have left its file behind; without this the test would
        // start with old records in it.
        std::remove(mPath.c_str());
        mSegment = new cVQMDBSegment;
        mSegment->Init();
        mSegment->SetPath(cJXString(mPath.c_str()));
        EXPECT_TRUE(mSegment->Open(true, true));
    }
    ~ViewCitySetup() override
    {
        // Closed before the file is removed, since Windows does not delete a file that is held
        // open in the usual way.
        mSegment->Close();
        std::remove(mPath.c_str());
    }
    std::string SavedRecord()
    {
        // The string is made as long as the record first, because ReadRecord writes into its
        // memory.
        std::string bytes(mSegment->GetRecordSize(kViewRecordKey), '\0');
        uint32 size = uint32(bytes.size());
        mSegment->ReadRecord(kViewRecordKey, bytes.data(), size);
        return bytes;
    }
    void StoreRecord(std::string bytes)
    {
        // A failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_TRUE(mSegment->WriteRecord(kViewRecordKey, bytes.data(), uint32(bytes.size())));
    }
    // The record of a view without components: its version and the four
    // object references, before the trigger count.
    std::string RecordHead(uint16 version)
    {
        // Saving this view also writes the record into the test's package. The callers build the
        // head as an argument of StoreRecord, so the finished record is written afterwards and
        // replaces it.
        cJXAutoRefCount<cVQMView3DWin> empty(new cVQMView3DWin);
        EXPECT_TRUE(empty->City().DoSave(mSegment));
        std::string head = SavedRecord();
        // With no triggers the last four bytes are the count of zero. Cutting them off lets the
        // caller add a count and pairs of its own.
        head.resize(head.size() - 4);
        // The version is the first two bytes, low byte first: 5 becomes 05 00.
        head[0] = char(version);
        head[1] = char(version >> 8);
        return head;
    }
    bool Load() { return mView->City().DoLoad(mSegment, &mFileVersion); }
    cJXAutoRefCount<cJXMessage2Standard> Message(uint32 type, void* first = nullptr, void* third = nullptr)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(type);
        // For the load and save messages the first pointer is the segment; for loading, the third
        // is the file version.
        message->SetVoid1(first);
        message->SetVoid3(third);
        return message;
    }

    std::string mPath;
    cJXAutoRefCount<cVQMDBSegment> mSegment;
    cJXVariant mFileVersion{uint32(cVQMCOMSerializer::kCurrentSaveVersion)};
};

TEST_F(ViewCitySetup, ASaveWithoutTriggersEndsWithACountOfZero)
{
    ASSERT_TRUE(mView->City().DoSave(mSegment));
    const std::string bytes = SavedRecord();
    // Two bytes of version and four of count are the least the checks below need; on a shorter
    // record the substr calls could throw or wrap around.
    ASSERT_GE(bytes.size(), 6u);
    EXPECT_EQ(bytes.substr(0, 2), std::string("\x04\x00", 2));
    EXPECT_EQ(bytes.substr(bytes.size() - 4), std::string(4, '\0'));
}

// Asserting the same trigger twice counts it twice, and the count goes through the file. The
// saving view is not the loading one, so the counts can only have come from the record.
TEST_F(ViewCitySetup, AssertedTriggersComeBackWithTheirCounts)
{
    cJXAutoRefCount<cVQMView3DWin> saved(new cVQMView3DWin);
    saved->AssertGlobalEffectTrigger(7);
    saved->AssertGlobalEffectTrigger(7);
    saved->AssertGlobalEffectTrigger(9);
    ASSERT_TRUE(saved->City().DoSave(mSegment));

    EXPECT_TRUE(mView->City().IsNewCity());
    ASSERT_TRUE(Load());
    EXPECT_EQ(mView->City().GetGlobalEffectTriggerCount(7), 2u);
    EXPECT_EQ(mView->City().GetGlobalEffectTriggerCount(9), 1u);
    EXPECT_FALSE(mView->City().IsNewCity());
    EXPECT_EQ(mView->City().GetProgressCaptionID(), cVQMViewCityLink::kLoadedCityCaptionID);
}

TEST_F(ViewCitySetup, TheLaterPairOfATriggerWins)
{
    // Three pairs: 7 with 3, 8 with 1, then 7 with 5. The last one replaces the 3 and is not added
    // to it, so 7 ends at 5 and not 8.
    StoreRecord(RecordHead(4) + LittleEndian({3, 7, 3, 8, 1, 7, 5}));
    ASSERT_TRUE(Load());
    EXPECT_EQ(mView->City().GetGlobalEffectTriggerCount(7), 5u);
    EXPECT_EQ(mView->City().GetGlobalEffectTriggerCount(8), 1u);
}

// Records the window refuses; each leaves it as it was.
TEST_F(ViewCitySetup, ARefusedRecordLeavesTheWindowAsItWas)
{
    struct Case
    {
        const char* what;
        uint16 version;
        std::string tail;
    };
    // The count of 0x10000000 pairs would need eight bytes for each, yet one pair follows. The
    // short record promises two pairs, 16 bytes, and has 12.
    const Case cases[] = {
        {"a newer version", 5, LittleEndian({1, 7, 5})},
        {"more pairs than bytes", 4, LittleEndian({0x10000000, 7, 5})},
        {"a pair cut short", 4, LittleEndian({2, 7, 5, 8})},
        {"no trigger count", 4, ""},
    };
    // A trigger set beforehand shows whether a refused load wiped the window's own counts.
    mView->AssertGlobalEffectTrigger(3);
    for (const Case& refused : cases)
    {
        StoreRecord(RecordHead(refused.version) + refused.tail);
        EXPECT_FALSE(Load()) << refused.what;
        EXPECT_EQ(mView->City().GetGlobalEffectTriggerCount(3), 1u) << refused.what;
        // The cut record does hold a whole first pair for trigger 7. It must not be applied, so
        // the record has to be checked to its end before the window is changed.
        EXPECT_EQ(mView->City().GetGlobalEffectTriggerCount(7), 0u) << refused.what;
        EXPECT_TRUE(mView->City().IsNewCity()) << refused.what;
        EXPECT_EQ(mView->City().GetProgressCaptionID(), cVQMViewCityLink::kNewCityCaptionID) << refused.what;
    }
    // This segment was never opened and there is no file version; the load must simply report
    // failure.
    cJXAutoRefCount<cVQMDBSegment> none(new cVQMDBSegment);
    EXPECT_FALSE(mView->City().DoLoad(none, nullptr)) << "a segment without the record";
}

TEST_F(ViewCitySetup, PreInitialisationMakesTheMissingComponentsAndKeepsTheOthers)
{
    mView->Init();
    // Only the camera control is given; the components passed as null are left for the
    // pre-initialisation to make.
    mView->SetViewComponents(nullptr, mCamera, nullptr, nullptr);
    ASSERT_TRUE(mView->City().DoPreCityInit());
    EXPECT_TRUE(mView->City().IsCityInitialising());
    EXPECT_NE(mView->City().GetCamera(), nullptr);
    EXPECT_NE(mView->City().GetViewFilter(), nullptr);
    EXPECT_NE(mView->GetRenderer(), nullptr);
    EXPECT_NE(mView->City().GetAnimationTickManager(), nullptr);
    cVQMModelMaker* maker = mView->GetModelMaker();
    ASSERT_NE(maker, nullptr);
    EXPECT_TRUE(maker->IsInitialised());
    // Remembered so that the second call can be shown to keep the same objects. Replacing them
    // would leave anyone who holds the old pointers with the wrong ones.
    cIVQM3DRender* renderer = mView->GetRenderer();
    cQ3DCamera* camera = mView->City().GetCamera();

    ASSERT_TRUE(mView->City().DoPreCityInit());
    EXPECT_EQ(mView->GetRenderer(), renderer) << "components are made once";
    EXPECT_EQ(mView->City().GetCamera(), camera);
    EXPECT_EQ(mView->GetModelMaker(), maker);
}

// A city read from a file hands the window a camera control of its own;
// without the window's camera it would ignore every zoom.
TEST_F(ViewCitySetup, PreInitialisationGivesALoadedCameraControlTheWindowsCamera)
{
    mView->Init();
    cJXAutoRefCount<cVQMCameraControl> loaded(new cVQMCameraControl);
    mView->SetViewComponents(nullptr, loaded, nullptr, nullptr);
    ASSERT_TRUE(mView->City().DoPreCityInit());
    ASSERT_NE(mView->City().GetCamera(), nullptr);
    EXPECT_EQ(loaded->GetCamera(), mView->City().GetCamera());
    // Picks a zoom other than the current one, 2 if it is at 3 and 3 otherwise, so the check below
    // cannot pass without a real change.
    const int zoom = loaded->GetZoom() == 3 ? 2 : 3;
    EXPECT_TRUE(loaded->SetZoom(float(zoom)));
    EXPECT_EQ(loaded->GetZoom(), zoom);
}

TEST_F(ViewCitySetup, AfterPostInitialisationTheViewIsLiveWithAnEmptyToolStack)
{
    cFakeSimulator simulator;
    WL::spSimulator = &simulator;
    StartLiveView();
    // Live view and city state are set back by hand, so the checks below see what DoPostCityInit
    // does and not what StartLiveView left.
    mView->SetViewLive(false);
    mView->SetZoomLimits(2, 3);
    mView->City().SetCityInitialising(true);
    ASSERT_TRUE(mView->City().DoPostCityInit());

    EXPECT_TRUE(mView->IsViewLive());
    EXPECT_FALSE(mView->City().IsCityInitialising());
    EXPECT_EQ(mView->GetCurrentViewInputControl(), nullptr);
    EXPECT_EQ(mView->City().GetSimulator(), &simulator);
    EXPECT_TRUE(mView->City().IsNewCity());
    mView->SetZoomAndRotation(0, 0);
    EXPECT_FALSE(mView->CanZoomOut()) << "the lowest zoom is 0";
    WL::spSimulator = nullptr;
    // The message that closes the city. The view has to drop its own simulator pointer here, as
    // clearing the WL pointer does not reach it.
    mView->DoMessage(Message(0x26D31EC2));
    EXPECT_EQ(mView->City().GetSimulator(), nullptr) << "the next city brings its own";
}

TEST_F(ViewCitySetup, SavingRemovesEveryToolWithItsChangeMessage)
{
    StartLiveView();
    mView->SetCurrentViewInputControl(MakeControl("first"), cIVQMView3DWin::kPushControl);
    mView->SetCurrentViewInputControl(MakeControl("second"), cIVQMView3DWin::kPushControl);
    // Counted after both tools are pushed, so only messages sent by the removal can raise the
    // number.
    const size_t before = ChangeMessages().size();
    // The message sent before a save. Here the removal is announced, unlike at the closing of the
    // city in the next test.
    mView->DoMessage(Message(0x26C63343));
    EXPECT_EQ(mView->GetCurrentViewInputControl(), nullptr);
    EXPECT_GT(ChangeMessages().size(), before) << "not quietly";
}

TEST_F(ViewCitySetup, ClosingTheCityRemovesToolsQuietlyAndThePersistentControls)
{
    StartLiveView();
    cRecordingViewControl* persistent = MakeControl("persistent");
    mView->AddPersistentViewInputControl(persistent);
    mView->SetCurrentViewInputControl(MakeControl("tool"), cIVQMView3DWin::kPushControl);
    const size_t before = ChangeMessages().size();
    mView->DoMessage(Message(0x26D31EC2));
    EXPECT_EQ(mView->GetCurrentViewInputControl(), nullptr);
    EXPECT_EQ(ChangeMessages().size(), before);
    // Removing the control by hand fails because closing the city has already taken it off the
    // list.
    EXPECT_FALSE(mView->RemovePersistentViewInputControl(persistent)) << "already gone";
}

TEST_F(ViewCitySetup, FundsBelowTheMinimumWaitOnceUntilDialogsAreSafe)
{
    cVQMApp app;
    mView->Init();
    mView->DoMessage(Message(0xAA5CF1E3));
    // The same message again must not be queued a second time.
    mView->DoMessage(Message(0xAA5CF1E3));
    EXPECT_EQ(mView->City().GetDeferredMessageCount(), 1u);

    cFakeCity city;
    WL::spCity = &city;
    mView->HBPaint();
    // The second paint must post nothing more, so the deferred message goes out once and not on
    // every frame.
    mView->HBPaint();
    const auto reposted = mMessages.Posted(0xAA5CF1E3);
    ASSERT_EQ(reposted.size(), 1u);
    // The fixture records posted messages, so the test hands this one back itself. It must now be
    // handled; deferring it again would keep it going round for ever.
    mView->DoMessage(reposted[0]);
    EXPECT_EQ(mView->City().GetDeferredMessageCount(), 0u) << "handled when it comes back";
}

TEST_F(ViewCitySetup, LoadAndSaveMessagesWithoutASegmentAreIgnored)
{
    cJXAutoRefCount<cVQMView3DWin> saved(new cVQMView3DWin);
    saved->AssertGlobalEffectTrigger(7);
    // Cast to the interface before it becomes a void pointer: the receiver can only turn it back
    // into the type it was stored as, and a base class may lie at another address than the whole
    // object.
    saved->DoMessage(Message(0x26C63344, static_cast<cIHBPersistDBSegment*>(mSegment)));
    // A load and then a save without a segment. The first must not bring in the saved trigger, and
    // the second must not touch the record, which the load below still reads with its count of 1.
    mView->DoMessage(Message(0x26C63341));
    mView->DoMessage(Message(0x26C63344));
    EXPECT_EQ(mView->City().GetGlobalEffectTriggerCount(7), 0u);
    mView->DoMessage(Message(0x26C63341, static_cast<cIHBPersistDBSegment*>(mSegment), &mFileVersion));
    EXPECT_EQ(mView->City().GetGlobalEffectTriggerCount(7), 1u);
    EXPECT_TRUE(mView->DoMessage(Message(0x4A44667F))) << "a progress text without its string";
}
// The clock at a visual time, and a light that says whether a new time of
// day moved it enough to redraw.
class cVisualClock : public cUncounted<cNullVQM24HourClock>
{
public:
    uint32 GetVisualHour() const override { return mHour; }
    uint32 GetVisualMinute() const override { return mMinute; }
    uint32 mHour = 0;
    uint32 mMinute = 0;
};

class cDayLight : public cUncounted<cNullVQMLightingManager>
{
public:
    // The result tells the view whether the light moved enough to redraw; the test chooses it
    // through mbMoves. The hours are recorded either way.
    bool SetTimeOfDay(float hours) override
    {
        mHours.push_back(hours);
        return mbMoves;
    }
    std::vector<float> mHours;
    bool mbMoves = false;
};

// The clock's visual minute drives the city's light, so that dusk falls on
// the view (and night-change props light up); a light that moved enough
// redraws the whole view.
TEST_F(ViewCitySetup, TheClocksVisualMinuteSetsTheTimeOfDayOfTheLight)
{
    constexpr uint32 kVisualMinuteChanged = 0x44778233;
    // The clock and the light are locals known to the code under test by pointer, so they are put
    // in place before the view goes live.
    cVisualClock clock;
    cDayLight light;
    WL::sp24HourClock = &clock;
    mRenderer.mpLighting = &light;
    StartLiveView();
    clock.mHour = 19;
    clock.mMinute = 30;
    mView->DoMessage(Message(kVisualMinuteChanged));
    // 19 hours and 30 minutes give 19 + 30 / 60 = 19.5. Halves and quarters are exact in a float,
    // so the values can be compared directly.
    EXPECT_EQ(light.mHours, std::vector<float>{19.5f});
    EXPECT_EQ(mRenderer.mFullRedraws, 0) << "the light hardly moved";
    light.mbMoves = true;
    clock.mMinute = 45;
    mView->DoMessage(Message(kVisualMinuteChanged));
    // The second message sets the light again at 19.75, and this time the light reports a move,
    // which brings exactly one full redraw.
    EXPECT_EQ(light.mHours, (std::vector<float>{19.5f, 19.75f}));
    EXPECT_EQ(mRenderer.mFullRedraws, 1);
    // The clock is about to go out of scope, so the global pointer must not be left aimed at it.
    WL::sp24HourClock = nullptr;
}
} // namespace
