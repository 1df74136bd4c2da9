/*
 * Pins down how an animated model instance steps and times its frames, places points in the world
 * and reports its draw attributes. The tests before the fixture wrap a cFramedResModel of a given
 * frame count and rate through InstanceOf, so they need no resource manager. The fixture's tests
 * instead build a model record, put it in a memory segment and fetch it by key through the
 * registered factory.
 */
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "HBFrame/Persist/tests/MemorySegment.h"
#include "Q3DLib/ModelRecordBuilder.h"
#include "Q3DLib/cQ3DMaterialManager.h"
#include "Q3DLib/cQ3DModelInstanceAnimated.h"
#include "Q3DLib/cQ3DResModelFactory.h"
#include "Q3DLib/cQ3DTransform.h"
#include "Q3DLib/tests/FakeTextureBindingFactory.h"
#include "Q3DLib/tests/FramedResModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using Animated = cJXAutoRefCount<cQ3DModelInstanceAnimated>;

constexpr int kPlayOnce = cQ3DFrameStepper::kPlayOnce;
constexpr int kBounce = cQ3DFrameStepper::kBounce;
constexpr int kLoop = cQ3DFrameStepper::kLoop;

// An instance of the model at frame 0, made the way a model makes one.
Animated InstanceOf(cIQ3DResModel& model)
{
    Animated instance(new cQ3DModelInstanceAnimated);
    // EXPECT rather than ASSERT, because ASSERT can only be used in functions returning void. A
    // failed call is reported and the instance is returned all the same.
    EXPECT_TRUE(instance->ShowModelFrame(model, 0));
    return instance;
}

// Steps by hand and records the frame after each step. IncrementFrame is expected to return 2 on
// each call, even when a stopped animation stays on its last frame, so the result does not tell
// whether the frame changed.
std::vector<int> FramesOfSteps(cQ3DModelInstanceAnimated& instance, int steps)
{
    std::vector<int> frames;
    for (int step = 0; step < steps; ++step)
    {
        EXPECT_EQ(instance.IncrementFrame(), 2);
        frames.push_back(instance.GetFrame());
    }
    return frames;
}

TEST(AnimatedModelInstance, StepsThroughFourFramesByPlayMode)
{
    // Eight steps take the loop twice round its four frames and bring the bounce through both
    // turns, at frame 3 and at frame 0, which is why its final direction is 1 again. Play once
    // ends with direction 0, and mode 0, with no play flag given, behaves the same.
    const struct
    {
        int mode;
        std::vector<int> frames;
        int direction;
    } cases[] = {
        {kLoop, {1, 2, 3, 0, 1, 2, 3, 0}, 1},
        // At either end a bounce turns back one frame.
        {kBounce, {1, 2, 3, 2, 1, 0, 1, 2}, 1},
        {kPlayOnce, {1, 2, 3, 3, 3, 3, 3, 3}, 0},
        {0, {1, 2, 3, 3, 3, 3, 3, 3}, 0},
    };
    for (const auto& c : cases)
    {
        // A new model and instance for each case, so no frame or direction carries over.
        cFramedResModel model(4, 10);
        Animated instance = InstanceOf(model);
        instance->SetPlayMode(c.mode);
        EXPECT_EQ(FramesOfSteps(*instance, 8), c.frames) << "mode " << c.mode;
        EXPECT_EQ(instance->GetDirection(), c.direction) << "mode " << c.mode;
        // The frame number alone is not enough: the model data held by the instance has to belong
        // to that frame too.
        EXPECT_EQ(cFramedResModel::FrameOf(instance->GetModelData()), uint32(instance->GetFrame()));
    }
}

TEST(AnimatedModelInstance, AOneFrameModelNeverChangesFrame)
{
    for (const int mode : {kLoop, kBounce, kPlayOnce})
    {
        cFramedResModel model(1, 30);
        Animated instance = InstanceOf(model);
        instance->SetPlayMode(mode);
        instance->IncrementFrame();
        instance->SetAutoFrameRate(1.0f);
        // At rate 1 the last two values are worth more than a whole frame, so a step is due and
        // still must not change anything.
        for (const float elapsed : {0.5f, 1.5f, 1000.0f})
            instance->DoAutoFrameUpdate(elapsed);
        EXPECT_EQ(instance->GetFrame(), 0);
        // The single request comes from InstanceOf; neither stepping nor updating may ask the
        // model for a frame again.
        EXPECT_EQ(model.mAsked, (std::vector<uint32>{0})) << "mode " << mode;
    }
}

