/*
 * Runs the balloon window procedure of a resident against a fake resident, fake balloons, a
 * recording sound system and a clock that the tests move by hand. The procedure takes balloons
 * from the resident's two queues and steps through disabled, hidden, fading in, shown and fading
 * out as ticks arrive. TickAfter moves the clock and delivers one tick directly; ticks that the
 * procedure posts are merely recorded, so nothing advances between calls. A test fills the
 * resident's queues, calls Start, and then reads state, window, status flags, posted sounds or
 * pixels.
 */
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/HBWin/Dialogs/cIHBWinGen.h"
#include "HBFrame/HBWin/Window/cHBWinCOMDirector.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "HBFrame/HBWin/tests/RecordingSndSys.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "VQMAdvisors/Residents/cIVQMMyZellBalloonAdvice.h"
#include "VQMAdvisors/Residents/cVQMMyZellBalloonWinProc.h"
#include "VQMAdvisors/System/cVQMAdvisorSystem.h"
#include "VQMAdvisors/tests/Residents/FakeMyZellOwner.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"

#include <deque>
#include <list>
#include <optional>

namespace nsBalloonWindowTest
{
using Balloon = cIVQMMyZellBalloonAdvice;
using WinProc = cVQMMyZellBalloonWinProc;

// A picture of one colour with a magenta first column, magenta being
// transparent.
cJXAutoRefCount<cIHBBuffer> MakePicture(uint32 width, uint32 height, uint32 rgb)
{
    // The key colour is converted to the buffer's own format before it is used both for filling
    // and as the transparent colour, so the two match exactly. The second Fill covers x from 0 up
    // to 1, which is the first column over the full height.
    cJXAutoRefCount<cIHBBuffer> picture(new cHBBuffer);
    const cHBBufferColorType type{cHBBufferColorType::kColorType8888, 32};
    EXPECT_TRUE(picture->Init(width, height, type));
    picture->Fill(0xFF000000u | rgb, nullptr);
    const uint32 magenta = picture->ConvertRGBValueToNative(255, 0, 255);
    picture->Fill(magenta, 0, 0, 1, int32(height), nullptr);
    picture->SetTransparency(magenta);
    return picture;
}

// A balloon with the pictures, sounds and chance a test gives.
class cFakeBalloon : public Balloon
{
public:
    // Reference counting does nothing here, because the fixture's list owns the balloons and keeps
    // them alive whatever the procedure releases.
    bool QueryInterface(uint32, void**) override { return false; }
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    cIVQMAdvice* AsIVQMAdvice() override { return nullptr; }
    const cIVQMAdvice* AsIVQMAdvice() const override { return nullptr; }
    const cIHBString& GetTextBalloon() const override { return mText; }
    uint32 GetTextBalloonID() const override { return 0; }
    int32 GetIconBalloonCount() const override { return int32(mPictures.size()); }
    cIHBBuffer* GetIconBalloon(int32 index) const override
    {
        return index >= 0 && index < GetIconBalloonCount()
                   ? static_cast<cIHBBuffer*>(mPictures[size_t(index)])
                   : nullptr;
    }
    uint32 GetIconBalloonID(int32) const override { return 0; }
    uint32 GetSoundID(bool male) const override { return male ? mMaleSound : mFemaleSound; }
    int32 GetSoundChance() const override { return mChance; }
    bool GetRawTrigger() const override { return true; }
    // Sets or clears the given bits and leaves the others as they are; CheckStatusFlags answers
    // true when at least one of the asked bits is set.
    void SetStatusFlags(int32 bits, bool on) override { mStatus = on ? (mStatus | bits) : (mStatus & ~bits); }
    bool CheckStatusFlags(int32 bits) const override { return (mStatus & bits) != 0; }

