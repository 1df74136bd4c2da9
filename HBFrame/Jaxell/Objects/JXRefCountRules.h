#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The counting rules every reference-counted class shares. Counts are plain
// integers: an object shared between threads is guarded by its owner's lock.
namespace nJXRefCount
{
// The count after a release; 0 tells the caller to destroy the object. The
// count itself is left alone in that case, as the object is about to go.
inline uint32 Release(uint32& count)
{
    if (count >= 2)
        return --count;
    return 0;
}

// Drops one reference without ever destroying.
inline uint32 RemoveRef(uint32& count)
{
    return count == 0 ? 0 : --count;
}
} // namespace nJXRefCount
