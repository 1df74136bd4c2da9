#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "VQMLib/Utility/cVQMResponseCurve.h"
#include "VQMSim/Simulator/VQMSimNumbers.h"

#include <algorithm>

// The arithmetic of the aura simulator's grid combinations, one call per
// destination cell with the matching source value and a context: a factor
// (float) or a response curve (null for none).
namespace nVQMAuraGrids
{
inline constexpr int8 kNoValue = -128;

// Held within -127 to 127: -128 means no value.
inline int8 ClampAura(int64 value)
{
    return int8(std::clamp<int64>(value, -127, 127));
}

inline void AssignWithFactor(int16& destination, int16 source, void* factor)
{
    destination =
        source > 0 ? VQMSimNumbers::Truncate<int16>(float(source) * *static_cast<float*>(factor)) : source;
}

inline void AddWithFactor(int16& destination, int16 source, void* factor)
{
    const float added = source > 0 ? float(source) * *static_cast<float*>(factor) : float(source);
    destination = VQMSimNumbers::Truncate<int16>(float(destination) + added);
}

template <class S> void AddCurve(int8& destination, S source, void* curve)
{
    if (destination == kNoValue)
        return;
    if (const auto* response = static_cast<const cVQMResponseCurve*>(curve))
        destination = ClampAura(
            VQMSimNumbers::Truncate<int32>(float(destination) + response->GetOutputValue(float(source))));
    else if constexpr (std::is_floating_point_v<S>)
        destination = ClampAura(VQMSimNumbers::Truncate<int32>(float(destination) + source));
    else
        destination = ClampAura(int64(destination) + int64(source));
}

// A trip length of 0 is no trip at all: it reads as the longest.
inline void AddTripLengthCurve(int8& destination, uint8 source, void* curve)
{
    const auto* response = static_cast<const cVQMResponseCurve*>(curve);
    if (!response || destination == kNoValue)
        return;
    const float length = source == 0 ? 255.0f : float(source);
    destination =
        ClampAura(VQMSimNumbers::Truncate<int32>(float(destination) + response->GetOutputValue(length)));
}
} // namespace nVQMAuraGrids
