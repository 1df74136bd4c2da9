/*
 * Drives a live 3D city view through mouse, key, message and zoom input, and checks its scroller,
 * zoom limits, render settings and the hidden pause of the simulator. Time stands still until a
 * test adds to sNowMilliseconds, so Paint first moves that clock and then paints, and frame counts
 * come out exact. The tuning tests build a view of their own for each case, because the tunables
 * are read while a city is being set up. Fakes are published through the WL globals, which the
 * tests and fixtures set back to null afterwards.
 */
#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQM000App/Renderer/cVQMRenderProperties.h"
#include "VQM000App/tests/CityView/View3DWinFixture.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMLib/tests/Utility/FakeSimulator.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace
{
constexpr float kScrollPi = std::numbers::pi_v<float>;
// NaN fails every ordered comparison, so a check such as "rate <= 0" does not catch it, while
// infinity passes a plain "rate > 0". Each therefore needs a case of its own.
constexpr float kBadScrollRateNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kBadScrollRateInfinity = std::numeric_limits<float>::infinity();

// Each test starts with the inherited view already live. The simulator belongs to this class and
// not to its base, so it is destroyed before the view is.
class ViewScrolling : public View3DWin
{
protected:
    ViewScrolling() { StartLiveView(); }
    void Paint(uint64 milliseconds)
    {
        // The clock moves before the paint, so that this paint already sees the time as passed.
        sNowMilliseconds += milliseconds;
        mView->HBPaint();
    }
    // The view holds the city's clock from post-initialisation to closing.
    void HoldClock()
    {
        // The global is set just for this call. Pauses counted in mSimulator afterwards therefore
        // come through the pointer the view took here, not through the global.
        WL::spSimulator = &mSimulator;
        mView->City().DoPostCityInit();
        WL::spSimulator = nullptr;
    }
    // Sends the message that closes the city, which makes the view give up the simulator. A test
    // that called HoldClock calls this before it ends, as mSimulator is gone by the time the base
    // fixture takes down the view.
    void ReleaseClock()
    {
        cJXAutoRefCount<cJXMessage2Standard> closing(new cJXMessage2Standard);
        closing->SetType(0x26D31EC2);
        mView->DoMessage(closing);
    }

    cFakeSimulator mSimulator;
};

// The edge is one pixel deep in these cases: x = 1 scrolls left at an angle of pi and x = 799
// scrolls right at angle 0, while 2 and 798 do nothing. The angles given for the two still cases
// are placeholders that are not compared.
TEST_F(ViewScrolling, TheMouseScrollsOnlyRightAtTheEdge)
{
    struct Case
    {
        int32 x;
        bool scrolls;
        float angle;
    };
    for (const Case& edge :
         {Case{1, true, kScrollPi}, Case{2, false, 0.0f}, Case{798, false, 0.0f}, Case{799, true, 0.0f}})
    {
        // Clears the scroll left by the case before, so that 2 is not judged by the scroll that 1
        // began.
        mView->SetScrolling(false, 0.0f, 0.0f);
        mView->HBOnMouseMove(edge.x, 300, 0);
        EXPECT_EQ(mView->Scroller().IsScrolling(), edge.scrolls) << edge.x;
        if (edge.scrolls)
        {
            EXPECT_FLOAT_EQ(mView->Scroller().GetScrollAngle(), edge.angle) << edge.x;
        }
    }
}

TEST_F(ViewScrolling, AHeldKeyKeepsItsAxisAndTheEdgeGivesTheOther)
{
    // The key gives (0, 1) and the right edge adds 1 on the other axis, so the direction is (1,
    // 1), which is pi / 4. If the edge replaced the key the angle would be 0.
    mView->Scroller().SetKeyboardScrollDirection(0, 1);
    mView->HBOnMouseMove(799, 300, 0);
    EXPECT_FLOAT_EQ(mView->Scroller().GetScrollAngle(), kScrollPi / 4);
    EXPECT_FLOAT_EQ(mView->Scroller().GetScrollSpeed(), 0.2f) << "the keyboard's speed";
}

TEST_F(ViewScrolling, TheSpeedGrowsByAFifthPerZoomLevel)
{
    // Four levels up from 0 multiply the speed by 1.2 four times: 1.2 ^ 4 = 2.0736, or about 0.415
    // instead of 0.2. The zoom is set before the key, since the speed is read straight after the
    // key without a paint.
    mCamera->SetZoomAndRotation(4, 0);
    mView->Scroller().SetKeyboardScrollDirection(1, 0);
    EXPECT_NEAR(mView->Scroller().GetScrollSpeed() / 0.2f, 2.0736f, 1e-4);
}

TEST_F(ViewScrolling, AScrollStopsOneFrameAfterItsInputEnds)
{
    mView->Scroller().SetKeyboardScrollDirection(1, 0);
    Paint(40);
    // Letting go of the key does not end the scroll by itself. The view still counts as scrolling
    // until the next paint slows it to rest, and the began and ended messages are each posted once
    // for the whole scroll.
    mView->KillKeyboardScrolling();
    EXPECT_TRUE(mView->Scroller().IsScrolling());
    Paint(40);
    EXPECT_FALSE(mView->Scroller().IsScrolling());
    EXPECT_EQ(mMessages.Posted(cVQMViewScroller::kScrollBeganMessage).size(), 1u);
    EXPECT_EQ(mMessages.Posted(cVQMViewScroller::kScrollEndedMessage).size(), 1u);
}

TEST_F(ViewScrolling, ScrollingSwitchesCostlyFeaturesOffAndBringsEverySettingBack)
{
    cJXAutoRefCount<cVQMRenderProperties> properties(new cVQMRenderProperties);
    WL::spRenderProperties = properties;
    properties->SetBoolValue(cIVQMRenderProperties::kNoPartialBackingStoreCopies, true);
    properties->SetBoolValue(cIVQMRenderProperties::kRenderShadows, true);
    properties->SetBoolValue(cIVQMRenderProperties::kRenderDecals, true);
    // This property is looked up by its name, and the ID found serves for the rest of the test.
    const uint32 automata = properties->BoolPropertyIDFromName("RenderAutomata");
    properties->SetBoolValue(automata, true);
    // Taken before the scroll, so the last comparison holds the restored value against the real
    // starting one, whatever scrolling did to it in between.
    const float threshold = properties->FloatValue(cIVQMRenderProperties::kRenderModelThreshold);

    mView->Scroller().SetKeyboardScrollDirection(1, 0);
    EXPECT_FALSE(properties->BoolValue(cIVQMRenderProperties::kRenderShadows));
    EXPECT_FALSE(properties->BoolValue(cIVQMRenderProperties::kRenderDecals));
    EXPECT_FALSE(properties->BoolValue(automata));
    // Ends the scroll at once, without a paint, and the settings have to be back by the time it
    // returns.
    mView->SetScrolling(false, 0.0f, 0.0f);
    EXPECT_TRUE(properties->BoolValue(cIVQMRenderProperties::kRenderShadows));
    EXPECT_TRUE(properties->BoolValue(cIVQMRenderProperties::kRenderDecals));
    EXPECT_TRUE(properties->BoolValue(automata));
    EXPECT_EQ(properties->FloatValue(cIVQMRenderProperties::kRenderModelThreshold), threshold);
    WL::spRenderProperties = nullptr;
}

TEST_F(ViewScrolling, ZoomStopsAtTheLimits)
{
    // The wide limits come first so that level 4 is within them. Narrowing them to 0 to 4 then
    // makes the current level the top one, and the refused zoom must not reach the renderer.
    mView->SetZoomLimits(0, 5);
    mCamera->SetZoomAndRotation(4, 0);
    mView->SetZoomLimits(0, 4);
    EXPECT_FALSE(mView->ZoomIn());
    EXPECT_FALSE(mView->CanZoomIn());
    EXPECT_EQ(mRenderer.mZoomIns, 0);
}

// Limits of 0 to 5 are asked for in each case, but at texture quality 0 the view behaves as if 4
// were the top. Without any preferences the full range applies.
TEST_F(ViewScrolling, TheLowestTextureQualityKeepsTheClosestZoomAway)
{
    struct Case
    {
        const char* what;
        bool preferences;
        uint8 quality;
        bool zoomsIn;
    };
    VQMPreferences preferences;
    for (const Case& c : {Case{"no preferences", false, 0, true}, Case{"quality 0", true, 0, false},
                          Case{"quality 1", true, 1, true}})
    {
        preferences.mVideo.mTextureQuality = c.quality;
        WL::spPreferences = c.preferences ? &preferences : nullptr;
        mView->SetZoomLimits(0, 5);
        // Back to level 4 for each case, since a ZoomIn that succeeded in the case before may have
        // moved the camera.
        mCamera->SetZoomAndRotation(4, 0);
        EXPECT_EQ(mView->CanZoomIn(), c.zoomsIn) << c.what;
        EXPECT_EQ(mView->ZoomIn(), c.zoomsIn) << c.what;
    }
    // The quality counts at the moment the limits are set: they are set at 0, and raising it to 3
    // afterwards does not lift the cap.
    preferences.mVideo.mTextureQuality = 0;
    mView->SetZoomLimits(0, 5);
    preferences.mVideo.mTextureQuality = 3;
    EXPECT_FALSE(mView->CanZoomIn()) << "the limit holds until it is set again";
    WL::spPreferences = nullptr;
}

// The scroll tunables of the view's tuning exemplar, read at the city's
// set-up; a property the exemplar lacks keeps the value built in.
class ViewScrollTuning : public ViewScrolling
{
protected:
    // The base constructor has started mView before this line runs, so this resource manager
    // serves the views that FramesToRest makes later.
    ViewScrollTuning() { WL::spRM = mResources; }
    ~ViewScrollTuning() override { WL::spRM = nullptr; }

    // A view set up for a city under the given tuning, scrolled by a key
    // from zoom level 0 and let go: the frames until it rests.
    int FramesToRest(cFakeExemplar* tuning, float& keyboardSpeed)
    {
        // Drops the tuning of the case before. With a null tuning the manager then has no exemplar
        // to offer, which is how the built-in values are tested.
        mResources->mObjects.clear();
        if (tuning)
            mResources->mObjects[kTuningKey] = tuning;
        cJXAutoRefCount<cVQMView3DWin> view(new cVQMView3DWin);
        view->SetWindowManager(&mManager);
        view->Init();
        view->SetViewComponents(nullptr, mCamera, &mRenderer, nullptr);
        // The tunables are read here, so the exemplar has to be in place before this call and the
        // scroll has to start after it.
        view->City().DoPreCityInit();
        view->SetViewLive(true);
        // At level 0 no zoom factor applies, so the speed read below is the tunable itself.
        mCamera->SetZoomAndRotation(0, 0);
        view->Scroller().SetKeyboardScrollDirection(1, 0);
        keyboardSpeed = view->Scroller().GetScrollSpeed();
        Paint(40, *view);
        view->KillKeyboardScrolling();
        int frames = 0;
        // The cap turns a scroll that does not end into a count of 100 and a failed comparison
        // instead of a hang.
        while (view->Scroller().IsScrolling() && frames < 100)
        {
            Paint(40, *view);
            ++frames;
        }
        view->Shutdown();
        return frames;
    }
    // This overload hides the inherited Paint within the class, so calls here name the view they
    // paint.
    void Paint(uint64 milliseconds, cVQMView3DWin& view)
    {
        sNowMilliseconds += milliseconds;
        view.HBPaint();
    }

    const cHBPersistResourceKey kTuningKey{cIKZResExemplar::kType, 0x690F693F, 0xE90F6C84};
    cJXAutoRefCount<cRecordingResourceManager> mResources{new cRecordingResourceManager};
};

// Without scaling the deceleration is taken off the speed once a frame. At 0.08 the speed goes
// 0.2, 0.12, 0.04 and then below zero, so three frames; at 1.0 the first frame is enough. In the
// scaled case four frames fit a step of 0.3 of the starting 0.5: 0.35, 0.2, 0.05, then below zero.
TEST_F(ViewScrollTuning, DefaultTunablesStopAScrollOneFrameAfterItsInputEnds)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<uint32, float>> floats;
        bool scaled;
        int frames;
        float keyboardSpeed;
    };
    const Case cases[] = {
        {"no exemplar", {}, false, 1, 0.2f},
        {"the defaults", {{0x4975DD20, 1.0f}, {0x49E5522F, 0.2f}, {0xA9E581FB, 0.2f}}, false, 1, 0.2f},
        {"a gentle deceleration", {{0x4975DD20, 0.08f}}, false, 3, 0.2f},
        {"a deceleration by a share of the speed", {{0x4975DD20, 0.3f}, {0xA9E581FB, 0.5f}}, true, 4, 0.5f},
        // Rates that would scroll for ever, or never, keep the values built in.
        {"no deceleration", {{0x4975DD20, 0.0f}}, false, 1, 0.2f},
        {"a negative deceleration", {{0x4975DD20, -1.0f}}, false, 1, 0.2f},
        {"a deceleration that is no number", {{0x4975DD20, kBadScrollRateNaN}}, false, 1, 0.2f},
        {"an endless deceleration", {{0x4975DD20, kBadScrollRateInfinity}}, false, 1, 0.2f},
        {"no deceleration by a share of the speed", {{0x4975DD20, 0.0f}}, true, 1, 0.2f},
        {"a keyboard speed that is no number", {{0xA9E581FB, kBadScrollRateNaN}}, false, 1, 0.2f},
        {"a negative keyboard speed", {{0xA9E581FB, -0.5f}}, false, 1, 0.2f},
        {"no keyboard speed", {{0xA9E581FB, 0.0f}}, false, 1, 0.2f},
    };
    for (const Case& c : cases)
    {
        // A new exemplar for each case, so that no property carries over from the one before.
        cFakeExemplar tuning(kTuningKey);
        for (const auto& [id, value] : c.floats)
            cKZPropertyHelp::SetPropertyValue(&tuning.mProperties, id, value);
        if (c.scaled)
            cKZPropertyHelp::SetPropertyValue(&tuning.mProperties, 0x4975DD25, true);
        float keyboardSpeed = 0.0f;
        // A case without floats passes null, meaning no exemplar at all rather than an empty one.
        EXPECT_EQ(FramesToRest(c.floats.empty() ? nullptr : &tuning, keyboardSpeed), c.frames) << c.what;
        EXPECT_FLOAT_EQ(keyboardSpeed, c.keyboardSpeed) << c.what;
    }
}

