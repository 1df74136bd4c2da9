/*
 * Drives a scrollbar through mouse messages and setters and checks its value, its geometry, its
 * auto-repeat and its pixels. A press steps the bar at once and starts a timer; the timer's
 * callback only posts a message, and the next step happens when Deliver hands that message to the
 * bar. Value changes arrive as notifications in the parent's mMessages, which Reported reads and
 * empties. Most tests fire a manual timer by hand, while the last two let SDL's timer thread do
 * it.
 */
#include "HBFrame/HBWin/Controls/cHBWinScrollbar2.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "HBFrame/Jaxell/JaxellUnix/tests/SDLTimerSubsystem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <limits>
#include <mutex>

namespace
{
constexpr uint32 kScroll2ID = 58;
constexpr int32 kScroll2Max = std::numeric_limits<int32>::max();
constexpr int32 kScroll2Min = std::numeric_limits<int32>::min();

// An opaque 32-bit image of equal cells in rows and columns, each filled
// with its colour (0xRRGGBB); rows are listed top first.
cJXAutoRefCount<cIHBBuffer> MakeCells(const std::vector<std::vector<uint32>>& rows, int32 cellW, int32 cellH)
{
    cJXAutoRefCount<cIHBBuffer> image(new cHBBuffer);
    // The first row sets the width for all, so there must be at least one row and the rows should
    // be equally long.
    image->Init(uint32(cellW) * uint32(rows.front().size()), uint32(cellH) * uint32(rows.size()),
                cHBBufferColorType{cHBBufferColorType::kColorType8888, 32});
    for (size_t row = 0; row < rows.size(); ++row)
        for (size_t column = 0; column < rows[row].size(); ++column)
        {
            const int32 left = int32(column) * cellW;
            const int32 top = int32(row) * cellH;
            image->Fill(0xFF000000 | rows[row][column], cJXRect{left, top, left + cellW, top + cellH},
                        nullptr);
        }
    return image;
}

// A vertical bar without images with ID 58 at (10, 0, 26, 100) in the
// noting parent, initialised: its arrows are 18 long, so the track runs
// from 18 to 82 and the thumb (8 long at the defaults) starts at 18.
struct Scrollbar2 : ControlTestBed
{
    void SetUp() override
    {
        ControlTestBed::SetUp();
        bar = new cHBWinScrollbar2;
        // The bar gets its timer when it is constructed, so the newest one in the bed is the bar's
        // at this point.
        timer = timers.Last();
        bar->SetID(kScroll2ID);
        bar->SetArea(10, 0, 26, 100);
        bar->SetNotificationTarget(parent);
        ASSERT_TRUE(parent->ChildAdd(bar->AsIHBWin()));
        // Messages from adding the bar are dropped, so that a test sees only what it causes
        // itself.
        parent->mMessages.clear();
    }

    void Mouse(uint32 type, int32 x, int32 y)
    {
        cHBMessage message = cHBMessage::Mouse(type, x, y, 0);
        bar->AsIHBWin()->DoMessage(message);
    }
    // Fires the repeat timer and delivers what it posted.
    void Repeat()
    {
        // Firing a stopped timer fails here, so a call to Repeat also checks that the repeat is
        // still running.
        ASSERT_TRUE(timer->Fire());
        Deliver();
    }
    // The values reported since the last call.
    std::vector<int64> Reported()
    {
        std::vector<int64> values;
        for (const cHBMessage& message : parent->mMessages)
            if (message.mType == cIHBWinScrollbar2::Scrollbar2NotifyValue)
            {
                EXPECT_EQ(message.mData1, uint64(reinterpret_cast<uintptr_t>(bar->AsIHBWin())));
                EXPECT_EQ(message.mData2, kScroll2ID);
                values.push_back(int64(message.mData3));
            }
        // Emptying the list makes each call cover only the time since the one before; tests also
        // call this just to discard reports from their preparation.
        parent->mMessages.clear();
        return values;
    }

