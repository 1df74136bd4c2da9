/*
 * Runs the synthesis filter in direct form: Filter turns the reflection coefficients into
 * predictor taps once per call, then feeds each output back through mHistory. A change of
 * coefficients therefore takes effect at the next Filter call, not within one.
 */
#include "HBFrame/Sound/cHBSndVChatLattice.h"

#include <algorithm>
#include <iterator>

void cHBSndVChatLattice::Reset()
{
    std::fill(std::begin(mReflection), std::end(mReflection), 0.0f);
    std::fill(std::begin(mHistory), std::end(mHistory), 0.0f);
}

void cHBSndVChatLattice::Filter(float* samples, int first, int blocks)
{
    float predictor[kOrder];
    PredictorFromReflection(mReflection, predictor);
    const int end = first + blocks * kOrder;
    for (int index = first; index < end; ++index)
    {
        float output = predictor[0] * mHistory[0] + samples[index];
        for (int tap = 1; tap < kOrder; ++tap)
            output = output + predictor[tap] * mHistory[tap];
        std::copy_backward(mHistory, mHistory + kOrder - 1, mHistory + kOrder);
        // The history keeps the output without the offset, which would otherwise feed back into
        // the prediction.
        mHistory[0] = output;
        samples[index] = output + mOutputOffset;
    }
}

void cHBSndVChatLattice::PredictorFromReflection(const float* reflection, float* predictor)
{
    // The backward values just after a unit impulse went in.
    float backward[kOrder];
    backward[0] = 1.0f;
    for (int stage = 0; stage < kOrder - 1; ++stage)
        backward[stage + 1] = reflection[stage];

    float response[kOrder];
    for (int step = 0; step < kOrder; ++step)
    {
        float forward = -(backward[kOrder - 1] * reflection[kOrder - 1]);
        // Going from the last stage down reads each backward value before it is replaced.
        for (int stage = kOrder - 2; stage >= 0; --stage)
        {
            forward = forward - reflection[stage] * backward[stage];
            backward[stage + 1] = reflection[stage] * forward + backward[stage];
        }
        backward[0] = forward;
        response[step] = forward;
    }

    // Takes from each response value what the earlier taps already account for. With reflection[0]
    // at 0.5 and the rest 0, the response starts -0.5, 0.25 and the taps -0.5, 0.
    for (int tap = 0; tap < kOrder; ++tap)
    {
        float value = response[tap];
        for (int earlier = 0; earlier < tap; ++earlier)
            value = value - predictor[earlier] * response[tap - 1 - earlier];
        predictor[tap] = value;
    }
}
