/*
 * Checks a vehicle's headlights and motion blur through the models it asks for, with no real model
 * loading. The test vehicle hands out models that remember their opacity, and a fake lighting
 * manager decides whether it is night. The tests then drive Init, ShowHeadlights, ShowMotionBlur
 * and DoAnimationTick and look at the model counts, the headlight timer and the noted opacities.
 */
#include "Q3DLib/cQ3DModelInstanceAnimated.h"
#include "VQMAutomata/tests/Vehicles/VehicleWorld.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/tests/Utility/NullVQMLightingManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
constexpr uint32 kLightsModelType = 0x5AD0E817;
// The exemplar property naming auxiliary model 1, the headlights.
constexpr uint32 kHeadlightModelProperty = 0x09C80417;
} // namespace

// A model that keeps the opacity it was last given.
class cOpacityNotingModel : public cQ3DModelInstanceAnimated
{
public:
    bool SetOpacity(bool enable, float opacity) override
    {
        // With opacity switched off the model is drawn solid, so that case is noted as 1 whatever
        // value came along.
        mfOpacity = enable ? opacity : 1.0f;
        return cQ3DModelInstanceAnimated::SetOpacity(enable, opacity);
    }

    float mfOpacity = 1.0f;
};

// A vehicle whose every model key loads, with headlights in its exemplar.
class cLitVehicle : public cTestVehicle
{
public:
    cLitVehicle()
    {
        // The key's words do not select anything here, since MakeModelInstance ignores the key it
        // is given.
        cKZPropertyHelp::SetPropertyValue(AsPropertyHolder(), kHeadlightModelProperty,
                                          std::vector<uint32>{kLightsModelType, 1, 2});
    }
    bool MakeModelInstance(const cHBPersistResourceKey&, cIQ3DModelInstanceAnimated** out) override
    {
        auto* model = new cOpacityNotingModel;
        mMade.push_back(model);
        *out = model;
        // The reference belongs to the caller. mMade takes none, so its pointers are good only
        // while the vehicle still holds the models.
        model->AddRef();
        return true;
    }
    size_t ModelCount() const { return mModels.size(); }

    std::vector<cOpacityNotingModel*> mMade;

protected:
    ~cLitVehicle() override = default;
};

// The night the lighting manager reports.
class cNightLighting : public cUncounted<cNullVQMLightingManager>
{
public:
    bool IsNight() const override { return mbNight; }

    bool mbNight = true;
};

class VehicleLightsTest : public VehicleFixture
{
protected:
    void SetUp() override
    {
        VehicleFixture::SetUp();
        WL::spLightingManager = &mLighting;
    }
    void TearDown() override
    {
        WL::spLightingManager = nullptr;
        VehicleFixture::TearDown();
    }

    cNightLighting mLighting;
};

TEST_F(VehicleLightsTest, InitCollidesAndLightsUpOnlyAtNight)
{
    for (const bool night : {true, false})
    {
        mLighting.mbNight = night;
        cJXAutoRefCount<cLitVehicle> vehicle(new cLitVehicle);
        vehicle->Init();
        EXPECT_TRUE(vehicle->CheckAutomataFlag(cVQMAutomaton::kFlagCollide)) << night;
        EXPECT_EQ(vehicle->HeadlightsOn(), night) << night;
        vehicle->Shutdown();
        EXPECT_FALSE(vehicle->HeadlightsOn()) << night;
    }
}

TEST_F(VehicleLightsTest, HeadlightsSwitchAtOnceOrAfterARandomFade)
{
    cJXAutoRefCount<cLitVehicle> vehicle(new cLitVehicle);
    vehicle->ShowHeadlights(true, false);
    ASSERT_TRUE(vehicle->HeadlightsOn());
    // Both models belong to the headlights, as the count falls to 0 once they are off.
    EXPECT_EQ(vehicle->ModelCount(), 2u);
    vehicle->ShowHeadlights(true, true);
    EXPECT_FLOAT_EQ(vehicle->GetHeadlightTimer(), 0.0f) << "already on";

    vehicle->ShowHeadlights(false, true);
    const float timer = vehicle->GetHeadlightTimer();
    // The timer is in seconds and runs up from a negative value to zero, while ticks are in
    // milliseconds. With a timer of -3, the first tick below is 2990 ms and leaves 10 ms to go;
    // the next 20 ms pass zero and put the lights out.
    EXPECT_LE(timer, -0.2f);
    EXPECT_GE(timer, -15.0f);
    vehicle->DoAnimationTick(0, -timer * 1000.0f - 10.0f);
    EXPECT_TRUE(vehicle->HeadlightsOn()) << "still fading";
    vehicle->DoAnimationTick(0, 20.0f);
    EXPECT_FALSE(vehicle->HeadlightsOn());
    EXPECT_EQ(vehicle->ModelCount(), 0u);
    EXPECT_FLOAT_EQ(vehicle->GetHeadlightTimer(), 0.0f);
}

TEST_F(VehicleLightsTest, MotionBlurTrailsFourCopiesFadingByThirds)
{
    cJXAutoRefCount<cLitVehicle> vehicle(new cLitVehicle);
    vehicle->ShowMotionBlur(true);
    for (int tick = 0; tick < 5; ++tick)
        vehicle->DoAnimationTick(0, 10.0f);
    ASSERT_EQ(vehicle->mMade.size(), 4u);
    EXPECT_EQ(mWorld.mRenderer.mModels.size(), 4u);
    // The fifth tick placed the first copy again: it is the newest.
    const float expected[] = {1.0f, 0.0f, 1.0f / 3.0f, 2.0f / 3.0f};
    // Copy 1 is now the oldest and has faded to 0, copies 2 and 3 follow at one and two thirds,
    // and copy 0 is solid again.
    for (size_t copy = 0; copy < 4; ++copy)
        EXPECT_NEAR(vehicle->mMade[copy]->mfOpacity, expected[copy], 1e-5f) << copy;

    vehicle->ShowMotionBlur(false);
    EXPECT_FALSE(vehicle->CheckAutomataFlag(cVQMAutomaton::kFlagMotionBlur));
    // Switching the blur off must also take the copies out of the renderer, not just clear the
    // flag.
    EXPECT_TRUE(mWorld.mRenderer.mModels.empty());
}
