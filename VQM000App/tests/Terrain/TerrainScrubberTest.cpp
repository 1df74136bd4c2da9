/*
 * Drives one terrain scrubber tool through mouse, key and tick events and checks what reaches the
 * fake terrain, view, budget and effects. A test usually calls Tool() to build and initialise the
 * tool, presses to open a stroke, moves or ticks to add brush applications, and then reads the
 * notes the fakes kept. The tuning values are static members of the tool class, so an edit to the
 * exemplar shows up after ReadTuning(), or at the first Init that follows StaticShutdown. Two
 * clocks run side by side: the strength ramp follows mClock, while the limit on applications per
 * tick follows the animation tick manager.
 */
#include "VQM000App/tests/Terrain/TerrainScrubberFixture.h"

#include "HBFrame/Jaxell/Objects/cJXVariant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Stands in for the shell's key state query: nonzero means on, and every other key reads as off.
int32 CapsLockOn(uint32 key)
{
    return key == cVQMViewInputControlTerrainScrubber::kCapsLockKey ? 1 : 0;
}
} // namespace

class TerrainScrubber : public TerrainScrubberFixture
{
protected:
    // Removing first leaves one value per id, so a test can set the same property again. This
    // changes the exemplar alone; the tool's static values stay as they were until the tuning is
    // read.
    void AddFloat(uint32 id, float value)
    {
        const cJXVariant variant(value);
        mTuning.mProperties.RemoveProperty(id, false);
        mTuning.mProperties.AddProperty(id, &variant, false);
    }
    void AddInterval(uint32 interval)
    {
        mTuning.mProperties.RemoveProperty(cScrubber::kTexUpdateIntervalProperty, false);
        mTuning.mProperties.AddProperty(cScrubber::kTexUpdateIntervalProperty, interval, false);
    }
};

