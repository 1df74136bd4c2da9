#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The speech codec's synthesis filter: a 12-stage all-pole lattice given by
// its reflection coefficients, run as the equivalent direct-form predictor.
// The last 12 outputs carry over from one call, and one frame, to the next.
class cHBSndVChatLattice
{
public:
    static constexpr int kOrder = 12;
    // Added to every output so that it holds its nearest integer in its low
    // bits.
    static constexpr float kOutputOffset = 12582912.0f;

    float* Reflection() { return mReflection; }
    void Reset();
    // What Filter adds to every output: kOutputOffset, or 0 for plain floats.
    void SetOutputOffset(float offset) { mOutputOffset = offset; }

    // Synthesises blocks of 12 samples in place, from the first sample on,
    // with the current reflection coefficients.
    void Filter(float* samples, int first, int blocks);

    // The predictor coefficients of the lattice, from its impulse response.
    static void PredictorFromReflection(const float* reflection, float* predictor);

private:
    float mReflection[kOrder] = {};
    // The last output first.
    float mHistory[kOrder] = {};
    float mOutputOffset = kOutputOffset;
};
