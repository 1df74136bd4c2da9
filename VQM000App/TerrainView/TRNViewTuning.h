#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <functional>

class cIHBPersistResourceManager;
class cIKZPropertyHolder;

// How the terrain view draws ground, water and the city's edges, with the
// values built in for when the tuning exemplar is missing.
struct TRNViewTuning
{
    // Ground texture repeats per metre.
    float mTextureTiling = 0.0017578125f;
    // Depth (m) from which water is fully opaque.
    float mWaterOpaqueDepth = 10.0f;
    uint8 mWaterAlphaAtZeroDepth = 32;
    // Rows of the water colour gradient per metre of depth.
    float mWaterGradientRowsPerMetre = 0.72f;
    bool mbDrawWater = true;
    bool mbDrawGround = true;
    // Red, green and blue at night.
    float mNightMultipliers[3] = {1.0f, 1.0f, 1.0f};
    // Texture repeats per metre of the three city-edge layers.
    float mEdgeTilings[3] = {1.0f / 64, 1.0f / 64, 1.0f / 64};
    float mEdgeBrightness = 0.7f;

    // From the tuning exemplar; false, leaving the values, when it is missing.
    bool Read(cIHBPersistResourceManager* resources);
    // Lets read look at a terrain tuning exemplar (this one's by default);
    // false when it is missing.
    static bool ReadExemplar(cIHBPersistResourceManager* resources,
                             const std::function<void(const cIKZPropertyHolder*)>& read, uint32 instance = 1);
    void Read(const cIKZPropertyHolder* holder);
};
