// Shaking the city view: every running shake walks through a table of
// offsets at the speed and amplitude its envelopes give for its age.
#include "VQM000App/Renderer/cVQM3DRender.h"

#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "Q3DLib/cQ3DVector2.h"
#include "VQM000App/Renderer/cVQMCameraControl.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace
{
// Also the length of one walk in phase units: a phase of 64 is back at the start of the table.
constexpr int kShakeTableSize = 64;
constexpr float kShakeTableReach = 10.0f;
// A fixed seed gives the same table on each run.
constexpr uint32 kShakeRandomSeed = 88;
// Shakes placed farther than this many pixels' worth from the view's centre
// are not felt.
constexpr float kShakeRangePixels = 640.0f;
constexpr int kShakeFullZoom = 4;
constexpr float kShakeZoomScale = 0.6f;
// The peak speed, in phase units per unit of shake time. At 60, one walk through the 64 steps
// takes a little over one unit.
constexpr float kSimpleShakeSpeed = 60.0f;

struct cShakeStep
{
    float x;
    float y;
};
using cShakeTable = std::array<cShakeStep, kShakeTableSize>;

// Built on first use and shared by all shakes. Each step draws x before y from one random
// sequence, so changing that order or the table size changes the offsets.
const cShakeTable& RandomShakeTable()
{
    static const cShakeTable table = []
    {
        cShakeTable built{};
        cJXRandom random(kShakeRandomSeed);
        for (cShakeStep& step : built)
        {
            step.x = float(random.RandomDoubleRangeUniform(-kShakeTableReach, kShakeTableReach));
            step.y = float(random.RandomDoubleRangeUniform(-kShakeTableReach, kShakeTableReach));
        }
        return built;
    }();
    return table;
}

// One full sine wave over the 64 steps, on y only: step 16 gives 10, step 32 about 0 and step 48
// gives -10.
const cShakeTable& SineShakeTable()
{
    static const cShakeTable table = []
    {
        cShakeTable built{};
        for (int n = 0; n < kShakeTableSize; ++n)
            built[size_t(n)] = {0.0f, kShakeTableReach * std::sin(float(n) * std::numbers::pi_v<float> / 32)};
        return built;
    }();
    return table;
}

// Gives null for any other number; the caller has to check for it.
const cShakeTable* ShakeTable(int32 which)
{
    if (which == cVQMShakeDescription::kRandomTable)
        return &RandomShakeTable();
    if (which == cVQMShakeDescription::kSineTable)
        return &SineShakeTable();
    return nullptr;
}

// The envelope at a share of the duration, its points spread evenly.
float SampleEnvelope(const std::vector<float>& points, float share)
{
    // The envelope must have at least one point, which AddsShake checks beforehand; the arithmetic
    // below needs two, so a single point is returned as a constant.
    if (points.size() == 1)
        return points[0];
    const float last = float(points.size() - 1);
    // For the points 0, 8, 0 a share of 0.25 gives position 0.5, halfway between the first two,
    // and so 4.
    const float position = std::clamp(share * last, 0.0f, last);
    // Holding the index one short of the last point keeps index + 1 inside. At a share of 1 the
    // fraction becomes 1 and yields the last point itself.
    const size_t index = std::min(size_t(position), points.size() - 2);
    const float fraction = position - float(index);
    return points[index] + (points[index + 1] - points[index]) * fraction;
}

cShakeStep SampleTable(const cShakeTable& table, float phase)
{
    // Only the part of the phase within the current walk counts, so the phase may grow without
    // limit. A phase of 32 is half a walk: u is 31.5 and the result lies midway between steps 31
    // and 32. A phase of 96 gives the same.
    const float turns = phase / kShakeTableSize;
    const float u = (turns - std::floor(turns)) * (kShakeTableSize - 1);
    const size_t index = std::min(size_t(u), size_t(kShakeTableSize - 2));
    const float fraction = u - float(index);
    const cShakeStep& from = table[index];
    const cShakeStep& to = table[index + 1];
    return {from.x + (to.x - from.x) * fraction, from.y + (to.y - from.y) * fraction};
}

float ZoomScale(int zoom)
{
    // Each zoom below 4 shrinks the shake by another factor of 0.6, so zoom 2 gives 0.36; from 4
    // on it is felt in full.
    return zoom >= kShakeFullZoom ? 1.0f : std::pow(kShakeZoomScale, float(kShakeFullZoom - zoom));
}

// Whole pixels, halves to even. A shake wider than any view throws it off
// the screen all the same; the bound keeps the offset within int32 and its
// magnitude defined.
int32 RoundShake(float value)
{
    constexpr float kMostPixels = float(cVQMCameraControl::kMaxViewportSide);
    // Clamping does not remove a NaN, and converting one to an integer is undefined.
    if (std::isnan(value))
        return 0;
    return int32(std::nearbyint(std::clamp(value, -kMostPixels, kMostPixels)));
}
} // namespace