    std::vector<cJXAutoRefCount<cIHBBuffer>> mPictures;
    uint32 mMaleSound = 0;
    uint32 mFemaleSound = 0;
    int32 mChance = 0;
    // Tests set this back to 0 when they queue a balloon again that has already been finished.
    int32 mStatus = 0;

private:
    cJXString mText;
};

// A resident whose activity, screen point, place and sound permission a
// test sets, and who hands out the balloons queued for it.
class cBalloonResident : public cFakeMyZellOwner
{
public:
    bool IsActive() override { return mbActive; }
    bool GetCurrentScreenLocationXY(int32* x, int32* y) override
    {
        // Without a screen point the call fails and leaves x and y untouched, which stands for a
        // resident who is not in view.
        if (!mScreen)
            return false;
        *x = mScreen->first;
        *y = mScreen->second;
        return true;
    }
    bool GetLocation(float out[3]) override
    {
        // The fractions show how the place is rounded for a sound: the sound test expects 100, 20
        // and -30, so each value is cut towards zero.
        out[0] = 100.7f;
        out[1] = 20.2f;
        out[2] = -30.9f;
        return true;
    }
    bool RequestToPlaySound() override { return mbSoundAllowed; }
    Balloon* GetNextBalloonAdvice() override { return Next(mPlain); }
    Balloon* GetNextBalloonEventAdvice() override { return Next(mEvents); }

    static Balloon* Next(std::deque<Balloon*>& queue)
    {
        // Each balloon is handed out once, in queue order, and an empty queue gives null, meaning
        // there is nothing to say.
        if (queue.empty())
            return nullptr;
        Balloon* front = queue.front();
        queue.pop_front();
        return front;
    }

    bool mbActive = true;
    bool mbSoundAllowed = true;
    std::optional<std::pair<int32, int32>> mScreen;
    std::deque<Balloon*> mPlain;
    std::deque<Balloon*> mEvents;
};

// A balloon procedure of a resident over a 640 x 480 city view, with a
// clock the test moves, the ticks delivered by the test and the sound
// events recorded.
struct BalloonWindow : ControlTestBed
{
    static constexpr uint32 kGreen = 0x00FF00, kBlue = 0x0000FF;

    void SetUp() override
    {
        // The procedure makes its window through the class registry.
        JXGetCOMDllDirector()->AddDirector(GetHBWinCOMDllDirector());
        // The test bed comes up after the class registry is complete. The clock, the view and the
        // global pointers follow, and the procedure is created last, so that it finds them when
        // Start calls Init.
        ControlTestBed::SetUp();
        sNow = 1000;
        cJXTimer::SetTickSource(&Now);
        view = new cHBWin;
        view->SetArea(0, 0, 640, 480);
        main->ChildAdd(view);
        WL::spView3DWin = view;
        WL::spMS2 = &messages;
        WL::spSS = sounds;
        proc = new WinProc(&resident);
    }
    void TearDown() override
    {
        // The procedure is shut down and released while the view, message server and sound system
        // are still reachable through their globals. The real clock is put back before the base
        // class ends, and the class registry loses its entry last.
        proc->Shutdown();
        proc = nullptr;
        WL::spView3DWin = nullptr;
        WL::spMS2 = nullptr;
        WL::spSS = nullptr;
        cJXTimer::SetTickSource(nullptr);
        ControlTestBed::TearDown();
        JXGetCOMDllDirector()->RemoveDirector(GetHBWinCOMDllDirector());
    }
    static uint64 Now() { return sNow; }

    // The procedure with the game's tuned durations.
    void Start()
    {
        // The durations are set before Init, which applies the fade time to the window: a test
        // reads 300 back for both fade in and fade out.
        proc->SetFadeDuration(300);
        proc->SetShownDuration(1500);
        proc->SetHiddenDuration(300);
        ASSERT_TRUE(proc->Init());
    }
    // One tick, after the clock moved on.
    void TickAfter(uint64 milliseconds)
    {
        // The clock moves before the tick is delivered, so the procedure sees the whole interval
        // at once. TickAfter(0) gives a tick without any time passing.
        sNow += milliseconds;
        cJXAutoRefCount<cJXMessage2Standard> tick(new cJXMessage2Standard);
        tick->SetType(WinProc::kMsgTick);
        EXPECT_TRUE(proc->DoMessage(tick));
    }
    // Ticks until the balloon is shown, from hidden.
    void ShowNext()
    {
        // Needs the hidden state and a queued balloon with a picture. The procedure moves on when
        // more than the duration has passed, so 301 is the smallest step that ends a wait of 300.
        // A failing ASSERT here does not stop the calling test.
        TickAfter(301);
        ASSERT_EQ(proc->GetState(), WinProc::kFadingIn);
        TickAfter(301);
        ASSERT_EQ(proc->GetState(), WinProc::kShown);
    }
    cIHBWin* Window() { return proc->GetWindow()->AsIHBWin(); }
    size_t TicksPosted() const
    {
        size_t count = 0;
        // The procedure is cast to its message target base so that the addresses compare
        // correctly, and each match adds 1 to the count.
        for (const auto& posted : messages.mPostedToTargets)
            count += posted.target == static_cast<cIHBMessageTarget2*>(proc) &&
                     posted.message->GetType() == WinProc::kMsgTick;
        return count;
    }
    void Paint()
    {
        cHBMessage paint{};
        paint.mType = cIHBWinProc::kPaintAfterBackground;
        EXPECT_TRUE(proc->DoWinProcMessage(Window(), paint));
    }
    uint32 PixelRGB(int32 x, int32 y)
    {
        // The mask drops the alpha byte, so that a pixel can be compared with kGreen and kBlue.
        return Window()->GetPrivateBuffer()->GetPixel(uint32(x), uint32(y)) & 0xFFFFFF;
    }

