/*
 * Sends mouse events to the effect tool and checks which effects it makes, starts, moves and
 * stops. A test first says with Know which effect names exist, then gives the tool a base name;
 * the tool asks for members such as "storm_control", and the fake manager keeps those it makes.
 * The test looks them up by full name and reads the state and parameters they recorded.
 */
#include "VQM000App/CityView/EffectTools/cVQMViewInputControlEffect.h"
#include "VQM000App/tests/CityView/ToolViewWindow.h"
#include "VQMLib/tests/Occupants/FakeVisualEffects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// An effect tool over a view whose screen point (x, y) picks the middle of
// cell (x, y), 16 m wide, at height 0; the effects it makes are recorded.
class EffectToolTest : public ::testing::Test
{
protected:
    using cEffectTool = cVQMViewInputControlEffect;

    EffectToolTest()
    {
        WL::spView3D = &mView;
        WL::spEffectsManager = &mEffects;
        // The window and both globals are in place before Init, and the destructor shuts the tool
        // down before it clears the globals.
        mTool->SetWindow(mWindow.Window());
        EXPECT_TRUE(mTool->Init());
    }
    ~EffectToolTest() override
    {
        mTool->Shutdown();
        mTool = nullptr;
        WL::spEffectsManager = nullptr;
        WL::spView3D = nullptr;
    }

    // Has to come before SetEffectName, because the tests look the members up right after that
    // call.
    void Know(const std::vector<std::string>& names)
    {
        mEffects.mKnowAll = false;
        mEffects.mKnown = names;
    }
    // The tool must consume both the press and the release.
    void Click(int x, int y, uint32 flags = 0)
    {
        EXPECT_TRUE(mTool->OnMouseDownL(x, y, flags));
        EXPECT_TRUE(mTool->OnMouseUpL(x, y, flags));
    }
    // Finds the first effect of that name, or null if none was made. The manager's list owns it,
    // so the pointer is good until mMade is cleared.
    cFakeVisualEffect* Made(const std::string& name) const
    {
        for (const auto& effect : mEffects.mMade)
            if (effect->mName == name)
                return effect.get();
        return nullptr;
    }
    int CountMade(const std::string& name) const
    {
        int count = 0;
        for (const auto& effect : mEffects.mMade)
            count += effect->mName == name ? 1 : 0;
        return count;
    }
    static cQ3DVector3 CellMiddle(int x, int y)
    {
        return {16.0f * float(x) + 8.0f, 0.0f, 16.0f * float(y) + 8.0f};
    }
    static std::vector<cQ3DVector3> PointsOf(const cFakeVisualEffect& effect)
    {
        std::vector<cQ3DVector3> points;
        // Other vector parameters are skipped, and the points come out in the order in which they
        // were set.
        for (const auto& [type, values] : effect.mVectorParams)
            if (type == cEffectTool::kPointParameter)
                points.push_back(values.at(0));
        return points;
    }

    cDragView mView;
    cToolViewWindow mWindow{mView};
    cFakeEffectsManager mEffects;
    // Created along with the members, before the constructor body has set the globals, so the work
    // that needs them waits for Init.
    cJXAutoRefCount<cEffectTool> mTool{new cEffectTool};
};

// A click with the control effect off switches it on there; a plain click
// while it runs only moves its target; a Control-click switches it off.
TEST_F(EffectToolTest, ClicksSwitchTheControlEffect)
{
    Know({"storm_control", "storm_button"});
    mTool->SetEffectName("storm");
    // These refer to the effects themselves and not to slots in the list, so they stay good when
    // more effects are added.
    cFakeVisualEffect& control = *Made("storm_control");
    cFakeVisualEffect& button = *Made("storm_button");
    EXPECT_TRUE(button.mStarted);
    EXPECT_FALSE(control.mStarted);

    Click(3, 4);
    EXPECT_TRUE(control.mStarted);
    EXPECT_EQ(control.mSourceTransform.translation, CellMiddle(3, 4));
    // The click that starts the effect sets its source transform and sends no target point.
    EXPECT_TRUE(PointsOf(control).empty());

    Click(5, 6);
    EXPECT_TRUE(control.mStarted);
    EXPECT_EQ(PointsOf(control), std::vector<cQ3DVector3>{CellMiddle(5, 6)});
    EXPECT_EQ(PointsOf(button), std::vector<cQ3DVector3>{CellMiddle(5, 6)});
    // The second click sent a point to both effects but left the source where the first click had
    // put it.
    EXPECT_EQ(control.mSourceTransform.translation, CellMiddle(3, 4));

    Click(7, 8, cEffectTool::kControlFlag);
    EXPECT_FALSE(control.mStarted);
    // Held rises only at presses while the control effect runs, and falls
    // at every release.
    std::vector<float> held;
    for (const auto& [type, values] : control.mFloatParams)
        if (type == cEffectTool::kHeldParameter)
            held.push_back(values.at(0));
    // The first click adds only the 0 of its release, as the effect was off at the press. The
    // second click adds 1 and 0, and so does the Control-click, since the effect still ran when it
    // began.
    EXPECT_EQ(held, (std::vector<float>{0, 1, 0, 1, 0}));
}

