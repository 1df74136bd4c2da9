#include "HBFrame/Jaxell/JaxellUnix/JXFileIO.h"

#include <cerrno>
#include <unistd.h>

namespace
{
// Calls transfer(done) until count bytes have moved, retrying interruptions.
// A call that moves nothing ends the loop early: the end of the file for a
// read. False only when the system reports an error.
template <typename Transfer> bool TransferAll(uint32 count, uint32& done, Transfer transfer)
{
    done = 0;
    while (done < count)
    {
        const ssize_t n = transfer(done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n == 0;
        done += uint32(n);
    }
    return true;
}

// A write that moves nothing would never finish.
bool WroteAll(bool ok, uint32 count, uint32 written)
{
    if (ok && written < count)
    {
        errno = EIO;
        return false;
    }
    return ok;
}
} // namespace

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
    const bool ok = TransferAll(count, written,
                                [&](uint32 done) { return ::write(descriptor, bytes + done, count - done); });
    return WroteAll(ok, count, written);
}

bool JXReadDescriptorAt(int descriptor, void* buffer, uint32 count, uint32 offset, uint32& read)
{
    auto* bytes = static_cast<uint8*>(buffer);
    return TransferAll(count, read,
                       [&](uint32 done)
                       { return ::pread(descriptor, bytes + done, count - done, off_t(offset) + done); });
}

bool JXWriteDescriptorAt(int descriptor, const void* data, uint32 count, uint32 offset, uint32& written)
{
    const auto* bytes = static_cast<const uint8*>(data);
    const bool ok = TransferAll(
        count, written,
        [&](uint32 done) { return ::pwrite(descriptor, bytes + done, count - done, off_t(offset) + done); });
    return WroteAll(ok, count, written);
}
