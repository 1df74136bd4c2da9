/*
 * Checks the renderer's screen shakes by drawing single frames on a clock the test moves by hand
 * and reading back the offset of each. A test starts one or more shakes, OffsetAfter moves the
 * clock on and draws, and the result is compared with the sine table as SineStep works it out
 * again. The clock is a namespace variable that SetUp puts back to 1000. Tests that loop over
 * cases call SetUp and TearDown themselves around each case, besides the calls GoogleTest makes,
 * so both must bear being run twice in a row.
 */
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "Q3DLib/cQ3DCamera.h"
#include "Q3DLib/cQ3DVector2.h"
#include "VQM000App/Renderer/cVQM3DRender.h"
#include "VQM000App/Renderer/cVQMCameraControl.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

namespace
{
uint64 sShakeClock = 1000;

uint64 ShakeClock()
{
    return sShakeClock;
}

// A renderer on a clock the test moves, in milliseconds.
class RendererShake : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sShakeClock = 1000;
        // Set before the renderer is made, so that any time it reads while being built already
        // comes from the test's clock.
        cJXTimer::SetTickSource(&ShakeClock);
        mpRenderer = new cVQM3DRender;
        mpRenderer->SetViewportSize(800, 600);
    }
    void TearDown() override
    {
        // Null unless UseZoom ran, and null again when GoogleTest tears down after a loop that has
        // already done so.
        if (mpControl)
            mpControl->Shutdown();
        mpControl = nullptr;
        mpCamera = nullptr;
        mpRenderer = nullptr;
        // The tick source is shared by all timers, so it is taken away once the renderer is
        // released and later tests do not inherit a clock that stands still.
        cJXTimer::SetTickSource(nullptr);
    }
    void UseZoom(int zoom)
    {
        mpCamera = new cQ3DCamera;
        mpControl = new cVQMCameraControl;
        mpControl->SetViewportSize(800, 600);
        mpControl->Init({2048, 0, 2048}, mpCamera);
        mpControl->SetZoomAndRotation(zoom, 0);
        mpRenderer->SetCameraControl(mpControl);
    }
    // The offset of the frame drawn after the given seconds.
    cQ3DVector2 OffsetAfter(float seconds)
    {
        // Rounded, not cut off, so that a product just short of a whole number, as 1.001f * 1000
        // may be, does not lose a millisecond.
        sShakeClock += uint64(std::lround(seconds * 1000));
        EXPECT_TRUE(mpRenderer->Draw());
        cQ3DVector2 offset;
        mpRenderer->GetShakeOffsets(offset.x, offset.y);
        return offset;
    }

    cJXAutoRefCount<cVQM3DRender> mpRenderer;
    cJXAutoRefCount<cQ3DCamera> mpCamera;
    cJXAutoRefCount<cVQMCameraControl> mpControl;
};

// Amplitude 10 rising to full at 1 s and gone at 2 s, walking the sine table
// at 16 steps a second, so that one frame at t lands on phase 16 t.
cVQMShakeDescription SineShake()
{
    cVQMShakeDescription shake;
    shake.mDuration = 2.0f;
    shake.mAmplitudeEnvelope = {0.0f, 10.0f, 0.0f};
    shake.mSpeedEnvelope = {16.0f};
    shake.mTable = cVQMShakeDescription::kSineTable;
    return shake;
}

// The sine table's vertical step at a phase, by its own formula.
float SineStep(float phase)
{
    // The 64 phases are spread over 63 gaps between samples. Phase 16 gives u = 15.75, three
    // quarters of the way from sample 15 (9.952) to sample 16 (10), so 9.988; at amplitude 10 that
    // is 99.88, drawn as 100 pixels.
    const float u = phase / 64 * 63;
    const float below = 10 * std::sin(std::floor(u) * std::numbers::pi_v<float> / 32);
    const float above = 10 * std::sin((std::floor(u) + 1) * std::numbers::pi_v<float> / 32);
    return below + (above - below) * (u - std::floor(u));
}

TEST_F(RendererShake, FollowsTheEnvelopeOverTheDuration)
{
    const struct
    {
        float seconds;
        float amplitude;
    } cases[] = {{0.5f, 5.0f}, {1.0f, 10.0f}, {1.5f, 5.0f}, {2.0f, 0.0f}};
    for (const auto& c : cases)
    {
        SetUp();
        mpRenderer->StartScreenShake(SineShake(), nullptr);
        const cQ3DVector2 offset = OffsetAfter(c.seconds);
        EXPECT_EQ(offset.x, 0.0f);
        // At 0.5 s the amplitude is halfway up to 10 and the phase is 8: 5 * 6.98 = 34.9, so 35.
        EXPECT_EQ(offset.y, std::nearbyint(c.amplitude * SineStep(16 * c.seconds))) << c.seconds;
        TearDown();
    }
}

