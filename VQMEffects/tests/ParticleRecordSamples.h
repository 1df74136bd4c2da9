#pragma once
#include "VQMEffects/Records/cVQMParticlesDescription.h"
#include "VQMEffects/tests/RecordStreams.h"

// Particle descriptions in their stored forms, for the record tests and the
// fuzz targets' seeds.
namespace nParticleRecordSamples
{
using tDescription = cVQMParticlesDescription;
using nRecordStreams::tBytes;

// A description with every list filled and odd values in the head.
inline tDescription Busy()
{
    tDescription busy;
    busy.mFlags = 0x80000102;
    busy.mFlags2 = 1;
    busy.mFlags3 = 0x0101;
    busy.mLife = {1.5f, 2.5f};
    busy.mColorCurve = {{1, 0, 0}, {0, 1, 0}};
    busy.mWiggles.push_back({2.0f, {0, 1, 0}, {0.5f, 0, 0}});
    busy.mTractorPoints.push_back({{1, 2, 3}, {4, 5, 6}, 0.5f, 1.5f});
    busy.mTimedEffects.push_back({cJXString("spark"), 0.25f});
    busy.mModelIDList = {7, 8};
    busy.mEffectBase = "smoke_of_a_rather_long_name";
    busy.mExplosionCurve.clear();
    return busy;
}

// The first stored form of a description: the current form without mFlags2
// and without the timed-effect count.
inline tBytes FirstForm(const tDescription& description)
{
    tDescription withoutTimed = description;
    withoutTimed.mTimedEffects.clear();
    tBytes bytes = nRecordStreams::Written(withoutTimed);
    bytes.erase(bytes.begin() + 4, bytes.begin() + 8);
    // The timed-effect count follows the tractor reset speed, 15 floats and
    // the model list, explosion fields before the end.
    const size_t fromEnd = 4 + 4 + 4 + 4 * withoutTimed.mModelIDList.size() + 4 + 4 + 4 +
                           4 * withoutTimed.mExplosionCurve.size() + 4 + 4;
    bytes.erase(bytes.end() - long(fromEnd), bytes.end() - long(fromEnd) + 4);
    return bytes;
}
} // namespace nParticleRecordSamples
