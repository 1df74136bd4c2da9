/*
 * Marks the places where lava solidifies with scorch decals, and raises vapour where lava lies
 * just under the water surface. Both are kept in maps keyed by block of cells, so asking again for
 * an occupied block changes nothing. Decals age until they fade out, while a cloud lasts until its
 * vertex stops qualifying or its effect ends. A map entry owns a reference to its decal or effect,
 * which is released as the entry goes.
 */
#include "HBFrame/Persist/HBPersistCreate.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQM000App/Terrain/cTRNTerrain.h"
#include "VQM000App/Water/cTRNVolcanoLava.h"
#include "VQMEffects/Manager/cIVQMEffectsManager.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"
#include "VQMLib/Occupants/cVQMPropOccupantTerrainDecal.h"

#include <algorithm>

namespace
{
constexpr cHBPersistResourceKey kScorchDecalTexture{0x7AB50E44, 0x891B0E1A, 0x0999D1B7};
constexpr const char* kVaporEffectName = "lava_meets_water";
// Vapour rises where the water surface lies this far above the lava's or less.
constexpr float kMaxVaporWaterDepth = 2.0f;

// Returns null on failure. Otherwise the reference taken by QueryInterface passes to the caller,
// while the one in the smart pointer ends with this function.
cVQMPropOccupantTerrainDecal* NewScorchDecal()
{
    cJXAutoRefCount<cIVQMPropOccupantTerrainDecal> made =
        HBPersistCreate<cIVQMPropOccupantTerrainDecal, cVQMPropOccupantTerrainDecal>(
            cVQMPropOccupantTerrainDecal::kCLSID);
    // Asked by its class ID the decal answers what is its own class.
    cIVQMPropOccupantTerrainDecal* decal = nullptr;
    if (!made ||
        !made->QueryInterface(cVQMPropOccupantTerrainDecal::kCLSID, reinterpret_cast<void**>(&decal)))
        return nullptr;
    return static_cast<cVQMPropOccupantTerrainDecal*>(decal);
}
} // namespace

// Vertices 4 to 7 share a block, so (9, 6) gives 2 + 1 * mQuarterCountX. There is one more vertex
// than cells along a side, so the minimum folds the far edge into the last block: with
// mQuarterLastX at 15, x = 64 counts in block 15, not 16.
int cTRNVolcanoLava::QuarterGridKey(int x, int z) const
{
    return std::min(mQuarterLastX, x / 4) + std::min(mQuarterLastZ, z / 4) * mQuarterCountX;
}

void cTRNVolcanoLava::AddDecal(int x, int z)
{
    const int key = QuarterGridKey(x, z);
    // This shortcut holds only while the remembered block still has its decal, so whatever erases
    // from mDecals must also reset mLastDecalKey.
    if (key == mLastDecalKey)
        return;
    if (!mDecals.contains(key))
    {
        // When no decal can be made, neither the map nor mLastDecalKey changes, so the next vertex
        // to solidify in this block tries again.
        cVQMPropOccupantTerrainDecal* decal = NewScorchDecal();
        if (!decal)
            return;
        decal->Init();
        decal->SetDecalTexture(kScorchDecalTexture, sTuning.kScorchedTerrainDecalSize);
        decal->SetOpacityFade(sTuning.kScorchDecalFadeInTime, cIVQMPropOccupantTerrainDecal::kHold, 0.0f,
                              1.0f);
        // Positioned before it is filed, so that it is filed where it lies.
        const float position[3] = {float(x) * mCellWidth, Altitude(Index(x, z)), float(z) * mCellWidth};
        decal->SetPosition(position);
        decal->PlaceInOccupantManager(true);
        mDecals[key] = {decal, 0};
    }
    mLastDecalKey = key;
}

void cTRNVolcanoLava::FadeOutDecal(cVQMPropOccupantTerrainDecal* decal, float duration)
{
    // The decal takes itself out of the city once faded.
    decal->SetOpacityFade(duration, cIVQMPropOccupantTerrainDecal::kDeleteProp, 1.0f, 0.0f);
    // Gives up the map's reference, so the caller must drop its entry and not use the pointer
    // again.
    decal->Release();
}