// Frames are never skipped: however late, one step a call.
TEST(AnimatedModelInstance, StepsAtMostOneFrameAnUpdateAndCarriesTheRest)
{
    // At rate 0.5 an elapsed time of 1 is worth half a frame: no step, result 0, and 0.5 is kept.
    // A time of 3 is worth 1.5, so one step is taken, the result is 2 and 0.5 is left. A time of 7
    // is worth 3.5, but after its one step only 1.0 is left and not 2.5, so a long delay does not
    // build up a long backlog.
    const struct
    {
        float elapsed;
        int result;
        int frame;
        float left;
    } cases[] = {
        {1.0f, 0, 0, 0.5f},
        {3.0f, 2, 1, 0.5f},
        {7.0f, 2, 1, 1.0f},
    };
    for (const auto& c : cases)
    {
        cFramedResModel model(4, 10);
        Animated instance = InstanceOf(model);
        instance->SetAutoFrameRate(0.5f);
        EXPECT_EQ(instance->DoAutoFrameUpdate(c.elapsed), c.result) << c.elapsed;
        EXPECT_EQ(instance->GetFrame(), c.frame) << c.elapsed;
        EXPECT_FLOAT_EQ(instance->GetFrameAccumulator(), c.left) << c.elapsed;
    }
}

TEST(AnimatedModelInstance, TakesTheModelsOwnRateInFramesPerMillisecond)
{
    cFramedResModel model(4, 12);
    Animated instance = InstanceOf(model);
    EXPECT_EQ(instance->DoAutoFrameUpdate(0.0f), 0);
    // 12 frames a second divided by 1000 milliseconds.
    EXPECT_FLOAT_EQ(instance->GetAutoFrameRate(), 0.012f);
    instance->SetAutoFrameRate(0.25f);
    EXPECT_FLOAT_EQ(instance->GetAutoFrameRate(), 0.25f);
    // kModelRate is not a rate itself but a request to return to the model's own, which replaces
    // the 0.25 set before.
    instance->SetAutoFrameRate(cQ3DModelInstanceAnimated::kModelRate);
    EXPECT_FLOAT_EQ(instance->GetAutoFrameRate(), 0.012f);
    // 12 frames a second: one frame after 84 ms.
    EXPECT_EQ(instance->DoAutoFrameUpdate(84.0f), 2);
    EXPECT_EQ(instance->GetFrame(), 1);
}

TEST(AnimatedModelInstance, APlayOnceAnimationThatStoppedNeverStepsAgain)
{
    cFramedResModel model(4, 10);
    Animated instance = InstanceOf(model);
    instance->SetPlayMode(kPlayOnce);
    instance->SetAutoFrameRate(1.0f);
    // Each update is worth five frames but takes one step, so three updates reach frame 3 and the
    // fourth tries to go past the end.
    for (int update = 0; update < 4; ++update)
        instance->DoAutoFrameUpdate(5.0f);
    EXPECT_EQ(instance->GetFrame(), 3);
    EXPECT_EQ(instance->GetDirection(), 0);
    // The elapsed time would again be enough for a step, so the result 0 comes from the stopped
    // direction and not from a lack of time.
    for (int update = 0; update < 3; ++update)
        EXPECT_EQ(instance->DoAutoFrameUpdate(5.0f), 0);
    EXPECT_EQ(instance->GetFrame(), 3);
}

TEST(AnimatedModelInstance, ShowsAFrameOnlyWhenTheModelHasIt)
{
    cFramedResModel model(4, 10);
    Animated instance = InstanceOf(model);
    ASSERT_TRUE(instance->SetFrame(2));
    EXPECT_EQ(cFramedResModel::FrameOf(instance->GetModelData()), 2u);
    // Forgets the earlier requests, so that the check below sees only what the repeated SetFrame
    // asks for.
    model.mAsked.clear();
    EXPECT_TRUE(instance->SetFrame(2));
    EXPECT_TRUE(model.mAsked.empty()) << "the current frame needs no model";
    // With four frames the valid numbers are 0 to 3. One past the end and a negative number are
    // both refused, and the frame and the model data shown before must survive the refusal.
    EXPECT_FALSE(instance->SetFrame(4));
    EXPECT_FALSE(instance->SetFrame(-1));
    EXPECT_EQ(instance->GetFrame(), 2);
    EXPECT_EQ(cFramedResModel::FrameOf(instance->GetModelData()), 2u);
    // A refused frameset must likewise leave the frame count as it was.
    EXPECT_FALSE(instance->SetFrameset(1));
    EXPECT_EQ(instance->GetFrameCount(), 4);
}

