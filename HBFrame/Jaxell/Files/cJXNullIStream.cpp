/*
 * Fails both calls, even for zero bytes, after setting the error.
 */
#include "HBFrame/Jaxell/Files/cJXNullIStream.h"

bool cJXNullIStream::Skip(uint32)
{
    SetError();
    return false;
}

bool cJXNullIStream::GetVoid(void*, uint32)
{
    SetError();
    return false;
}
