#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

namespace nKZRes
{
// One name of an enumeration table; a table ends with an entry whose name is
// null.
struct cEnumParseInfo
{
    const char* name;
    int32 value;
};
} // namespace nKZRes