TEST_F(TerrainScrubber, MalformedTuningGivesTheDefaultsAndNeverAStuckRamp)
{
    // The rate is the reciprocal of the ramp time: 0.5 s gives 2 per second, and the default of 10
    // matches 0.1 s. An infinite time would give rate 0, a ramp that never grows, and 1e-45 s is
    // so small that its reciprocal overflows to infinity; both fall back to 10. An interval of 0
    // is different: it is a valid setting and is kept.
    const struct
    {
        const char* name;
        bool present;
        bool withInterval;
        uint32 interval;
        bool withSeconds;
        float seconds;
        uint32 expectedInterval;
        float expectedRate;
    } cases[] = {
        {"missing exemplar", false, false, 0, false, 0, 100, 10.0f},
        {"empty exemplar", true, false, 0, false, 0, 100, 10.0f},
        {"interval 0", true, true, 0, false, 0, 0, 10.0f},
        {"rate 0", true, false, 0, true, 0.0f, 100, 10.0f},
        {"rate negative", true, false, 0, true, -0.5f, 100, 10.0f},
        {"rate infinite time", true, false, 0, true, kInfinity, 100, 10.0f},
        {"rate not a number", true, false, 0, true, std::nanf(""), 100, 10.0f},
        {"rate too fast to hold", true, false, 0, true, 1e-45f, 100, 10.0f},
        {"half a second", true, true, 7, true, 0.5f, 7, 2.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        mTuning.mProperties.RemoveAllProperties(false);
        if (c.withInterval)
            AddInterval(c.interval);
        if (c.withSeconds)
            AddFloat(cScrubber::kStrengthRampSecondsProperty, c.seconds);
        if (c.present)
            ReadTuning();
        else
        {
            // ReadTuning() would register the exemplar again, so this case removes it and calls
            // the static reader directly.
            mResources->mObjects.erase(kTuningKey);
            cScrubber::ReadTuningParameters();
        }
        // The case after "interval 0" expects 100 again, so a read must restore the default of an
        // absent property instead of leaving the previous read's value in place.
        EXPECT_EQ(cScrubber::kTexUpdateInterval, c.expectedInterval);
        EXPECT_FLOAT_EQ(cScrubber::kBrushStrengthIncreaseRate, c.expectedRate);
        EXPECT_FLOAT_EQ(cScrubber::kModKey2StrengthMultiplier, 4.0f);
    }
}

// Each property is judged by itself: the bad strength falls back to 0.25 while the valid width
// from the same exemplar is still taken.
TEST_F(TerrainScrubber, AMultiplierThatIsNotANumberKeepsItsDefault)
{
    AddFloat(cScrubber::kModKey1StrengthProperty, std::nanf(""));
    AddFloat(cScrubber::kModKey1WidthProperty, 0.5f);
    ReadTuning();
    EXPECT_FLOAT_EQ(cScrubber::kModKey1StrengthMultiplier, 0.25f);
    EXPECT_FLOAT_EQ(cScrubber::kModKey1WidthMultiplier, 0.5f);
}

TEST_F(TerrainScrubber, TuningIsReadOnceUntilTheShutdownCallback)
{
    // The fixture's constructor has already read the tuning, so without this call the first Tool()
    // would keep the old interval.
    cScrubber::StaticShutdown(nullptr);
    AddInterval(5);
    Tool();
    EXPECT_EQ(cScrubber::kTexUpdateInterval, 5u);
    AddInterval(9);
    Tool();
    EXPECT_EQ(cScrubber::kTexUpdateInterval, 5u) << "a second tool reads nothing";
    cScrubber::StaticShutdown(nullptr);
    Tool();
    EXPECT_EQ(cScrubber::kTexUpdateInterval, 9u);
}

// The press applies at full strength. After that the strength is the time since the last
// application times the rate of 10 per second, capped at 2: 50 ms gives 0.5, 300 ms would give 3
// and is cut to 2, and 100 ms gives 1.
TEST_F(TerrainScrubber, TheStrengthRampsWithTheTimeBetweenApplicationsUpToTwice)
{
    Tool(true);
    ASSERT_TRUE(mTool->OnMouseDownL(10, 10, 0));
    MoveAfter(50, 11, 10);
    MoveAfter(300, 12, 10);
    MoveAfter(100, 13, 10);
    EXPECT_EQ(AppliedStrengths(), (std::vector<float>{1.0f, 0.5f, 2.0f, 1.0f}));
    EXPECT_FLOAT_EQ(mTool->GetStrength(), 1.0f) << "the ramp scales single applications only";
}

TEST_F(TerrainScrubber, StrokesRunFromTheAnchorToEachNewPointOncePerTick)
{
    Tool(true);
    ASSERT_TRUE(mTool->OnMouseDownL(10, 10, 0));
    // This move applies at once, without a tick between it and the press; the next one finds the
    // tick's application already used.
    mTool->OnMouseMove(12, 10, 0x10);
    mTool->OnMouseMove(14, 10, 0x10);
    ASSERT_EQ(mTerrain.mApplications.size(), 2u) << "the second move waits for a tick";
    const auto& press = mTerrain.mApplications[0];
    // Cells are 16 m wide and the view picks their middle, so cell 10 lies at 10 * 16 + 8 = 168. A
    // press has no length: it starts and ends at the anchor.
    EXPECT_EQ((std::vector<float>{press.startX, press.startZ, press.endX, press.endZ}),
              (std::vector<float>{168, 168, 168, 168}));
    const auto& move = mTerrain.mApplications[1];
    // The stroke runs from the anchor at 168 to cell 12, at 12 * 16 + 8 = 200. The skipped move to
    // cell 14 leaves no trace here.
    EXPECT_EQ((std::vector<float>{move.startX, move.endX, move.endZ}), (std::vector<float>{168, 200, 168}));
    EXPECT_EQ(move.redisplayTag, cScrubber::kScrubModeFree);
    EXPECT_FLOAT_EQ(move.referenceAltitude, 50.0f);
    EXPECT_EQ(mView.mScrollKills, 1);
    EXPECT_GE(mManager->mFlushes, 1);
}

TEST_F(TerrainScrubber, ABrushHeldStillAppliesEveryThirdTick)
{
    Tool(true);
    ASSERT_TRUE(mTool->OnMouseDownL(10, 10, 0));
    for (int tick = 0; tick < 6; ++tick)
        Tick();
    // One application from the press, and one from each three of the six ticks.
    EXPECT_EQ(mTerrain.mApplications.size(), 3u);
}

// Control brings the strength to 0.25, so the press costs 10 * 0.25 = 2.5, charged as 3. Once
// Control is released, a move after 100 ms has ramp 1 and costs the full 10. Each pair shown to
// the view holds the stroke's running total first and the latest charge second.
TEST_F(TerrainScrubber, PaidApplicationsChargeTheCostTimesTheStrengthRoundedUp)
{
    Tool();
    ASSERT_TRUE(mTool->OnMouseDownL(10, 10, kControl));
    EXPECT_FLOAT_EQ(mTool->GetStrength(), 0.25f);
    mTool->OnKeyUp(cScrubber::kControlKey, 0);
    MoveAfter(100, 11, 10);
    EXPECT_EQ(mBudget.mWithdrawals, (std::vector<int64>{3, 10}));
    EXPECT_EQ(mView.mShownCosts, (std::vector<std::pair<uint32, uint32>>{{3, 3}, {13, 10}}));
    EXPECT_EQ(mTool->GetTotalCharged(), 13);
    EXPECT_EQ(mTerrain.mApplications.front().redisplayTag, cScrubber::kScrubModePaid);
}

// Of the 15 available the press takes 10, so the next 10 cannot be paid and nothing is applied,
// yet the stroke stays open. The total of 20 also shows that the failed attempt restarts the ramp:
// counted from the press, the last move would come after 200 ms, at strength 2, and cost 20 by
// itself.
TEST_F(TerrainScrubber, AFailedWithdrawalSkipsThatApplicationOnly)
{
    mBudget.mFunds = 15;
    Tool();
    ASSERT_TRUE(mTool->OnMouseDownL(10, 10, 0));
    MoveAfter(100, 11, 10);
    EXPECT_EQ(mTerrain.mApplications.size(), 1u);
    mBudget.mFunds = 100;
    MoveAfter(100, 12, 10);
    EXPECT_EQ(mTerrain.mApplications.size(), 2u);
    EXPECT_EQ(mTool->GetTotalCharged(), 20);
    EXPECT_TRUE(mTool->IsScrubbing());
}

TEST_F(TerrainScrubber, WithoutFundsAPaidPressDoesNothingAndAFreeOneWorks)
{
    mBudget.mFunds = 0;
    Tool();
    EXPECT_FALSE(mTool->OnMouseDownL(10, 10, 0));
    EXPECT_FALSE(mTool->IsScrubbing());
    // The refusal comes before the terrain hears of a stroke, so no begin is left without its end.
    EXPECT_TRUE(mTerrain.mCalls.empty());
    Tool(true);
    EXPECT_TRUE(mTool->OnMouseDownL(10, 10, 0));
    EXPECT_EQ(mTerrain.mApplications.size(), 1u);
    EXPECT_TRUE(mBudget.mWithdrawals.empty());
}

TEST_F(TerrainScrubber, APressOffTheTerrainDoesNothingAndHidesTheEcho)
{
    mView.mMisses.insert({10, 10});
    Tool(true);
    EXPECT_FALSE(mTool->OnMouseDownL(10, 10, 0));
    EXPECT_TRUE(mTerrain.mApplications.empty());
    EXPECT_FALSE(mTool->GetBrushEcho()->IsStarted());
}

TEST_F(TerrainScrubber, ShiftKeysSetTheBaseStrengthAndWidth)
{
    // The rows run in order on one tool, so each expects what the earlier ones left. Function keys
    // set the strength in tenths, from F1 (112) for 0.1 to F10 (121) for 1.0; digits set the width
    // in tenths, with 0 (48) standing for 1.0. F11 (122), and F5 without Shift, are not consumed
    // and change nothing.
    const struct
    {
        uint32 key;
        uint32 flags;
        bool consumed;
        float strength;
        float width;
    } cases[] = {
        {116, kShift, true, 0.5f, 1.0f},  {51, kShift, true, 0.5f, 0.3f},  {48, kShift, true, 0.5f, 1.0f},
        {121, kShift, true, 1.0f, 1.0f},  {112, kShift, true, 0.1f, 1.0f}, {116, 0, false, 0.1f, 1.0f},
        {122, kShift, false, 0.1f, 1.0f}, {57, kShift, true, 0.1f, 0.9f},
    };
    Tool();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(mTool->OnKeyDown(c.key, c.flags), c.consumed);
        EXPECT_FLOAT_EQ(mTool->GetBaseStrength(), c.strength);
        // The Shift flag that comes with these keys does not bring in the Shift multiplier; that
        // takes a press of the Shift key itself, or the effective strength would differ from the
        // base.
        EXPECT_FLOAT_EQ(mTool->GetStrength(), c.strength);
        EXPECT_FLOAT_EQ(mTool->GetBaseWidth(), c.width);
    }
    mView.mpCurrent = nullptr;
    EXPECT_FALSE(mTool->OnKeyDown(116, kShift)) << "keys reach only the tool on top";
}