// A material that brightens what lies behind it is drawn without depth
// writes in every frame, not only the first.
TEST(AnimatedModelInstance, EveryFrameKeepsTheDrawSettingsOfItsMaterial)
{
    cFramedResModel model(4, 10);
    model.mMaterial.mBlendSrc = 8;
    model.mMaterial.mBlendDst = 1;
    // The model's material starts with depth writes on, so finding the flag clear later proves
    // that the instance removed it.
    model.mMaterial.mRenderFlags = cQ3DMaterial::kDepthWrites;
    Animated instance = InstanceOf(model);
    EXPECT_EQ(instance->GetProperties(),
              cIQ3DModelInstance::kPropertyDynamic | cIQ3DModelInstance::kPropertyDrawClassBlended);
    // Moves to another frame to show that the setting is applied to newly fetched model data as
    // well.
    ASSERT_TRUE(instance->SetFrame(1));
    EXPECT_EQ(instance->GetModelData().mMaterials[0].mRenderFlags & cQ3DMaterial::kDepthWrites, 0);
}

TEST(AnimatedModelInstance, OrientsFromPresentAnglesOnly)
{
    cFramedResModel model(1, 0);
    Animated instance = InstanceOf(model);
    // Starts from a turned instance, so that an unwanted reset to identity would be noticed.
    instance->SetOrientation(cQ3DVector3{0.1f, 0.2f, 0.3f});
    cQ3DTransform before;
    instance->GetTransform(before);
    // An angle of -100 counts as absent. With all three absent the call leaves the orientation
    // alone.
    instance->SetOrientation(cQ3DVector3{-100.0f, -100.0f, -100.0f});
    cQ3DTransform after;
    instance->GetTransform(after);
    EXPECT_EQ(after, before);

    // One present angle is enough to set a new orientation, and the absent ones then count as 0
    // instead of keeping 0.2 and 0.3: the expected matrix is a pure turn of 0.5 about x.
    instance->SetOrientation(cQ3DVector3{0.5f, -100.0f, -100.0f});
    instance->GetTransform(after);
    const float c = std::cos(0.5f), s = std::sin(0.5f);
    EXPECT_EQ(after.rotation, (cQ3DMatrix3{{{1, 0, 0}, {0, c, -s}, {0, s, c}}}));
    EXPECT_TRUE(after.partMask & cQ3DTransform::kRotation);
}

TEST(AnimatedModelInstance, PlacesModelPointsInTheWorld)
{
    cFramedResModel model(1, 0);
    Animated instance = InstanceOf(model);
    // Facing along +x with y up: the model's z axis turns to x, its x to -z.
    EXPECT_TRUE(instance->SetOrientation(cQ3DVector3{3, 0, 0}, cQ3DVector3{0, 2, 0}));
    EXPECT_TRUE(instance->SetPosition({10, 1, 5}));
    // The facing and up vectors above have lengths 3 and 2, which must not scale the result. The
    // point's z of 2 becomes x = 2 and its x of 1 becomes z = -1; adding the position (10, 1, 5)
    // gives (12, 1, 4).
    cQ3DVector3 point{1, 0, 2};
    instance->ModelPointToWorldPoint(point);
    EXPECT_EQ(point, (cQ3DVector3{12, 1, 4}));
    float x = 1, y = 0, z = 2;
    // A vector is turned in place but not moved, so the position does not enter and the result is
    // (2, 0, -1).
    instance->ModelVectorToWorldVector(x, y, z);
    EXPECT_EQ((cQ3DVector3{x, y, z}), (cQ3DVector3{2, 0, -1}));
    // The false result does not mean that the rotation was refused: the 2 is stored.
    EXPECT_FALSE(instance->SetZoomAndRotation(3, 2));
    EXPECT_EQ(instance->GetRotation(), 2);
}

TEST(AnimatedModelInstance, FadesOnlyBelowNearlyOpaque)
{
    // An opacity of 0.995 already counts as opaque, and the negative values also give alpha 1
    // without a fade. A blended material reports a fade even with opacity disabled, but then keeps
    // alpha 1 and ignores the 0.3 passed in.
    const struct
    {
        bool blended;
        bool enable;
        float opacity;
        bool fades;
        float alpha;
    } cases[] = {
        {false, true, 0.995f, false, 1.0f},  {false, true, 0.5f, true, 0.5f},
        {false, true, -100.0f, false, 1.0f}, {false, true, -200.0f, false, 1.0f},
        {false, false, 0.3f, false, 1.0f},   {true, false, 0.3f, true, 1.0f},
        {true, true, 0.25f, true, 0.25f},
    };
    for (const auto& c : cases)
    {
        cFramedResModel model(1, 0);
        model.mMaterial.mRenderFlags = c.blended ? cQ3DMaterial::kBlend : 0;
        Animated instance = InstanceOf(model);
        // Sets a fade first, so that the cases expecting alpha 1 prove that the second call
        // replaces the earlier 0.4.
        instance->SetOpacity(true, 0.4f);
        EXPECT_TRUE(instance->SetOpacity(c.enable, c.opacity));
        const VQMDrawAttributes attributes = instance->GetDrawAttributes();
        EXPECT_EQ(bool(attributes.mFlags & VQMDrawAttributes::kFade), c.fades) << c.opacity;
        EXPECT_FLOAT_EQ(attributes.mValue, c.alpha) << c.opacity;
    }
}