    // A plain pointer that holds no reference: it dangles once the parent deletes the bar.
    cHBWinScrollbar2* bar = nullptr;
    cManualTimer* timer = nullptr;
};
} // namespace

TEST_F(Scrollbar2, TheValueStaysBetweenTheMinimumAndTheMaximumLessTheVisibleRange)
{
    struct Case
    {
        // The stored value is held between minimum and maximum - visible: for 0..256 with 16
        // visible, 300 becomes 256 - 16 = 240. In the last row maximum - visible lies below the
        // int32 range, so the limit has to be worked out in a wider type.
        int32 minimum, maximum, visible, wanted, stored;
    } const cases[] = {
        {0, 256, 16, 300, 240},
        {0, 256, 16, -5, 0},
        {50, 40, 16, 45, 50}, // the bounds cross: the minimum wins
        {kScroll2Min, kScroll2Max, 0, kScroll2Max, kScroll2Max},
        {kScroll2Max, kScroll2Min, kScroll2Max, 0, kScroll2Max},
    };
    for (const Case& c : cases)
    {
        bar->SetMinimumValue(c.minimum);
        bar->SetMaximumValue(c.maximum);
        bar->SetVisibleRange(c.visible);
        EXPECT_TRUE(bar->SetValue(c.wanted, true));
        EXPECT_EQ(bar->GetValue(), c.stored) << c.minimum << ".." << c.maximum << " wanted " << c.wanted;
    }
    // The setters above reported values as the ranges changed; those are discarded before the
    // silent cases.
    Reported();
    EXPECT_TRUE(bar->SetValue(bar->GetValue(), true));
    bar->SetValue(7, false);
    EXPECT_TRUE(Reported().empty()) << "no change, or not asked to report";
}

TEST_F(Scrollbar2, ARangeChangeMovesTheValueAndReportsItOnce)
{
    bar->SetValue(5, true);
    EXPECT_EQ(Reported(), (std::vector<int64>{5}));
    // The value 5 now lies below the range, so the bar moves it to 50 and reports it without a
    // call to SetValue.
    bar->SetMinimumValue(50);
    EXPECT_EQ(bar->GetValue(), 50);
    EXPECT_EQ(Reported(), (std::vector<int64>{50}));
    bar->SetMinimumValue(50);
    // A negative visible range is stored as 0. The upper limit only grows by this, so the value
    // stays at 50 and nothing is reported.
    bar->SetVisibleRange(-3);
    int visible = -1;
    bar->GetVisibleRange(visible);
    EXPECT_EQ(visible, 0);
    EXPECT_TRUE(Reported().empty());

    // Never added to a parent, so it is never initialised: it takes the value but sends nothing,
    // even with a target set.
    cJXAutoRefCount<cHBWinScrollbar2> loose(new cHBWinScrollbar2);
    loose->SetNotificationTarget(parent);
    loose->SetValue(9, true);
    EXPECT_EQ(loose->GetValue(), 9);
    EXPECT_TRUE(Reported().empty()) << "a bar not yet initialised reports nothing";
}

TEST_F(Scrollbar2, TheArrowsStepByTheIncrementAndTheTrackByTheVisibleRangeLessTheOverlap)
{
    struct Case
    {
        // A page is the visible 16 less the overlap, but at least 1: overlap 1 gives 15, and both
        // 16 and 40 give 1. A negative overlap counts as none and gives 16. At y 5 and y 90 the
        // press hits an arrow, which moves by the increment of 3 whatever the overlap.
        int32 overlap, pressedY, step;
    } const cases[] = {
        {1, 60, 15}, {16, 60, 1}, {40, 60, 1}, {-4, 60, 16}, {1, 5, -3}, {1, 90, 3},
    };
    bar->SetIncrementDelta(3);
    for (const Case& c : cases)
    {
        bar->SetPageOverlapRange(c.overlap);
        // At value 100 the thumb starts 56 * 100 / 240 = 23 pixels into the track and covers
        // 41..49, so the press at y 60 lands in the track after it.
        bar->SetValue(100, false);
        Mouse(cHBMessage::MouseDownL, 5, c.pressedY);
        // The release ends the press and its repeat before the next case begins.
        Mouse(cHBMessage::MouseUpL, 5, c.pressedY);
        EXPECT_EQ(bar->GetValue(), 100 + c.step) << "overlap " << c.overlap << " at " << c.pressedY;
    }
    int overlap = 0;
    bar->GetPageOverlapRange(overlap);
    EXPECT_EQ(overlap, 1);
}

