#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMEffects/Components/cVQMCountedComponentEffect.h"
#include "VQMEffects/Records/cVQMBrushDescription.h"

class cJXRandom;

// Strokes a terrain brush along the effect's path: a number of times a
// second, or a number of times at once. Its strokes from the first running
// tick to the stop form one long terrain operation.
class cVQMBrushEffect : public cVQMCountedComponentEffect
{
public:
    // No more strokes than this in one tick; the rest wait for the next.
    static constexpr uint32 kMaxStrokesPerTick = 1000;
    static constexpr uint32 kRedisplayValue = 3;

    cVQMBrushEffect() = default;
    ~cVQMBrushEffect() override;

    // Draws this effect's strength and width from the description's ranges
    // and takes the city's terrain when it holds none yet.
    void SetDescription(cVQMBrushDescription& description);

    // Starts again even while started.
    void Start(tTransitionType transition) override;
    void Stop(tTransitionType transition) override;
    // False once the brush ended itself by its length or its applications
    // at once, until its effect stops it.
    bool IsStarted() const override { return mbStarted; }
    void SetTransforms(const cQ3DTransform& source, const cQ3DTransform& effect) override;
    void ApplyEffect(float seconds) override;

    // The generator every brush draws its strength and width from.
    static cJXRandom& Random();

private:
    void OpenLongOperation();
    void CloseLongOperation();
    // Makes the strokes owed, as many as one tick allows.
    void StrokeOwed();
    void Stroke(uint32 count);
    cITRNTerrain::tBrushParameters Parameters(bool last) const;

    cJXAutoRefCount<cVQMBrushDescription> mpDescription;
    cJXAutoRefCount<cITRNTerrain> mpTerrain;
    float mPosition[2] = {0.0f, 0.0f};
    float mLastPosition[2] = {0.0f, 0.0f};
    bool mbStarted = false;
    bool mbLongOperation = false;
    // Strokes owed and not yet made.
    float mAccumulator = 0.0f;
    float mElapsed = 0.0f;
    float mStrength = 1.0f;
    float mWidth = 1.0f;
};
