#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <mutex>
#include <vector>

// Large byte buffers that write records and the record compressor hand back
// when they are done, so that the next save fills pages it touched before
// instead of mapping fresh memory and faulting each page in again. Holds at
// most kMostBytes of storage in all; the resource manager frees it when it
// shuts down.
class cHBDBKeptBuffers
{
public:
    static constexpr size_t kMostBytes = size_t(32) << 20;
    // Smaller buffers come cheaply from the allocator: they are not kept.
    static constexpr size_t kSmallest = size_t(64) << 10;

    // The one the process's packages share.
    static cHBDBKeptBuffers& Shared();

    // An empty buffer: the smallest kept one whose capacity reaches minimum,
    // or one with no storage when none does.
    std::vector<uint8> Take(size_t minimum);
    // Keeps the buffer's storage when it is of a size worth keeping and fits,
    // giving up smaller kept buffers to make room; otherwise frees it.
    void Give(std::vector<uint8>&& buffer);
    void FreeAll();
    size_t KeptBytes() const;

private:
    // Frees the smallest kept buffers that are smaller than capacity until
    // capacity fits; false when it still does not.
    bool MakeRoomFor(size_t capacity);

    mutable std::mutex mLock;
    std::vector<std::vector<uint8>> mBuffers;
    size_t mBytes = 0;
};