void cTRNVolcanoLava::TickDecals(uint32 dt)
{
    for (auto entry = mDecals.begin(); entry != mDecals.end();)
    {
        tDecalInfo& info = entry->second;
        // The age counts from placement and is not reset by further solidification in the block.
        // In 32 bits, microseconds would wrap after about 71 minutes.
        info.age += dt;
        if (info.age < sTuning.kScorchDecalLifeTime)
        {
            ++entry;
            continue;
        }
        FadeOutDecal(info.decal, sTuning.kScorchDecalFadeOutTime);
        entry = mDecals.erase(entry);
        // Without this, the block that was asked for last could not get a new decal after its old
        // one expired.
        mLastDecalKey = kNoDecalKey;
    }
}

void cTRNVolcanoLava::RemoveDecals()
{
    std::map<int, tDecalInfo> decals;
    decals.swap(mDecals);
    mLastDecalKey = kNoDecalKey;
    for (auto& [key, info] : decals)
        FadeOutDecal(info.decal, sTuning.kScorchDecalFadeOutTime);
}

bool cTRNVolcanoLava::IsVertexGoodForVapor(int x, int z) const
{
    const int vertex = Index(x, z);
    if (!(mLavaDepth[size_t(vertex)] > sTuning.kMinAmountForDepositToHappen) ||
        !mpTerrain->IsWaterVertex(uint32(x), uint32(z)))
        return false;
    // With the water at 100 m, a lava surface at 98.5 m gives 1.5 and qualifies. At 98 m the 2.0
    // is just too deep, and lava standing above the water gives a negative depth.
    const float depth = mpTerrain->GetWaterLevel(vertex) - LavaSurface(vertex);
    return depth >= 0.0f && depth < kMaxVaporWaterDepth;
}

void cTRNVolcanoLava::AddVaporCloud(int x, int z)
{
    const int key = QuarterGridKey(x, z);
    if (!mpEffectsManager || mVaporClouds.contains(key))
        return;
    // Not recorded when it cannot be made: the block is tried again later.
    cIVQMVisualEffect* effect = nullptr;
    if (!mpEffectsManager->CreateVisualEffect(kVaporEffectName, &effect) || !effect)
        return;
    const int vertex = Index(x, z);
    // Filed before the effect starts, so that the entry is there when a finish message brings back
    // this key. The vertex is stored because UpdateVaporClouds judges the whole block's cloud by
    // it.
    mVaporClouds[key] = {vertex, effect};
    effect->SetFinishNotifyMessage(kMsgVaporFinished, uint32(key));
    cQ3DTransform place;
    place.translation = {float(x) * mCellWidth, mpTerrain->GetWaterLevel(vertex), float(z) * mCellWidth};
    place.partMask = cQ3DTransform::kTranslation;
    effect->SetSourceTransform(place);
    effect->Start(cIVQMVisualEffect::kTransitionSoft);
}

void cTRNVolcanoLava::UpdateVaporClouds()
{
    for (auto entry = mVaporClouds.begin(); entry != mVaporClouds.end();)
    {
        int x = 0;
        int z = 0;
        mpTerrain->GetVertex(entry->second.vertex, x, z);
        if (IsVertexGoodForVapor(x, z))
        {
            ++entry;
            continue;
        }
        entry->second.effect->Stop(cIVQMVisualEffect::kTransitionSoft);
        entry->second.effect->Release();
        // The block is free again, and another vertex in it that still qualifies can raise a new
        // cloud.
        entry = mVaporClouds.erase(entry);
    }
}

void cTRNVolcanoLava::RemoveAllVaporClouds()
{
    std::map<int, tVaporCloud> clouds;
    clouds.swap(mVaporClouds);
    for (auto& [key, cloud] : clouds)
    {
        cloud.effect->Stop(cIVQMVisualEffect::kTransitionSoft);
        cloud.effect->Release();
    }
}

void cTRNVolcanoLava::VaporCloudEnded(int key)
{
    // A key without an entry is ignored, as when the cloud was dropped before its finish message
    // came.
    const auto ended = mVaporClouds.find(key);
    if (ended == mVaporClouds.end())
        return;
    ended->second.effect->Release();
    mVaporClouds.erase(ended);
}
