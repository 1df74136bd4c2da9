#pragma once
#include "VQMLib/Utility/VQMProcessTwoGridsWithCallback.h"

#include <algorithm>

class cIVQMLotManager;

namespace nVQMResidentialLotCells
{
// The city's lot manager, or null when there is none.
cIVQMLotManager* LotManager();
// True when a lot covers the cell and is zoned residential (1 to 3).
bool IsResidentialLotCell(cIVQMLotManager* lots, int32 x, int32 z);
} // namespace nVQMResidentialLotCells

// Combines a source grid into a grid of one value per cell through the
// callback, for the cells on residential lots only: at tract size 1 with the
// source cell at the same place, under a coarser source with the value of the
// source tract that covers the cell (a whole number for floats, as above).
// Cells beyond the destination are not visited.
template <class S>
void ProcessTwoGridsForROnly(cIVQMSimGrid<int8>* destination, const cIVQMSimGrid<S>* source,
                             void (*callback)(int8&, S, void*), void* context)
{
    cIVQMLotManager* lots = nVQMResidentialLotCells::LotManager();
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
                    if (nVQMResidentialLotCells::IsResidentialLotCell(lots, cx, cz))
                        callback(target[cx][cz], value, context);
        }
}

// The combinations the simulators use, made once in the library.
extern template void ProcessTwoGridsForROnly<float>(cIVQMSimGrid<int8>*, const cIVQMSimGrid<float>*,
                                                    void (*)(int8&, float, void*), void*);
extern template void ProcessTwoGridsForROnly<uint8>(cIVQMSimGrid<int8>*, const cIVQMSimGrid<uint8>*,
                                                    void (*)(int8&, uint8, void*), void*);
