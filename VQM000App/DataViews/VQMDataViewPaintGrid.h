#pragma once
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQM000App/DataViews/cVQMDataViewGrid.h"
#include "VQM000App/DataViews/cVQMDataViewPainter.h"
#include "VQMUI/Windows/cVQMLockedBuffer.h"

// The overlay's pixels as the painters take them.
inline cVQMDataViewPainter::cPixels VQMDataViewPixels(const cVQMLockedBuffer& locked)
{
    if (!locked.Ready())
        return {};
    return {locked.Bits(), locked.Width(), locked.Height(), locked.Stride()};
}

// One of the painters over rows of values, with the overlay locked around
// it.
template <class T, class tPaint>
void VQMDataViewPaintRows(cVQMDataViewPainter& painter, tPaint paint, const T* const* rows, int32 rowCount,
                          int32 rowLength, cIHBBuffer* overlay, float tractWidthX, float tractWidthZ)
{
    cVQMLockedBuffer locked(overlay);
    (painter.*paint)(rows, rowCount, rowLength, VQMDataViewPixels(locked), tractWidthX, tractWidthZ);
}

// A simulator's grid through one of the painters, at its own tract widths;
// false without the grid.
template <class T, class tPaint>
bool VQMDataViewPaintGrid(cVQMDataViewPainter& painter, tPaint paint, const cIVQMSimGrid<T>* grid,
                          cIHBBuffer* overlay)
{
    if (!grid)
        return false;
    VQMDataViewPaintRows(painter, paint, grid->GetGridData(), grid->GetTractCountX(), grid->GetTractCountZ(),
                         overlay, grid->GetTractWidthX(), grid->GetTractWidthZ());
    return true;
}
