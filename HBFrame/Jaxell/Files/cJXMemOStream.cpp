#include "HBFrame/Jaxell/Files/cJXMemOStream.h"

#include <new>

bool cJXMemOStream::SetVoid(const void* bytes, uint32 count)
{
    if (mError)
        return false;
    const uint8* first = static_cast<const uint8*>(bytes);
    try
    {
        mBytes.insert(mBytes.end(), first, first + count);
    }
    catch (const std::bad_alloc&)
    {
        // Out of memory: nothing more is kept, so what was kept stays whole.
        mError = true;
    }
    return !mError;
}

void cJXMemOStream::Clear()
{
    mBytes.clear();
    mError = false;
}
