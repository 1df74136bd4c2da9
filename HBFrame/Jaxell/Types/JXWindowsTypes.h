#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The Windows-style window handle and rectangle that the platform shims and
// the display take; right and bottom are exclusive.
using HWND = void*;

struct tagRECT
{
    int32 left;
    int32 top;
    int32 right;
    int32 bottom;
};
