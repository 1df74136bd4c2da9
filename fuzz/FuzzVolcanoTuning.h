#pragma once
// Arbitrary bytes as the volcano's tuning: the lava time, the production
// scale, the orifice radius, whether lava flows and the two rate curves of
// any length, then a volcano erupting in the middle of the city through a
// run of animation ticks, its eruption finishing at a tick the bytes pick.
// Whatever the tuning, the lava is only ever given finite rates, and a
// volcano whose eruption finished and whose lava time is over has ended.
#include "VQMDisasters/tests/VolcanoWorld.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzByteReader.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace nFuzzVolcanoTuning
{
constexpr uint32 kTicks = 40;
// A curve holds up to half as many points.
constexpr uint8 kLongestCurve = 12;

inline std::vector<float> CurveOf(cFuzzByteReader& bytes)
{
    std::vector<float> values(bytes.Next<uint8>() % (kLongestCurve + 1));
    for (float& value : values)
        value = bytes.Next<float>();
    return values;
}

inline void ReadTuning(cFuzzByteReader& bytes, cKZPropertyHolder& tuning)
{
    const uint8 present = bytes.Next<uint8>();
    const float time = bytes.Next<float>();
    const float scale = bytes.Next<float>();
    const uint32 radius = bytes.Next<uint32>();
    if (present & 1)
        cKZPropertyHelp::SetPropertyValue(&tuning, cVQMVolcanoTuning::kPropLavaTime, time);
    if (present & 2)
        cKZPropertyHelp::SetPropertyValue(&tuning, cVQMVolcanoTuning::kPropProductionScale, scale);
    if (present & 4)
        cKZPropertyHelp::SetPropertyValue(&tuning, cVQMVolcanoTuning::kPropOrificeRadius, radius);
    if (present & 8)
        cKZPropertyHelp::SetPropertyValue(&tuning, cVQMVolcanoTuning::kPropLavaFlows, (present & 16) != 0);
    for (const uint32 id :
         {cVQMVolcanoTuning::kPropProductionCurve, cVQMVolcanoTuning::kPropSolidificationCurve})
        if (present & 32)
            cKZPropertyHelp::SetPropertyValue(&tuning, id, CurveOf(bytes));
}

// Bytes that this reader takes for a whole tuning: every value present, a
// lava time of the given seconds, curves over the lava time, then ticks of
// a second with the eruption over at the fifth; the seeds of the target.
inline std::string TuningBytes(float seconds)
{
    std::string bytes;
    const auto put = [&bytes](const auto& value)
    { bytes.append(reinterpret_cast<const char*>(&value), sizeof value); };
    put(uint8(1 | 2 | 4 | 8 | 16 | 32));
    put(seconds);
    put(1.0f);
    put(uint32(100));
    for (const float peak : {200000.0f, 50000.0f})
    {
        put(uint8(4));
        for (const float value : {0.0f, 0.0f, 1.0f, peak})
            put(value);
    }
    put(uint8(5));
    for (uint32 tick = 0; tick < kTicks; ++tick)
        put(uint32(1000000));
    return bytes;
}

inline void Erupt(const uint8_t* data, size_t size)
{
    cFuzzByteReader bytes(data, size);
    cKZPropertyHolder tuning;
    tuning.AddRef();
    ReadTuning(bytes, tuning);
    cVolcanoWorld world;
    cIVQMDisasterInstanceVolcano* made = nullptr;
    FuzzRequire(world.Manager()->CreateVolcanoInstance(&made) && made);
    cVQMDisasterInstanceVolcano* volcano = world.Volcano();
    volcano->SetLocation(512, 256);
    volcano->Init();
    volcano->Tuning().Read(&tuning);
    volcano->SetState(cIVQMDisasterInstanceVolcano::kStateErupting);
    const uint8 finishAt = bytes.Next<uint8>() % kTicks;
    double seconds = 0.0;
    for (uint32 tick = 0; tick < kTicks && world.Volcano(); ++tick)
    {
        if (tick == finishAt)
            world.EruptionFinished();
        if (!world.Volcano())
            break;
        const uint32 microseconds = bytes.Next<uint32>();
        seconds += microseconds / 1e6;
        world.Tick(microseconds);
        FuzzRequire(std::isfinite(world.mLava.rates.first) && std::isfinite(world.mLava.rates.second));
    }
    // Its eruption is over by now: only lava still flowing keeps it.
    if (world.Volcano())
        FuzzRequire(!(seconds > double(volcano->Tuning().mLavaTime) + 1.0));
    else
        FuzzRequire(world.mWorld.mSimulator.mEmergencyPauses == 0 &&
                    world.mLava.shutdowns == world.mLava.inits);
}
} // namespace nFuzzVolcanoTuning
