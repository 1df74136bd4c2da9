/*
 * Checks the camera effect and the sound effect, each against a fake of the system it drives. The
 * camera fake reports its moves through message server 2, the way the effect learns that the view
 * was moved; the sound fake keeps the events posted to it. Both fixtures install their fakes in
 * the WL globals, and their Made functions fill a description, instantiate it and place the
 * effect. The closing test covers the stored records of both descriptions.
 */
#include "HBFrame/Halberd/cHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQM000App/Renderer/cIVQMCameraControl.h"
#include "VQMEffects/Components/cVQMCameraEffect.h"
#include "VQMEffects/Components/cVQMSoundEffect.h"
#include "VQMEffects/Records/cVQMCameraDescription.h"
#include "VQMEffects/Records/cVQMSoundDescription.h"
#include "VQMEffects/tests/RecordStreams.h"
#include "VQMEffects/tests/TranslatedTo.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeRenderProperties.h"
#include "VQMLib/tests/Utility/FakeService.h"
#include "VQMLib/tests/Utility/NullVQM3DRender.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace nRecordStreams;

namespace
{
using tCamSoundTransition = cIVQMVisualEffect::tTransitionType;
constexpr tCamSoundTransition kSoftCamSound = cIVQMVisualEffect::kTransitionSoft;

// A camera control that, like the city's, tells message server 2 at once
// when its view target moves.
class cTellingCamera : public cIVQMCameraControl
{
public:
    int GetZoom() const override { return mZoom; }
    void GetViewportSize(int& width, int& height) const override { width = height = 512; }
    void GetViewTargetPosition(cQ3DVector3& out) const override { out = mTarget; }
    bool SetViewTargetPosition(const cQ3DVector3& target) override
    {
        // Target and count are updated before the message goes out, so a listener that looks at
        // the camera during the send sees the new state. WL::spMS2 must be set before any move.
        mTarget = target;
        ++mMoves;
        cJXAutoRefCount<cJXMessage2Standard> moved(new cJXMessage2Standard);
        moved->SetType(cVQMCameraEffect::kMsgViewTargetMoved);
        WL::spMS2->MessageSend(moved);
        return true;
    }
    bool SetViewTargetVelocity(const cQ3DVector3&) override { return true; }
    // Cuts the fraction off the zoom; the comma makes the call return true whatever was stored.
    bool SetZoom(float zoom) override { return mZoom = int(zoom), true; }
    bool SetRotation(int rotation) override { return mRotation = rotation, true; }

    int mZoom = 0;
    int mRotation = 0;
    int mMoves = 0;
    cQ3DVector3 mTarget;
};

class cCameraRenderer : public cUncounted<cNullVQM3DRender>
{
public:
    cIVQMCameraControl* GetCameraControl() override { return mpCamera; }
    cIVQMCameraControl* mpCamera = nullptr;
};

class CameraEffect : public ::testing::Test
{
protected:
    CameraEffect()
    {
        mRenderer.mpCamera = &mCamera;
        // Zoom and rotation changes depend on this property, so it is on unless a test turns it
        // off.
        mProperties.SetBoolValue(cIVQMRenderProperties::kDoAutoZoomAndRotationChanges, true);
        WL::spMS2 = mServer;
        WL::spRenderer = &mRenderer;
        WL::spRenderProperties = &mProperties;
    }
    // The effects are locals of the test bodies, so they are gone before these pointers are
    // cleared.
    ~CameraEffect() override
    {
        WL::spMS2 = nullptr;
        WL::spRenderer = nullptr;
        WL::spRenderProperties = nullptr;
    }

    // The effect's place is the sum of the two translations: (100, 0, 50) and (4, 2, 0) give (104,
    // 2, 50).
    cJXAutoRefCount<cVQMCameraEffect> Made(uint32 flags, uint8 zoom = 0, float radius = 0.0f)
    {
        mDescription->mFlags = flags;
        mDescription->mZoom = zoom;
        mDescription->mRotation = 2;
        mDescription->mAttachRadius = radius;
        cIVQMComponentEffect* made = mDescription->Instantiate();
        cJXAutoRefCount<cVQMCameraEffect> effect(static_cast<cVQMCameraEffect*>(made));
        // Gives back the reference that came with Instantiate. The counted pointer above must
        // already hold its own, or the effect would be gone here.
        made->Release();
        effect->SetTransforms(TranslatedTo({100.0f, 0.0f, 50.0f}), TranslatedTo({4.0f, 2.0f, 0.0f}));
        return effect;
    }
    // The player scrolls the view.
    void Scroll() { mCamera.SetViewTargetPosition({0.0f, 0.0f, 0.0f}); }