TEST_F(Scrollbar2, TheThumbIsSizedByTheVisibleRangeAndPlacedToTheNearestPixel)
{
    struct Case
    {
        // The length is visible * track / range, but at least 8; the position is travel * (value -
        // minimum) / (range - visible), rounded, where travel is the track less the thumb. The
        // last two rows span 4294967295 values, more than an int32 holds: value 0 is 2147483648
        // above the minimum, half of the span, which puts it at 28 of 56 pixels.
        int32 height, minimum, maximum, visible, value, position, length;
    } const cases[] = {
        {100, 0, 256, 16, 0, 0, 8},    // 16 * 64 / 256 is below two caps
        {100, 0, 256, 16, 7, 2, 8},    // 56 * 7 / 240 = 1.63
        {100, 0, 256, 16, 240, 56, 8}, // at the end of the track
        {100, 0, 64, 8, 28, 28, 8},    // 8 * 64 / 64
        {100, 0, 256, 256, 0, 0, 64},  // everything in view
        {100, 0, 0, 16, 0, 0, 64},     // no range
        {46, 0, 256, 16, 0, 0, 0},     // a track of 2 caps + 2 has no thumb
        {100, kScroll2Min, kScroll2Max, 1, kScroll2Max - 1, 56, 8},
        {100, kScroll2Min, kScroll2Max, 0, 0, 28, 8},
    };
    for (const Case& c : cases)
    {
        bar->SetArea(10, 0, 26, c.height);
        bar->SetMinimumValue(c.minimum);
        bar->SetMaximumValue(c.maximum);
        bar->SetVisibleRange(c.visible);
        bar->SetValue(c.value, false);
        // Brings the thumb's place and length up to date without a plot.
        bar->CalcPositions();
        EXPECT_EQ((cJXPoint{bar->GetThumbPosition(), bar->GetThumbLength()}),
                  (cJXPoint{c.position, c.length}))
            << c.minimum << ".." << c.maximum << " visible " << c.visible << " value " << c.value;
    }
}

TEST_F(Scrollbar2, PartsAreFoundAlongTheBarAndNothingOutsideIt)
{
    // Half of the 240 reachable values puts the thumb at 28 of its 56 pixels of travel, so it
    // covers 46..54. A part includes its first pixel but not its end: 54 already belongs to the
    // track after the thumb.
    bar->SetValue(120, false);
    EXPECT_EQ(bar->PickPart(5, 17), cHBWinScrollbar2::PartFirstArrow);
    EXPECT_EQ(bar->PickPart(5, 18), cHBWinScrollbar2::PartTrackBefore);
    EXPECT_EQ(bar->PickPart(5, 18 + 28), cHBWinScrollbar2::PartThumb);
    EXPECT_EQ(bar->PickPart(5, 18 + 36), cHBWinScrollbar2::PartTrackAfter);
    EXPECT_EQ(bar->PickPart(5, 82), cHBWinScrollbar2::PartSecondArrow);
    EXPECT_EQ(bar->PickPart(5, 100), cHBWinScrollbar2::PartNone);
    EXPECT_EQ(bar->PickPart(-1, 50), cHBWinScrollbar2::PartNone);

    bar->SetOrientation(cIHBWinScrollbar2::Horizontal);
    bar->SetArea(0, 0, 100, 30);
    EXPECT_EQ(bar->AsIHBWin()->GetH(), 18) << "a horizontal bar keeps its thickness down";
    EXPECT_EQ(bar->PickPart(90, 5), cHBWinScrollbar2::PartSecondArrow);
    // An unknown orientation falls back to vertical.
    bar->SetOrientation(7);
    int orientation = 0;
    bar->GetOrientation(orientation);
    EXPECT_EQ(orientation, cIHBWinScrollbar2::Vertical);
}