TEST(AnimatedModelInstance, HighlightAndSelfLightingReportWhetherTheyChanged)
{
    cFramedResModel model(1, 0);
    Animated instance = InstanceOf(model);
    EXPECT_TRUE(instance->SetHighlight(3));
    // Repeating the same value reports false, which tells a caller that nothing changed.
    EXPECT_FALSE(instance->SetHighlight(3));
    EXPECT_EQ(instance->GetDrawAttributes().mHighlightType, 3);
    EXPECT_TRUE(instance->SetSelfIlluminated(true));
    EXPECT_FALSE(instance->SetSelfIlluminated(true));
    // Self lighting shows up in the draw attributes as the attribute colour flag.
    EXPECT_TRUE(instance->GetDrawAttributes().mFlags & VQMDrawAttributes::kAttributeColor);
}

// Models in a package, read through the real factory.
struct AnimatedModelsByKey : ::testing::Test
{
    static constexpr uint32 kGroup = 0x0A0B0C0E;

    TestFramework running;
    cJXAutoRefCount<cHBPersistResourceManager> manager{new cHBPersistResourceManager};
    cJXAutoRefCount<cMemorySegment> segment{new cMemorySegment(1)};
    cJXAutoRefCount<cQ3DResModelFactory> factory{new cQ3DResModelFactory};
    cJXAutoRefCount<cQ3DMaterialManager> materials{new cQ3DMaterialManager};
    cJXAutoRefCount<cFakeTextureBindingFactory> bindings{new cFakeTextureBindingFactory};

    void SetUp() override
    {
        // ASSERT stops the setup at the first service that fails to start, and the test body is
        // then not run.
        ASSERT_TRUE(running.Start(manager));
        ASSERT_TRUE(running.Start(materials));
        ASSERT_TRUE(running.Start(bindings));
        ASSERT_TRUE(
            manager->RegisterObjectFactory(cQ3DResModelFactory::kClassID, cIQ3DResModel::kType, factory));
        manager->RegisterDBSegment(*segment);
        using namespace nModelRecordBuilder;
        cModel model = TexturedSquare({1, 5}, 0x1234);
        model.mFrameCount = 4;
        model.mFrameRate = 15;
        // The mesh gets four identical frame entries, as many as mFrameCount says; these tests
        // look at frame numbers and not at differing shapes.
        model.mMeshes[0].mFrames.assign(4, {0, 0, 0, 0});
        segment->Put({cIQ3DResModel::kType, kGroup, 1}, Build(model));
    }
    // Runs while the fixture still holds the segment and the factory. Members are destroyed in
    // reverse order of declaration, so without this call both would be let go before the manager.
    void TearDown() override { manager->Shutdown(); }
};

TEST_F(AnimatedModelsByKey, MakesAnInstanceOfAModelAtItsFirstFrame)
{
    // A plain pointer, because the function hands over a counted reference through it; the Release
    // at the end of the test gives it back.
    cIQ3DModelInstanceAnimated* instance = nullptr;
    ASSERT_TRUE(GetAnimatedModelFromResourceKey({cIQ3DResModel::kType, kGroup, 1}, &instance));
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->GetFrameCount(), 4);
    EXPECT_EQ(instance->GetFrame(), 0);
    EXPECT_EQ(instance->GetProperties() & cIQ3DModelInstance::kPropertyDynamic,
              cIQ3DModelInstance::kPropertyDynamic);
    EXPECT_TRUE(instance->SetFrame(3));
    ASSERT_NE(instance->GetResModel(), nullptr);
    instance->Release();
}

TEST_F(AnimatedModelsByKey, LeavesTheResultAloneForAbsentModelsAndOtherTypes)
{
    // A marker address that is only compared and never followed. Being neither null nor a real
    // instance, it reveals a write of either kind.
    cIQ3DModelInstanceAnimated* const untouched = reinterpret_cast<cIQ3DModelInstanceAnimated*>(0x10);
    cIQ3DModelInstanceAnimated* instance = untouched;
    // Group and instance match the stored model, so only the type can make this lookup fail.
    EXPECT_FALSE(GetAnimatedModelFromResourceKey({0x7AB50E44, kGroup, 1}, &instance));
    EXPECT_EQ(instance, untouched);
    // Here the type is right, but no record was put under instance 2.
    EXPECT_FALSE(GetAnimatedModelFromResourceKey({cIQ3DResModel::kType, kGroup, 2}, &instance));
    EXPECT_EQ(instance, untouched);
}
} // namespace
