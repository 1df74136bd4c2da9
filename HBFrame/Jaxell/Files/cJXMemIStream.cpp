/*
 * Checks each read, skip or move against the block before mPosition changes, so mPosition never
 * exceeds mSize. The error is sticky: once it is set, even a read of zero bytes fails.
 */
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"

#include <cstring>

cJXMemIStream::cJXMemIStream(const void* bytes, uint64 size, bool byteOrder)
    : mBytes(static_cast<const uint8*>(bytes)), mSize(bytes ? size : 0)
{
    mByteOrder = byteOrder;
}

bool cJXMemIStream::Has(uint64 count)
{
    // Subtracting cannot wrap, whereas mPosition + count could.
    if (mError || count > mSize - mPosition)
    {
        mError = true;
        return false;
    }
    return true;
}

bool cJXMemIStream::Skip(uint32 count)
{
    if (!Has(count))
        return false;
    mPosition += count;
    return true;
}

bool cJXMemIStream::GetVoid(void* bytes, uint32 count)
{
    if (!Has(count))
        return false;
    if (count > 0)
        std::memcpy(bytes, mBytes + mPosition, count);
    mPosition += count;
    return true;
}

bool cJXMemIStream::SetPosition(uint64 position)
{
    // A position equal to mSize is allowed and leaves nothing to read.
    if (mError || position > mSize)
    {
        mError = true;
        return false;
    }
    mPosition = position;
    return true;
}
