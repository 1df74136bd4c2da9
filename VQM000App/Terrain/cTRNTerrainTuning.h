#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "VQM000App/Terrain/TRNHeightTuning.h"
#include "VQMLib/Utility/cVQMResponseCurve.h"

#include <vector>

class cIHBPersistResourceManager;
class cIKZPropertyHolder;

// The terrain's tuned constants from its tuning exemplar (type 0x6534284A,
// group 0x88CD66E9, instance 1), with built-in defaults for what it lacks.
// The heights go to the terrain's own height tuning.
class cTRNTerrainTuning
{
public:
    static constexpr uint32 kZoomLevels = 5;
    static constexpr uint32 kCitySizeTypes = 3;

    // False, with nothing changed, when the exemplar cannot be fetched.
    bool ReadTuningParameters(cIHBPersistResourceManager* resources, TRNHeightTuning& heights);
    void ReadTuningParameters(const cIKZPropertyHolder* holder, TRNHeightTuning& heights);

    // Never 0: callers divide by it.
    uint32 GetTextureRandomizationGridSize(uint32 zoom) const;
    uint32 GetNumFlowStepsPerWaterErosionBrushApplication(uint32 zoom) const;

    // After reading, one entry per zoom level: a short list is padded with
    // its last value, an absent one with 1.
    std::vector<uint32> sTextureRandomizationGridSize;
    std::vector<uint32> kNumFlowStepsPerWaterErosionBrushApplication;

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
    // The six candidate vertices' summed height: 15 a vertex, read or not.
    float kMinShoreCliffCandidateHtSum = 90.0f;
    float kMinShoreCliffHt = 40.1f;
    float kMaxShoreCliffHt = 50.1f;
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
    static void ReadHeights(const cIKZPropertyHolder* holder, TRNHeightTuning& heights);
    void ReadLandscape(const cIKZPropertyHolder* holder);
    void ReadSurfaceAndShores(const cIKZPropertyHolder* holder);
    void ReadSeaAndBrushes(const cIKZPropertyHolder* holder);
    void ReadEdgeReconciliation(const cIKZPropertyHolder* holder);
    void CompleteLists(TRNHeightTuning& heights);
};
