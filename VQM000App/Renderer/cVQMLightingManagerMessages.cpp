/*
 * Keeps the view-dependent light directions, haze and hill shadows in step with incoming messages.
 * DoMessage picks a handler by type; attaching terrain, turning or zooming the view and switching
 * shadow quality lead to DoZoomAndRotationChange, which derives the rotated state afresh from the
 * sun direction and the map size. Terrain edits take a narrower path through UpdateHillShadows,
 * which rereads the edited heights and relights the area whose shadows changed. During a long
 * terrain operation edits are merged into mPendingTerrain and handled once at its end.
 * AttachTerrain has to run before edits have an effect, as it sets mpTerrain and sizes the height
 * grid.
 */
#include "VQM000App/Renderer/cVQMLightingManager.h"

#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "VQM000App/Renderer/VQMViewUtilities.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <cmath>

namespace
{
const cQ3DVector3 kLightA{0.6666667f, 0.33333334f, -0.6666667f};
const cQ3DVector3 kLightB{-0.57735026f, 0.57735026f, 0.57735026f};

// The rectangle of a terrain-changed message's two packed words.
VQMRect<int> PackedRect(uint64 xs, uint64 zs)
{
    // The high half of each word belongs to the first corner, the low half to the second: xs
    // 0x00050009 with zs 0x00020004 gives x 5 to 9 and z 2 to 4.
    return {int(xs >> 16 & 0xFFFF), int(zs >> 16 & 0xFFFF), int(xs & 0xFFFF), int(zs & 0xFFFF)};
}
} // namespace

bool cVQMLightingManager::DoMessage(cIHBMessage2* message)
{
    // Cast before the type is known, but just the view and terrain-changed cases read the payload
    // through it.
    const auto& standard = *static_cast<cIHBMessage2Standard*>(message);
    switch (message->GetType())
    {
    case kExemplarChangedMessage:
        ReadProperties();
        break;
    case kRenderPropertiesChangedMessage:
        OnRenderPropertiesChanged();
        break;
    case kView3DServicesReadyMessage:
        AttachTerrain();
        break;
    case kViewZoomOrRotationMessage:
        OnViewZoomOrRotation(standard);
        break;
    case kLongTerrainOperationBeganMessage:
        mbLongTerrainOperation = true;
        // Starts inside out, with the first corner past the second, to mean that nothing has
        // changed yet. OnLongTerrainOperationEnded skips a rectangle that is still inverted.
        mPendingTerrain = {mHillShadows.VertexCountX(), mHillShadows.VertexCountZ(), 0, 0};
        break;
    case kLongTerrainOperationEndedMessage:
        OnLongTerrainOperationEnded();
        break;
    case kTerrainChangedMessage:
        OnTerrainChanged(standard);
        break;
    default:
        return false;
    }
    return true;
}

void cVQMLightingManager::OnRenderPropertiesChanged()
{
    if (WL::spRenderProperties)
        mTuning.mLightingUpdateDelta =
            WL::spRenderProperties->FloatValue(cIVQMRenderProperties::kLightingUpdateDelta);
    const bool highQuality = ReadHighQualityShadows();
    if (highQuality == mbHighQualityShadows)
        return;
    mbHighQualityShadows = highQuality;
    // Zoom and rotation stay the same; the call is made because it reads heights and shadows when
    // high quality has just been switched on, so the flag must be stored first.
    DoZoomAndRotationChange(mZoom, mRotation);
    SendLightFactors();
    ForceFullRedraw();
}

void cVQMLightingManager::AttachTerrain()
{
    mpTerrain = WL::spTerrain;
    mbLongTerrainOperation = false;
    mpTerrainMap = WL::spTerrainMap;
    if (mpTerrainMap)
    {
        mCellSize = mpTerrainMap->CellWidth();
        mCellCountX = int(mpTerrainMap->CellCountX());
        mCellCountZ = int(mpTerrainMap->CellCountZ());
    }
    mMapSizeX = float(mCellCountX) * mCellSize;
    mMapSizeZ = float(mCellCountZ) * mCellSize;
    // Heights sit on cell corners, so each axis has one more vertex than cells: 256 cells need
    // 257.
    mHillShadows.Resize(mCellCountX + 1, mCellCountZ + 1);
    int zoom = mZoom;
    int rotation = mRotation;
    if (WL::spViewUtilities)
        WL::spViewUtilities->GetZoomAndRotation(zoom, rotation);
    DoZoomAndRotationChange(zoom, rotation);
}

