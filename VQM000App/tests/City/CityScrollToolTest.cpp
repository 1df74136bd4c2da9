/*
 * Presses, moves and releases the right button on a view that keeps a stack of tools, and checks
 * how the scroll tool on top of it behaves. Press pushes the tool and sets its origin, and Move
 * sends it a position. From the two the tool works out a direction, a speed and a cursor, which
 * the view records in mScrolls. The button's state comes from an input shell put in for the test,
 * and the tuning and the marker's picture come from the resource manager behind WL::spRM.
 */
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/HBWin/Window/cHBWinCtrlMgr.h"
#include "HBFrame/HBWin/tests/CursorWinMgr.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/System/JXInputShell.h"
#include "HBFrame/Jaxell/System/cJXCursor.h"
#include "VQM000App/CityView/Window/cVQMViewInputControlCityScroll.h"
#include "VQMLib/Commands/cVQMViewInputControl.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMLib/tests/Utility/PictureResourceManager.h"
#include "VQMLib/tests/Utility/ToolStackView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <utility>

namespace
{
using cScrollTool = cVQMViewInputControlCityScroll;

constexpr uint32 kCentre = cScrollTool::kCentreCursorID;
constexpr uint32 kRight = 0xC2A676A4;
constexpr uint32 kLeft = 0x62A67694;
constexpr uint32 kDown = 0x62A6769B;
constexpr uint32 kUp = 0x62A67606;
constexpr uint32 kDownRight = 0x22A676A0;
constexpr uint32 kUpLeft = 0x02A67691;
constexpr uint32 kCursorIDs[] = {kCentre,    kRight,     kLeft,      kDown,  kUp,
                                 kDownRight, 0xA2A67698, 0x82A676A8, kUpLeft};
constexpr float kPi = std::numbers::pi_v<float>;
const cHBPersistResourceKey kTuningKey{cIKZResExemplar::kType, cScrollTool::kTuningGroup,
                                       cScrollTool::kTuningInstance};
const cHBPersistResourceKey kMarkerKey{0x856DDBAC, cScrollTool::kMarkerImageGroup,
                                       cScrollTool::kMarkerImageInstance};

// Read by RightButtonState at the moment the tool asks, so a test can let the button go between
// two moves.
bool sRightButtonDown = true;

int32 RightButtonState(uint32 key)
{
    // Key 2 is the right mouse button. The value has bit 15 set and is also negative as a signed
    // number, as GetAsyncKeyState reports a key that is held down.
    return key == 2 && sRightButtonDown ? int32(0xFFFF8000) : 0;
}

// A tool beneath the scroll tool that counts what reaches it.
class cCountingTool : public cVQMViewInputControl
{
public:
    bool OnMouseMove(int32, int32, uint32) override
    {
        // Returning false leaves the move unhandled, so Move's result in a test depends on the
        // scroll tool alone.
        ++mMoves;
        return false;
    }
    bool OnMouseUpR(int32, int32, uint32) override
    {
        // This tool would handle a release if it got one, so a count of 0 shows that the scroll
        // tool kept the release to itself.
        ++mReleases;
        return true;
    }