float cVQM3DRender::ShakeTime() const
{
    float now = 0.0f;
    mShakeTimer.GetElapsedTime(now);
    return now;
}

// Builds a description whose amplitude and speed both rise from 0 to their peak at half the
// duration and fall back to 0. Without a position it is felt equally wherever the view is.
unsigned cVQM3DRender::StartScreenShake(float amplitude, float duration)
{
    cVQMShakeDescription description;
    description.mDuration = duration;
    description.mAmplitudeEnvelope = {0.0f, amplitude, 0.0f};
    description.mSpeedEnvelope = {0.0f, kSimpleShakeSpeed, 0.0f};
    return StartScreenShake(description, nullptr);
}

unsigned cVQM3DRender::StartScreenShake(const cVQMShakeDescription& description, const cQ3DVector2* position)
{
    // The clock may restart only while no shake is running, because the start times of running
    // ones count from it. The previous time goes back to 0 with it, or the next frame's delta
    // would come out negative.
    if (mShakes.empty())
    {
        mShakeTimer.Restart();
        mShakePreviousTime = 0.0f;
    }
    cVQMShake shake;
    shake.mDescription = description;
    shake.mStartTime = ShakeTime();
    if (position)
    {
        shake.mbHasPosition = true;
        shake.mX = position->x;
        // The two-dimensional position lies on the ground, so its y is the world's z.
        shake.mZ = position->y;
    }
    shake.mKey = ++mShakeKeyCount;
    // The shake is moved into the list, so its key is read back from the front, where the new one
    // now stands.
    mShakes.insert(mShakes.begin(), std::move(shake));
    return mShakes.front().mKey;
}

bool cVQM3DRender::StopScreenShake(unsigned key)
{
    const auto found = std::find_if(mShakes.begin(), mShakes.end(),
                                    [&](const cVQMShake& shake) { return shake.mKey == key; });
    if (found == mShakes.end())
        return false;
    const cVQMShakeDescription& description = found->mDescription;
    // A stop time of 0 ends the shake at once. Otherwise its start is moved back until just the
    // stop time remains: with a duration of 10, a stop time of 2 and a start at 0, stopping at 5
    // gives a start of -3, an age of 8 and 2 left. Stopping at 9 would give 1, so the minimum
    // keeps 0 and the shake is not prolonged.
    if (description.mStopTime == 0.0f)
        mShakes.erase(found);
    else
        found->mStartTime =
            std::min(found->mStartTime, ShakeTime() + description.mStopTime - description.mDuration);
    return true;
}

// Hands out what the last update stored and does not advance any shake.
void cVQM3DRender::GetShakeOffsets(float& x, float& y)
{
    x = float(mShakeOffsetX);
    y = float(mShakeOffsetY);
}

