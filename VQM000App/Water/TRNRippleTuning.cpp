/*
 * Fills the shore ripple settings from an exemplar's properties and converts them into the form
 * the ripples use: squared quad widths, spline steps, radians and a frame time range. The overload
 * taking a resource manager fetches the exemplar and passes its holder to the other overload,
 * which reads the single values, then the frame times, then the per-zoom vectors. Whether those
 * vectors were all usable ends up in mbPerZoomValuesComplete, and RipplesWanted stays false
 * without it.
 */
#include "VQM000App/Water/TRNRippleTuning.h"

#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/TerrainView/TRNViewTuning.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMAppLog.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

namespace
{
constexpr uint32 kRippleTuningInstance = 2;
constexpr uint32 kRippleSmallestShoreSize = 2;
// Curve evaluations per spline segment that the quad width may ask for at
// most: beyond that a shore would take practically forever to walk.
constexpr float kRippleSmallestSplineInterval = 1.0f / 4096.0f;
constexpr float kRippleEvaluationsPerQuadWidth = 64.0f;

void LogMissingRippleTuning(uint32 property)
{
    char id[16];
    std::snprintf(id, sizeof id, "0x%08X", property);
    VQMAppLogNote("Shore ripples disabled: tuning lacks five per-zoom values of", cJXString(id));
}

template <class T>
bool ReadRipplePerZoom(const cIKZPropertyHolder* holder, uint32 id, TRNRippleTuning::tPerZoom<T>& out)
{
    std::vector<T> values;
    // A longer list is accepted and only its first five values are used; a shorter one leaves out
    // untouched.
    if (!cKZPropertyHelp::GetPropertyValue(holder, id, values) || values.size() < out.size())
    {
        LogMissingRippleTuning(id);
        return false;
    }
    std::copy_n(values.begin(), out.size(), out.begin());
    return true;
}

// Scales and rounds down, capped at 2147483647: 1000000 with 0.7 gives 700000, while 2000000000
// with 1.3 would give 2600000000 and is capped.
uint32 RippleFrameTimeFraction(uint32 value, float fraction)
{
    const float scaled = std::floor(fraction * float(value));
    // The random draw between the bounds takes signed 32-bit values.
    return scaled >= float(INT32_MAX) ? uint32(INT32_MAX) : uint32(scaled);
}
} // namespace

bool TRNRippleTuning::Read(cIHBPersistResourceManager* resources)
{
    const bool found = TRNViewTuning::ReadExemplar(
        resources, [this](const cIKZPropertyHolder* holder) { Read(holder); }, kRippleTuningInstance);
    if (!found)
        VQMAppLogNote("Shore ripples disabled: no ripple tuning exemplar", cJXString(""));
    return found;
}

void TRNRippleTuning::Read(const cIKZPropertyHolder* holder)
{
    if (!holder)
        return;
    cKZPropertyHelp::GetPropertyValue(holder, 0x491C9C00, kbRipplesEnabled);
    cKZPropertyHelp::GetPropertyValue(holder, 0x491C9C01, kMinShoreSizeForPlacement);
    // An exemplar value of 0 or 1 is raised to 2 here.
    kMinShoreSizeForPlacement = std::max(kMinShoreSizeForPlacement, kRippleSmallestShoreSize);
    cKZPropertyHelp::GetPropertyValue(holder, 0x491C9C03, kLandVertexHtAboveSeaLevel);
    cKZPropertyHelp::GetPropertyValue(holder, 0x491C9C0C, kTerrainUpdateAreaThreshold);
    cKZPropertyHelp::GetPropertyValue(holder, 0x491C9C0D, kAlphaIncrementSteps);
    ReadFrameTimes(holder);
    mbPerZoomValuesComplete = ReadPerZoomValues(holder);
}

void TRNRippleTuning::ReadFrameTimes(const cIKZPropertyHolder* holder)
{
    cKZPropertyHelp::GetPropertyValue(holder, 0x491C9C07, kMicroSecsPerFrame);
    kMinMicroSecsPerFrame = RippleFrameTimeFraction(kMicroSecsPerFrame, 0.7f);
    kMaxMicroSecsPerFrame = RippleFrameTimeFraction(kMicroSecsPerFrame, 1.3f);
}

bool TRNRippleTuning::ReadPerZoomValues(const cIKZPropertyHolder* holder)
{
    // Every vector is read, so that each missing one is logged.
    const bool quadWidthRead = ReadRipplePerZoom(holder, 0x491C9C02, kQuadWidth);
    bool complete = quadWidthRead;
    complete &= ReadRipplePerZoom(holder, 0x491C9C04, kTextureUIncrementPerQuad);
    complete &= ReadRipplePerZoom(holder, 0x491C9C05, kWaterSideRibbonWidth);
    complete &= ReadRipplePerZoom(holder, 0x491C9C06, kLandSideRibbonWidth);
    complete &= ReadRipplePerZoom(holder, 0x491C9C08, kLandVertexAlpha);
    complete &= ReadRipplePerZoom(holder, 0x491C9C09, kWaterVertexAlpha);
    complete &= ReadRipplePerZoom(holder, 0x491C9C0A, kWaterSideRibbonWidthVariation);
    complete &= ReadRipplePerZoom(holder, 0x491C9C0B, kConcavityThresholdAngle);
    for (int zoom = 0; zoom < kZoomLevels; ++zoom)
    {
        // The plain width is kept because the array entry is overwritten with its square: a width
        // of 8 gives a spline step of 0.125 and a stored 64.
        const float width = kQuadWidth[zoom];
        kSplineEvaluationInterval[zoom] = width / kRippleEvaluationsPerQuadWidth;
        kQuadWidth[zoom] = width * width;
        // The exemplar gives degrees, so 90 becomes about 1.571.
        kConcavityThresholdAngle[zoom] *= std::numbers::pi_v<float> / 180.0f;
        // The smallest width allowed is 64 / 4096 = 0.015625. Writing the test as a negated >=
        // also rejects NaN, and infinity, which would pass it, needs the isfinite test. Without
        // quadWidthRead, a missing vector would be logged a second time for its zero widths.
        if (quadWidthRead &&
            (!(kSplineEvaluationInterval[zoom] >= kRippleSmallestSplineInterval) || !std::isfinite(width)))
        {
            VQMAppLogNote("Shore ripples disabled: quad width too small at zoom",
                          cJXString(std::to_string(zoom).c_str()));
            complete = false;
        }
    }
    return complete;
}
