#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

// The object as interface I (by its I::kIID), holding a reference; null for
// no object or one without the interface.
template <class I> cJXAutoRefCount<I> JXQueryAs(const cIHBUnknown* object)
{
    cJXAutoRefCount<I> face;
    if (object)
        const_cast<cIHBUnknown*>(object)->QueryInterface(I::kIID, face.AsPPVoidParam());
    return face;
}
