/*
 * Defines the fixed-width result, count and identifier types for COM-style interfaces, and
 * compares identifiers by value.
 */
#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The COM-style basics the emulated DirectX objects are declared with.
using HRESULT = int32;
using ULONG = uint32;

struct GUID
{
    uint32 Data1;
    uint16 Data2;
    uint16 Data3;
    uint8 Data4[8];
};

inline bool operator==(const GUID& a, const GUID& b)
{
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3)
        return false;
    // Built-in arrays do not compare by value, so the bytes are checked one by one.
    for (int i = 0; i < 8; ++i)
        if (a.Data4[i] != b.Data4[i])
            return false;
    return true;
}

using REFIID = const GUID&;
using REFGUID = const GUID&;

constexpr HRESULT S_OK = 0;
