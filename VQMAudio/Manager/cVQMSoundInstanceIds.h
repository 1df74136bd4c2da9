#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <atomic>

// Hands out sound instance IDs 1, 2, 3, ... to any thread. 0 means "make
// one up" to the sound manager, and 1536 to 1539 are the torch's fixed
// instances, so neither is ever handed out, also after the count wraps.
class cVQMSoundInstanceIds
{
public:
    static constexpr uint32 kFirstReserved = 1536;
    static constexpr uint32 kLastReserved = 1539;

    explicit cVQMSoundInstanceIds(uint32 first = 1) : mNext(first) {}

    uint32 Next();

private:
    static bool IsReserved(uint32 id) { return id == 0 || (id >= kFirstReserved && id <= kLastReserved); }

    std::atomic<uint32> mNext;
};
