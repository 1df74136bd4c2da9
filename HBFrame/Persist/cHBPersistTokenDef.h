#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// Names one token of a token record: its ID, the kind of its elements and
// how many there are. The same eight bytes, in this order, head each token
// in both record forms.
struct cHBPersistTokenDef
{
    uint32 id = 0;
    uint16 kind = 0;
    uint16 count = 0;

    constexpr bool operator==(const cHBPersistTokenDef&) const = default;
};

// The element kinds, in the order of the record's accessors:
// X(accessor name, element type, type the accessors take, kind code).
#define WL_TOKEN_ELEMENT_TYPES(X)                                                                            \
    X(Uint8, uint8, uint8, 1)                                                                                \
    X(Sint8, int8, int8, 9)                                                                                  \
    X(Uint16, uint16, uint16, 2)                                                                             \
    X(Sint16, int16, int16, 10)                                                                              \
    X(Uint32, uint32, uint32, 3)                                                                             \
    X(Sint32, int32, int32, 4)                                                                               \
    X(Uint64, uint64, uint64, 11)                                                                            \
    X(Sint64, int64, int64, 6)                                                                               \
    X(Float32, float, float, 5)                                                                              \
    X(Float64, double, double, 12)                                                                           \
    X(String, cJXString, cIHBString, 7)                                                                      \
    X(ResKey, cHBPersistResourceKey, cHBPersistResourceKey, 8)

// Token ID 1 marks the end of a record.
constexpr uint32 kTokenEndID = 1;