TEST_F(Scrollbar2, HoldingAnArrowStepsAtOnceAfter300MsAndThenEvery70WhileThePointerStaysOnIt)
{
    // The pointer has to be over the arrow first, because the repeat steps only while it is there.
    Mouse(cHBMessage::MouseMove, 5, 90);
    Mouse(cHBMessage::MouseDownL, 5, 90);
    EXPECT_EQ(bar->GetValue(), 1);
    ASSERT_TRUE(timer->IsRunning());
    EXPECT_EQ(timer->mPeriod, 300u);

    ASSERT_TRUE(timer->Fire());
    EXPECT_EQ(timer->mPeriod, 300u) << "the callback only posts";
    Deliver();
    EXPECT_EQ(bar->GetValue(), 2);
    // The period changes from 300 to 70 when the first posted repeat is handled, not when the
    // timer fires.
    EXPECT_EQ(timer->mPeriod, 70u);
    Repeat();
    EXPECT_EQ(bar->GetValue(), 3);

    // Off the arrow the timer keeps running and its messages still arrive, but they do not step.
    // Moving back therefore goes on from 3 without a new press.
    Mouse(cHBMessage::MouseMove, 5, 60);
    Repeat();
    EXPECT_EQ(bar->GetValue(), 3) << "paused off the held arrow";
    Mouse(cHBMessage::MouseMove, 5, 90);
    Repeat();
    EXPECT_EQ(bar->GetValue(), 4);

    Mouse(cHBMessage::MouseUpL, 5, 90);
    EXPECT_FALSE(timer->IsRunning());
    EXPECT_EQ(Reported(), (std::vector<int64>{1, 2, 3, 4}));
}

TEST_F(Scrollbar2, LosingTheCaptureEndsThePressAndTheRepeat)
{
    Mouse(cHBMessage::MouseMove, 5, 90);
    Mouse(cHBMessage::MouseDownL, 5, 90);
    // Leaves one repeat message waiting before the capture is taken away, to be delivered after
    // the press has ended.
    ASSERT_TRUE(timer->Fire());
    ASSERT_TRUE(windows->HBSetCapture(parent));
    EXPECT_FALSE(timer->IsRunning());
    EXPECT_EQ(bar->GetPressedPart(), cHBWinScrollbar2::PartNone);
    Deliver();
    EXPECT_EQ(bar->GetValue(), 1) << "a repeat already posted does nothing";
    windows->HBReleaseCapture(parent);
}

TEST_F(Scrollbar2, DraggingTheThumbCountsFromTheMinimumAndClampsFarPointers)
{
    bar->SetMinimumValue(100);
    bar->SetMaximumValue(356);
    // Raising the minimum moved the value from 0 to 100 and reported it; left in the list, it
    // would come before the drag's values.
    Reported();
    // The thumb covers 18..26; 56 pixels of travel span 240 values.
    Mouse(cHBMessage::MouseDownL, 5, 20);
    EXPECT_EQ(bar->GetPressedPart(), cHBWinScrollbar2::PartThumb);
    Mouse(cHBMessage::MouseMove, 5, 48);
    // The pointer moved 48 - 20 = 28 pixels from where it took hold, so the value is 100 + 28 *
    // 240 / 56 = 220. The drag is measured from the grab point, not from the thumb's edge.
    EXPECT_EQ(bar->GetValue(), 100 + 28 * 240 / 56);
    // Messages carry 16-bit coordinates; the handler takes any.
    bar->HBOnMouseMove(5, kScroll2Max, 0);
    // The end of the range is 356 - 16 = 340. The distance from the grab point to the lowest int32
    // does not fit in 32 bits, so it must be taken in a wider type or clamped first.
    EXPECT_EQ(bar->GetValue(), 340);
    bar->HBOnMouseMove(5, kScroll2Min, 0);
    EXPECT_EQ(bar->GetValue(), 100);
    Mouse(cHBMessage::MouseUpL, 5, 20);
    EXPECT_EQ(Reported(), (std::vector<int64>{220, 340, 100}));
    EXPECT_FALSE(timer->IsRunning()) << "a drag never repeats";
}