void cVQMLightingManager::OnViewZoomOrRotation(const cIHBMessage2Standard& message)
{
    const auto* view = static_cast<const int32*>(message.GetVoid2());
    if (view)
        DoZoomAndRotationChange(view[0], view[1]);
}

void cVQMLightingManager::RotateForView(cQ3DVector3& v) const
{
    VQMViewUtilities::RotateVector(&v.x, mRotation);
}

void cVQMLightingManager::DoZoomAndRotationChange(int zoom, int rotation)
{
    mZoom = zoom;
    // The mask brings any turn into 0 to 3, so 5 becomes 1 and -1 becomes 3, and the tables below
    // can be indexed by it. It must be stored before RotateForView, which reads mRotation.
    mRotation = rotation & 3;
    mShadowDirection = mSunDirection;
    mLightA = kLightA;
    mLightB = kLightB;
    RotateForView(mShadowDirection);
    RotateForView(mLightA);
    RotateForView(mLightB);
    // Quarter turns of -90 degrees, exact so that axis normals stay on the
    // map's cells.
    constexpr float kCos[4] = {1.0f, 0.0f, -1.0f, 0.0f};
    constexpr float kSin[4] = {0.0f, -1.0f, 0.0f, 1.0f};
    mCosRotation = kCos[mRotation];
    mSinRotation = kSin[mRotation];

    // The corner is taken relative to the map's centre, turned, then moved back, so it lands on a
    // map corner again. With a 4096 map and no turn it ends at x 0, z 4096.
    mHazeOrigin = {-mMapSizeX / 2.0f, 0.0f, mMapSizeZ / 2.0f};
    RotateForView(mHazeOrigin);
    mHazeOrigin = mHazeOrigin + cQ3DVector3{mMapSizeX / 2.0f, 0.0f, mMapSizeZ / 2.0f};
    // Each zoom step doubles the depth and so halves the gradient: 4096 at zoom 3 gives 32768. A
    // map of no size gets a flat gradient instead of a division by zero.
    const float depth = std::ldexp(mMapSizeZ, std::clamp(zoom, 0, 30));
    mHazeGradient = {0.0f, 0.0f, depth > 0.0f ? -(mScatterStrength / depth) : 0.0f};
    RotateForView(mHazeGradient);

    mHillShadows.SetRotation(mRotation);
    if (mpTerrainMap && mbHighQualityShadows)
        ReadAllHeightsAndShadows();
    mbReady = true;
    ComputeAxisColors();
}

void cVQMLightingManager::ReadAllHeightsAndShadows()
{
    mHillShadows.ReadHeights(*mpTerrainMap, {0, 0, mCellCountX, mCellCountZ});
    VQMRect<int> changed;
    mHillShadows.FindHillShadows(mShadowDirection, mCellSize, mTuning.mHillShadowWarp, changed);
}

void cVQMLightingManager::ComputeAxisColors()
{
    const cQ3DVector3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int i = 0; i < 6; ++i)
        mAxisColors[i] = GetModelColor(axes[i]);
}

void cVQMLightingManager::OnLongTerrainOperationEnded()
{
    mbLongTerrainOperation = false;
    const VQMRect<int> pending = mPendingTerrain;
    if (mbHighQualityShadows && pending.x1 <= pending.x2 && pending.z1 <= pending.z2 && mbReady && mpTerrain)
        UpdateHillShadows(pending, true);
}

void cVQMLightingManager::OnTerrainChanged(const cIHBMessage2Standard& message)
{
    // Edits ignored while high quality is off are not lost, since switching it on rereads the
    // whole map.
    if (!mpTerrain || !mbHighQualityShadows)
        return;
    const VQMRect<int> changed = PackedRect(message.GetData1(), message.GetData2());
    if (mbLongTerrainOperation)
        mPendingTerrain.UnionRect(mPendingTerrain, changed);
    else if (mbReady)
        UpdateHillShadows(changed, false);
}

void cVQMLightingManager::UpdateHillShadows(const VQMRect<int>& vertices, bool redisplay)
{
    if (!mpTerrainMap)
        return;
    mHillShadows.ReadHeights(*mpTerrainMap, vertices);
    VQMRect<int> changed;
    // Raised ground can shade cells outside the edited rectangle, so the relit area is the one
    // returned here, not the one passed in. Both callers have already checked mpTerrain.
    if (!mHillShadows.FindHillShadows(mShadowDirection, mCellSize, mTuning.mHillShadowWarp, changed))
        return;
    mpTerrain->DoLighting(changed);
    if (redisplay)
        mpTerrain->RedisplayTerrain(false, false, changed, 0);
}
