#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"

// What a serializable object says of its type: a name, the class ID it is
// created by when read back, and a version.
struct cHBPersistTypeInfo
{
    cJXString name;
    uint32 classID = 0;
    uint32 version = 0;
};

// The value types of the generic serializers, in their operations' order:
// X(operation name, C++ type).
#define HB_PERSIST_SERIALIZER_VALUES(X)                                                                      \
    X(Sint8, int8)                                                                                           \
    X(Uint8, uint8)                                                                                          \
    X(Sint16, int16)                                                                                         \
    X(Uint16, uint16)                                                                                        \
    X(Sint32, int32)                                                                                         \
    X(Uint32, uint32)                                                                                        \
    X(Float32, float)                                                                                        \
    X(Float64, double)