TEST_F(Scrollbar2, ABarWithoutImagesIsAtLeast18By54AndKeeps18Across)
{
    cJXSize size;
    EXPECT_TRUE(bar->GetMinimumSize(size));
    // Two arrows of 18 and 18 more between them make 54.
    EXPECT_EQ(size, (cJXSize{18, 54}));
    bar->SetArea(10, 0, 60, 100);
    EXPECT_EQ(bar->AsIHBWin()->GetW(), 18);

    bar->SetOrientation(cIHBWinScrollbar2::Horizontal);
    bar->GetMinimumSize(size);
    EXPECT_EQ(size, (cJXSize{54, 18}));
}

TEST_F(Scrollbar2, InitTakesTheControlManagersImagesForItsOrientationAndTheyAreMeasured)
{
    const auto arrows = MakeCells({{1, 2, 3, 4}, {5, 6, 7, 8}}, 16, 16);
    const auto container = MakeCells({{9}}, 16, 40);
    const auto thumb = MakeCells({{1, 2, 3, 4}}, 12, 24);
    const auto other = MakeCells({{1}}, 4, 4);
    // The bitmaps must be registered before a bar is added, since the bar fetches them while
    // ChildAdd runs.
    controls->SetSystemBMP(0x0BD7935F, arrows);
    controls->SetSystemBMP(int(0xCBD79361), container);
    controls->SetSystemBMP(0x4BD79362, thumb);
    controls->SetSystemBMP(0x4BD79360, other);

    cJXAutoRefCount<cHBWinScrollbar2> vertical(new cHBWinScrollbar2);
    // Set before the bar is initialised, and replaced by the control manager's thumb in ChildAdd.
    vertical->SetThumbImage(other);
    ASSERT_TRUE(parent->ChildAdd(vertical->AsIHBWin()));
    EXPECT_EQ(vertical->GetArrowsImage(), static_cast<cIHBBuffer*>(arrows));
    EXPECT_EQ(vertical->GetThumbImage(), static_cast<cIHBBuffer*>(thumb)) << "a thumb set alone gives way";
    cJXSize size;
    vertical->GetMinimumSize(size);
    EXPECT_EQ(size, (cJXSize{16, 2 * 10 + 2 * 16})) << "container caps 40 / 4, arrows 32 / 2";
    vertical->SetArea(0, 0, 50, 100);
    EXPECT_EQ(vertical->AsIHBWin()->GetW(), 16);

    cJXAutoRefCount<cHBWinScrollbar2> horizontal(new cHBWinScrollbar2);
    horizontal->SetOrientation(cIHBWinScrollbar2::Horizontal);
    ASSERT_TRUE(parent->ChildAdd(horizontal->AsIHBWin()));
    // The orientation was set before adding, so this bar looks up a different arrows bitmap from
    // the vertical one.
    EXPECT_EQ(horizontal->GetArrowsImage(), static_cast<cIHBBuffer*>(other));
    EXPECT_EQ(horizontal->GetContainerImage(), nullptr) << "no such bitmap";

    horizontal->AsIHBWin()->Shutdown();
    EXPECT_EQ(horizontal->GetArrowsImage(), nullptr);
}

