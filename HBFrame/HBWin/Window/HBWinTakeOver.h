#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

// Holds what a maker made, taking over the one reference it handed out.
template <class T> cJXAutoRefCount<T> HBWinTakeOver(T* made)
{
    cJXAutoRefCount<T> held(made);
    if (made)
        made->Release();
    return held;
}
