#pragma once
#include "HBFrame/Jaxell/JXTypes.h"
#include "VQM000App/City/cIVQMSimGrid.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

class cIVQMLotManager;

namespace nVQMTwoGrids
{
// The city's lot manager, or null when there is none.
cIVQMLotManager* LotManager();
// True when a lot covers the cell and is zoned residential (1 to 3).
bool IsResidentialLotCell(cIVQMLotManager* lots, int32 x, int32 z);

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

// Combines a source grid into a grid of one value per cell through the
// callback, for the cells on residential lots only: at tract size 1 with the
// source cell at the same place, under a coarser source with the value of the
// source tract that covers the cell (a whole number for floats, as above).
// Cells beyond the destination are not visited.
template <class S>
void ProcessTwoGridsForROnly(cIVQMSimGrid<int8>* destination, const cIVQMSimGrid<S>* source,
                             void (*callback)(int8&, S, void*), void* context)
{
    cIVQMLotManager* lots = nVQMTwoGrids::LotManager();
    if (!destination || !source || !callback || !lots)
        return;
    int8* const* target = destination->GetGridData();
    const S* const* from = source->GetGridData();
    const int32 shift = source->GetTractShift();
    const int32 span = 1 << shift;
    const int32 cellsX = std::min(destination->GetTractCountX(), source->GetTractCountX() * span);
    const int32 cellsZ = std::min(destination->GetTractCountZ(), source->GetTractCountZ() * span);
    for (int32 x = 0; x < cellsX; x += span)
        for (int32 z = 0; z < cellsZ; z += span)
        {
            const S value = shift == 0 ? from[x][z] : nVQMTwoGrids::SpreadValue(from[x >> shift][z >> shift]);
            for (int32 cx = x; cx < std::min(x + span, cellsX); ++cx)
                for (int32 cz = z; cz < std::min(z + span, cellsZ); ++cz)
                    if (nVQMTwoGrids::IsResidentialLotCell(lots, cx, cz))
                        callback(target[cx][cz], value, context);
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
extern template void ProcessTwoGridsForROnly<float>(cIVQMSimGrid<int8>*, const cIVQMSimGrid<float>*,
                                                    void (*)(int8&, float, void*), void*);
extern template void ProcessTwoGridsForROnly<uint8>(cIVQMSimGrid<int8>*, const cIVQMSimGrid<uint8>*,
                                                    void (*)(int8&, uint8, void*), void*);