    int mMoves = 0;
    int mReleases = 0;
};

// The view window under a window manager with the scroll cursors, the
// control manager for the marker, and the resources the tool reads.
class CityScrollTool : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mFramework.Start(mWindows));
        ASSERT_TRUE(mFramework.Start(mControls));
        for (const uint32 id : kCursorIDs)
        {
            mCursors[id] = new cJXCursor;
            mWindows->mCursors.AddCursor(mCursors[id], id);
        }
        mWindow = new cHBWin(mWindows, nullptr);
        mWindows->AddWindowToValidList(mWindow);
        mWindow->SetArea(0, 0, 800, 600);
        mView.mpWindow = mWindow;
        WL::spView3D = &mView;
        WL::spRM = mResources;
        sRightButtonDown = true;
        sJXInputShell shell;
        shell.getAsyncKeyState = RightButtonState;
        JXSetInputShell(shell);
    }
    void TearDown() override
    {
        // The stack is emptied while WL::spView3D still points to the view, because a tool that
        // shuts down stops the view's scroll.
        mView.Clear();
        JXSetInputShell({});
        WL::spRM = nullptr;
        WL::spView3D = nullptr;
    }

    // As the view does on an unhandled right-button press.
    cScrollTool* Press(int32 x, int32 z)
    {
        // This reference ends with the call. The pointer handed back then lives on the view's own
        // hold, so it must not be used after mView.Clear() or after the tool has ended.
        cJXAutoRefCount<cScrollTool> tool(new cScrollTool);
        EXPECT_TRUE(mView.SetCurrentViewInputControl(tool, cIVQMView3DWin::kPushControl));
        tool->SetMouseScroll(x, z);
        return tool;
    }
    bool Move(int32 x, int32 z)
    {
        // The last argument is 0, so the move itself says nothing of the button and the tool has
        // to ask the input shell.
        return mView.Move([=](cIVQMViewInputControl& tool) { return tool.OnMouseMove(x, z, 0); });
    }
    cIHBWin* Marker() { return mWindow->GetChildWindowFromID(cScrollTool::kMarkerWindowID); }
    void AddTuning(uint32 deadZone, uint32 maxOffset)
    {
        // A count of 0 leaves the property out, which lets the tool's default stand; the exemplar
        // itself is still found.
        if (deadZone)
            mTuning.mProperties.AddProperty(cScrollTool::kDeadZoneProperty, deadZone, false);
        if (maxOffset)
            mTuning.mProperties.AddProperty(cScrollTool::kMaxOffsetProperty, maxOffset, false);
        mResources->mObjects[kTuningKey] = &mTuning;
    }

    // Declared first and so destroyed last, after the managers that were started in it.
    TestFramework mFramework;
    cJXAutoRefCount<cCursorWinMgr> mWindows{new cCursorWinMgr};
    cJXAutoRefCount<cHBWinCtrlMgr> mControls{new cHBWinCtrlMgr};
    cJXAutoRefCount<cPictureManager> mResources{new cPictureManager};
    cFakeExemplar mTuning{kTuningKey};
    std::map<uint32, cJXAutoRefCount<cJXCursor>> mCursors;
    cJXAutoRefCount<cHBWin> mWindow;
    cToolStackView mView;
};
} // namespace

TEST_F(CityScrollTool, ScrollsOutsideTheDeadZoneWithTheCursorPointingTheWay)
{
    const struct
    {
        // Offsets from the origin in pixels. The tool works with their halves, cut toward zero:
        // -25 counts as -12 and 1 as 0, which is why {136, 1} points exactly right.
        int32 dx, dz;
        // True once half of either offset is past the dead zone of 12. The axes are tested one by
        // one: {24, -25} gives 12 and -12, about 17 in length, and still does not scroll.
        bool on;
        // In radians from 0 up to 2 pi, growing from right to down because z grows downwards: up
        // is 3 pi / 2. Inside the dead zone it is 0.
        float angle;
        // The length of the halved offset over the range 80 - 12 = 68, at most 1. {26, 0} gives 13
        // / 68, so the dead zone is not taken off the length; {100, 100} gives 70.7 / 68 and is
        // cut to 1.
        float speed;
        uint32 cursor;
    } cases[] = {
        {24, 0, false, 0.0f, 12.0f / 68, kCentre},
        {24, -25, false, 0.0f, std::sqrt(144.0f + 144.0f) / 68, kCentre},
        {26, 0, true, 0.0f, 13.0f / 68, kRight},
        {136, 1, true, 0.0f, 1.0f, kRight},
        {0, -40, true, 3 * kPi / 2, 20.0f / 68, kUp},
        {1, 40, true, kPi / 2, 20.0f / 68, kDown},
        {-40, 0, true, kPi, 20.0f / 68, kLeft},
        {30, 24, true, std::atan(12.0f / 15), std::sqrt(225.0f + 144.0f) / 68, kDownRight},
        {-30, -30, true, kPi / 4 + kPi, std::sqrt(450.0f) / 68, kUpLeft},
        {100, 100, true, kPi / 4, 1.0f, kDownRight},
    };
    cScrollTool* tool = Press(400, 300);
    EXPECT_TRUE(tool->IsSelfScrollingView());
    EXPECT_EQ(tool->GetID(), cScrollTool::kToolID);
    for (const auto& each : cases)
    {
        EXPECT_FALSE(Move(400 + each.dx, 300 + each.dz));
        // A move inside the dead zone is reported to the view as well, with its scroll switched
        // off.
        ASSERT_FALSE(mView.mScrolls.empty());
        const cToolStackView::sScroll& scroll = mView.mScrolls.back();
        EXPECT_EQ(scroll.on, each.on) << each.dx << ", " << each.dz;
        EXPECT_FLOAT_EQ(scroll.angle, each.angle) << each.dx << ", " << each.dz;
        EXPECT_FLOAT_EQ(scroll.speed, each.speed) << each.dx << ", " << each.dz;
        EXPECT_EQ(tool->GetCursorID(), each.cursor) << each.dx << ", " << each.dz;
        EXPECT_EQ(tool->GetCursor(), mCursors[each.cursor]);
    }
}

