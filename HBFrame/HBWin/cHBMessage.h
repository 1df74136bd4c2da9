#pragma once
#include "HBFrame/Jaxell/JXTypes.h"

// A window message: a type and three parameters, copied by value and equal
// when every field is equal.
struct cHBMessage
{
    uint32 mType = 0;
    uint64 mParam1 = 0;
    uint64 mParam2 = 0;
    uint64 mParam3 = 0;

    bool operator==(const cHBMessage&) const = default;
};
