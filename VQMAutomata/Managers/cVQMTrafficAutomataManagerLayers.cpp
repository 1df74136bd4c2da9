/*
 * Answers what a populate layer stands for: its automata group, path type, view level, density
 * curve, spawn rate and source of densities. These come from one table indexed by layer number,
 * whose marker values defer to the manager's own defaults. The rest of the code keeps the ordered
 * list of layers in use and mCurrentLayer, which is an index into that list and not a layer
 * number.
 */
#include "VQMAutomata/Managers/cVQMTrafficAutomataManager.h"

#include "VQMAutomata/Catalog/cVQMAutomataTuningParams.h"
#include "VQMSim/Traffic/cIVQMTrafficSimulator.h"

#include <cmath>
#include <utility>

namespace
{
// Layer settings that say "the kind's own".
constexpr uint32 kKindsGroup = 0;
constexpr uint32 kKindsPathType = 0;
constexpr int32 kKindsTravelType = -1;
// Layers peopled by the trips of the tile's occupants rather than by the
// traffic simulator.
constexpr int32 kOccupantTrips = -2;

using tCurveField = cVQMResponseCurve cVQMAutomataTuningParams::*;
using tRateField = float cVQMAutomataTuningParams::*;

// The member pointers are resolved against sTuningParams at each call, so changed tuning values
// take effect at once. travelType is signed to leave room for the negative markers above.
struct PopulateLayerSettings
{
    uint32 group;
    uint32 pathType;
    int32 travelType;
    uint32 viewLevel;
    tCurveField curve;
    tRateField maxPerSecond;
};

using T = cVQMAutomataTuningParams;
// Layers 1 to 10; any other layer takes the kind's settings and layer 1's
// tuning with no density of its own.
constexpr PopulateLayerSettings kPopulateLayers[] = {
    {kKindsGroup, kKindsPathType, kKindsTravelType, 1, &T::mDensityCurveA, &T::mfDensityRateA},
    {0x4200, kKindsPathType, 2, 1, &T::mDensityCurveB, &T::mfDensityRateB},
    {0x4204, kKindsPathType, 4, 1, &T::mDensityCurveE, &T::mfDensityRateE},
    {0x4215, 3, 3, 1, &T::mDensityCurveD, &T::mfDensityRateD},
    {0x4216, 3, 5, 1, &T::mDensityCurveC, &T::mfDensityRateC},
    {0x4217, 4, 6, 2, &T::mDensityCurveD, &T::mfDensityRateD},
    {kKindsGroup, kKindsPathType, kOccupantTrips, 1, &T::mDensityCurveA, &T::mfDensityRateA},
    {0x4102, kKindsPathType, kOccupantTrips, 1, &T::mDensityCurveA, &T::mfDensityRateA},
    {0x422C, 6, 7, 1, &T::mDensityCurveD, &T::mfDensityRateD},
    {0x422E, 7, 8, 1, &T::mDensityCurveD, &T::mfDensityRateD},
};

// Rows follow layer order without gaps, so layer 4 reads row 3, and a row added in the middle
// would shift all later layers. Null marks a layer outside the table.
const PopulateLayerSettings* LayerSettings(uint32 layer)
{
    if (layer < cVQMTrafficAutomataManager::kFirstPopulateLayer ||
        layer > cVQMTrafficAutomataManager::kLastPopulateLayer)
        return nullptr;
    return &kPopulateLayers[layer - cVQMTrafficAutomataManager::kFirstPopulateLayer];
}

const PopulateLayerSettings& LayerSettingsOrFirst(uint32 layer)
{
    const PopulateLayerSettings* settings = LayerSettings(layer);
    return settings ? *settings : kPopulateLayers[0];
}
} // namespace

// Layer 2 has the marker in its row and gets mDefaultPathType, as does a layer outside the table;
// layer 4 gets 3.
uint32 cVQMTrafficAutomataManager::GetPathTypeForLayer(uint32 layer) const
{
    const PopulateLayerSettings* settings = LayerSettings(layer);
    return settings && settings->pathType != kKindsPathType ? settings->pathType : mDefaultPathType;
}

uint32 cVQMTrafficAutomataManager::GetAutomataGroupForLayer(uint32 layer) const
{
    const PopulateLayerSettings* settings = LayerSettings(layer);
    return settings && settings->group != kKindsGroup ? settings->group : mDefaultAutomataGroup;
}

uint32 cVQMTrafficAutomataManager::GetViewLevelForLayer(uint32 layer) const
{
    const PopulateLayerSettings* settings = LayerSettings(layer);
    return settings ? settings->viewLevel : 0;
}

// Returns a pointer into the shared tuning, not a copy. Layers 4, 6, 9 and 10 use the same curve,
// so a write through one of them changes all four.
cVQMResponseCurve* cVQMTrafficAutomataManager::GetEdgeDensityCurve(uint32 layer)
{
    return &(sTuningParams.*LayerSettingsOrFirst(layer).curve);
}

float cVQMTrafficAutomataManager::GetMaxAutosPerSecond(uint32 layer)
{
    return sTuningParams.*LayerSettingsOrFirst(layer).maxPerSecond;
}

void cVQMTrafficAutomataManager::GetEdgeDensity(cIVQMNetworkOccupant* piece, tVQMTrafficTileInfo* tile,
                                                uint32 layer, float multiplier, float out[4][4])
{
    const PopulateLayerSettings* settings = LayerSettings(layer);
    if (!settings)
    {
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                out[i][j] = 0.0f;
        return;
    }
    // Must be tested before the cast to uint32 below, which would turn -2 into a huge travel type.
    // The multiplier goes on with its sign here.
    if (settings->travelType == kOccupantTrips)
        return GetOccupantTripEdgeDensity(piece, tile, multiplier, out);
    const uint32 travelType =
        settings->travelType == kKindsTravelType ? mTravelType : uint32(settings->travelType);
    // The sign travels as a separate flag and only the size is scaled: a multiplier of -0.5 with a
    // commotion factor of 2 passes true and 1.0.
    ReadSimulatorEdgeDensity(piece, travelType, multiplier < 0.0f,
                             std::fabs(multiplier) * GetCommotionMultiplier(piece, layer), out);
}

// Replacing the list restarts each layer's clock at zero. The index goes back too, as it would
// otherwise refer to a place in the old list.
void cVQMTrafficAutomataManager::SetLayers(std::vector<uint32> layers)
{
    mLayers.clear();
    for (uint32 layer : layers)
        mLayers.push_back({layer, 0.0f});
    mCurrentLayer = 0;
}

void cVQMTrafficAutomataManager::SelectCurrentLayer(uint32 layer)
{
    if (layer == 0)
    {
        mCurrentLayer = 0;
        return;
    }
    // A layer that is not listed leaves the index equal to the list's size, and GetCurrentLayer
    // then reports 0. With layers 1, 4 and 6, selecting 4 gives index 1 and selecting 9 gives 3.
    mCurrentLayer = 0;
    while (mCurrentLayer < mLayers.size() && mLayers[mCurrentLayer].layer != layer)
        ++mCurrentLayer;
}

uint32 cVQMTrafficAutomataManager::GetCurrentLayer() const
{
    return mCurrentLayer < mLayers.size() ? mLayers[mCurrentLayer].layer : 0;
}
