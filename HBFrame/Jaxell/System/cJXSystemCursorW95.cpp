/*
 * Stores the handle without loading an image; a nonzero one is enough for IsLoaded.
 */
#include "HBFrame/Jaxell/System/cJXSystemCursorW95.h"

bool cJXSystemCursorW95::SetCursorHandle(void* handle)
{
    mHandle = reinterpret_cast<uintptr_t>(handle);
    return true;
}
