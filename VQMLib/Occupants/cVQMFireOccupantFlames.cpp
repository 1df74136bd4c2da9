/*
 * Creates, places and hides the flames of a fire. A stage change that finds no flames creates
 * them, on points of the target's model if there are such points and otherwise on its box; later
 * changes only give the flames a new effect. Which way was taken is remembered, since only flames
 * on model points are placed anew when the view changes.
 */
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQMLib/Occupants/VQMFirePoints.h"
#include "VQMLib/Occupants/cVQMFireOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>

namespace
{
// Top flames stand this far below the top of the box.
constexpr float kTopFlameDepth = 1.0f;
constexpr uint32 kBoxSides = 4;
} // namespace

void cVQMFireOccupant::SetStage(uint32 stage)
{
    // Keeps running effects from being restarted. A new fire holds kNoStage, so stage 0 counts as
    // a change.
    if (stage == mStage)
        return;
    mStage = stage;
    if (mFlames.empty())
        CreateFlames();
    // Creation gives flames a place but no effect, so new ones need this pass too.
    for (auto& flame : mFlames)
        flame->Update(stage);
}

void cVQMFireOccupant::SetVisible(bool visible)
{
    for (auto& flame : mFlames)
        flame->SetVisible(visible);
}

void cVQMFireOccupant::ViewUpdate()
{
    // ShutdownFlames leaves the flag set, hence the second test.
    if (!mbPlacedOnModel || mFlames.empty())
        return;
    std::vector<FirePoint> points;
    const uint32 n = uint32(mFlames.size());
    // Flames and points are paired by index; with any other number of points the flames keep their
    // places.
    if (!VQMFirePoints::GetPointsOnModel(n, mpTarget, points) || points.size() != n)
        return;
    const uint32 viewLevel = CurrentViewLevel();
    for (uint32 i = 0; i < n; ++i)
        TakePoint(*mFlames[i], points[i], viewLevel);
}

uint32 cVQMFireOccupant::CurrentViewLevel()
{
    return WL::spView3D ? WL::spView3D->GetCurrentViewLevel() : kViewLevelAboveGround;
}

void cVQMFireOccupant::CreateFlames()
{
    const uint32 viewLevel = CurrentViewLevel();
    const uint32 n = mTopFlameCount + mSideFlameCount;
    std::vector<FirePoint> points;
    if (!VQMFirePoints::GetPointsOnModel(n, mpTarget, points))
    {
        CreateFlamesOnBox(n, viewLevel);
        return;
    }
    // The points decide how many flames there are, which is why ViewUpdate asks for as many points
    // as there are flames.
    for (const FirePoint& point : points)
    {
        auto& flame = *mFlames.emplace_back(std::make_unique<cVQMFlame>());
        flame.SetInitialized();
        TakePoint(flame, point, viewLevel);
    }
    mbPlacedOnModel = true;
}

void cVQMFireOccupant::TakePoint(cVQMFlame& flame, const FirePoint& point, uint32 viewLevel)
{
    flame.SetSide(point.side);
    flame.SetOrientation(point.orientation);
    flame.SetPosition({point.x, point.y, point.z});
    // Comes after the setters, as the transform is built from the orientation and position they
    // store.
    flame.UpdateTransform();
    if (viewLevel != kViewLevelAboveGround)
        flame.SetVisible(false);
}

// One flame more than the curves ask for, so that every fire shows one:
// a side flame when there are side flames, else a top flame.
void cVQMFireOccupant::CreateFlamesOnBox(uint32 n, uint32 viewLevel)
{
    float min[3] = {};
    float max[3] = {};
    GetBoundingBox(min, max);
    const bool flora = mpTarget && mpTarget->GetType() == kTypeFlora;
    // The <= makes the extra flame. With 2 top and 3 side flames n is 5 and six are made: 0 and 1
    // on top, 2 to 5 at the sides.
    for (uint32 made = 0; made <= n; ++made)
    {
        auto& flame = *mFlames.emplace_back(std::make_unique<cVQMFlame>());
        flame.SetInitialized();
        flame.SetSide(!flora && made >= mTopFlameCount && mSideFlameCount != 0);
        // Reads the flame's side, so SetSide has to come first.
        PlaceOnBox(flame, min, max);
        flame.UpdateTransform();
        if (viewLevel != kViewLevelAboveGround)
            flame.SetVisible(false);
    }
}

void cVQMFireOccupant::PlaceOnBox(cVQMFlame& flame, const float min[3], const float max[3])
{
    const float cx = (min[0] + max[0]) * 0.5f;
    const float cz = (min[2] + max[2]) * 0.5f;
    if (mpTarget && mpTarget->GetType() == kTypeFlora)
    {
        flame.SetPosition({cx, min[1], cz});
        return;
    }
    if (!flame.IsSide())
    {
        // On a box lower than the depth the flame stands at the bottom, not under it: from 10 to
        // 10.5 it gets max(10, 9.5) = 10.
        const float y = std::max(min[1], max[1] - kTopFlameDepth);
        if (mTopFlameCount <= 1)
        {
            flame.SetPosition({cx, y, cz});
            return;
        }
        flame.SetPosition({float(sRandom.RandomDoubleRangeGaussian(min[0], max[0])), y,
                           float(sRandom.RandomDoubleRangeGaussian(min[2], max[2]))});
        return;
    }
    const uint32 side = sRandom.RandomUint32Uniform(kBoxSides);
    const float alongX = float(sRandom.RandomDoubleRangeUniform(min[0], max[0]));
    const float alongZ = float(sRandom.RandomDoubleRangeUniform(min[2], max[2]));
    const float y = float(sRandom.RandomDoubleRangeUniform(min[1], max[1]));
    // Each side fixes one coordinate and lets the other run: 0 is the highest x, 1 the lowest z, 2
    // the lowest x, 3 the highest z. The same number becomes the flame's quarter turns, so the
    // order of the two tables must not change alone.
    const float x[kBoxSides] = {max[0], alongX, min[0], alongX};
    const float z[kBoxSides] = {alongZ, min[2], alongZ, max[2]};
    flame.SetPosition({x[side], y, z[side]});
    flame.SetOrientation(side);
}

void cVQMFireOccupant::ShutdownFlames()
{
    for (auto& flame : mFlames)
        flame->Shutdown();
    mFlames.clear();
}
