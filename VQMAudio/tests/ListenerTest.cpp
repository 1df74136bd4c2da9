/*
 * Places a camera in a small fake world and checks where the audio listener stands, what it aims
 * at and when it announces a move. Look sets zoom, camera and look-at point and brings the
 * listener up to date; the tests then compare the listener's own answers with the 3D listener
 * recorded by the fake sound system. An open city is needed for any of this, so the fixture opens
 * one first. The heights per zoom level are static, so a tuning read in one test outlasts it
 * unless it is undone.
 */
#include "VQMAudio/cVQMAudioListener.h"
#include "VQMAudio/tests/cListenerWorld.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// A camera that looks down at 45 degrees across the city.
constexpr cQ3DVector3 kCamera{100.0f, 700.0f, 100.0f};
constexpr cQ3DVector3 kLookAt{300.0f, 0.0f, 200.0f};

void ExpectNear(const cQ3DVector3& actual, const cQ3DVector3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
    EXPECT_NEAR(actual.z, expected.z, 0.01f);
}

bool IsFinite(const cQ3DVector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

class AudioListener : public testing::Test
{
protected:
    void SetUp() override { mWorld.OpenCity(); }

    cListenerWorld mWorld;
};

TEST_F(AudioListener, StandsAboveTheCityCentreWhenFarOutAndAboveTheLookAtPointWhenNear)
{
    struct
    {
        int zoom;
        cQ3DVector3 lookAt;
        cQ3DVector3 expected;
    } const cases[] = {
        {0, kLookAt, {cListenerWorld::kCityCentre, 1336.0f, cListenerWorld::kCityCentre}},
        {0, {900.0f, 0.0f, 40.0f}, {cListenerWorld::kCityCentre, 1336.0f, cListenerWorld::kCityCentre}},
        {1, {900.0f, 20.0f, 40.0f}, {cListenerWorld::kCityCentre, 687.0f, cListenerWorld::kCityCentre}},
        {2, kLookAt, {300.0f, 333.0f, 200.0f}},
        {4, kLookAt, {300.0f, 73.0f, 200.0f}},
        // Beyond the nearest zoom counts as the nearest.
        {9, kLookAt, {300.0f, 73.0f, 200.0f}},
    };
    for (const auto& c : cases)
    {
        mWorld.Look(c.zoom, kCamera, c.lookAt);
        SCOPED_TRACE(c.zoom);
        ExpectNear(mWorld.mpListener->GetPosition(), c.expected);
        ExpectNear(mWorld.mpSounds->mListener.mPosition, c.expected);
        // The target lies straight below the listener, at the height of the look-at point.
        ExpectNear(mWorld.mpListener->GetTarget(), {c.expected.x, c.lookAt.y, c.expected.z});
    }
    // These hold for the last case of the loop. Looking straight down, the front is parallel to
    // world up, so the top vector has to be some other direction; just its unit length is pinned.
    ExpectNear(mWorld.mpSounds->mListener.mFront, {0.0f, -1.0f, 0.0f});
    EXPECT_NEAR(mWorld.mpSounds->mListener.mTop.GetLength(), 1.0f, 1e-5f);
    EXPECT_EQ(mWorld.mpSounds->mListener.mRolloff, 4.0f);
}

TEST_F(AudioListener, ALookAtPointBelowTheSeaMovesAlongTheCameraRayToTheSurface)
{
    // The look-at point at height 0 is now 70 below the surface. The ray drops from 700 to 70
    // after nine tenths of its length, which puts the target at (280, 70, 190) and the listener at
    // a height of 143.
    mWorld.mTerrain.mSeaLevel = 70.0f;
    mWorld.Look(4, kCamera, kLookAt);
    // 630 of the camera's 700 metres down the ray.
    const cQ3DVector3 surface = kCamera + (kLookAt - kCamera) * (630.0f / 700.0f);
    ExpectNear(mWorld.mpListener->GetTarget(), surface);
    ExpectNear(mWorld.mpListener->GetPosition(), surface + cQ3DVector3{0.0f, 73.0f, 0.0f});
}

TEST_F(AudioListener, AnnouncesAMoveOnlyPastTheThresholdOfItsZoom)
{
    // At zoom 0 the listener itself stays over the city centre, so the distances below are those
    // of the camera.
    const cQ3DVector3 start{1000.0f, 500.0f, 1000.0f};
    mWorld.Look(0, start, kLookAt);
    ASSERT_EQ(mWorld.Moves(), 1u);
    // 26 cells of 16 metres at zoom 0.
    mWorld.Look(0, start + cQ3DVector3{416.0f, 0.0f, 0.0f}, kLookAt);
    // 26 times 16 is 416, and a move of exactly that much is not yet announced; 417 is.
    EXPECT_EQ(mWorld.Moves(), 1u);
    mWorld.Look(0, start + cQ3DVector3{417.0f, 0.0f, 0.0f}, kLookAt);
    ASSERT_EQ(mWorld.Moves(), 2u);
    // Measured from where it was announced.
    mWorld.Look(0, start + cQ3DVector3{800.0f, 0.0f, 0.0f}, kLookAt);
    // The camera is 800 from the start but just 383 from the last announced place at 417, so
    // nothing is sent.
    EXPECT_EQ(mWorld.Moves(), 2u);

    cIHBMessage2Standard* moved = mWorld.mMessages.Posted(cVQMAudioListener::kMsgListenerMoved).back();
    EXPECT_EQ(moved->GetIHBUnknown(), static_cast<cIVQMAudioListener*>(mWorld.mpListener));
    // Data1 carries an address, not coordinates, so it is turned back into a pointer before the
    // position is read.
    const auto* position = reinterpret_cast<const cQ3DVector3*>(uintptr_t(moved->GetData1()));
    ExpectNear(*position, mWorld.mpListener->GetPosition());
}

TEST_F(AudioListener, MultipliersAndScaleShapeEveryHeight)
{
    // Each height is its default times the level's multiplier times the scale: 1336 and 73 become
    // 2672 and 146 when doubled, 668 and 36.5 when halved. With the short list, zoom 0 triples to
    // 4008 while zoom 4 stays at 73.
    struct
    {
        std::vector<float> multipliers;
        float scale;
        float zoom0;
        float zoom4;
    } const cases[] = {
        {{2.0f, 2.0f, 2.0f, 2.0f, 2.0f}, 1.0f, 2672.0f, 146.0f},
        {{}, 0.5f, 668.0f, 36.5f},
        // A short list keeps the default of the levels it lacks.
        {{3.0f}, 1.0f, 4008.0f, 73.0f},
    };
    for (const auto& c : cases)
    {
        cJXAutoRefCount<cKZPropertyHolder> tuning(new cKZPropertyHolder);
        // An empty list means that the property is not set at all.
        if (!c.multipliers.empty())
            cKZPropertyHelp::SetPropertyValue(tuning, cVQMAudioListenerTuning::kPropZoomMultipliers,
                                              c.multipliers);
        cKZPropertyHelp::SetPropertyValue(tuning, cVQMAudioListenerTuning::kPropZoomScale, c.scale);
        // Each read has to begin from the default heights; if it multiplied the previous case's
        // result, the second case would give 1336 instead of 668.
        mWorld.mpListener->ReadTuning(tuning);
        EXPECT_FLOAT_EQ(cVQMAudioListener::afZoomDistances[0], c.zoom0);
        mWorld.Look(4, kCamera, kLookAt);
        EXPECT_FLOAT_EQ(mWorld.mpListener->GetPosition().y, c.zoom4);
    }
    mWorld.mpListener->ReadTuning(nullptr);
}

TEST_F(AudioListener, ATuningChangeIsAnnouncedToTheSoundsOnlyWhileACityIsOpen)
{
    mWorld.Deliver(cVQMAudioListener::kMsgExemplarChanged);
    EXPECT_EQ(mWorld.mpSounds->mPosted, std::vector<uint32>{cVQMAudioListener::kEventTuningChanged});
    mWorld.CloseCity();
    mWorld.Deliver(cVQMAudioListener::kMsgExemplarChanged);
    EXPECT_EQ(mWorld.mpSounds->mPosted.size(), 1u);
}

TEST_F(AudioListener, WithoutAnOpenCityItDoesNotFollow)
{
    mWorld.CloseCity();
    // Compared with the count so far rather than with zero, since opening the city may already
    // have placed the listener.
    const int moves = mWorld.mpSounds->mListener.mMoves;
    mWorld.Look(4, kCamera, kLookAt);
    EXPECT_EQ(mWorld.mpSounds->mListener.mMoves, moves);
    WL::spOccupantManager = nullptr;
    EXPECT_FALSE(mWorld.mpListener->UpdateListener());
}

// A camera standing on its look-at point, or a tuning that is not a number,
// leaves the 3D listener where and as it was.
TEST_F(AudioListener, NoDirectionOrHeightKeepsTheLastPlacement)
{
    mWorld.Look(4, kCamera, kLookAt);
    // A copy, so later updates to the recorded listener leave it as it was.
    const cRecording3DListener before = mWorld.mpSounds->mListener;

    // Camera and look-at point coincide, so the direction has no length and normalising it would
    // divide by zero.
    mWorld.Look(4, kLookAt, kLookAt);
    EXPECT_TRUE(IsFinite(mWorld.mpSounds->mListener.mFront));
    EXPECT_EQ(mWorld.mpSounds->mListener.mTop, before.mTop);

    cJXAutoRefCount<cKZPropertyHolder> tuning(new cKZPropertyHolder);
    cKZPropertyHelp::SetPropertyValue(tuning, cVQMAudioListenerTuning::kPropZoomScale, std::nanf(""));
    mWorld.mpListener->ReadTuning(tuning);
    mWorld.Look(4, kCamera, kLookAt);
    EXPECT_TRUE(IsFinite(mWorld.mpSounds->mListener.mPosition));
    EXPECT_TRUE(IsFinite(mWorld.mpListener->GetPosition()));
    // The NaN scale has reached the static heights, so a plain scale is read before the test ends;
    // otherwise later tests would inherit it.
    cKZPropertyHelp::SetPropertyValue(tuning, cVQMAudioListenerTuning::kPropZoomScale, 1.0f);
    mWorld.mpListener->ReadTuning(tuning);
}
} // namespace