// Two zooms in a row share one pause, so mPauses stays at 1 instead of 2. The pause is lifted by a
// paint, once more than two seconds have gone by since the last view change.
TEST_F(ViewScrolling, TheHiddenPauseEndsTwoSecondsAfterTheLastMovementAtAPaint)
{
    HoldClock();
    mView->ZoomOut();
    mView->ZoomIn();
    EXPECT_EQ(mSimulator.mPauses, 1) << "paused once";
    // Time moves without a paint, so the pause outlives its two seconds.
    sNowMilliseconds += 5000;
    EXPECT_TRUE(mView->Scroller().IsHiddenPauseActive()) << "checked only at paints";
    // This zoom starts the two seconds again. The next paint comes 1999 ms after it and keeps the
    // pause, and the one after that comes at 2001 ms and ends it.
    mView->ZoomIn();
    Paint(1999);
    EXPECT_EQ(mSimulator.mPauses, 1);
    Paint(2);
    EXPECT_EQ(mSimulator.mPauses, 0);
    ReleaseClock();
}

TEST_F(ViewScrolling, AViewChangeDuringASnapshotDoesNotPause)
{
    cJXAutoRefCount<cVQMRenderProperties> properties(new cVQMRenderProperties);
    WL::spRenderProperties = properties;
    // Set before the view change arrives, since that is when the view decides whether to pause.
    properties->SetBoolValue(cIVQMRenderProperties::kRenderSnapshot, true);
    HoldClock();
    cJXAutoRefCount<cJXMessage2Standard> scrolled(new cJXMessage2Standard);
    scrolled->SetType(0xA6B79612);
    mView->DoMessage(scrolled);
    EXPECT_EQ(mSimulator.mPauses, 0);
    ReleaseClock();
    WL::spRenderProperties = nullptr;
}
// After the mouse has left the view (over a dialog or a menu) and come back
// without moving, a zoom feeds the tool the pointer the window manager
// knows: a still pointer in the middle scrolls nothing, one at the edge
// scrolls as a move there would.
TEST_F(ViewScrolling, AViewChangeFeedsTheToolThePointerTheWindowManagerKnows)
{
    struct Case
    {
        bool known;
        int32 x;
        bool scrolls;
    };
    // The unknown pointer has x = 0, further out than the 1 that scrolls. It would start a scroll
    // if the view used the position without asking whether it is known.
    for (const Case& pointer : {Case{true, 400, false}, Case{true, 1, true}, Case{false, 0, false}})
    {
        mView->SetScrolling(false, 0.0f, 0.0f);
        mManager.mbCursorKnown = pointer.known;
        mManager.mCursorX = pointer.x;
        mManager.mCursorY = 300;
        // Exit and enter follow each other with no move between them, so the view has no fresh
        // position of its own when the zoom message comes.
        cHBMessage left{cHBMessage::MouseExit, 0, 0, 0}, back{cHBMessage::MouseEnter, 0, 0, 0};
        mView->DoMessage(left);
        mView->DoMessage(back);
        cJXAutoRefCount<cJXMessage2Standard> zoomed(new cJXMessage2Standard);
        zoomed->SetType(0xA6B79602);
        mView->DoMessage(zoomed);
        EXPECT_EQ(mView->Scroller().IsScrolling(), pointer.scrolls) << pointer.known << " " << pointer.x;
    }
}
} // namespace
