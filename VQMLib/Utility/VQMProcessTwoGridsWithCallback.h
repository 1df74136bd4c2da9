#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "VQM000App/City/cIVQMSimGrid.h"

#include <cmath>
#include <type_traits>

namespace nVQMTwoGrids
{
// A source value as a whole number: floats are truncated toward zero when
// tracts are averaged or spread, so that every element type sums alike.
template <class S> int64 WholeValue(S value)
{
    if constexpr (std::is_floating_point_v<S>)
        return int64(std::trunc(value));
    else
        return int64(value);
}

// The sum of 4^shift source values divided by 4^shift, rounding toward minus
// infinity, taken back to the source type by keeping its low bits.
template <class S> S AverageFromSum(int64 sum, int32 shift)
{
    const int64 average = (sum >> shift) >> shift;
    if constexpr (std::is_floating_point_v<S>)
        return S(average);
    else
        return S(int32(average));
}

// A coarser source value spread over finer destination tracts.
template <class S> S SpreadValue(S value)
{
    if constexpr (std::is_floating_point_v<S>)
        return S(std::trunc(value));
    else
        return value;
}
} // namespace nVQMTwoGrids

// Combines a source grid into a destination grid of the same city through
// the callback, once per destination tract: at equal tract sizes with the
// source tract at the same place, under a finer source with the average of
// the source tracts it covers, under a coarser source with the value of the
// source tract that covers it. Both grids' data are walked directly.
template <class D, class S>
void ProcessTwoGridsWithCallback(cIVQMSimGrid<D>* destination, const cIVQMSimGrid<S>* source,
                                 void (*callback)(D&, S, void*), void* context)
{
    if (!destination || !source || !callback)
        return;
    D* const* target = destination->GetGridData();
    const S* const* from = source->GetGridData();
    const int32 targetShift = destination->GetTractShift();
    const int32 sourceShift = source->GetTractShift();
    // The counts are read once: a grid answers them through a virtual call.
    const int32 targetCountX = destination->GetTractCountX(), targetCountZ = destination->GetTractCountZ();
    if (targetShift == sourceShift)
    {
        for (int32 x = 0; x < targetCountX; ++x)
            for (int32 z = 0; z < targetCountZ; ++z)
                callback(target[x][z], from[x][z], context);
    }
    else if (sourceShift < targetShift)
    {
        const int32 shift = targetShift - sourceShift;
        const int32 span = 1 << shift;
        for (int32 x = 0; x < targetCountX; ++x)
            for (int32 z = 0; z < targetCountZ; ++z)
            {
                // 64 bits: a wide span of 16-bit values would overflow 32.
                int64 sum = 0;
                for (int32 sx = x * span; sx < (x + 1) * span; ++sx)
                    for (int32 sz = z * span; sz < (z + 1) * span; ++sz)
                        sum += nVQMTwoGrids::WholeValue(from[sx][sz]);
                callback(target[x][z], nVQMTwoGrids::AverageFromSum<S>(sum, shift), context);
            }
    }
    else
    {
        const int32 span = 1 << (sourceShift - targetShift);
        const int32 sourceCountX = source->GetTractCountX(), sourceCountZ = source->GetTractCountZ();
        for (int32 x = 0; x < sourceCountX; ++x)
            for (int32 z = 0; z < sourceCountZ; ++z)
            {
                const S value = nVQMTwoGrids::SpreadValue(from[x][z]);
                for (int32 tx = x * span; tx < (x + 1) * span; ++tx)
                    for (int32 tz = z * span; tz < (z + 1) * span; ++tz)
                        callback(target[tx][tz], value, context);
            }
    }
}

// The combinations the simulators use, made once in the library.
extern template void ProcessTwoGridsWithCallback<uint8, int16>(cIVQMSimGrid<uint8>*,
                                                               const cIVQMSimGrid<int16>*,
                                                               void (*)(uint8&, int16, void*), void*);
extern template void ProcessTwoGridsWithCallback<int16, int16>(cIVQMSimGrid<int16>*,
                                                               const cIVQMSimGrid<int16>*,
                                                               void (*)(int16&, int16, void*), void*);
extern template void ProcessTwoGridsWithCallback<int8, int16>(cIVQMSimGrid<int8>*, const cIVQMSimGrid<int16>*,
                                                              void (*)(int8&, int16, void*), void*);
extern template void ProcessTwoGridsWithCallback<int8, uint8>(cIVQMSimGrid<int8>*, const cIVQMSimGrid<uint8>*,
                                                              void (*)(int8&, uint8, void*), void*);
extern template void ProcessTwoGridsWithCallback<int8, int8>(cIVQMSimGrid<int8>*, const cIVQMSimGrid<int8>*,
                                                             void (*)(int8&, int8, void*), void*);
