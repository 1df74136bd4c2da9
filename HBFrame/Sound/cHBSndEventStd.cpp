/*
 * Builds sound events and supplies their memory. Objects of exactly this class's size come from
 * one shared block allocator, and any other size, such as a larger derived class, from the heap.
 * Both operators choose by the same size test, which must stay alike in the two, or a block would
 * go back to the wrong place.
 */
#include "HBFrame/Sound/cHBSndEventStd.h"

#include "HBFrame/Jaxell/JaxellUnix/cJXCriticalSection.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXLock.h"
#include "HBFrame/Jaxell/Memory/cJXFastFixedAllocator.h"

#include <cstdlib>
#include <new>

namespace
{
// Enough blocks for the events of a busy second without going to the heap.
constexpr uint32 kKeptEvents = 256;

// The allocator and its lock are never destroyed: an event may still be
// released while the process exits, after static destruction began.
struct EventAllocator
{
    cJXCriticalSection mLock;
    cJXFastFixedAllocator mBlocks{sizeof(cHBSndEventStd), kKeptEvents};
    // Counts blocks from mBlocks, not heap objects, and is read and changed under mLock.
    uint32 mLive = 0;
};

EventAllocator& Allocator()
{
    // The language makes this initialisation thread-safe, so two threads making their first events
    // still share one allocator.
    static EventAllocator* allocator = new EventAllocator;
    return *allocator;
}
} // namespace

cHBSndEventStd::cHBSndEventStd()
{
    // The other constructor delegates here, so both set the type. An event built by this one alone
    // has no event ID until SetEventId is called.
    SetType(kMessageType);
}

cHBSndEventStd::cHBSndEventStd(uint32 eventId, uint32 data1, uint32 data2, uint32 data3, uint32 data4)
    : cHBSndEventStd()
{
    SetEventId(eventId);
    SetData1(data1);
    SetData2(data2);
    SetData3(data3);
    SetData4(data4);
}

void* cHBSndEventStd::operator new(std::size_t size)
{
    void* memory;
    if (size == sizeof(cHBSndEventStd))
    {
        EventAllocator& allocator = Allocator();
        cJXLock lock(allocator.mLock);
        memory = allocator.mBlocks.Allocate();
        // A failed allocation is not counted; the throw below comes after the lock's scope has
        // ended.
        allocator.mLive += memory ? 1 : 0;
    }
    else
        memory = std::malloc(size);
    if (!memory)
        throw std::bad_alloc();
    return memory;
}

void cHBSndEventStd::operator delete(void* memory, std::size_t size)
{
    if (!memory)
        return;
    if (size != sizeof(cHBSndEventStd))
    {
        std::free(memory);
        return;
    }
    EventAllocator& allocator = Allocator();
    cJXLock lock(allocator.mLock);
    allocator.mBlocks.Free(memory);
    --allocator.mLive;
}

uint32 cHBSndEventStd::CountLive()
{
    EventAllocator& allocator = Allocator();
    cJXLock lock(allocator.mLock);
    return allocator.mLive;
}

bool cHBSndEventStd::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBSndEventStd::kIID)
        return cJXMessage2Standard::QueryInterface(iid, out);
    *out = static_cast<cIHBSndEventStd*>(this);
    AddRef();
    return true;
}

void cHBSndEventStd::SetEventId(uint32 eventId)
{
    mEventId = eventId;
    // The flag marks the ID as present, so an ID of 0 counts as set.
    mbHasEventId = true;
}
