#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The landfill tuning every developer and zone of the program shares, read
// over these defaults from the tuning exemplar.
struct VQMLandfillTuning
{
    static constexpr uint32 kTuningType = 0x6534284A;
    static constexpr uint32 kTuningGroup = 0x67CD5FA1;
    static constexpr uint32 kTuningInstance = 0x6A2806AF;
    static constexpr uint32 kPropDecayRate = 0x4A280510;
    static constexpr uint32 kPropLevelTolerance = 0x4A280513;
    static constexpr uint32 kPropMaxTakePerMonth = 0x4A677E5B;
    static constexpr uint32 kPropMaxTakePerTile = 0x4A677E5C;
    static constexpr uint32 kPropMaxDecayPerZone = 0x4A677E5E;
    static constexpr uint32 kPropDefaultTileCost = 0x4A677E5F;
    static constexpr uint32 kPropCostPerHeightChange = 0x2AA00FE7;
    static constexpr uint32 kPropMoveWithTerrain = 0x4A677E5D;

    float decayRate = 0.1f;
    float levelTolerance = 1.0f;
    uint32 maxTakePerMonth = 40000;
    uint32 maxTakePerTile = 5000;
    uint32 maxDecayPerZone = 3000;
    int64 defaultTileCost = 0;
    float costPerHeightChange = 1.0f;
    bool moveWithTerrain = true;

    // Values the exemplar lacks keep what they were.
    void Read();

    static VQMLandfillTuning sCurrent;
};
