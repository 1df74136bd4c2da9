/*
 * Sends bytes and bare texts straight to the C library's stderr and keeps no state; a short write
 * is reported as false.
 */
#include "HBFrame/Jaxell/Files/cJXStdErrOStream.h"

#include <cstdio>
#include <cstring>

void cJXStdErrOStream::Flush()
{
    std::fflush(stderr);
}

bool cJXStdErrOStream::SetJXCharStr(const char* text)
{
    return SetVoid(text, uint32(std::strlen(text)));
}

bool cJXStdErrOStream::SetVoid(const void* bytes, uint32 count)
{
    return std::fwrite(bytes, 1, count, stderr) == count;
}

bool cJXStdErrOStream::GetError() const
{
    return std::ferror(stderr) != 0;
}
