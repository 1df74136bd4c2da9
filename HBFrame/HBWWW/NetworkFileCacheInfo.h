#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"

struct CacheData;

// One cache entry, kept under its URL.
struct NetworkFileCacheInfo
{
    // The entry's file in the cache folder; empty while it lives in memory only.
    cJXString msFileName;
    CacheData* mpRAMData = nullptr;
    uint32 mnSize = 0;
    // Kept for the caller; the cache does not read it.
    uint32 mnFlag = 0;
    uint32 mnExpirationPeriod = 0;
    uint32 mnTimeCreated = 0;
    int32 mnLastAccess = 0;
    int32 mnExpirationTime = 0;
};
