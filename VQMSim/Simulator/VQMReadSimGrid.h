#pragma once
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <bit>
#include <type_traits>

// Every element type's grid answers the same interface ID, so only its class
// tells a saved grid of bytes from one of shorts: a grid read as the wrong
// type would be read and written past its values.
template <class T> bool VQMSimGridHoldsElementType(cIVQMSimGrid<T>* grid)
{
    cJXAutoRefCount<cIHBSerializable> serializable;
    if (!grid || !grid->QueryInterface(cIHBSerializable::kIID, serializable.AsPPVoidParam()) || !serializable)
        return false;
    const uint32 classID = serializable->GetHBCLSID();
    if constexpr (std::is_same_v<T, uint8>)
        return classID == kVQMSimGridClassID<uint8> || classID == kVQMSimGridBoolClassID;
    else
        return classID == kVQMSimGridClassID<T>;
}

// Reads a saved grid reference: true with no grid for a null reference,
// false when the stream fails or the object is not a grid of T. Loaded now,
// the grid's own record is read at once, so that its layout can be checked.
template <class T>
bool VQMReadSimGrid(cIHBIStream& stream, cJXAutoRefCount<cIVQMSimGrid<T>>& grid, bool loadNow = false)
{
    grid = nullptr;
    if (!VQMReadHBSerializable(stream, cIVQMSimGrid<T>::kIID, grid.AsPPVoidParam(), loadNow))
        return false;
    return !grid || VQMSimGridHoldsElementType<T>(grid);
}

// A grid laid out over the open city: a tract size that is a power of two
// and, when the city knows its size, the city's tract counts at that size.
template <class T> bool VQMSimGridFitsCity(const cIVQMSimGrid<T>* grid)
{
    const int32 size = grid->GetTractSize();
    if (size < 1 || !std::has_single_bit(uint32(size)) || (1 << grid->GetTractShift()) != size)
        return false;
    const cIVQMCity* city = WL::spCity;
    if (!city || city->CellCountX() < 1 || city->CellCountZ() < 1)
        return true;
    return grid->GetTractCountX() == city->CellCountX() >> grid->GetTractShift() &&
           grid->GetTractCountZ() == city->CellCountZ() >> grid->GetTractShift();
}
