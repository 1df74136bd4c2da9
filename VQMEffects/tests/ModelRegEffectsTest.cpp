/*
 * Attaches effects to the named points of a model and checks how they are found, started, placed
 * and let go. The fixture gives a framed model three points, shows it through an instance, and
 * hands that to the object under test. Init then makes an effect for each fx_ point, after which
 * effects are started by name and Update moves them to where the current frame puts their point.
 * The fake manager makes effects that log their transitions and parameters, and the tests read
 * those logs.
 */
#include "Q3DLib/cQ3DModelInstanceAnimated.h"
#include "Q3DLib/tests/FramedResModel.h"
#include "VQMEffects/Components/cVQMModelRegEffects.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/FakeVisualEffects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using tRegTransition = cIVQMVisualEffect::tTransitionType;
constexpr tRegTransition kRegSoft = cIVQMVisualEffect::kTransitionSoft;
constexpr tRegTransition kRegHard = cIVQMVisualEffect::kTransitionHard;

cJXString Named(const char* text)
{
    cJXString name;
    name.FromChar(text);
    return name;
}

// A point placed one metre higher in each of five frames, its frame 3 also a
// quarter turn about y.
std::vector<cQ3DRegPoints::cTransform> Rising()
{
    std::vector<cQ3DRegPoints::cTransform> placements(5);
    for (size_t frame = 0; frame < placements.size(); ++frame)
    {
        // Height equals the frame number, so a placed effect shows which frame was used: frame 3
        // gives (1, 3, 0).
        placements[frame].mOffset = {1.0f, float(frame), 0.0f};
        placements[frame].mAxis = {0.0f, 1.0f, 0.0f};
    }
    // In radians. The other frames keep the axis without setting an angle.
    placements[3].mAngle = float(M_PI / 2);
    return placements;
}

// A model of eight frames at (100, 0, 200) whose points are fx_smoke,
// fx_1_smoke and light_1, with the effects of a fake manager.
class ModelRegEffects : public ::testing::Test
{
protected:
    // The points are added before the instance shows the model, and the manager is in place before
    // mEffects gets the instance.
    ModelRegEffects()
    {
        mModel.mInfo.mRegPoints.Add("fx_smoke", Rising());
        mModel.mInfo.mRegPoints.Add("fx_1_smoke", Rising());
        mModel.mInfo.mRegPoints.Add("light_1", Rising());
        mInstance->ShowModelFrame(mModel, 0);
        mInstance->SetPosition({100.0f, 0.0f, 200.0f});
        WL::spEffectsManager = &mManager;
        mEffects.SetModel(mInstance);
    }
    ~ModelRegEffects() override
    {
        // Shut down first, while the manager can still be reached and the instance still exists.
        mEffects.Shutdown();
        WL::spEffectsManager = nullptr;
    }

    // Lists point=effect in the map's order, in which fx_1_smoke comes before fx_smoke because
    // digits sort before letters.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& [point, entry] : mEffects.GetRegEffects())
            names.push_back(point + "=" + entry.mEffectName.ToChar());
        return names;
    }
    cFakeVisualEffect& EffectAt(const char* point)
    {
        // Dereferenced unchecked, so the point must have an effect; tests that expect none call
        // FindRegEffect. The cast holds because the manager makes nothing but fakes.
        return *static_cast<cFakeVisualEffect*>(mEffects.FindRegEffect(Named(point)));
    }

    cFakeEffectsManager mManager;
    cFramedResModel mModel{8, 10};
    cJXAutoRefCount<cQ3DModelInstanceAnimated> mInstance{new cQ3DModelInstanceAnimated};
    cVQMModelRegEffects mEffects;
};
} // namespace