    // A balloon that outlives the procedure.
    cFakeBalloon& NewBalloon() { return balloons.emplace_back(); }

    // Being static, the clock keeps its value from one test to the next; SetUp therefore sets it
    // back.
    static inline uint64 sNow = 0;
    // A list keeps its elements in place when it grows, so the references from NewBalloon and the
    // pointers in the resident's queues stay valid. A vector could move them.
    std::list<cFakeBalloon> balloons;
    cJXAutoRefCount<cIHBWin> view;
    cFakeMessageServer2 messages;
    cJXAutoRefCount<cRecordingSndSys> sounds{new cRecordingSndSys(1)};
    cJXAutoRefCount<cVQMAdvisorSystem> advisors{new cVQMAdvisorSystem};
    cBalloonResident resident;
    cJXAutoRefCount<WinProc> proc;
};

TEST_F(BalloonWindow, MakesItsHiddenWindowInTheCityViewAndStartsTicking)
{
    Start();
    ASSERT_NE(proc->GetWindow(), nullptr);
    EXPECT_EQ(Window()->GetParentWin(), static_cast<cIHBWin*>(view));
    EXPECT_EQ(view->GetChildWindowFromID(WinProc::kWindowID), Window());
    EXPECT_FALSE(Window()->IsVisible());
    EXPECT_TRUE(Window()->GetFlag(cIHBWin::IgnoreMouse));
    EXPECT_FALSE(Window()->GetFlag(cIHBWin::AcceptFocus));
    int32 fadeIn = 0, fadeOut = 0;
    Window()->GetFadeEffectPeriod(fadeIn, fadeOut);
    EXPECT_EQ(fadeIn, 300);
    EXPECT_EQ(fadeOut, 300);
    EXPECT_EQ(proc->GetState(), WinProc::kDisabled);
    // Init posts the first tick. From then on the handling of one tick posts the next, which keeps
    // the procedure running without a timer.
    EXPECT_EQ(TicksPosted(), 1u);

    TickAfter(0);
    EXPECT_EQ(TicksPosted(), 2u) << "each tick posts the next";
    // A paint message for a window other than the procedure's own is declined, and so is a message
    // of unknown type.
    cHBMessage other{};
    other.mType = cIHBWinProc::kPaintAfterBackground;
    EXPECT_FALSE(proc->DoWinProcMessage(view, other));
    cJXAutoRefCount<cJXMessage2Standard> unknown(new cJXMessage2Standard);
    unknown->SetType(0x1234);
    EXPECT_FALSE(proc->DoMessage(unknown));
}

TEST_F(BalloonWindow, ABalloonFadesInStaysFadesOutAndWaitsForTheTunedDurations)
{
    cFakeBalloon& first = NewBalloon();
    cFakeBalloon& second = NewBalloon();
    first.mPictures.push_back(MakePicture(20, 10, kGreen));
    second.mPictures.push_back(MakePicture(20, 10, kBlue));
    resident.mPlain = {&first, &second};
    Start();
    struct Step
    {
        uint64 after;
        WinProc::eState state;
        bool visible;
    };
    // The first tick leads from disabled to hidden. After it, each wait is tried at its exact
    // length, where the state must hold, and one millisecond later, where it changes: 300 and 1
    // for hidden and for both fades, 1500 and 1 for shown. The window already counts as invisible
    // when the fade out begins, not when it ends.
    const Step cycle[] = {
        {0, WinProc::kHidden, false},    {300, WinProc::kHidden, false},    {1, WinProc::kFadingIn, true},
        {300, WinProc::kFadingIn, true}, {1, WinProc::kShown, true},        {1500, WinProc::kShown, true},
        {1, WinProc::kFadingOut, false}, {300, WinProc::kFadingOut, false}, {1, WinProc::kHidden, false},
        {300, WinProc::kHidden, false},  {1, WinProc::kFadingIn, true},
    };
    int step = 0;
    for (const Step& each : cycle)
    {
        TickAfter(each.after);
        EXPECT_EQ(proc->GetState(), each.state) << "step " << step;
        EXPECT_EQ(Window()->IsVisible(), each.visible) << "step " << step;
        ++step;
    }
    EXPECT_EQ(proc->GetCurrentAdvice(), &second);
    EXPECT_TRUE(first.CheckStatusFlags(Balloon::kStatusFinished));
    EXPECT_FALSE(first.CheckStatusFlags(Balloon::kStatusShown));
    EXPECT_TRUE(second.CheckStatusFlags(Balloon::kStatusShown));

    // With nothing more to say the balloon stays hidden and keeps asking.
    for (int i = 0; i < 4; ++i)
        TickAfter(2000);
    EXPECT_EQ(proc->GetState(), WinProc::kHidden);
    first.mStatus = 0;
    resident.mPlain = {&first};
    TickAfter(1);
    EXPECT_EQ(proc->GetState(), WinProc::kFadingIn) << "the wait is long over";
}

TEST_F(BalloonWindow, AnEventBalloonComesFirstAndOneWithoutPicturesIsFinishedUnshown)
{
    // The first call takes mute from the event queue, finishes it for want of pictures and falls
    // back to plain. It does not go on to the second event balloon, although that one has a
    // picture and is still queued.
    cFakeBalloon& mute = NewBalloon();
    cFakeBalloon& event = NewBalloon();
    cFakeBalloon& plain = NewBalloon();
    cFakeBalloon& plainMute = NewBalloon();
    event.mPictures.push_back(MakePicture(8, 8, kGreen));
    plain.mPictures.push_back(MakePicture(8, 8, kBlue));
    resident.mEvents = {&mute, &event};
    resident.mPlain = {&plain, &plainMute};
    Start();

    EXPECT_TRUE(proc->set_new_balloon()) << "the ordinary balloon shows in its place";
    EXPECT_TRUE(mute.CheckStatusFlags(Balloon::kStatusFinished));
    EXPECT_FALSE(mute.CheckStatusFlags(Balloon::kStatusShown));
    EXPECT_EQ(proc->GetCurrentAdvice(), &plain);
    resident.mPlain.clear();

    resident.mEvents = {&event};
    resident.mPlain = {&plain};
    // The balloon that was on show is replaced by the event balloon, even though an ordinary one
    // is waiting as well.
    EXPECT_TRUE(proc->set_new_balloon());
    EXPECT_EQ(proc->GetCurrentAdvice(), &event);
    EXPECT_TRUE(event.CheckStatusFlags(Balloon::kStatusShown));
    EXPECT_FALSE(plain.CheckStatusFlags(Balloon::kStatusShown)) << "asked, but an event balloon is on show";

    // With no event left, the ordinary balloon without pictures becomes the current one although
    // the call returns false. The call after it finds both queues empty and finishes that balloon.
    resident.mPlain = {&plainMute};
    EXPECT_FALSE(proc->set_new_balloon()) << "nothing to paint";
    EXPECT_EQ(proc->GetCurrentAdvice(), &plainMute);
    EXPECT_TRUE(event.CheckStatusFlags(Balloon::kStatusFinished));
    EXPECT_FALSE(proc->set_new_balloon());
    EXPECT_TRUE(plainMute.CheckStatusFlags(Balloon::kStatusFinished));
}
TEST_F(BalloonWindow, FollowsTheResidentsScreenPointOrWaitsOffScreen)
{
    cFakeBalloon& wide = NewBalloon();
    wide.mPictures.push_back(MakePicture(101, 40, kGreen));
    resident.mPlain = {&wide};
    Start();
    TickAfter(0);
    // Off screen means left at minus the width and top at minus the height, so the 100 x 100
    // starting window lies just outside the view.
    EXPECT_EQ(Window()->GetL(), -100);
    EXPECT_EQ(Window()->GetT(), -100);
    resident.mScreen = std::make_pair(200, 150);
    TickAfter(0);
    // The window is centred on the point, 200 - 100 / 2 = 150, and its bottom edge stays 8 pixels
    // above it, which puts the top at 42.
    EXPECT_EQ(Window()->GetL(), 150);
    EXPECT_EQ(Window()->GetT(), 150 - 100 - 8);
    TickAfter(301);
    ASSERT_EQ(Window()->GetW(), 101);
    TickAfter(0);
    // At a width of 101 the half is cut to 50, so the left edge is still 150. The 40 rows of the
    // picture do not reduce the height of 100, as the off-screen top of -100 shows further down.
    EXPECT_EQ(Window()->GetL(), 200 - 50);
    resident.mScreen.reset();
    TickAfter(0);
    EXPECT_EQ(Window()->GetL(), -101);
    EXPECT_EQ(Window()->GetT(), -100);
}

TEST_F(BalloonWindow, TheWindowGrowsToTheLargestPictureAndNeverShrinks)
{
    cFakeBalloon& large = NewBalloon();
    cFakeBalloon& small = NewBalloon();
    // Width and height are taken separately: 150 comes from the second picture and 140 from the
    // first. The 10 x 10 balloon afterwards leaves both as they are.
    large.mPictures.push_back(MakePicture(30, 140, kGreen));
    large.mPictures.push_back(MakePicture(150, 20, kBlue));
    small.mPictures.push_back(MakePicture(10, 10, kGreen));
    resident.mPlain = {&large, &small};
    Start();
    ASSERT_TRUE(proc->set_new_balloon());
    EXPECT_EQ(Window()->GetW(), 150);
    EXPECT_EQ(Window()->GetH(), 140);
    ASSERT_TRUE(proc->set_new_balloon());
    EXPECT_EQ(Window()->GetW(), 150);
    EXPECT_EQ(Window()->GetH(), 140);
}

TEST_F(BalloonWindow, AnInactiveResidentHidesItsBalloonAtOnceUntilActiveAgain)
{
    cFakeBalloon& balloon = NewBalloon();
    balloon.mPictures.push_back(MakePicture(8, 8, kGreen));
    resident.mPlain = {&balloon};
    Start();
    // This tick brings the procedure from disabled to hidden, the state from which ShowNext
    // starts.
    TickAfter(0);
    ShowNext();
    ASSERT_TRUE(Window()->IsVisible());
    resident.mbActive = false;
    // Losing activity skips the fade out: one tick hides the window and disables the procedure. No
    // amount of time leads out of that state, and renewed activity leads back to hidden rather
    // than straight to a balloon.
    TickAfter(1);
    EXPECT_FALSE(Window()->IsVisible());
    EXPECT_EQ(proc->GetState(), WinProc::kDisabled);
    TickAfter(5000);
    EXPECT_EQ(proc->GetState(), WinProc::kDisabled);
    resident.mbActive = true;
    TickAfter(1);
    EXPECT_EQ(proc->GetState(), WinProc::kHidden);
}

TEST_F(BalloonWindow, TheSoundPlaysByChanceForTheResidentsSexWhenTheResidentAllowsIt)
{
    struct Case
    {
        const char* name;
        uint32 male, female;
        int32 chance;
        bool residentMale, allowed;
        bool plays;
    };
    // Chances of 0 and 100 leave nothing to luck, so all 20 rounds must agree. The fourth case
    // shows that a female resident whose balloon has no female sound stays silent instead of using
    // the male one.
    const Case cases[] = {
        {"chance 100", 0x51, 0x52, 100, true, true, true},
        {"chance 100, female", 0x51, 0x52, 100, false, true, true},
        {"chance 0", 0x51, 0x52, 0, true, true, false},
        {"a male sound only, female resident", 0x51, 0, 100, false, true, false},
        {"not allowed now", 0x51, 0x52, 100, true, false, false},
    };
    cFakeBalloon& balloon = NewBalloon();
    balloon.mPictures.push_back(MakePicture(8, 8, kGreen));
    Start();
    TickAfter(0);
    for (const Case& each : cases)
    {
        balloon.mMaleSound = each.male;
        balloon.mFemaleSound = each.female;
        balloon.mChance = each.chance;
        resident.mbMale = each.residentMale;
        resident.mbSoundAllowed = each.allowed;
        // Many balloons, so that a chance shows.
        for (int round = 0; round < 20; ++round)
        {
            // The record and the balloon's status are cleared for each round, so the expected list
            // holds the events of this showing alone.
            sounds->mPosted.clear();
            balloon.mStatus = 0;
            resident.mPlain = {&balloon};
            ShowNext();
            const uint32 handle = proc->GetSoundHandle();
            const uint32 sound = each.residentMale ? each.male : each.female;
            std::vector<cRecordingSndSys::PostedEvent> expected;
            // A sound that plays posts two events: the first carries the sound and its handle, the
            // second the handle and the resident's place cut to whole numbers. Without a sound the
            // list must stay empty.
            if (each.plays)
                expected = {{1, sound, handle, 0, 0}, {0xCA45190F, handle, 100, 20, uint32(-30)}};
            ASSERT_EQ(sounds->mPosted, expected) << each.name;
            EXPECT_EQ(proc->IsSoundPlaying(), each.plays);
            // 1501 ends the showing and 301 ends the fade out, which brings the state back to
            // hidden for the next round. By then the closing event with the same handle has been
            // posted.
            TickAfter(1501);
            TickAfter(301);
            ASSERT_EQ(proc->GetState(), WinProc::kHidden);
            if (each.plays)
                expected.push_back({2, handle, 0, 0, 0});
            ASSERT_EQ(sounds->mPosted, expected) << each.name;
            EXPECT_FALSE(proc->IsSoundPlaying());
        }
    }
}

TEST_F(BalloonWindow, PaintsThePicturesCentredOnTheFirstAndClippedToTheBalloon)
{
    cFakeBalloon& balloon = NewBalloon();
    // The second picture is taller than the first: centred on it, it
    // reaches past the window's bottom edge.
    balloon.mPictures.push_back(MakePicture(40, 10, kGreen));
    // The first picture covers rows 190 to 199 of the 200 row window, so its middle is row 195.
    // Half of 200 above that gives row 95 as the top of the second picture, and the rows from 200
    // to 294 are cut off.
    balloon.mPictures.push_back(MakePicture(10, 200, kBlue));
    resident.mPlain = {&balloon};
    Start();
    TickAfter(0);
    TickAfter(301);
    ASSERT_EQ(Window()->GetW(), 100);
    ASSERT_EQ(Window()->GetH(), 200);
    ASSERT_NE(Window()->GetPrivateBuffer(), nullptr);
    // An opaque black ground makes untouched pixels read as 0, so a transparent column can be told
    // from a painted one.
    Window()->GetPrivateBuffer()->Fill(0xFF000000u, nullptr);
    Paint();
    // The first picture: x 30 to 70 on the bottom 10 rows, its magenta
    // column left out; the second: x 45 to 55 from row 95 down.
    EXPECT_EQ(PixelRGB(35, 195), kGreen);
    EXPECT_EQ(PixelRGB(69, 199), kGreen);
    EXPECT_EQ(PixelRGB(30, 195), 0u);
    EXPECT_EQ(PixelRGB(50, 199), kBlue);
    EXPECT_EQ(PixelRGB(50, 96), kBlue);
    EXPECT_EQ(PixelRGB(50, 94), 0u);
    EXPECT_EQ(PixelRGB(45, 150), 0u) << "the second picture's magenta column";

    // Painted once per balloon.
    Window()->GetPrivateBuffer()->Fill(0xFF000000u, nullptr);
    // The buffer was blackened again, and the second paint message leaves it so. The message
    // itself is still accepted.
    Paint();
    EXPECT_EQ(PixelRGB(35, 195), 0u);
}

TEST_F(BalloonWindow, ShutdownTakesTheWindowAwayAndEndsTheTicking)
{
    Start();
    const uint32 children = view->GetChildCount();
    ASSERT_TRUE(proc->Shutdown());
    EXPECT_EQ(view->GetChildCount(), children - 1);
    EXPECT_EQ(proc->GetWindow(), nullptr);
    EXPECT_FALSE(proc->IsInitialised());
    // The record is emptied first, so the count covers only what happens after Shutdown. The tick
    // is still accepted but posts no successor.
    messages.mPostedToTargets.clear();
    TickAfter(0);
    EXPECT_EQ(TicksPosted(), 0u);
    // A second Shutdown succeeds as well, which TearDown relies on when it calls it once more.
    EXPECT_TRUE(proc->Shutdown());
}
} // namespace nsBalloonWindowTest
