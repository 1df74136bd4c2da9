/*
 * Plants flora, paints decals and starts visual effects for single vertices under a brush. Each
 * brush function reads the texel from the context, refuses the vertex or picks a random point in
 * its cell, and hands that point to a simulator or manager. They answer false even on success, so
 * they add nothing to the rectangle that the stamping loops collect. Decals and effects share the
 * per-vertex counts in mDecalCounts, which are emptied when a scrub begins and when it ends.
 */
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Sound/cIHBSndSys.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Terrain/cTRNTerrain.h"
#include "VQM000App/Terrain/tBrushComponent.h"
#include "VQM000App/TerrainView/cITRNOverlayManager.h"
#include "VQMEffects/Manager/cIVQMEffectsManager.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"
#include "VQMLib/Occupants/cVQMStaticFloraData.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Aura/cIVQMAuraSimulator.h"
#include "VQMSim/Flora/cIVQMFloraSimulator.h"

#include <algorithm>

namespace
{
// Faint texels plant nothing, and of the rest three in ten at most.
constexpr uint8 kMinFloraTexel = 10;
constexpr uint32 kFloraDraws = 100;
constexpr uint32 kMaxFloraDraw = 30;
// Flora the brush may plant: the two lowest flag bits are 2.
constexpr uint32 kFloraBrushFlagMask = 3;
constexpr uint32 kFloraBrushFlags = 2;
// The sound event and its sound when the flora brush touches water.
constexpr uint32 kSoundPlayByID = 1;
constexpr uint32 kFloraUnderWaterSound = 0xAA62C9D5;

constexpr uint32 kDecalTextureType = 0x7AB50E44;
constexpr uint32 kDecalTextureGroup = 0x891B0E1A;
} // namespace

// The list is built on the first call only and its answer is kept, even an empty one. A type with
// flags 6 passes, since 6 & 3 is 2; flags 7 fail, since 7 & 3 is 3.
bool cTRNTerrain::InitFloraBrushInfo()
{
    if (!mbFloraBrushInfoBuilt)
    {
        mbFloraBrushInfoBuilt = true;
        mFloraBrushTypes.clear();
        cIVQMFloraSimulator* flora = WL::spFloraSim;
        std::vector<uint32> types;
        if (flora)
            flora->GetAllFloraTypes(types);
        for (const uint32 type : types)
        {
            const cVQMStaticFloraData* data = flora->GetStaticFloraData(type);
            if (data && (data->mFlags & kFloraBrushFlagMask) == kFloraBrushFlags)
                mFloraBrushTypes.push_back(type);
        }
    }
    return !mFloraBrushTypes.empty();
}

// Vertices run one past the cells on each axis, so those on the far row or column own no cell. The
// casts turn a negative index into a huge one, so one comparison covers both ends.
bool cTRNTerrain::HasOwnCell(int vertex) const
{
    int x = 0;
    int z = 0;
    GetVertex(vertex, x, z);
    return uint32(x) < mCellsX && uint32(z) < mCellsZ;
}

cQ3DVector2 cTRNTerrain::RandomPointInCell(int vertex)
{
    int x = 0;
    int z = 0;
    GetVertex(vertex, x, z);
    const double left = kCellWidth * double(x);
    const double top = kCellWidth * double(z);
    // The range is cut at the terrain's extent, so a cell that starts on the far edge yields a
    // point on that edge and none beyond it.
    const double pointX =
        Random().RandomDoubleRangeUniform(left, std::min(double(mExtentX), left + kCellWidth));
    const double pointZ =
        Random().RandomDoubleRangeUniform(top, std::min(double(mExtentZ), top + kCellWidth));
    return {float(pointX), float(pointZ)};
}

// A vertex not yet counted starts at zero. With a limit of 2, counts 0, 1 and 2 pass and 3 is
// refused. Both sides are widened so that the signed count and the unsigned limit compare by
// value.
bool cTRNTerrain::TakeDecalSlot(int vertex, uint32 limit)
{
    int32& count = mDecalCounts[uint32(vertex)];
    // Compared before it grows: a cell takes one more than the limit.
    if (int64(count) > int64(limit))
        return false;
    ++count;
    return true;
}

bool cTRNTerrain::BrushFnFlora(int vertex, tBrushContext& context)
{
    if (context.mTexel < kMinFloraTexel || Random().RandomUint32Uniform(kFloraDraws) > kMaxFloraDraw)
        return false;
    if (mVertices[size_t(vertex)].altitude < mSeaLevel)
    {
        if (cIHBSndSys* sounds = WL::spSS)
            sounds->PostEvent(kSoundPlayByID, kFloraUnderWaterSound, 0, 0, 0);
        return false;
    }
    cIVQMFloraSimulator* flora = WL::spFloraSim;
    if (!HasOwnCell(vertex) || !flora)
        return false;
    const cQ3DVector2 point = RandomPointInCell(vertex);
    // The point's second member holds z, so the altitude goes between the two.
    float position[3] = {point.x, GetAltitude(point.x, point.y), point.y};
    flora->AddNewFloraOccupant(0, position, false);
    cIVQMAuraSimulator* aura = WL::spAuraSim;
    if (aura && mpCity && mpCity->GetEstablished())
        aura->AddTransientEffect(point.x, point.y, cIVQMAuraSimulator::kTransientAuraPlanting);
    return false;
}

bool cTRNTerrain::BrushFnPaint(int vertex, tBrushContext& context)
{
    cITRNOverlayManager* overlays =
        mpView ? mpView->GetOverlayManager(cITRNTerrainView::kStaticLand) : nullptr;
    const tBrushComponent* component = context.mpComponent;
    // The slot is taken last because taking it already counts: a vertex refused for another reason
    // must not use up its allowance.
    if (!overlays || !component || context.mTexel == 0 || !HasOwnCell(vertex) ||
        !TakeDecalSlot(vertex, component->mDecalLimit))
        return false;
    const float rotation = component->mMaxDecalRotation > 0.0f
                               ? float(Random().RandomDoubleRangeUniform(0.0, component->mMaxDecalRotation))
                               : 0.0f;
    const cQ3DVector2 point = RandomPointInCell(vertex);
    overlays->AddDecal(
        cHBPersistResourceKey(kDecalTextureType, kDecalTextureGroup, component->mDecalTextureID), point,
        context.mStrength, rotation);
    return false;
}

bool cTRNTerrain::BrushFnPlaceEffect(int vertex, tBrushContext& context)
{
    const tBrushComponent* component = context.mpComponent;
    cIVQMEffectsManager* effects = WL::spEffectsManager;
    // The count is only read here and the slot taken once the effect exists, so a failed creation
    // uses up nothing.
    if (!component || context.mTexel == component->mNeutralTexel ||
        int64(ScrubDecalCount(uint32(vertex))) > int64(component->mDecalLimit) || !effects)
        return false;
    cIVQMVisualEffect* effect = nullptr;
    if (!effects->CreateVisualEffect(component->mEffectGroup, component->mEffectInstance, &effect) || !effect)
        return false;
    TakeDecalSlot(vertex, component->mDecalLimit);
    const cQ3DVector2 point = RandomPointInCell(vertex);
    cQ3DTransform source;
    // Over water the effect sits on the surface: with the sea at 250 and the ground at 230 it
    // starts at 250.
    source.translation = {point.x, std::max(mSeaLevel, GetAltitude(point.x, point.y)), point.y};
    source.partMask = cQ3DTransform::kTranslation;
    effect->SetSourceTransform(source);
    effect->Start(cIVQMVisualEffect::kTransitionSoft);
    effect->Release();
    return false;
}