TEST_F(Scrollbar2, ImagesAreDrawnInTheStateOfEachPiece)
{
    // Arrows: state columns, first arrow on top; thumb: state columns;
    // container: start cap, middle, end cap.
    bar->SetArrowsImage(MakeCells({{0x100, 0x101, 0x102, 0x103}, {0x200, 0x201, 0x202, 0x203}}, 16, 16));
    // Each cell has a colour of its own, so one pixel tells both the piece and its state. The
    // columns run disabled, normal, hovered, pressed.
    bar->SetThumbImage(MakeCells({{0x300, 0x301, 0x302, 0x303}}, 16, 16));
    bar->SetContainerImage(MakeCells({{0x400}, {0x401}, {0x401}, {0x402}}, 16, 4));
    bar->SetArea(10, 0, 26, 100);
    graphics->DrawThroughContext();
    main->SetBufferToDrawToRecursive();
    // On screen the bar is at (110, 100); the thumb covers 16..24.
    const auto pixels = [this]
    {
        // Plots before sampling, so a call shows the state left by the messages just sent. In the
        // bar's own coordinates the samples are at y 5, 95, 20, 50 and 82: the two arrows, the
        // thumb, the middle of the container and its end cap, which covers 80..84.
        main->Plot();
        return std::vector<uint32>{graphics->ScreenRGB(118, 105), graphics->ScreenRGB(118, 195),
                                   graphics->ScreenRGB(118, 120), graphics->ScreenRGB(118, 150),
                                   graphics->ScreenRGB(118, 182)};
    };
    EXPECT_EQ(pixels(), (std::vector<uint32>{0x101, 0x201, 0x301, 0x401, 0x402}));
    Mouse(cHBMessage::MouseMove, 5, 90);
    Mouse(cHBMessage::MouseDownL, 5, 90);
    EXPECT_EQ(pixels()[1], 0x203u) << "pressed";
    Mouse(cHBMessage::MouseUpL, 5, 90);
    Mouse(cHBMessage::MouseMove, 5, 5);
    EXPECT_EQ(pixels()[0], 0x102u) << "hovered";
    // The press above moved the value to 1, which is 60 / 240 of a pixel and rounds to 0, so the
    // thumb still covers 16..24 and y 18 hits it.
    Mouse(cHBMessage::MouseMove, 5, 18);
    EXPECT_EQ(pixels()[2], 0x302u) << "hovered thumb";
    bar->AsIHBWin()->SetFlag(cIHBWin::Enabled, false);
    // Only the arrows and the thumb have a disabled look; the container is drawn as before.
    EXPECT_EQ(pixels(), (std::vector<uint32>{0x100, 0x200, 0x300, 0x401, 0x402}));
    // The arrows take 32 of the 42 pixels and leave a track of 10, two caps of 4 plus 2. The
    // sample at y 18 would be on the thumb if there were one, and shows the start cap instead.
    bar->SetArea(10, 0, 26, 42);
    main->Plot();
    EXPECT_EQ(graphics->ScreenRGB(118, 118), 0x400u) << "no room for a thumb, so none is drawn";
}

TEST_F(Scrollbar2, WithoutImagesTheBarDrawsBevelledArrowsATrackAndAThumb)
{
    bar->SetArea(10, 0, 26, 100);
    graphics->DrawThroughContext();
    main->SetBufferToDrawToRecursive();
    // On screen the bar is at (110, 100), 18 wide; the thumb covers 18..26.
    const auto pixels = [this]
    {
        main->Plot();
        // In the bar's own coordinates these are (2, 2) and (9, 10) in the first arrow, (9, 50) in
        // the track and (9, 22) in the thumb.
        return std::vector<uint32>{graphics->ScreenRGB(112, 102), graphics->ScreenRGB(119, 110),
                                   graphics->ScreenRGB(119, 150), graphics->ScreenRGB(119, 122)};
    };
    EXPECT_EQ(pixels(), (std::vector<uint32>{0xC8C8FF, 0x646482, 0x9696BE, 0xC8C8FF}));
    Mouse(cHBMessage::MouseMove, 5, 20);
    EXPECT_EQ(pixels()[3], 0xDCDCFFu) << "hovered thumb";
    bar->AsIHBWin()->SetFlag(cIHBWin::Enabled, false);
    EXPECT_EQ(pixels(), (std::vector<uint32>{0x808080, 0x646482, 0x9696BE, 0xBEBEBE}));
}

