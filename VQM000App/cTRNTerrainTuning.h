#pragma once
#include "HBFrame/Jaxell/JXTypes.h"
#include "VQMLib/cVQMResponseCurve.h"

#include <vector>

class cIHBPersistResourceManager;
class cIKZPropertyHolder;

// The terrain's tuned constants from its tuning exemplar (type 0x6534284A,
// group 0x88CD66E9, instance 1), with built-in defaults for what it lacks.
class cTRNTerrainTuning
{
public:
    static constexpr uint32 kZoomLevels = 5;
    static constexpr uint32 kCitySizeTypes = 3;

    // False, with nothing changed, when the exemplar cannot be fetched.
    bool ReadTuningParameters(cIHBPersistResourceManager* resources);
    void ReadTuningParameters(const cIKZPropertyHolder* holder);

    // Never 0: callers divide by it.
    uint32 GetTextureRandomizationGridSize(uint32 zoom) const;
    uint32 GetNumFlowStepsPerWaterErosionBrushApplication(uint32 zoom) const;
    float GetMaxNormalTerrainHeight(uint32 citySizeType) const;

    // After reading, one entry per zoom level or city size type: a short
    // list is padded with its last value, an absent one with a fallback.
    std::vector<uint32> sTextureRandomizationGridSize;
    std::vector<float> kMaxNormalTerrainHeight;
    std::vector<uint32> kNumFlowStepsPerWaterErosionBrushApplication;

    float kMaxTerrainHeight = 200.0f;
    float kMinTerrainHeight = 5.0f;
    float kSeaLevel = 0.0f;
    float kDefaultTerrainHeight = 50.0f;
    float kImageImportScaleFactor = 1.5f;
    float kTemperatureRangeFactor = 0.0f;
    float kWaterProximityRangeFactor = 0.0f;
    uint32 kMinCellsInUsefulFlatArea = 401;
    float kMaxHtChangeToFlattenFactor = 0.1f;
    float kMaxTerraceAltitudeFactor = 0.6f;
    float kMinTerraceAltitudeFactor = 0.1f;
    uint32 kAutoFlatAreaEdgeSmootheningRadius = 4;
    float kMinWaterDepthForDeepSeaBedTexture = 15.0f;
    float kMaxWaterDepthForDeepSeaBedTexture = 30.0f;
    uint32 kMinShoreCliffSize = 4;
    uint32 kMaxShoreCliffSize = 70;
    float kMaxNormalYForCliff = 0.3f;
    float kMinShoreCliffCandidateHtSum = 15.0f;
    float kMinShoreCliffHt = 40.1f;
    float kMaxShoreCliffHt = 50.1f;
    float kMinSeaLevel = -10.1f;
    float kMaxSeaLevel = 200.1f;
    float kSeaRaiseLowerAmount = 20.0f;
    float kTerrainRaiseLowerAmount = 20.0f;
    uint8 kMaxBeachWidth = 4;
    float kMaxBeachAltitude = 7.0f;
    uint32 kVolcanicAshLifeTime = 10000000;
    uint32 kVolcanicAshUpdateInterval = 10000000;
    uint32 kNumSmoothingIterationsAfterWaterErosion = 1;
    cVQMResponseCurve kEdgeReconcilliationSmoothingRadiusVsHeightDiff;
    uint32 kEdgeReconcilliationSmoothingIterations = 5;
    float kEdgeReconcilliationHtDifferenceThreshold = 1.2f;
    static constexpr uint32 kNumSmoothingPassesAfterAutoFlattening = 3;

private:
    void ReadHeights(const cIKZPropertyHolder* holder);
    void ReadSurfaceAndShores(const cIKZPropertyHolder* holder);
    void ReadSeaAndBrushes(const cIKZPropertyHolder* holder);
    void ReadEdgeReconciliation(const cIKZPropertyHolder* holder);
    void CompleteLists();
};