    cJXAutoRefCount<cHBMessageServer2> mServer{new cHBMessageServer2};
    cTellingCamera mCamera;
    cCameraRenderer mRenderer;
    cFakeRenderProperties mProperties;
    cJXAutoRefCount<cVQMCameraDescription> mDescription{new cVQMCameraDescription};
};
} // namespace

TEST_F(CameraEffect, ZoomsOnlyInAndOnlyFromTwoLevelsOut)
{
    // Text zoom 5 is stored as 4.
    const std::array<std::array<int, 2>, 5> cases{{{0, 4}, {2, 4}, {3, 3}, {4, 4}, {1, 4}}};
    for (const auto& [before, after] : cases)
    {
        mCamera.mZoom = before;
        auto effect = Made(cVQMCameraDescription::kSetZoom, 4);
        effect->Start(kSoftCamSound);
        EXPECT_EQ(mCamera.mZoom, after) << before;
        effect->Stop(kSoftCamSound);
    }
}

TEST_F(CameraEffect, WithoutAutoChangesOnlyJumpsAndFollows)
{
    mProperties.SetBoolValue(cIVQMRenderProperties::kDoAutoZoomAndRotationChanges, false);
    using D = cVQMCameraDescription;
    // Asks for all four actions at once, so the checks below show which of them the property holds
    // back: zoom and rotation stay at 0, while jump and following go ahead.
    auto effect = Made(D::kSetZoom | D::kSetRotation | D::kTarget | D::kSlave, 4);
    effect->Start(kSoftCamSound);
    EXPECT_EQ(mCamera.mZoom, 0);
    EXPECT_EQ(mCamera.mRotation, 0);
    // The effect's place is the effect transform applied after the source.
    EXPECT_EQ(mCamera.mTarget, (cQ3DVector3{104.0f, 2.0f, 50.0f}));
    EXPECT_TRUE(effect->IsFollowing());

    mProperties.SetBoolValue(cIVQMRenderProperties::kDoAutoZoomAndRotationChanges, true);
    // The same rotation goes through once the property is on, so the 0 above came from the
    // property.
    auto turning = Made(D::kSetRotation);
    turning->Start(kSoftCamSound);
    EXPECT_EQ(mCamera.mRotation, 2);
}

TEST_F(CameraEffect, FollowsUntilAnotherHandMovesTheView)
{
    auto effect = Made(cVQMCameraDescription::kSlave);
    effect->Start(kSoftCamSound);
    ASSERT_TRUE(effect->IsListening());
    effect->ApplyEffect(0.1f);
    // The second transform is empty, so the new place is the source translation alone.
    effect->SetTransforms(TranslatedTo({120.0f, 0.0f, 50.0f}), TranslatedTo({}));
    effect->ApplyEffect(0.1f);
    // Its own moves come back to it as view moves and change nothing.
    EXPECT_TRUE(effect->IsFollowing());
    EXPECT_EQ(mCamera.mTarget, (cQ3DVector3{120.0f, 0.0f, 50.0f}));

    // Sends the same message as the effect's own moves, but from outside them; that is the
    // difference the effect has to recognize.
    Scroll();
    EXPECT_FALSE(effect->IsFollowing());
    const int moves = mCamera.mMoves;
    effect->ApplyEffect(0.1f);
    // The tick must leave the view alone, or the effect would pull it back from the player.
    EXPECT_EQ(mCamera.mMoves, moves);

    effect->Stop(kSoftCamSound);
    EXPECT_FALSE(effect->IsListening());
}

