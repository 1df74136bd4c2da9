#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMSim/Simulator/VQMMakeSimGrid.h"
#include "VQMSim/Simulator/VQMReadSimGrid.h"

// Keeps a grid laid out over the open city at the tract size; any other
// grid, a loaded one of another city among them, or none, gives way to a new
// one of zeros.
template <class T>
void VQMFitSimGrid(cJXAutoRefCount<cIVQMSimGrid<T>>& grid, int32 tractSize, uint32 instance)
{
    if (grid && grid->GetTractSize() == tractSize && VQMSimGridFitsCity<T>(grid))
        return;
    if (grid)
        grid->Shutdown();
    grid = nullptr;
    cIVQMSimGrid<T>* made = VQMMakeSimGrid<T>(tractSize, instance);
    if (!made)
        return;
    made->SetTractValues(T(0));
    grid = made;
    made->Release();
}
