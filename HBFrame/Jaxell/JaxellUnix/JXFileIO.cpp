#include "HBFrame/Jaxell/JaxellUnix/JXFileIO.h"

#include <cerrno>
#include <unistd.h>

ssize_t JXReadDescriptor(int descriptor, void* buffer, uint32 count)
{
    ssize_t read;
    do
        read = ::read(descriptor, buffer, count);
    while (read < 0 && errno == EINTR);
    return read;
}

bool JXWriteDescriptor(int descriptor, const void* data, uint32 count, uint32& written)
{
    const auto* bytes = static_cast<const uint8*>(data);
    written = 0;
    while (written < count)
    {
        const ssize_t n = ::write(descriptor, bytes + written, count - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            if (n == 0)
                errno = EIO;
            return false;
        }
        written += uint32(n);
    }
    return true;
}
