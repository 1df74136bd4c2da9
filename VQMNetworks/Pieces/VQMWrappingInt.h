#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// Two's complement arithmetic on coordinates that data may push to the ends
// of the range: the result wraps instead of being undefined.
inline int32 VQMWrapAdd(int32 a, int32 b)
{
    return int32(uint32(a) + uint32(b));
}

inline int32 VQMWrapNeg(int32 a)
{
    return int32(0u - uint32(a));
}
