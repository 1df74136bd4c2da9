/*
 * Moves the two branches of an earthquake outward along the fault line and presses a terrain brush
 * into the ground every eight metres. DoDeformation turns elapsed time into whole strokes and
 * takes both branches' next points from the one shared line; Stroke draws one branch's segment and
 * gathers the cells it changed. The gathered cells are redrawn after the tick's last stroke, and a
 * true result means the deformation is over.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMDisasters/cVQMDisasterInstanceEarthquake.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"

#include <algorithm>
#include <cmath>

namespace
{
// However fast the brushes are tuned, a tick walks no farther than this:
// the walk leaves the city long before.
constexpr double kMaxStrokesPerTick = 1.0e6;
} // namespace

bool cVQMDisasterInstanceEarthquake::DoDeformation(uint32 microseconds)
{
    for (tBranch& branch : mBranches)
        branch.affectedAny = false;
    mTarget += double(microseconds) * sTuning.mTravelSpeed;
    // Only whole strokes are walked; the rest stays in mTarget for the next tick. With mTarget at
    // 30 and mTravelled at 8, 22 / 8 gives 2 strokes, mTravelled becomes 24 and 6 metres carry
    // over.
    const double strokes = std::min(std::floor((mTarget - mTravelled) / kStrokeLength), kMaxStrokesPerTick);
    for (double stroke = 0.0; stroke < strokes; stroke += 1.0)
    {
        tPoint points[2];
        bool has[2] = {};
        if (!mLine.Next(points[0], has[0], points[1], has[1]))
            return true;
        const float distance = float(mTravelled);
        const float strength = sTuning.mStrengthVsDistance.GetOutputValue(distance) * mEpicenterStrength;
        const float width = sTuning.mWidthVsDistance.GetOutputValue(distance) * mEpicenterWidth;
        // A brush too faint to mark the ground ends the deformation; a
        // number that is no number does too.
        if (!(width >= kMinWidth) || !(strength >= kMinStrength))
            return true;
        for (int index = 0; index < 2; ++index)
        {
            tBranch& branch = mBranches[index];
            branch.brush.strengthMultiplier = strength;
            branch.brush.sizeMultiplier = width;
            if (has[index])
                Stroke(branch, points[index]);
            branch.previous = points[index];
            branch.hasPrevious = has[index];
        }
        mTravelled += kStrokeLength;
        for (tBranch& branch : mBranches)
            branch.sinceEffectMove += kStrokeLength;
    }
    if (mpTerrain)
    {
        mpTerrain->StartAccumulatingTextureUpdates();
        mbAccumulating = true;
        for (tBranch& branch : mBranches)
            if (branch.affectedAny)
                mpTerrain->RedisplayTerrain(true, true, branch.affected, kRedisplayMode);
    }
    return false;
}

void cVQMDisasterInstanceEarthquake::Stroke(tBranch& branch, tPoint point)
{
    // After a gap in the branch the stroke starts and ends on its own point, so no mark is drawn
    // across the gap from a stale position.
    const tPoint from = branch.hasPrevious ? branch.previous : point;
    branch.brush.startX = from.x;
    branch.brush.startZ = from.z;
    branch.brush.endX = point.x;
    branch.brush.endZ = point.z;
    if (mpTerrain && mpTerrain->ApplyBrush(branch.brushID, branch.brush) &&
        branch.brush.affectedCells.x1 <= branch.brush.affectedCells.x2 &&
        branch.brush.affectedCells.z1 <= branch.brush.affectedCells.z2)
    {
        // The rectangle still holds an earlier tick's cells until the first hit of this one, which
        // therefore replaces it instead of joining it.
        if (branch.affectedAny)
            branch.affected.UnionRect(branch.affected, branch.brush.affectedCells);
        else
            branch.affected = branch.brush.affectedCells;
        branch.affectedAny = true;
    }
    // The counter grows by 8 after each stroke. From 0 and with a spacing of 20, the tests see 0,
    // 8, 16 and 24, so the effect moves on the fourth stroke.
    if (branch.sinceEffectMove >= sTuning.mDistBetweenEffects)
    {
        if (branch.effect)
        {
            cQ3DTransform source;
            source.translation = {point.x, AltitudeAt(point), point.z};
            source.partMask |= cQ3DTransform::kTranslation;
            branch.effect->SetSourceTransform(source);
        }
        branch.sinceEffectMove = 0.0;
    }
}
