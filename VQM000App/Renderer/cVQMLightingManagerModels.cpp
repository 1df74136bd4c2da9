/*
 * Works out one light colour for a whole model from its owner and its bounding box. GetModelLight
 * fetches both and ModelLight combines them: the owner's kind decides how strongly shadow counts,
 * the ground under the box gives a normal, and the colour for that normal is shaded and then
 * modulated by the global light.
 */
#include "VQM000App/Renderer/cVQMLightingManager.h"

#include "HBFrame/Jaxell/Objects/JXQueryAs.h"
#include "Q3DLib/cIQ3DModelInstance.h"
#include "Q3DLib/cQ3DBoundingBox.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"

#include <algorithm>
#include <cmath>

namespace
{
// Network pieces with this flag take the light as if they faced up.
constexpr uint32 kFlatLitNetworkFlag = 0x40000;
constexpr uint32 kFloraType = 0x74758926;
constexpr uint32 kFloraGroup = 0x5004;
constexpr uint32 kAutomataTypes[] = {0x480E6151, 0x496E5783, 0x897F7EC2, 0xC7CC75F1};
// Boxes smaller than this across take the normal at their centre.
constexpr float kSmallModelSize = 50.0f;
constexpr float kTestPatternSize = 256.0f;

cQ3DVector3 BoxCenter(const cQ3DBoundingBox& box)
{
    return (box.minimum + box.maximum) * 0.5f;
}
} // namespace

float cVQMLightingManager::ModelShadowAmount(cIHBUnknown* owner, bool& networkPiece) const
{
    // Cleared first because ModelLight branches on it whichever return is taken below.
    networkPiece = false;
    const cJXAutoRefCount<cIVQMOccupant> occupant = JXQueryAs<cIVQMOccupant>(owner);
    if (!occupant)
        return mTuning.mModelTerrainShadowAmount;
    if (const auto network = JXQueryAs<cIVQMNetworkOccupant>(owner);
        network && network->HasNetworkFlag(kFlatLitNetworkFlag))
    {
        networkPiece = true;
        return mTuning.mModelTerrainShadowAmount;
    }
    const uint32 type = occupant->GetType();
    if (type == kFloraType || occupant->IsOccupantGroup(kFloraGroup))
        return mTuning.mFloraTerrainShadowAmount;
    if (std::find(std::begin(kAutomataTypes), std::end(kAutomataTypes), type) != std::end(kAutomataTypes))
        return mTuning.mAutomataTerrainShadowAmount;
    return mTuning.mModelTerrainShadowAmount;
}

cQ3DVector3 cVQMLightingManager::ModelNormal(const cQ3DBoundingBox& box)
{
    const cQ3DVector3 center = BoxCenter(box);
    // One sample at the centre serves boxes of any size here. Off the map there is no hill shadow
    // to look up, so the normal stays upright.
    if (mbHighQualityShadows)
        return IsOnMap(center.x, center.z) ? TiltForHillShadow(kUp, center.x, center.z, center.y) : kUp;
    // Both sides must be short: a 40 by 60 box goes on to average its four corners.
    if (box.maximum.x - box.minimum.x < kSmallModelSize && box.maximum.z - box.minimum.z < kSmallModelSize)
        return TerrainNormal(center.x, center.z);
    const float xs[2] = {box.minimum.x, box.maximum.x};
    const float zs[2] = {box.minimum.z, box.maximum.z};
    cQ3DVector3 sum;
    for (float z : zs)
        for (float x : xs)
            sum = sum + TerrainNormal(x, z);
    // The mean is not normalized again, so corners that lean apart shorten it: two of (0.6, 0.8,
    // 0) and two of (-0.6, 0.8, 0) give (0, 0.8, 0).
    return sum * 0.25f;
}

bool cVQMLightingManager::GetModelLight(cIQ3DModelInstance* instance, cQ3DVector3* out)
{
    cQ3DBoundingBox box;
    instance->GetWorldBounds(box);
    *out = ModelLight(instance->GetOwner(), box);
    return true;
}

cQ3DVector3 cVQMLightingManager::ModelLight(cIHBUnknown* owner, const cQ3DBoundingBox& box)
{
    bool networkPiece = false;
    const float amount = ModelShadowAmount(owner, networkPiece);
    if (networkPiece)
        return Modulate(Shade(GetModelColor(kUp), amount), mGlobalLight);
    if (mTuning.mbTestTerrainShadowing)
    {
        const cQ3DVector3 center = BoxCenter(box);
        // The pattern repeats every 256 units, so x 320 gives 64 / 256 = 0.25 in the first
        // channel. It bypasses both the shadow amount and the global light.
        return {std::fmod(center.x, kTestPatternSize) / kTestPatternSize,
                std::fmod(center.z, kTestPatternSize) / kTestPatternSize, 1.0f};
    }
    return Modulate(Shade(GetModelColor(ModelNormal(box)), amount), mGlobalLight);
}
