#pragma once
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "VQM000App/City/cIVQMSimGrid.h"

// A grid of the registry's, initialised, sized and named, with one
// reference for the caller; null without one.
template <class T> cIVQMSimGrid<T>* VQMMakeSimGrid(int32 tractSize, uint32 instance)
{
    cIHBCOM* registry = ZADID();
    cIVQMSimGrid<T>* grid = nullptr;
    if (!registry ||
        !registry->GetClassObject(kVQMSimGridClassID<T>, cIVQMSimGrid<T>::kIID,
                                  reinterpret_cast<void**>(&grid)) ||
        !grid)
        return nullptr;
    grid->Init();
    grid->SetTractSize(tractSize);
    grid->SetInstanceID(instance);
    return grid;
}