TEST_F(CameraEffect, AClickCloseToTheEffectStartsFollowing)
{
    // No flags, just a radius of 16 m around (104, 2, 50): the start moves nothing, and following
    // waits for a pick ray.
    auto effect = Made(0, 0, 16.0f);
    effect->Start(kSoftCamSound);
    EXPECT_FALSE(effect->IsFollowing());
    // A ray straight down 20 m beside the effect misses; one 10 m beside it,
    // whose origin lies below the effect, still passes within the radius.
    const float far[6] = {124.0f, 500.0f, 50.0f, 0.0f, -1.0f, 0.0f};
    // True means that the parameter was taken, not that the ray hit: this one passes 20 m away,
    // outside the 16 m.
    EXPECT_TRUE(effect->SetFloatParams(cVQMCameraEffect::kPickRayParam, far, 6));
    EXPECT_FALSE(effect->IsFollowing());
    // Three floats of origin, then three of direction. The ray points down from below the effect,
    // so it hits only because the whole line counts, also behind the origin.
    const float near[6] = {114.0f, -500.0f, 50.0f, 0.0f, -1.0f, 0.0f};
    effect->SetFloatParams(cVQMCameraEffect::kPickRayParam, near, 6);
    EXPECT_TRUE(effect->IsFollowing());
    // A parameter number the effect doesn't know is refused.
    EXPECT_FALSE(effect->SetFloatParams(9, near, 6));
}

TEST_F(CameraEffect, WithoutRadiusOrSlaveItNeverListensNorFollows)
{
    auto effect = Made(cVQMCameraDescription::kTarget);
    effect->Start(kSoftCamSound);
    EXPECT_FALSE(effect->IsListening());
    // This ray passes right through the effect, so only the missing radius keeps it from
    // following.
    const float ray[6] = {104.0f, 10.0f, 50.0f, 0.0f, -1.0f, 0.0f};
    EXPECT_TRUE(effect->SetFloatParams(cVQMCameraEffect::kPickRayParam, ray, 6));
    EXPECT_FALSE(effect->IsFollowing());
    // The one move is the jump to the target at the start.
    EXPECT_EQ(mCamera.mMoves, 1);
}

TEST_F(CameraEffect, WithoutACameraControlItOnlyCountsAsStarted)
{
    // Two ways to have no camera: first a renderer without a control, then no renderer at all.
    mRenderer.mpCamera = nullptr;
    using D = cVQMCameraDescription;
    auto effect = Made(D::kSetZoom | D::kTarget | D::kSlave, 4);
    effect->Start(kSoftCamSound);
    EXPECT_TRUE(effect->IsStarted());
    EXPECT_FALSE(effect->IsListening());
    effect->ApplyEffect(0.1f);
    WL::spRenderer = nullptr;
    auto second = Made(D::kSlave);
    second->Start(kSoftCamSound);
    second->ApplyEffect(0.1f);
    EXPECT_TRUE(second->IsStarted());
    EXPECT_EQ(mCamera.mMoves, 0);
}

namespace
{
class SoundEffect : public ::testing::Test
{
protected:
    SoundEffect() { WL::spSS = &mSounds; }
    ~SoundEffect() override { WL::spSS = nullptr; }

    cJXAutoRefCount<cVQMSoundEffect> Made(float interval, float length)
    {
        mDescription->mSoundID = 0x5A7E;
        mDescription->mUpdateInterval = interval;
        mDescription->mLength = length;
        cIVQMComponentEffect* made = mDescription->Instantiate();
        cJXAutoRefCount<cVQMSoundEffect> effect(static_cast<cVQMSoundEffect*>(made));
        made->Release();
        // A fraction and a negative value show how the position is cut: toward zero, 10.7 becomes
        // 10 and -3.9 becomes -3, where rounding down would give -4.
        effect->SetTransforms(TranslatedTo({10.7f, -3.9f, 0.0f}), TranslatedTo({}));
        return effect;
    }

    cUncounted<cFakeSndSys> mSounds;
    cJXAutoRefCount<cVQMSoundDescription> mDescription{new cVQMSoundDescription};
};

using tPostedSound = std::array<uint32, 5>;
} // namespace

