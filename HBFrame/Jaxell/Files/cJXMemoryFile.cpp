/*
 * Serves reads and seeks from a vector whose size stays fixed after construction. Open rewinds to
 * the start, and reading or seeking fails until it has been called. SeekToPosition is where seeks
 * are checked, and reads stop at the end, so mPosition never passes the size and the subtractions
 * from it cannot wrap.
 */
#include "HBFrame/Jaxell/Files/cJXMemoryFile.h"

#include <algorithm>
#include <cstring>
#include <utility>

cJXMemoryFile::cJXMemoryFile(std::vector<uint8> bytes) : mBytes(std::move(bytes))
{
    // Positions are 32-bit and 0xFFFFFFFF is the failure value.
    if (mBytes.size() >= kFailure)
        mBytes.resize(kFailure - 1);
}

bool cJXMemoryFile::QueryInterface(uint32 iid, void** out)
{
    if (iid != kIID && iid != 1)
        return false;
    *out = static_cast<cIHBFile*>(this);
    AddRef();
    return true;
}

uint32 cJXMemoryFile::AddRef()
{
    return ++mRefCount;
}

uint32 cJXMemoryFile::Release()
{
    // The count starts at 0, so a Release without any AddRef also deletes the object.
    if (mRefCount <= 1)
    {
        delete this;
        return 0;
    }
    return --mRefCount;
}

// Any access value other than the two that write opens for reading; the creation mode is ignored.
bool cJXMemoryFile::Open(int access, int, int share)
{
    if (access == kAccessWrite || access == kAccessReadWrite)
        return false;
    mOpen = true;
    mShare = share;
    mPosition = 0;
    return true;
}

bool cJXMemoryFile::Close()
{
    const bool wasOpen = mOpen;
    mOpen = false;
    return wasOpen;
}

uint32 cJXMemoryFile::Position()
{
    return mOpen ? mPosition : kFailure;
}

uint32 cJXMemoryFile::Length()
{
    return uint32(mBytes.size());
}

uint32 cJXMemoryFile::SeekToPosition(uint32 position)
{
    if (!mOpen || position > mBytes.size())
        return kFailure;
    mPosition = position;
    return mPosition;
}

uint32 cJXMemoryFile::Seek(int32 offset, int origin)
{
    int64 base = 0;
    if (origin == kSeekCurrent)
        base = mPosition;
    else if (origin == kSeekEnd)
        base = int64(mBytes.size());
    // Computed in 64 bits so that neither a negative nor a large sum wraps: with 100 bytes,
    // kSeekEnd and -10 give 90.
    const int64 target = base + offset;
    if (target < 0)
        return kFailure;
    // A target too large for 32 bits becomes kFailure, which lies beyond any size held here and is
    // refused.
    return SeekToPosition(uint32(std::min<int64>(target, kFailure)));
}

bool cJXMemoryFile::Read(void* buffer, uint32 count)
{
    // All or nothing: a request past the end fails and leaves the position alone.
    if (!mOpen || count > mBytes.size() - mPosition)
        return false;
    return ReadWithCount(buffer, count);
}

bool cJXMemoryFile::ReadWithCount(void* buffer, uint32& count)
{
    if (!mOpen)
    {
        count = 0;
        return false;
    }
    // A short read still succeeds; at the end count becomes 0 and the result is true.
    count = uint32(std::min<uint64>(count, mBytes.size() - mPosition));
    if (count != 0)
        std::memcpy(buffer, mBytes.data() + mPosition, count);
    mPosition += count;
    return true;
}

bool cJXMemoryFile::WriteWithCount(const void*, uint32& count)
{
    count = 0;
    return false;
}

bool cJXMemoryFile::GetOpenModes(int& access, int& creation, int& share) const
{
    if (!mOpen)
        return false;
    // Open keeps only share, so the other two are reported as fixed values.
    access = kAccessRead;
    creation = kOpenExisting;
    share = mShare;
    return true;
}