TEST_F(ModelRegEffects, EffectPointsNameTheirEffectsAndNamesIgnoreCase)
{
    mEffects.Init();
    EXPECT_EQ(Names(), (std::vector<std::string>{"fx_1_smoke=smoke", "fx_smoke=smoke"}));
    // Init only makes the effects; starting them is a separate step.
    EXPECT_FALSE(EffectAt("fx_smoke").IsStarted());

    // The name is that of the effect, not of a point, so a single call starts both.
    EXPECT_TRUE(mEffects.StartNamedEffects(Named("SMOKE"), kRegSoft, false));
    EXPECT_TRUE(EffectAt("fx_smoke").IsStarted());
    EXPECT_TRUE(EffectAt("fx_1_smoke").IsStarted());

    // Leaves one effect stopped and one running, so the toggle has to act in both directions.
    EffectAt("fx_smoke").Stop(kRegSoft);
    mEffects.ToggleNamedEffects(Named("smoke"), kRegHard, false);
    EXPECT_TRUE(EffectAt("fx_smoke").IsStarted());
    EXPECT_FALSE(EffectAt("fx_1_smoke").IsStarted());
}

TEST_F(ModelRegEffects, PointNamesAndTheEffectsTheyName)
{
    // A number is skipped only when an underscore follows it: fx_2_ leaves nothing, while 12fire
    // keeps its digits. Names that leave nothing get no entry, and neither does a point without
    // the fx_ prefix.
    const struct
    {
        const char* point;
        const char* effect;
    } cases[] = {{"fx_12fire", "12fire"}, {"fx_2_", ""}, {"fx_a_b", "a_b"}, {"fx_", ""}, {"fx", nullptr}};
    for (const auto& c : cases)
    {
        cFramedResModel model(1, 1);
        model.mInfo.mRegPoints.Add(c.point, {{}});
        cJXAutoRefCount<cQ3DModelInstanceAnimated> instance(new cQ3DModelInstanceAnimated);
        instance->ShowModelFrame(model, 0);
        cVQMModelRegEffects effects;
        effects.SetModel(instance);
        effects.Init();
        const bool named = c.effect && *c.effect;
        ASSERT_EQ(effects.GetRegEffects().size(), named ? 1u : 0u) << c.point;
        if (named)
        {
            EXPECT_STREQ(effects.GetRegEffects().begin()->second.mEffectName.ToChar(), c.effect);
        }
        effects.Shutdown();
    }
}

TEST_F(ModelRegEffects, MissingEffectsAreAddedAtTheOriginOnlyWhenAsked)
{
    mEffects.Init();
    EXPECT_FALSE(mEffects.StartNamedEffects(Named("beacon"), kRegSoft, false));
    EXPECT_EQ(mEffects.FindRegEffect(Named("beacon")), nullptr);
    // The last argument allows adding. The new entry goes by the effect's own name, having no
    // point, and sits at the model's position.
    EXPECT_TRUE(mEffects.StartNamedEffects(Named("beacon"), kRegSoft, true));
    ASSERT_NE(mEffects.FindRegEffect(Named("beacon")), nullptr);
    mEffects.Update();
    EXPECT_EQ(EffectAt("beacon").mSourceTransform.translation, (cQ3DVector3{100.0f, 0.0f, 200.0f}));

    mManager.mKnowAll = false;
    EXPECT_FALSE(mEffects.StartNamedEffects(Named("siren"), kRegSoft, true));
    mEffects.RemoveRegEffect(Named("siren"));
    // Two fx_ points and the beacon; no siren is left behind.
    EXPECT_EQ(mEffects.GetRegEffects().size(), 3u);
}

