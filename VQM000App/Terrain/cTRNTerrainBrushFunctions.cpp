/*
 * Changes the altitude or flags of one vertex per call, as the stamping loops walk over the area
 * of a brush. The amount comes from the context's texel and, except for lake beds and ash, its
 * strength; true means that the vertex belongs in the changed rectangle. Levelling and lake beds
 * share MoveVertexTowards, which approaches a target by a limited step. The raising and lake bed
 * functions need the context's component to be set.
 */
#include "VQM000App/Terrain/TRNHeightTuning.h"
#include "VQM000App/Terrain/cTRNTerrain.h"
#include "VQM000App/Terrain/cTRNTerrainConfig.h"
#include "VQM000App/Terrain/tBrushComponent.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kTexelScale = 256.0f;
// The lake bed moves a sixteenth of its depth per application.
constexpr float kLakeBedStepDivisor = 16.0f;
} // namespace

bool cTRNTerrain::BrushFnRaiseLower(int vertex, tBrushContext& context)
{
    const int texel = context.mTexel;
    const int neutral = context.mpComponent->mNeutralTexel;
    if (texel == neutral)
        return false;
    // With neutral 128 and strength 0.5, texel 200 raises the vertex by 36 and texel 56 lowers it
    // by 36.
    if (texel > neutral)
        RaiseVertex(vertex, float(texel - neutral) * context.mStrength);
    else
        LowerVertex(vertex, float(neutral - texel) * context.mStrength);
    return true;
}

bool cTRNTerrain::BrushFnSmoothen(int vertex, tBrushContext& context)
{
    if (context.mTexel == 0)
        return false;
    const float factor = float(context.mTexel) * context.mStrength / kTexelScale;
    const cTRNTerrainIniSettings& ini = cTRNTerrainConfig::Get().Ini();
    int x = 0;
    int z = 0;
    GetVertex(vertex, x, z);
    const uint8 neighbours = GetNeighbors(x, z);
    bool changed = false;
    for (int direction = 0; direction < 8; ++direction)
    {
        if (!(neighbours & (1u << direction)))
            continue;
        const int neighbour = GetVertIndex(x + kXIncrement[direction], z + kZIncrement[direction]);
        const float threshold = direction % 2 == 0 ? ini.kCrossHtDiffThreshold : ini.kDiagonalHtDiffThreshold;
        const float excess =
            mVertices[size_t(vertex)].altitude - mVertices[size_t(neighbour)].altitude - threshold;
        if (!(excess > 0.0f))
            continue;
        // The vertex gives what the neighbour gets. From 300 next to 280, with threshold 8 and
        // factor 0.5, the excess is 12, so the two move to 294 and 286. The next neighbour is then
        // compared with 294, because the altitude is read again on each pass.
        LowerVertex(vertex, excess * factor);
        RaiseVertex(neighbour, excess * factor);
        changed = true;
    }
    return changed;
}

bool cTRNTerrain::MoveVertexTowards(int vertex, float target, float step, bool reachOnEqualStep)
{
    // A target past the allowed heights is approached no further than them.
    const TRNHeightTuning& heights = TRNCurrentHeightTuning();
    target = std::clamp(target, heights.mMinTerrainHeight, heights.mMaxTerrainHeight);
    const float difference = target - mVertices[size_t(vertex)].altitude;
    // Nothing is left to do at the target, and a NaN would otherwise be written as an altitude.
    if (!(difference != 0.0f) || std::isnan(difference))
        return false;
    const float distance = std::fabs(difference);
    // The flag matters only when the step equals the distance: true sets the target exactly, false
    // goes through the ordinary raise or lower.
    if (reachOnEqualStep ? step >= distance : step > distance)
        SetAltitude(vertex, target);
    else if (difference > 0.0f)
        RaiseVertex(vertex, step);
    else
        LowerVertex(vertex, step);
    return true;
}

bool cTRNTerrain::BrushFnLevel(int vertex, tBrushContext& context)
{
    if (context.mTexel == 0)
        return false;
    return MoveVertexTowards(vertex, context.mReferenceAltitude,
                             float(context.mTexel) * context.mStrength / kTexelScale, true);
}

bool cTRNTerrain::BrushFnLakeBed(int vertex, tBrushContext& context)
{
    // The component's own strength: the caller's multiplier does not deepen lakes.
    const float depth = float(int(context.mTexel) - int(context.mpComponent->mNeutralTexel)) *
                        context.mpComponent->mStrength[context.mZoom];
    if (depth == 0.0f || !std::isfinite(depth))
        return false;
    // Texel 28 against neutral 128 with strength 0.16 gives a depth of -16: the target lies 16
    // below the reference and is approached by 1 per application.
    const float target = context.mReferenceAltitude + depth;
    // The sea floor is never raised.
    if (target > mVertices[size_t(vertex)].altitude && mSeaLevel - mVertices[size_t(vertex)].altitude > 0.0f)
        return false;
    return MoveVertexTowards(vertex, target, std::fabs(depth) / kLakeBedStepDivisor, false);
}

bool cTRNTerrain::BrushFnVolcanoAsh(int vertex, tBrushContext& context)
{
    if (context.mTexel == 0)
        return false;
    mVertices[size_t(vertex)].flags |= kFlagVolcanicAsh;
    return true;
}