TEST_F(CityScrollTool, TuningReplacesTheDefaultsAndAFlatRangeScrollsAtFullSpeed)
{
    const struct
    {
        // 0 stands for a property that the exemplar does not have.
        uint32 deadZone, maxOffset;
        uint32 wantDeadZone, wantMaxOffset;
        // Chosen so that its half is one past the dead zone: 42 gives 21 against 20.
        int32 dx;
        // Half of dx over the maximum less the dead zone: {20, 0} gives 21 / (80 - 20). Where the
        // maximum is not above the dead zone, as in {30, 30} and {40, 20}, there is no range to
        // divide by and the speed is 1.
        float speed;
    } cases[] = {
        {0, 0, 12, 80, 26, 13.0f / 68},
        {20, 0, 20, 80, 42, 21.0f / 60},
        {0, 112, 12, 112, 26, 13.0f / 100},
        {30, 30, 30, 30, 62, 1.0f},
        {40, 20, 40, 20, 82, 1.0f},
        // Counts past what a signed 32-bit number holds stay counts.
        {0, 0x80000000u, 12, 0x80000000u, 26, 13.0f / float(0x80000000u - 12)},
    };
    for (const auto& each : cases)
    {
        // The rows share one exemplar, so a property left from the row before would hide a
        // default.
        mTuning.mProperties.RemoveAllProperties(false);
        AddTuning(each.deadZone, each.maxOffset);
        cScrollTool* tool = Press(0, 0);
        EXPECT_EQ(tool->GetDeadZone(), each.wantDeadZone);
        EXPECT_EQ(tool->GetMaxOffset(), each.wantMaxOffset);
        Move(each.dx, 0);
        EXPECT_TRUE(mView.mScrolls.back().on) << each.deadZone << " " << each.maxOffset;
        EXPECT_FLOAT_EQ(mView.mScrolls.back().speed, each.speed) << each.deadZone << " " << each.maxOffset;
        mView.Clear();
    }
}

TEST_F(CityScrollTool, AHugeDeadZoneKeepsTheViewStill)
{
    // As signed numbers these would be -2147483648 and -1. An offset of 2, halved to 1, would then
    // be past the dead zone and the view would scroll.
    for (uint32 deadZone : {0x80000000u, 0xFFFFFFFFu})
    {
        mTuning.mProperties.RemoveAllProperties(false);
        AddTuning(deadZone, 0);
        cScrollTool* tool = Press(0, 0);
        for (auto [dx, dz] : {std::pair{2, 0}, std::pair{-3000, 40}, std::pair{0, -3000}})
        {
            Move(dx, dz);
            EXPECT_FALSE(mView.mScrolls.back().on) << deadZone << ": " << dx << ", " << dz;
            EXPECT_EQ(tool->GetCursorID(), kCentre) << deadZone << ": " << dx << ", " << dz;
        }
        mView.Clear();
    }
}

TEST_F(CityScrollTool, WithoutTheTuningExemplarKeepsTheDefaults)
{
    // Here the resource manager has no exemplar under the tuning key at all, unlike a row of zeros
    // above, where one is found without properties.
    cScrollTool* tool = Press(0, 0);
    EXPECT_EQ(tool->GetDeadZone(), 12u);
    EXPECT_EQ(tool->GetMaxOffset(), 80u);
}