namespace
{
// Counts what is posted, so a test can wait for the timer thread's posts.
class cCountingPostsWinMgr : public cBedWinMgr
{
public:
    using cBedWinMgr::PostMessageToTarget;
    bool PostMessageToTarget(cIHBWin* target, const cHBMessage& message) override
    {
        // Posts before counting, so a test woken by the count finds the message already queued for
        // Deliver.
        const bool posted = cBedWinMgr::PostMessageToTarget(target, message);
        {
            std::lock_guard guard(mLock);
            ++mPosts;
        }
        mPosted.notify_all();
        return posted;
    }
    // False when fewer have come within seconds.
    bool WaitForPosts(int count)
    {
        std::unique_lock guard(mLock);
        // The count runs from construction and is never reset, so waiting for 2 after waiting for
        // 1 asks for one more post. Posts made before the call count as well.
        return mPosted.wait_for(guard, std::chrono::seconds(5), [&] { return mPosts >= count; });
    }

protected:
    ~cCountingPostsWinMgr() override = default;

private:
    // Guards mPosts, which the timer thread raises while the test thread reads it.
    std::mutex mLock;
    std::condition_variable mPosted;
    int mPosts = 0;
};

// The bar of the Scrollbar2 bed, repeating on SDL's timer thread.
struct Scrollbar2OnSDLTimer : Scrollbar2
{
    void SetUp() override
    {
        counting = new cCountingPostsWinMgr;
        // The manager and the timer source must both be in place before Scrollbar2::SetUp, which
        // constructs the bar and with it the bar's timer.
        windows = counting;
        HBWinCallbackTimers::Set(nullptr);
        Scrollbar2::SetUp();
        // Places the pointer on the second arrow, so that the repeats in these tests step.
        Mouse(cHBMessage::MouseMove, 5, 90);
    }

    SDLTimerSubsystem sdlTimers;
    cCountingPostsWinMgr* counting = nullptr;
};
} // namespace

TEST_F(Scrollbar2OnSDLTimer, TheTimerThreadOnlyPostsAndTheRepeatEndsWithTheRelease)
{
    const auto pressed = std::chrono::steady_clock::now();
    Mouse(cHBMessage::MouseDownL, 5, 90);
    ASSERT_TRUE(counting->WaitForPosts(1));
    // The first delay is 300 ms; 10 ms of slack allow for the timer's rounding. The start time is
    // taken before the press, so the measured span covers the whole delay.
    EXPECT_GE(std::chrono::steady_clock::now() - pressed, std::chrono::milliseconds(290));
    Deliver();
    ASSERT_TRUE(counting->WaitForPosts(2));
    Deliver();
    // One step from the press and one from each of two delivered repeats give 3; further posts may
    // have arrived in between, so more is allowed.
    EXPECT_GE(bar->GetValue(), 3);

    Mouse(cHBMessage::MouseUpL, 5, 90);
    const int value = bar->GetValue();
    Deliver();
    EXPECT_EQ(bar->GetValue(), value) << "what was posted before the release does nothing";
}

TEST_F(Scrollbar2OnSDLTimer, DeletingTheBarWhileItRepeatsStopsTheTimerFirst)
{
    Mouse(cHBMessage::MouseDownL, 5, 90);
    // Makes sure that the timer is running and a message for the bar is queued when the bar goes
    // away; the Deliver below has to cope with that message.
    ASSERT_TRUE(counting->WaitForPosts(1));
    ASSERT_TRUE(parent->ChildDelete(bar->AsIHBWin()));
    bar = nullptr;
    Deliver();
    EXPECT_EQ(parent->GetChildCount(), 0u);
}