TEST_F(EffectToolTest, ASingleEffectPlaysOnceAtEachClickAndNothingBetween)
{
    Know({"spark_single"});
    mTool->SetEffectName("spark");
    EXPECT_TRUE(mTool->HasAnyEffect());
    cFakeVisualEffect& single = *Made("spark_single");
    Click(1, 2);
    EXPECT_TRUE(single.mStarted);
    EXPECT_EQ(single.mSourceTransform.translation, CellMiddle(1, 2));
    Click(2, 2);
    EXPECT_EQ(single.mSourceTransform.translation, CellMiddle(2, 2));
    // Started, then stopped and started again for the second click.
    EXPECT_EQ(single.mTransitions.size(), 3u);
    EXPECT_TRUE(mTool->OnMouseMove(4, 4, 0));
    // Both clicks used the same effect object, and the move made no further one.
    EXPECT_EQ(mEffects.mMade.size(), 1u);
}

TEST_F(EffectToolTest, TriggerEffectsPlayPerClickByNameOrGroup)
{
    Know({"boom_trigger"});
    mTool->SetEffectName("boom");
    EXPECT_TRUE(mTool->HasTriggerEffect());
    EXPECT_FALSE(mTool->HasButtonTriggerEffect());
    Click(1, 1);
    Click(2, 1);
    // Unlike the single effect, a trigger is made anew for each click.
    ASSERT_EQ(CountMade("boom_trigger"), 2);
    EXPECT_TRUE(mEffects.mMade.back()->mStarted);
    EXPECT_EQ(mEffects.mMade.back()->mSourceTransform.translation, CellMiddle(2, 1));

    // By group the members are the group's type numbers.
    cJXAutoRefCount<cEffectTool> grouped(new cEffectTool);
    grouped->Init();
    // With every name known, the list shows exactly what the tool asks for, and in which order.
    mEffects.mKnowAll = true;
    mEffects.mMade.clear();
    grouped->SetEffectGroupID(0xABC);
    std::vector<std::string> names;
    for (const auto& effect : mEffects.mMade)
        names.push_back(effect->mName);
    // Group and type are written as eight hex digits each, so 0xABC becomes 00000abc. Type 3 is
    // missing here because the trigger is made when it is played.
    EXPECT_EQ(names, (std::vector<std::string>{"00000abc:00000005", "00000abc:00000004", "00000abc:00000007",
                                               "00000abc:00000001", "00000abc:00000002"}));
    grouped->PlayTriggerEffect({});
    EXPECT_EQ(mEffects.mMade.back()->mName, "00000abc:00000003");
    grouped->Shutdown();
}

TEST_F(EffectToolTest, WithoutANameOrGroupNoTriggerIsMade)
{
    mTool->PlayTriggerEffect({});
    Click(1, 1);
    EXPECT_TRUE(mEffects.mMade.empty());
    EXPECT_FALSE(mTool->HasAnyEffect());
}

TEST_F(EffectToolTest, TheInactiveEffectFollowsTheCursorWhileTheButtonIsUp)
{
    Know({"glow_inactive", "glow_active"});
    mTool->SetEffectName("glow");
    cFakeVisualEffect& inactive = *Made("glow_inactive");
    cFakeVisualEffect& active = *Made("glow_active");
    mTool->OnMouseMove(2, 3, 0);
    EXPECT_TRUE(inactive.mStarted);
    EXPECT_EQ(inactive.mSourceTransform.translation, CellMiddle(2, 3));
    // The press swaps the two effects: the inactive one stops and the active one takes over until
    // the release.
    mTool->OnMouseDownL(2, 3, 0);
    EXPECT_FALSE(inactive.mStarted);
    EXPECT_TRUE(active.mStarted);
    mTool->OnMouseMove(4, 3, 0);
    EXPECT_FALSE(inactive.mStarted);
    EXPECT_EQ(active.mSourceTransform.translation, CellMiddle(4, 3));
    mTool->OnMouseUpL(4, 3, 0);
    EXPECT_FALSE(active.mStarted);
    EXPECT_TRUE(inactive.mStarted);
    // This point picks no ground, so the inactive effect has no place to be and stops.
    mView.mMisses.insert({9, 9});
    mTool->OnMouseMove(9, 9, 0);
    EXPECT_FALSE(inactive.mStarted);
    // Back onto ground first, so that the last check is about leaving the window and not about the
    // miss before it.
    mTool->OnMouseMove(4, 4, 0);
    EXPECT_FALSE(mTool->OnMouseExit());
    EXPECT_FALSE(inactive.mStarted);
}