TEST_F(RendererShake, AHugeAmplitudeStopsAtTheWidestView)
{
    // With 3e37 one shake comes to about 3.0e38, which a float still holds; the sum of two does
    // not.
    for (float amplitude : {1e30f, -1e30f, 3e37f})
    {
        SetUp();
        cVQMShakeDescription shake = SineShake();
        shake.mAmplitudeEnvelope = {amplitude};
        mpRenderer->StartScreenShake(shake, nullptr);
        // Two at once add up past what a float holds.
        mpRenderer->StartScreenShake(shake, nullptr);
        const float most = float(cVQMCameraControl::kMaxViewportSide);
        EXPECT_EQ(OffsetAfter(1.0f).y, amplitude > 0 ? most : -most) << amplitude;
        TearDown();
    }
}

TEST_F(RendererShake, EndsAfterItsDuration)
{
    const unsigned key = mpRenderer->StartScreenShake(10.0f, 2.0f);
    EXPECT_NE(OffsetAfter(1.0f).y, 0.0f);
    // This frame falls at 2001 ms, one past the end; drawing it drops the shake, so its key is no
    // longer known.
    OffsetAfter(1.001f);
    EXPECT_FALSE(mpRenderer->StopScreenShake(key));
}

TEST_F(RendererShake, IsScaledDownBelowZoomFour)
{
    const struct
    {
        int zoom;
        float scale;
    } cases[] = {{2, 0.36f}, {4, 1.0f}};
    for (const auto& c : cases)
    {
        SetUp();
        UseZoom(c.zoom);
        mpRenderer->StartScreenShake(SineShake(), nullptr);
        // At zoom 2 the 99.88 pixels become 0.36 * 99.88 = 35.96, so 36.
        EXPECT_EQ(OffsetAfter(1.0f).y, std::nearbyint(c.scale * 10 * SineStep(16))) << c.zoom;
        TearDown();
    }
}

// Felt less with distance from the view's centre, and not at all past 640
// pixels' worth of metres.
TEST_F(RendererShake, PlacedShakesFadeWithDistance)
{
    const struct
    {
        float x;
        float falloff;
    } cases[] = {{0.0f, 1.0f}, {320.0f, 0.75f}, {641.0f, 0.0f}};
    for (const auto& c : cases)
    {
        SetUp();
        const cQ3DVector2 place{c.x, 0.0f};
        mpRenderer->StartScreenShake(SineShake(), &place);
        // The fade is not linear: halfway to 640 three quarters are left, as 1 - (320 / 640)²
        // gives, so 75 pixels of 100.
        EXPECT_EQ(OffsetAfter(1.0f).y, std::nearbyint(c.falloff * 10 * SineStep(16))) << c.x;
        TearDown();
    }
}

TEST_F(RendererShake, StoppingEndsOrShortensTheShake)
{
    const unsigned quick = mpRenderer->StartScreenShake(10.0f, 2.0f);
    cVQMShakeDescription lingering = SineShake();
    lingering.mStopTime = 1.0f;
    const unsigned slow = mpRenderer->StartScreenShake(lingering, nullptr);
    EXPECT_FALSE(mpRenderer->StopScreenShake(slow + 1));
    EXPECT_TRUE(mpRenderer->StopScreenShake(quick));
    EXPECT_FALSE(mpRenderer->StopScreenShake(quick));
    // Only the slow shake is left; the quick one, had it survived its stop, would add to this
    // offset.
    EXPECT_EQ(OffsetAfter(0.5f).y, std::nearbyint(5 * SineStep(8)));
    // Stopped at 0.5 s, it keeps going one second more.
    EXPECT_TRUE(mpRenderer->StopScreenShake(slow));
    EXPECT_NE(OffsetAfter(0.9f).y, 0.0f);
    // This is 1.6 s after the start. Left to its full 2 s, the shake would still move the view by
    // about 25 pixels here, so zero shows that the stop cut it short.
    EXPECT_EQ(OffsetAfter(0.2f).y, 0.0f);
    EXPECT_FALSE(mpRenderer->StopScreenShake(slow));
}

// Nothing to walk or no time to walk it in: no offset, and the shake ends.
TEST_F(RendererShake, ShakesWithoutEnvelopesOrDurationEndAtOnce)
{
    cVQMShakeDescription noAmplitude = SineShake();
    noAmplitude.mAmplitudeEnvelope.clear();
    cVQMShakeDescription noSpeed = SineShake();
    noSpeed.mSpeedEnvelope.clear();
    cVQMShakeDescription noTime = SineShake();
    noTime.mDuration = 0.0f;
    cVQMShakeDescription negativeTime = SineShake();
    negativeTime.mDuration = -1.0f;
    cVQMShakeDescription noAspect = SineShake();
    noAspect.mAspect = 0.0f;
    for (const cVQMShakeDescription& shake : {noAmplitude, noSpeed, noTime, negativeTime, noAspect})
    {
        SetUp();
        const unsigned key = mpRenderer->StartScreenShake(shake, nullptr);
        const cQ3DVector2 offset = OffsetAfter(1.0f);
        EXPECT_EQ(offset.x, 0.0f);
        EXPECT_EQ(offset.y, 0.0f);
        // The shake without an aspect still has a duration of 2 s, so at 1 s only its offset is
        // checked, not whether it has ended.
        if (shake.mAspect != 0.0f)
        {
            EXPECT_FALSE(mpRenderer->StopScreenShake(key));
        }
        TearDown();
    }
}
} // namespace
