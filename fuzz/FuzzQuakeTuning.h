#pragma once
// Arbitrary bytes as the earthquake tuning's property values: the four
// curves of any length, the spacings, bends, slope variation and speed as
// any floats (zeros, negatives, no numbers among them), read as a tuning
// exemplar; then an earthquake at any point of a 64-cell city, run through
// ticks of any length. Whatever the tuning, every walk along the fault
// line ends, the brushes stroke only inside the city, and an earthquake that
// ends leaves the ground's brackets closed and the layer told once.
#include "VQMDisasters/tests/EarthquakeWorld.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzByteReader.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace nFuzzQuakeTuning
{
constexpr uint32 kTicks = 40;
// A curve holds up to this many numbers, half as many points.
constexpr uint8 kLongestCurve = 12;

inline void ReadTuning(cFuzzByteReader& bytes, cKZPropertyHolder& tuning)
{
    using tTuning = cVQMEarthquakeTuning;
    for (const uint32 id : {tTuning::kPropStrengthAtEpicenter, tTuning::kPropWidthAtEpicenter,
                            tTuning::kPropStrengthVsDistance, tTuning::kPropWidthVsDistance})
    {
        std::vector<float> values(bytes.Next<uint8>() % (kLongestCurve + 1));
        for (float& value : values)
            value = bytes.Next<float>();
        if (!values.empty())
            cKZPropertyHelp::SetPropertyValue(&tuning, id, values);
    }
    for (const uint32 id :
         {tTuning::kPropDistBetweenEffects, tTuning::kPropFaultLineCurviness, tTuning::kPropMaxSlopeVariation,
          tTuning::kPropBrushTravelSpeed, tTuning::kPropDistBetweenRepulsors})
        cKZPropertyHelp::SetPropertyValue(&tuning, id, bytes.Next<float>());
    cKZPropertyHelp::SetPropertyValue(&tuning, tTuning::kPropMicroSecsBetweenShakes, bytes.Next<uint32>());
}

// Bytes that this reader takes for a whole tuning, the starter data's or
// one of the given value everywhere, then the epicentre and a tick of a
// tenth of a second; the seeds of the target.
inline std::string TuningBytes(bool starter, float everywhere = 0.0f)
{
    std::string bytes;
    const auto put = [&bytes](const auto& value)
    { bytes.append(reinterpret_cast<const char*>(&value), sizeof value); };
    const std::vector<float> curves[4] = {
        {0, 1, 1, 1}, {0, 1, 1, 1}, {0, 1, 300, 1, 600, 0}, {0, 1, 300, 1, 600, 0.5f}};
    for (const std::vector<float>& curve : curves)
    {
        put(uint8(curve.size()));
        for (const float value : curve)
            put(starter ? value : everywhere);
    }
    for (const float value : {40.0f, 30.0f, 20.0f, 25.0f, 100.0f})
        put(starter ? value : everywhere);
    put(uint32(10000));
    put(int32(512));
    put(int32(400));
    put(uint32(100000));
    return bytes;
}

inline void QuakeAndTick(const uint8_t* data, size_t size)
{
    cFuzzByteReader bytes(data, size);
    cKZPropertyHolder exemplar;
    exemplar.AddRef();
    ReadTuning(bytes, exemplar);
    cEarthquakeWorld world;
    cVQMDisasterInstanceEarthquake::Tuning().Read(&exemplar);
    const int32 x = bytes.Next<int32>(), z = bytes.Next<int32>();
    const uint32 tick = bytes.Next<uint32>();
    FuzzRequire(world.mManager->AttemptDisasterStart(x, z));
    for (uint32 ticks = 0; ticks < kTicks && world.Quake(); ++ticks)
        world.Tick(tick);
    const float extent = world.mSquareCity.SizeX() - 1.0f;
    for (const cStrokeTerrain::tStroke& stroke : world.mGround.mStrokes)
        FuzzRequire(stroke.parameters.endX >= 0.0f && stroke.parameters.endX <= extent &&
                    stroke.parameters.endZ >= 0.0f && stroke.parameters.endZ <= extent);
    if (!world.Quake())
        FuzzRequire(world.mLayer.mEnded == 1 && world.mGround.mLongOperations == 0 &&
                    !world.mGround.mbAccumulating && world.mControllers.mControllers.empty());
}
} // namespace nFuzzQuakeTuning
