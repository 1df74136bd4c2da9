/*
 * Reads the listener's tuning from a property holder over built-in defaults, then derives the two
 * forms its callers use. Heights are computed on request as a product of three factors, while
 * movement thresholds are squared once per read. Constructing an object runs the same read without
 * properties, so the arrays are filled from the start.
 */
#include "VQMAudio/cVQMAudioListenerTuning.h"

#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"

#include <algorithm>
#include <vector>

cVQMAudioListenerTuning::cVQMAudioListenerTuning()
{
    Read(nullptr);
}

bool cVQMAudioListenerTuning::Read()
{
    const cJXAutoRefCount<cIKZResExemplar> exemplar = VQMLoadExemplar(kKey);
    Read(exemplar ? exemplar->AsIKZPropertyHolder() : nullptr);
    return exemplar != nullptr;
}

void cVQMAudioListenerTuning::Read(const cIKZPropertyHolder* tuning)
{
    // All lists restart from defaults, so a property missing now does not leave a list from an
    // earlier read behind.
    mZoomDistances = kDefaultZoomDistances;
    mZoomMultipliers.fill(1.0f);
    tLevels thresholdCells = kDefaultMoveThresholdCells;
    if (tuning)
    {
        cKZPropertyHelp::GetPropertyValue(tuning, kPropRolloff, mRolloffFactor);
        ReadLevels(tuning, kPropZoomDistances, mZoomDistances);
        ReadLevels(tuning, kPropZoomMultipliers, mZoomMultipliers);
        cKZPropertyHelp::GetPropertyValue(tuning, kPropZoomScale, mZoomScale);
        ReadLevels(tuning, kPropMoveThresholds, thresholdCells);
    }
    for (int i = 0; i < kZoomLevels; ++i)
    {
        // Squared so that callers can compare squared distances without a root: 1.625 cells × 16 =
        // 26 m, stored as 676.
        const float metres = thresholdCells[i] * kCellMetres;
        mMoveThresholds[i] = metres * metres;
    }
}

void cVQMAudioListenerTuning::ReadLevels(const cIKZPropertyHolder* tuning, uint32 id, tLevels& levels)
{
    std::vector<float> values;
    if (!cKZPropertyHelp::GetPropertyValue(tuning, id, values))
        return;
    // Values beyond the fifth are dropped; three values replace levels 0 to 2.
    std::copy_n(values.begin(), std::min<size_t>(values.size(), kZoomLevels), levels.begin());
}

cVQMAudioListenerTuning::tLevels cVQMAudioListenerTuning::ZoomDistances() const
{
    tLevels distances;
    for (int i = kZoomLevels - 1; i >= 0; --i)
        distances[i] = mZoomDistances[i] * mZoomMultipliers[i] * mZoomScale;
    return distances;
}
