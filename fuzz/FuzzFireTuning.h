#pragma once
// Arbitrary bytes as the fire tuning's property values: stage widths, spread
// odds and distances of any length, zeros among them, the wind factor, the
// zoom and the four curves, read by a fire instance that then lights a block
// of buildings, props and trees and runs 50 fire updates with a fixed
// generator. Whatever the tuning, counters, stages and fire counts stay
// within bounds and every burned object is accounted for.
#include "VQMDisasters/tests/FireDisasterWorld.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzByteReader.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace nFuzzFireTuning
{
constexpr uint32 kFireUpdates = 50;
// A list holds up to this many entries, a curve up to half as many points.
constexpr uint8 kLongestList = 12;

template <class T> std::vector<T> ListOf(cFuzzByteReader& bytes)
{
    std::vector<T> values(bytes.Next<uint8>() % (kLongestList + 1));
    for (T& value : values)
        value = bytes.Next<T>();
    return values;
}

inline void ReadTuning(cFuzzByteReader& bytes, cKZPropertyHolder& tuning)
{
    for (const uint32 id : {cVQMFireTuning::kPropStageWidths, cVQMFireTuning::kPropSpreadOdds,
                            cVQMFireTuning::kPropSpreadDistances})
        if (bytes.Next<uint8>() & 1)
            cKZPropertyHelp::SetPropertyValue(&tuning, id, ListOf<uint32>(bytes));
    cKZPropertyHelp::SetPropertyValue(&tuning, cVQMFireTuning::kPropWindFactor, bytes.Next<float>());
    cKZPropertyHelp::SetPropertyValue(&tuning, cVQMFireTuning::kPropZoom, bytes.Next<uint8>());
    for (const uint32 id : {cVQMFireTuning::kPropTopFlameCurve, cVQMFireTuning::kPropSideFlameCurve,
                            cVQMFireTuning::kPropProtectionCurve, cVQMFireTuning::kPropIgnitionCurve})
        cKZPropertyHelp::SetPropertyValue(&tuning, id, ListOf<float>(bytes));
}

// Bytes that this reader takes for a whole tuning: every list of five, the
// default values or zeros, curves that ignite everywhere and protect
// nowhere, a light wind and the bench's own block; the seeds of the target.
inline std::string TuningBytes(bool zeros)
{
    std::string bytes;
    const auto put = [&bytes](const auto& value)
    { bytes.append(reinterpret_cast<const char*>(&value), sizeof value); };
    const uint32 lists[3][5] = {{10, 10, 10, 10, 10}, {10, 10, 10, 10, 10}, {0, 3, 5, 7, 9}};
    for (const auto& list : lists)
    {
        put(uint8(1));
        put(uint8(5));
        for (const uint32 value : list)
            put(zeros ? uint32(0) : value);
    }
    put(zeros ? 0.0f : 1.0f);
    put(uint8(4));
    const float curves[4][4] = {{0, 1, 400, 4}, {0, 1, 400, 4}, {0, 0, 255, 0}, {0, 100, 255, 100}};
    for (const auto& curve : curves)
    {
        put(uint8(4));
        for (const float value : curve)
            put(value);
    }
    put(0.5f);
    put(-0.5f);
    put(uint8(0));
    put(uint8(1));
    put(uint8(3));
    return bytes;
}

inline void IgniteAndBurn(const uint8_t* data, size_t size)
{
    cFuzzByteReader bytes(data, size);
    cKZPropertyHolder tuning;
    tuning.AddRef();
    ReadTuning(bytes, tuning);
    // A block of five by five cells, each with one object; they outlive the
    // world, whose fires hold them.
    std::deque<cBurnable> objects;
    const uint32 types[] = {cIVQMOccupant::kTypeBuilding, cIVQMOccupant::kTypeProp,
                            cIVQMOccupant::kTypeFlora};
    for (int z = 4; z < 9; ++z)
        for (int x = 4; x < 9; ++x)
            objects.emplace_back(types[size_t(x + z) % 3], x, z);
    cFireDisasterWorld world;
    world.mInstance->Tuning().Read(&tuning);
    world.mWeather.mWind[0] = bytes.Next<float>();
    world.mWeather.mWind[1] = bytes.Next<float>();
    world.mProtection.mValue = bytes.Next<uint8>();
    for (cBurnable& object : objects)
        world.mFiled.Place(&object);
    cVQMDisasterInstanceFire& fire = *world.mInstance;
    fire.Ignite(&objects[12], true, 0, true);
    fire.IgniteCell(5, 5, true, false, 0);
    fire.IgniteCellRadius(7, 7, bytes.Next<uint8>() % 4, bytes.Next<uint8>() % 6);
    for (uint32 update = 0; update < kFireUpdates; ++update)
    {
        world.FireUpdate();
        FuzzRequire(fire.GetFireCount() <= objects.size());
        for (const auto& burning : fire.GetFires())
            FuzzRequire(burning->GetTarget() != nullptr &&
                        (burning->GetStage() < burning->GetMaxStage() ||
                         burning->GetStage() == cVQMFireOccupant::kNoStage));
    }
    size_t standing = 0;
    for (cBurnable& object : objects)
        standing += object.IsFlagSet(cIVQMOccupant::kFlagFiled) ? 1 : 0;
    FuzzRequire(standing + fire.GetDamagedOccupantsCount() >= objects.size());
}
} // namespace nFuzzFireTuning