void cVQM3DRender::UpdateShakeOffsets()
{
    if (!RenderBoolProperty("UseScreenShake", true))
    {
        SetShakeOffset(0, 0);
        return;
    }
    SetShakeOffsets();
    // The fixed view offsets are added after the shakes have set the offset afresh, so they do not
    // pile up from frame to frame. They are not scaled by zoom, and they do not apply while
    // shaking is switched off.
    mShakeOffsetX += RenderIntProperty("ViewOffsetX", 0);
    mShakeOffsetY += RenderIntProperty("ViewOffsetY", 0);
}

void cVQM3DRender::SetShakeOffsets()
{
    // Reset first, so that the offset returns to 0 in the frame after the last shake has gone.
    SetShakeOffset(0, 0);
    if (mShakes.empty())
        return;
    const float now = ShakeTime();
    const float delta = now - mShakePreviousTime;
    mShakePreviousTime = now;
    float x = 0.0f;
    float y = 0.0f;
    std::erase_if(mShakes, [&](cVQMShake& shake) { return !AddsShake(shake, now, delta, x, y); });
    // The zoom scale applies to the sum of all shakes, and rounding comes last, so small offsets
    // can add up before they are cut to whole pixels. Without a camera control the scale is 1.
    const float scale = ZoomScale(mpCameraControl ? mpCameraControl->GetZoom() : kShakeFullZoom);
    SetShakeOffset(RoundShake(x * scale), RoundShake(y * scale));
}

// Adds the shake's offset of this frame; false when it has ended. A shake
// without envelopes or with no duration has nothing to give and ends.
bool cVQM3DRender::AddsShake(cVQMShake& shake, float now, float delta, float& x, float& y) const
{
    const cVQMShakeDescription& description = shake.mDescription;
    const float age = now - shake.mStartTime;
    // The negated comparison also refuses a NaN duration, and the division by the duration below
    // relies on it being above 0.
    if (age > description.mDuration || !(description.mDuration > 0.0f) ||
        description.mAmplitudeEnvelope.empty() || description.mSpeedEnvelope.empty())
        return false;
    float falloff = 1.0f;
    if (shake.mbHasPosition)
    {
        // Turns the range in pixels into world units, so the shake reaches farther over the ground
        // when the view is zoomed out.
        const float range =
            kShakeRangePixels * (mpCameraControl ? mpCameraControl->GetMetersPerPixel() : 1.0f);
        const cQ3DVector3& centre = mViewUtilities.GetVisibleTerrainCenter();
        const float dx = shake.mX - centre.x;
        const float dz = shake.mZ - centre.z;
        // Full strength at the centre, 0.75 at half the range and 0 at its edge. Working with
        // squares avoids a square root.
        falloff = 1.0f - (dx * dx + dz * dz) / (range * range);
        // Out of range the shake stays in the list, as the view may come back to it before it
        // ends; its phase stands still meanwhile.
        if (falloff < 0.0f)
            return true;
    }
    const float share = age / description.mDuration;
    const float amplitude = SampleEnvelope(description.mAmplitudeEnvelope, share);
    // The phase is summed up frame by frame because the speed changes with age. A shake that began
    // since the last frame advances only by its own age: at 0.03 old in a frame of 0.1, it moves
    // on by 0.03.
    shake.mPhase += std::min(age, delta) * SampleEnvelope(description.mSpeedEnvelope, share);
    const cShakeTable* table = ShakeTable(description.mTable);
    // A shake with an unknown table adds nothing but keeps its place until its duration is over.
    if (!table)
        return true;
    const cShakeStep step = SampleTable(*table, shake.mPhase);
    // The aspect trades one direction for the other: at 2 the x offset is halved and the y offset
    // doubled.
    const float addX = falloff * amplitude / description.mAspect * step.x;
    const float addY = falloff * amplitude * description.mAspect * step.y;
    // An aspect of 0 would make the offset infinite or undefined.
    if (std::isfinite(addX) && std::isfinite(addY))
    {
        x += addX;
        y += addY;
    }
    return true;
}