TEST_F(SoundEffect, StartsMovesAndStopsItsInstance)
{
    auto effect = Made(0.5f, 0.0f);
    effect->Start(kSoftCamSound);
    // The second start and the second stop must post nothing, or the list below would be longer.
    effect->Start(kSoftCamSound);
    const uint32 id = effect->InstanceID();
    // With an interval of 0.5 s, the tick of 0 sends nothing and the one of 0.1 sends the first
    // position. The next 0.3 s is too early; the last 0.3 s brings the time since then to 0.6 and
    // sends again.
    effect->ApplyEffect(0.0f);
    effect->ApplyEffect(0.1f);
    effect->ApplyEffect(0.3f);
    effect->ApplyEffect(0.3f);
    effect->Stop(kSoftCamSound);
    effect->Stop(kSoftCamSound);
    // The start event names the sound and then the instance; the later events name the instance
    // alone.
    const std::vector<tPostedSound> expected{
        {cVQMSoundEffect::kEventStartSound, 0x5A7E, id, 0, 0},
        // The first tick with time in it sends the position, truncated.
        {cVQMSoundEffect::kEventSetSoundPosition, id, 10, uint32(-3), 0},
        {cVQMSoundEffect::kEventSetSoundPosition, id, 10, uint32(-3), 0},
        {cVQMSoundEffect::kEventStopSound, id, 0, 0, 0},
    };
    EXPECT_EQ(mSounds.mPosted, expected);
}

TEST_F(SoundEffect, IntervalZeroSendsNoPositionAndLengthStopsItHard)
{
    auto effect = Made(0.0f, 1.0f);
    effect->Start(kSoftCamSound);
    effect->ApplyEffect(0.6f);
    EXPECT_TRUE(effect->IsStarted());
    // 0.6 s is within the length of 1 s, 1.2 s is past it. The two events are the start and the
    // stop, with no position between them.
    effect->ApplyEffect(0.6f);
    EXPECT_FALSE(effect->IsStarted());
    ASSERT_EQ(mSounds.mPosted.size(), 2u);
    EXPECT_EQ(mSounds.mPosted[1][0], cVQMSoundEffect::kEventStopSound);
}

TEST_F(SoundEffect, LiveEffectsHaveInstancesOfTheirOwn)
{
    auto first = Made(0.5f, 0.0f);
    auto second = Made(0.5f, 0.0f);
    first->Start(kSoftCamSound);
    second->Start(kSoftCamSound);
    // Position and stop events carry just the instance, so a shared number would let one effect
    // move or stop the sound of the other.
    EXPECT_NE(first->InstanceID(), second->InstanceID());
}

TEST_F(SoundEffect, WithoutASoundSystemItStillStopsAtItsLength)
{
    // The length is counted by the effect itself, so it must end without a system to post to.
    WL::spSS = nullptr;
    auto effect = Made(0.5f, 1.0f);
    effect->Start(kSoftCamSound);
    effect->ApplyEffect(2.0f);
    EXPECT_FALSE(effect->IsStarted());
    EXPECT_TRUE(mSounds.mPosted.empty());
}

namespace
{
// The record reads back what it wrote, all of it, and refuses every shorter
// cut of it, keeping what it held: here its defaults, which written differ.
template <class tRecord> void ExpectWholeRecordsOnly(const tRecord& record, size_t size)
{
    const tBytes bytes = Written(record);
    EXPECT_EQ(bytes.size(), size);
    tRecord read;
    ASSERT_TRUE(ReadFrom(bytes, read));
    EXPECT_EQ(Written(read), bytes);
    // Records are compared by their written bytes, which covers each stored field without naming
    // it.
    const tBytes defaults = Written(tRecord());
    for (size_t length = 0; length < bytes.size(); ++length)
    {
        // A fresh record for each cut, so that nothing left by an earlier one can hide a change.
        // The lengths start at 0, so empty input is refused too.
        tRecord cut;
        EXPECT_FALSE(ReadFrom(tBytes(bytes.begin(), bytes.begin() + length), cut)) << length;
        EXPECT_EQ(Written(cut), defaults) << length;
    }
}
} // namespace

TEST(CameraSoundRecords, RoundTripAndRefuseCutRecords)
{
    cVQMCameraDescription camera;
    camera.mFlags = 0xD;
    camera.mZoom = 3;
    camera.mRotation = 1;
    camera.mAttachRadius = 16.0f;
    // The size is given as a number, so a change of the stored layout fails here even if reading
    // and writing still agree.
    ExpectWholeRecordsOnly(camera, 12);
    cVQMSoundDescription sound;
    sound.mFlags = 2;
    sound.mSoundID = 0xCAFE;
    sound.mUpdateInterval = 0.25f;
    sound.mLength = 3.0f;
    ExpectWholeRecordsOnly(sound, 18);
}