TEST_F(CityScrollTool, MarksTheOriginOnceAndMovesTheOriginOnTheSecondCall)
{
    cIHBBuffer* image = mResources->AddPicture(kMarkerKey, 21, 11);
    cScrollTool* tool = Press(200, 150);
    cIHBWin* marker = Marker();
    ASSERT_NE(marker, nullptr);
    // The 21 by 11 picture starts half its size, cut to 10 and 5, before (200, 150): left 190, top
    // 145, and from there right 211 and bottom 156.
    EXPECT_EQ(marker->GetArea(), cJXRect(190, 145, 211, 156)) << "centred on the origin";
    EXPECT_FALSE(marker->GetFlag(cIHBWin::Enabled));
    EXPECT_TRUE(marker->GetFlag(cIHBWin::AlphaBlend));
    uint32 transparent = 0;
    ASSERT_TRUE(image->GetTransparentColor(transparent));
    EXPECT_EQ(transparent, image->ConvertRGBValueToNative(255, 0, 255));

    // The second call moves the origin but neither adds a window nor moves the marker.
    tool->SetMouseScroll(300, 300);
    EXPECT_EQ(mWindow->GetChildCount(), 1u);
    EXPECT_EQ(Marker()->GetArea(), cJXRect(190, 145, 211, 156));
    // 26 pixels from the new origin give 13 / 68. From the old one the offset would be 126 and
    // 150, and the speed would be cut to 1.
    Move(326, 300);
    EXPECT_FLOAT_EQ(mView.mScrolls.back().speed, 13.0f / 68) << "measured from the new origin";

    tool->EndInput();
    EXPECT_EQ(Marker(), nullptr);
    EXPECT_EQ(mView.GetCurrentViewInputControl(), nullptr);
    EXPECT_EQ(mView.mScrollStops, 2) << "once by EndInput, once more by Shutdown";
}

TEST_F(CityScrollTool, ScrollsWithoutAMarkerWhenTheImageIsMissing)
{
    Press(10, 10);
    EXPECT_EQ(Marker(), nullptr);
    Move(40, 10);
    EXPECT_TRUE(mView.mScrolls.back().on);
}

TEST_F(CityScrollTool, AMoveAfterTheButtonWentUpEndsTheTool)
{
    mResources->AddPicture(kMarkerKey, 8, 8);
    Press(50, 50);
    // The release itself never reaches the tool; the next move finds the button up, counts as
    // handled and ends the tool without starting a scroll.
    sRightButtonDown = false;
    EXPECT_TRUE(Move(90, 50));
    EXPECT_EQ(mView.GetCurrentViewInputControl(), nullptr);
    EXPECT_EQ(Marker(), nullptr);
    EXPECT_TRUE(mView.mScrolls.empty());
    EXPECT_EQ(mView.mScrollStops, 2);
}

TEST_F(CityScrollTool, TakesTheCaptureOnlyWhenTheWindowDidNotHoldIt)
{
    for (const bool heldBefore : {false, true})
    {
        mWindows->mpCapture = heldBefore ? static_cast<cIHBWin*>(mWindow) : nullptr;
        cJXAutoRefCount<cScrollTool> tool(new cScrollTool);
        tool->SetWindow(mWindow);
        // The tool is run without the view's stack, so that Init and Shutdown are the only calls
        // that can touch the capture.
        ASSERT_TRUE(tool->Init());
        EXPECT_EQ(mWindows->mpCapture, mWindow);
        ASSERT_TRUE(tool->Shutdown());
        EXPECT_EQ(mWindows->mpCapture, heldBefore ? static_cast<cIHBWin*>(mWindow) : nullptr) << heldBefore;
        // The count runs on through both rows, with one stop for each Shutdown: 1, then 2.
        EXPECT_EQ(mView.mScrollStops, heldBefore ? 2 : 1);
    }
}

TEST_F(CityScrollTool, MovesReachTheToolBeneathAndTheReleaseEndsTheScrollOnly)
{
    cJXAutoRefCount<cCountingTool> beneath(new cCountingTool);
    ASSERT_TRUE(mView.SetCurrentViewInputControl(beneath, cIVQMView3DWin::kPushControl));
    Press(100, 100);
    EXPECT_FALSE(Move(150, 100));
    EXPECT_EQ(beneath->mMoves, 1);
    EXPECT_TRUE(mView.mScrolls.back().on);

    // The scroll tool handles the release and leaves the stack, which makes the tool beneath the
    // current one again without its seeing the release.
    EXPECT_TRUE(mView.Press([](cIVQMViewInputControl& tool) { return tool.OnMouseUpR(150, 100, 0); }));
    EXPECT_EQ(beneath->mReleases, 0);
    EXPECT_EQ(mView.GetCurrentViewInputControl(), beneath);
    EXPECT_FALSE(Move(160, 100));
    EXPECT_EQ(beneath->mMoves, 2);
}
