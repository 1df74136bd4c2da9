/*
 * Turns running time into strokes of a terrain brush between the effect's last position and its
 * present one. SetTransforms records where the effect stands, ApplyEffect adds to the strokes
 * owed, and StrokeOwed spends the whole part of that sum through Stroke. A timed tick opens the
 * terrain's long operation; Stop, a restart or the destructor closes it, and mbLongOperation keeps
 * the two calls paired.
 */
#include "VQMEffects/Components/cVQMBrushEffect.h"

#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQMEffects/Text/VQMComponentPlacement.h"
#include "VQMLib/Utility/VQMLocalTimeSeed.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr uint32 kBrushSeedSalt = 0xAC09C1EF;

float DrawnFrom(const float range[2])
{
    return float(cVQMBrushEffect::Random().RandomDoubleRangeUniform(range[0], range[1]));
}

bool InCity(const float point[2])
{
    return WL::spCity && WL::spCity->LocationIsInBounds(point[0], point[1]);
}
} // namespace

cJXRandom& cVQMBrushEffect::Random()
{
    static cJXRandom sRandom(VQMLocalTimeSeed(kBrushSeedSalt));
    return sRandom;
}

cVQMBrushEffect::~cVQMBrushEffect()
{
    // An effect destroyed while running would otherwise leave the terrain inside its long
    // operation.
    CloseLongOperation();
}

void cVQMBrushEffect::SetDescription(cVQMBrushDescription& description)
{
    mpDescription = &description;
    mStrength = DrawnFrom(description.mStrength);
    mWidth = DrawnFrom(description.mWidth);
    if (!mpTerrain)
        mpTerrain = WL::spTerrain;
}

// For a brush applied at once the rate is a count: 3.7 owes 3 strokes, and a negative rate owes
// none.
void cVQMBrushEffect::Start(tTransitionType)
{
    // A restart begins a new run of strokes.
    CloseLongOperation();
    mbStarted = true;
    // The first stroke of a run starts where the effect stands now, not where an earlier run
    // ended.
    std::copy(mPosition, mPosition + 2, mLastPosition);
    mAccumulator = 0.0f;
    mElapsed = 0.0f;
    if (mpDescription && mpDescription->mbApplyOnce)
        mAccumulator = std::max(0.0f, std::trunc(mpDescription->mRate));
}

void cVQMBrushEffect::Stop(tTransitionType)
{
    CloseLongOperation();
    mbStarted = false;
}

void cVQMBrushEffect::SetTransforms(const cQ3DTransform& source, const cQ3DTransform& effect)
{
    const cQ3DVector3 position = VQMComponentPosition(source, effect);
    mPosition[0] = position.x;
    mPosition[1] = position.z;
}

void cVQMBrushEffect::ApplyEffect(float seconds)
{
    if (!mpDescription)
        return;
    if (mpDescription->mbApplyOnce)
    {
        // The applications at once were owed from the start.
        StrokeOwed();
        // With 2500 strokes owed, the first tick makes 1000 and leaves 1500, so the brush stays
        // started until the third tick brings the sum to 0.
        mbStarted = mAccumulator >= 1.0f;
        return;
    }
    OpenLongOperation();
    // At a rate of 10 and ticks of 0.25 seconds, the first tick owes 2.5, makes 2 and keeps 0.5;
    // the next owes 3 and makes 3.
    mAccumulator += mpDescription->mRate * seconds;
    mElapsed += seconds;
    StrokeOwed();
    if (mpDescription->mLength > 0.0f && mElapsed > mpDescription->mLength)
        mbStarted = false;
}

void cVQMBrushEffect::OpenLongOperation()
{
    if (mbLongOperation || !mpTerrain)
        return;
    mpTerrain->BeginLongTerrainOperation();
    mbLongOperation = true;
}

void cVQMBrushEffect::CloseLongOperation()
{
    if (!mbLongOperation)
        return;
    mpTerrain->EndLongTerrainOperation();
    mbLongOperation = false;
}

void cVQMBrushEffect::StrokeOwed()
{
    // The cap comes before the cast. Below 1 the count is 0, but Stroke still runs to move the
    // last position along.
    const uint32 count =
        mAccumulator >= 1.0f ? uint32(std::min(std::floor(mAccumulator), float(kMaxStrokesPerTick))) : 0;
    Stroke(count);
    // Strokes that Stroke skipped outside the city are taken off too, so they do not pile up for
    // the return.
    mAccumulator -= float(count);
}

void cVQMBrushEffect::Stroke(uint32 count)
{
    // Outside the city the last point inside is kept, so that the stroke on
    // coming back starts there.
    if (!InCity(mLastPosition) || !InCity(mPosition))
        return;
    if (mpTerrain)
        for (uint32 i = 1; i <= count; ++i)
        {
            // The strokes of one tick cover the same segment, and the last one alone asks for a
            // redisplay.
            cITRNTerrain::tBrushParameters parameters = Parameters(i == count);
            mpTerrain->ApplyBrush(mpDescription->mBrushID, parameters);
        }
    std::copy(mPosition, mPosition + 2, mLastPosition);
}

cITRNTerrain::tBrushParameters cVQMBrushEffect::Parameters(bool last) const
{
    cITRNTerrain::tBrushParameters parameters;
    parameters.startX = mLastPosition[0];
    parameters.startZ = mLastPosition[1];
    parameters.endX = mPosition[0];
    parameters.endZ = mPosition[1];
    parameters.zoom = mpDescription->mZoom;
    parameters.redisplay = last;
    parameters.strengthMultiplier = mStrength;
    parameters.sizeMultiplier = mWidth;
    parameters.redisplayTag = kRedisplayValue;
    parameters.referenceAltitude = mpDescription->mLevel;
    return parameters;
}
