#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// A counted block of cached bytes in memory. Holders raise mnRefCount
// themselves; the last Release frees the bytes and the block.
struct CacheData
{
    CacheData(uint8* bytes, uint32 size) : mpData(bytes), mnSize(size) {}
    CacheData(const CacheData&) = delete;
    CacheData& operator=(const CacheData&) = delete;

    // The new count, or 0 once the block is gone.
    uint32 Release()
    {
        if (mnRefCount >= 2)
            return --mnRefCount;
        delete[] mpData;
        delete this;
        return 0;
    }

    uint8* mpData;
    uint32 mnSize;
    uint16 mnRefCount = 1;

private:
    ~CacheData() = default;
};