TEST_F(TerrainScrubber, ModifiersScaleTheStrokeAndTheirReleaseRestoresTheBases)
{
    Tool(true);
    mTool->OnKeyDown(116, kShift);
    mTool->OnKeyDown(51, kShift);
    ASSERT_TRUE(mTool->OnMouseDownL(10, 10, kControl));
    // The modifier takes the place of the bases rather than multiplying them: 0.25 for both, not
    // 0.5 * 0.25 or 0.3 * 0.25. Likewise Shift below gives 4, not 0.5 * 4.
    EXPECT_FLOAT_EQ(mTool->GetStrength(), 0.25f);
    EXPECT_FLOAT_EQ(mTool->GetWidth(), 0.25f);
    // Modifier keys take effect but are reported as not consumed.
    EXPECT_FALSE(mTool->OnKeyUp(cScrubber::kControlKey, 0));
    EXPECT_FLOAT_EQ(mTool->GetStrength(), 0.5f);
    EXPECT_FLOAT_EQ(mTool->GetWidth(), 0.3f);
    EXPECT_FALSE(mTool->OnKeyDown(cScrubber::kShiftKey, kShift));
    EXPECT_FLOAT_EQ(mTool->GetStrength(), 4.0f);
    EXPECT_FLOAT_EQ(Echo(mTool->GetBrushEcho())->mSourceTransform.scale, 40.0f) << "radius times width 1";
}

