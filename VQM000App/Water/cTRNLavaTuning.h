#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIHBPersistResourceManager;
class cIKZPropertyHolder;

// The volcano lava's tuned constants from its tuning exemplar (type
// 0x6534284A, group 0x88CD66E9, instance 5), with built-in defaults for what
// it lacks. Rates are per microsecond, depths and sizes in metres.
class cTRNLavaTuning
{
public:
    // False, with nothing changed, when the exemplar cannot be fetched.
    bool ReadTuningParameters(cIHBPersistResourceManager* resources);
    // A property that is not a finite number (or a list starting with one)
    // keeps the previous value.
    void ReadTuningParameters(const cIKZPropertyHolder* holder);

    float kLavaColorGradientMapFactor = 6.4f;
    // The exemplar holds it per second.
    float kMaxFlowRate = 8e-07f;
    float kHtDiffForMaxFlowRate = 12.0f;
    float kLiquidToSolidConversionFactor = 0.8f;
    uint8 kMinAlpha = 20;
    float kMinAlphaDepth = 0.6f;
    float kMaxAlphaDepth = 2.0f;
    float kScorchedTerrainDecalSize = 60.0f;
    float kUnderWaterSolidificationMultiple = 5.0f;
    float kLavaHeightBurnThreshold = 0.01f;
    float kLavaHeightDeepFryThreshold = 2.0f;
    uint32 kAnimationFrameDuration = 80000;
    float kMinAmountForDepositToHappen = 2.0f;
    uint32 kScorchDecalLifeTime = 20000000;
    float kScorchDecalFadeInTime = 2.2f;
    float kScorchDecalFadeOutTime = 6.1f;
};
