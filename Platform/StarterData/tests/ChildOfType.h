#pragma once
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"

// Whether the window holds, at any depth, a child of the id that answers the interface.
template <class tInterface> bool Has(cIHBWin& root, uint32 id)
{
    cJXAutoRefCount<tInterface> found;
    return root.GetChildAsRecursive(id, tInterface::kIID, found.AsPPVoidParam());
}