TEST_F(TerrainScrubber, EchoesComeByKeyAndFollowTheStroke)
{
    const cITRNTerrain::tUIElementsForBrush elements;
    Tool(true);
    EXPECT_EQ(Echo(mTool->GetBrushEcho())->mName, "ea3169e6:00000001");
    EXPECT_EQ(Echo(mTool->GetCursorEcho())->mName, "ea3169e6:00000003");
    ASSERT_TRUE(mTool->OnMouseDownL(10, 10, kControl));
    // The echoes must be fetched again, since the press replaces the idle effects (1 and 3) with
    // the active ones (2 and 4).
    const cFakeVisualEffect* brush = Echo(mTool->GetBrushEcho());
    const cFakeVisualEffect* cursor = Echo(mTool->GetCursorEcho());
    EXPECT_EQ(brush->mName, "ea3169e6:00000002");
    EXPECT_EQ(cursor->mName, "ea3169e6:00000004");
    EXPECT_TRUE(brush->mStarted && cursor->mStarted);
    EXPECT_FLOAT_EQ(brush->mSourceTransform.scale, 40.0f * 0.25f);
    EXPECT_FLOAT_EQ(brush->mSourceTransform.translation.x, 168.0f);
    // The cursor's scale depends on the zoom, not on the brush: at the fixture's zoom of 2 the
    // divisor is 1.7 squared, which gives about 1.04.
    EXPECT_FLOAT_EQ(cursor->mEffectTransform.scale, 3.0f / (1.7f * 1.7f));
    EXPECT_EQ(mTool->GetEchoCursorID(), elements.activeCursor);
    mTool->OnMouseExit();
    EXPECT_FALSE(brush->mStarted);
    EXPECT_EQ(cursor->mTransitions.back(), cIVQMVisualEffect::kTransitionHard);
    mTool->OnMouseUpL(10, 10, 0);
    EXPECT_EQ(Echo(mTool->GetBrushEcho())->mName, "ea3169e6:00000001");
    EXPECT_EQ(mTool->GetEchoCursorID(), elements.idleCursor);
}

TEST_F(TerrainScrubber, WithCursorEffectsOffThereAreNoEchoes)
{
    // This has to precede Tool(), because the echoes are already made when the tool is
    // initialised.
    mRenderProperties.mBools[cIVQMRenderProperties::kUseCursorEffects] = false;
    Tool(true);
    EXPECT_TRUE(mTool->OnMouseDownL(10, 10, 0));
    EXPECT_EQ(mTool->GetBrushEcho(), nullptr);
    EXPECT_TRUE(mEffects.mMade.empty());
}