TEST_F(ModelRegEffects, UpdatePlacesStartedEffectsByTheFramesPlacement)
{
    mEffects.Init();
    mEffects.StartNamedEffects(Named("smoke"), kRegSoft, false);
    // Leaves fx_smoke as the only one running, which the checks for unmoved and unlisted effects
    // rely on.
    EffectAt("fx_1_smoke").Stop(kRegSoft);
    mInstance->SetFrame(3);
    mEffects.Update({}, {1.0f, 0.0f, 0.0f}, 20.0f);

    const cQ3DTransform& placed = EffectAt("fx_smoke").mSourceTransform;
    // The instance's (100, 0, 200) plus frame 3's offset (1, 3, 0).
    EXPECT_EQ(placed.translation, (cQ3DVector3{101.0f, 3.0f, 200.0f}));
    // The quarter turn about y takes x to -z.
    const cQ3DVector3 turned = placed.rotation * cQ3DVector3{1.0f, 0.0f, 0.0f};
    EXPECT_NEAR(turned.z, -1.0f, 1e-5f);
    ASSERT_EQ(EffectAt("fx_smoke").mVectorParams.size(), 1u);
    EXPECT_EQ(EffectAt("fx_smoke").mVectorParams[0].first, 15u);
    // The direction multiplied by the third argument: (1, 0, 0) times 20.
    EXPECT_EQ(EffectAt("fx_smoke").mVectorParams[0].second[0], (cQ3DVector3{20.0f, 0.0f, 0.0f}));
    // Effects that are not started stay where they were.
    EXPECT_TRUE(EffectAt("fx_1_smoke").mVectorParams.empty());

    std::vector<cVQMModelRegEffects::CurrentEffectItem> items;
    ASSERT_TRUE(mEffects.GetCurrentEffects(items));
    ASSERT_EQ(items.size(), 1u);
    // Relative to the model, unlike the world position passed to the effect itself.
    EXPECT_EQ(items[0].mTransform.translation, (cQ3DVector3{1.0f, 3.0f, 0.0f}));

    // Frames past the point's placements use its last one.
    mInstance->SetFrame(7);
    mEffects.Update();
    // Frame 7 lies beyond the five placements, so the one of frame 4 applies and the height is 4.
    EXPECT_EQ(EffectAt("fx_smoke").mSourceTransform.translation, (cQ3DVector3{101.0f, 4.0f, 200.0f}));
}

TEST_F(ModelRegEffects, InitAgainAndNewModelsStopTheEffectsMadeBefore)
{
    mEffects.Init();
    mEffects.StartAllEffects(kRegSoft);
    cFakeVisualEffect& first = EffectAt("fx_smoke");
    mEffects.Init();
    // A second Init stops the old effects hard before it makes new ones.
    EXPECT_EQ(first.mTransitions.back(), kRegHard);
    EXPECT_NE(&EffectAt("fx_smoke"), &first);

    cFakeVisualEffect& second = EffectAt("fx_smoke");
    second.Start(kRegSoft);
    // Setting the same model again changes nothing; the effect runs on.
    mEffects.SetModel(mInstance);
    EXPECT_TRUE(second.IsStarted());
    cJXAutoRefCount<cQ3DModelInstanceAnimated> other(new cQ3DModelInstanceAnimated);
    mEffects.SetModel(other);
    // A different model stops them softly, where Init did so hard. The new instance shows no
    // model, so no entries follow.
    EXPECT_EQ(second.mTransitions.back(), kRegSoft);
    EXPECT_TRUE(mEffects.GetRegEffects().empty());
    std::vector<cVQMModelRegEffects::CurrentEffectItem> items;
    EXPECT_FALSE(mEffects.GetCurrentEffects(items));
}

TEST_F(ModelRegEffects, RecreatingLetsTheOldEffectGoAndKeepsFailedEntries)
{
    mEffects.Init();
    cFakeVisualEffect& old = EffectAt("fx_smoke");
    mEffects.RecreateNamedEffects(Named("smoke"), kRegHard, false);
    // The old effect is released without being told to stop; it had never been started.
    EXPECT_TRUE(old.mTransitions.empty());
    EXPECT_TRUE(EffectAt("fx_smoke").IsStarted());

    mManager.mKnowAll = false;
    mEffects.RecreateNamedEffects(Named("smoke"), kRegHard, false);
    EXPECT_EQ(mEffects.FindRegEffect(Named("fx_smoke")), nullptr);
    // The entry outlives its failed effect, so a null from FindRegEffect does not mean that the
    // point is gone.
    EXPECT_EQ(mEffects.GetRegEffects().size(), 2u);
}
