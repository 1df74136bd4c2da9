#pragma once
#include "HBFrame/Net/JXNetwork/cJXNetStreamSocket.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

// A connection that delivers the given bytes in reads of at most chunk
// bytes, then either closes like a peer that is done or, when it stays
// open, never has data again (a client gone silent).
class cMemoryConnection : public cJXNetStreamSocket
{
public:
    cMemoryConnection(std::string_view bytes, size_t chunk, bool staysOpen)
        : mBytes(bytes), mChunk(std::max<size_t>(chunk, 1)), mbStaysOpen(staysOpen)
    {
    }

    bool IsWaitingDataAvailable(unsigned int) override { return mPosition < mBytes.size() || !mbStaysOpen; }

    bool GetWaitingDataSize(unsigned int& size, unsigned int) override
    {
        size = static_cast<unsigned int>(std::min(mChunk, mBytes.size() - mPosition));
        mEndChecks += size == 0;
        return true;
    }

    bool Read(void* buffer, int& size) override
    {
        if (size <= 0)
            return false;
        const size_t count = std::min({mChunk, static_cast<size_t>(size), mBytes.size() - mPosition});
        size = static_cast<int>(count);
        if (count == 0)
            return false; // closed
        std::memcpy(buffer, mBytes.data() + mPosition, count);
        mPosition += count;
        return true;
    }

    // Times the end of the bytes was met: a finished request meets it once.
    size_t mEndChecks = 0;

private:
    std::string mBytes;
    size_t mChunk;
    bool mbStaysOpen;
    size_t mPosition = 0;
};
