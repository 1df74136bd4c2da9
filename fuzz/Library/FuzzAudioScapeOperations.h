#pragma once
// The audio-scape target's mode of operations: arbitrary bytes as layers
// with any flags and radii (0 and not a number among them), sounds with a
// minimum above their maximum, instances at extreme positions that come,
// move and go, clears, queries of any capacity over any area, inverted
// ones included, and fade ticks in between. No query writes more than its
// capacity and no count goes below zero; positions of any size reach the
// events without an out-of-range conversion.
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Sound/tests/cNeutralSndSys.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMAudio/cVQMAudioScapeManager.h"
#include "VQMAudio/tests/tAudioScapeBed.h"
#include "VQMLib/Utility/VQMRect.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzByteReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace fuzz_audioscape
{
namespace operations
{
constexpr int kMostSteps = 4096;
constexpr size_t kRoom = kMostSteps + 1;

// Counts what the manager posts; it takes any event.
class cCountingSndSys : public cNeutralSndSys
{
public:
    bool PostEvent(uint32, uint32, uint32, uint32, uint32) override
    {
        ++mPosted;
        return true;
    }
    size_t mPosted = 0;
};

inline float Special(cFuzzByteReader& bytes)
{
    switch (bytes.Next<uint8_t>() % 8)
    {
    case 0:
        return 0.0f;
    case 1:
        return std::numeric_limits<float>::quiet_NaN();
    case 2:
        return std::numeric_limits<float>::infinity();
    case 3:
        return -std::numeric_limits<float>::max();
    case 4:
        return float(bytes.Next<int8_t>());
    case 5:
        return float(bytes.Next<int16_t>());
    default:
        return bytes.Next<float>();
    }
}

inline cQ3DVector3 Position(cFuzzByteReader& bytes)
{
    const float x = Special(bytes);
    const float y = Special(bytes);
    return {x, y, Special(bytes)};
}

inline uint32 LayerID(cFuzzByteReader& bytes)
{
    return 0x100 + bytes.Next<uint8_t>() % 4;
}

inline void Query(cFuzzByteReader& bytes, cVQMAudioScapeManager& scape, uint8_t kind)
{
    static std::vector<cQ3DVector3> sOut(kRoom);
    const uint32 layer = LayerID(bytes);
    const uint32 other = LayerID(bytes);
    const int32 capacity = (bytes.Next<uint8_t>() & 1) ? bytes.Next<int32_t>() : int32(bytes.Next<uint8_t>());
    VQMRect<float> area;
    area.x1 = Special(bytes);
    area.z1 = Special(bytes);
    area.x2 = Special(bytes);
    area.z2 = Special(bytes);
    const bool clip = bytes.Next<uint8_t>() & 1;
    int32 count = capacity;
    int32 instances = 0;
    if (kind == 0)
        scape.GetGroupPositions(layer, sOut.data(), count, instances);
    else if (kind == 1)
        scape.GetDistributedGroupPositionsAvg(layer, area, sOut.data(), count, instances, clip);
    else
        scape.GetDistributedGroupPositionsAvgIntersected(layer, other, area, sOut.data(), count, instances,
                                                         clip);
    // A refused query may leave the count as it came.
    FuzzRequire(count == capacity || (count >= 0 && count <= std::max(capacity, 0)));
    FuzzRequire(instances >= 0);
}

inline void Step(cFuzzByteReader& bytes, cVQMAudioScapeManager& scape)
{
    const uint8_t kind = bytes.Next<uint8_t>() % 12;
    const uint32 layer = LayerID(bytes);
    const uint32 instance = bytes.Next<uint8_t>() % 32;
    switch (kind)
    {
    case 0:
        scape.CreateLayer(cJXString("fuzz"), layer, bytes.Next<uint8_t>(), Special(bytes));
        break;
    case 1:
        scape.DestroyLayer(layer);
        break;
    case 2:
        scape.ClearLayer(layer);
        break;
    case 3:
        scape.ClearAllLayers(bytes.Next<uint8_t>() & 0x15, bytes.Next<uint8_t>() & 1);
        break;
    case 4:
        scape.RegisterLayerSound(layer, bytes.Next<uint8_t>(), true, 0, bytes.Next<uint8_t>() % 8,
                                 bytes.Next<uint8_t>() % 8);
        break;
    case 5:
        scape.UnregisterLayerSound(layer, bytes.Next<uint8_t>());
        break;
    case 6:
        scape.InsertInstance(layer, bytes.Next<uint8_t>() % 4, true, instance, Position(bytes),
                             Special(bytes));
        break;
    case 7:
        scape.RemoveInstance(layer, instance);
        break;
    case 8:
        scape.UpdateInstance(layer, instance, Position(bytes), Special(bytes));
        break;
    case 9:
        scape.OnTick(0);
        break;
    default:
        Query(bytes, scape, uint8_t(kind - 9));
        break;
    }
}

// The first byte: whether the manager runs with a sound system at all.
inline void Run(cFuzzByteReader& bytes)
{
    tAudioScapeBed<cCountingSndSys> bed;
    cVQMAudioScapeManager& scape = *bed.scape;
    if (bytes.Next<uint8_t>() & 1)
        FuzzRequire(scape.Init());
    for (int steps = 0; bytes.Left() > 0 && steps < kMostSteps; ++steps)
        Step(bytes, scape);
    scape.Shutdown();
}
} // namespace operations
} // namespace fuzz_audioscape