TEST_F(TerrainScrubber, CapsLockKeepsTheStrokeOnThePlaneOfItsStart)
{
    Tool(true);
    ASSERT_TRUE(mTool->OnMouseDownL(320, 240, 0));
    // The ground rises after the press, so the two ways of picking give different heights: 80 from
    // the terrain, 50 from the plane the stroke began on.
    mView.mGroundHeight = 80.0f;
    cQ3DVector3 position;
    EXPECT_TRUE(mTool->GetCursorPositionInWorld(330, 250, position));
    EXPECT_FLOAT_EQ(position.y, 80.0f) << "without Caps Lock the terrain is picked";
    sJXInputShell shell;
    shell.getKeyState = CapsLockOn;
    JXSetInputShell(shell);
    EXPECT_TRUE(mTool->GetCursorPositionInWorld(330, 250, position));
    EXPECT_NEAR(position.y, 50.0f, 1e-3);
    float origin[3], direction[3];
    ASSERT_TRUE(mUtilities.ViewportPositionToRay(330, 250, origin, direction));
    // Solves the ray's parameter from x, then checks z with it; the height alone would not show
    // that the point lies under the pixel.
    const float along = (position.x - origin[0]) / direction[0];
    EXPECT_NEAR(origin[2] + along * direction[2], position.z, 0.01f) << "on the ray through the pixel";
}

TEST_F(TerrainScrubber, ReleaseEndsTheStrokeAndGivesEverythingBack)
{
    Tool();
    ASSERT_TRUE(mTool->OnMouseDownL(10, 10, 0));
    EXPECT_FALSE(mTerrainView.mbAutomaticCursor);
    EXPECT_TRUE(mTool->AmCapturing());
    EXPECT_TRUE(mTicks->FindTickableObject(mTool, cScrubber::kTickPriority));
    EXPECT_TRUE(mTool->OnMouseUpL(10, 10, 0));
    // The scrub ends before the accumulated texture updates are flushed. Mode 2 is the paid
    // stroke; the free ones elsewhere note 1.
    EXPECT_EQ(mTerrain.mCalls, (std::vector<std::string>{"begin 2", "accumulate", "end 2", "flush"}));
    EXPECT_TRUE(mTerrainView.mbAutomaticCursor);
    EXPECT_FALSE(mTool->AmCapturing());
    EXPECT_FALSE(mTicks->FindTickableObject(mTool, cScrubber::kTickPriority));
    EXPECT_EQ(mView.mCostClears, (std::vector<bool>{true}));
    EXPECT_FALSE(mTool->OnMouseUpL(10, 10, 0)) << "only a stroke is released";
}

TEST_F(TerrainScrubber, TexturesFlushEveryIntervalAndStayOffAtIntervalZero)
{
    AddInterval(2);
    ReadTuning();
    Tool(true);
    mTool->OnMouseDownL(10, 10, 0);
    for (int32 x = 11; x < 14; ++x)
        MoveAfter(40, x, 10);
    // The flush is followed at once by a new accumulation, so the updates after it are gathered
    // again.
    EXPECT_EQ(mTerrain.mCalls, (std::vector<std::string>{"begin 1", "accumulate", "flush", "accumulate"}));
    mTool->OnMouseUpL(13, 10, 0);

    AddInterval(0);
    ReadTuning();
    mTerrain.mCalls.clear();
    mTool->OnMouseDownL(10, 10, 0);
    MoveAfter(40, 11, 10);
    // At interval 0 accumulation is not started at all: the press and the move each flush.
    EXPECT_EQ(mTerrain.mCalls, (std::vector<std::string>{"begin 1", "flush", "flush"}));
}

TEST_F(TerrainScrubber, ShutdownDuringAStrokeEndsItAndLeavesTheTicks)
{
    Tool(true);
    ASSERT_TRUE(mTool->OnMouseDownL(10, 10, 0));
    // The test still holds a reference, so the tool can be queried afterwards. The fixture's
    // destructor calls Shutdown again, so a second call must be harmless.
    mTool->Shutdown();
    EXPECT_EQ(mTerrain.mCalls.back(), "flush");
    EXPECT_EQ(mTerrain.mCalls[mTerrain.mCalls.size() - 2], "end 1");
    EXPECT_FALSE(mTicks->FindTickableObject(mTool, cScrubber::kTickPriority));
    EXPECT_EQ(mTerrainView.mSelectionClears, 1);
    Tick();
    EXPECT_EQ(mTerrain.mApplications.size(), 1u);
}
