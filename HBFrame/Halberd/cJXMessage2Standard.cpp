/*
 * Holds a message made of a type, four 64-bit words and three optional object references, with one
 * flag byte recording which parts are set. Setters update a value and its flag together, and the
 * string and extra getters test the flag before they query the held object. Allocation and freeing
 * share one lock, and the last Release deletes the message. Only the reference count is atomic, so
 * threads that share a message must coordinate their writes to the other fields themselves.
 */
#include "HBFrame/Halberd/cJXMessage2Standard.h"

#include "HBFrame/Jaxell/JaxellUnix/cJXLock.h"

#include <cstdlib>
#include <new>

namespace
{
// Never destroyed: messages may still be freed while the process exits.
cJXCriticalSection& AllocationLock()
{
    // The local static is built once, on first use, even when several threads arrive together.
    static cJXCriticalSection* lock = new cJXCriticalSection;
    return *lock;
}

// Hands out the interface view asked for, or nothing; the query's result
// passes through unchanged.
template <class tView> bool Query(tView* held, uint32 iid, void** out)
{
    return held != nullptr && held->QueryInterface(iid, out);
}
} // namespace

void* cJXMessage2Standard::operator new(std::size_t size)
{
    void* memory;
    {
        // The inner scope ends the lock before the null test, so bad_alloc is thrown with the lock
        // already free.
        cJXLock lock(AllocationLock());
        memory = std::malloc(size);
    }
    if (!memory)
        throw std::bad_alloc();
    return memory;
}

void cJXMessage2Standard::operator delete(void* memory)
{
    if (!memory)
        return;
    cJXLock lock(AllocationLock());
    std::free(memory);
}

bool cJXMessage2Standard::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBUnknown::kIID && iid != cIHBMessage2::kIID && iid != cIHBMessage2Standard::kIID)
        return false;
    *out = static_cast<cIHBMessage2Standard*>(this);
    AddRef();
    return true;
}

uint32 cJXMessage2Standard::AddRef()
{
    // fetch_add gives the old count, hence the + 1. Relaxed order is enough because taking a
    // reference publishes no other data.
    return mRefCount.fetch_add(1, std::memory_order_relaxed) + 1;
}

// The usual rule: a release that finds fewer than two references destroys.
uint32 cJXMessage2Standard::Release()
{
    // The acquire-release order lets the deleting thread see what other holders wrote before they
    // let go. Two references give before = 2 and return 1; before = 1 deletes. A new message still
    // at 0 is deleted by a release too.
    const uint32 before = mRefCount.fetch_sub(1, std::memory_order_acq_rel);
    if (before >= 2)
        return before - 1;
    delete this;
    return 0;
}

bool cJXMessage2Standard::Create(uint32 iid, void** out) const
{
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    if (!message->QueryInterface(iid, out))
        return false;
    // Only the type carries over; the words and the held objects of the new message start empty.
    message->SetType(mType);
    return true;
}

uint32 cJXMessage2Standard::GetType() const
{
    return mType;
}

void cJXMessage2Standard::SetType(uint32 type)
{
    mType = type;
    // Type 0 counts as no type and clears the flag.
    SetFlag(kHasType, type != 0);
}

bool cJXMessage2Standard::operator==(const cIHBMessage2& other) const
{
    return mType == other.GetType();
}

bool cJXMessage2Standard::operator<(const cIHBMessage2& other) const
{
    return mType < other.GetType();
}

void cJXMessage2Standard::SetWord(int index, uint64 value)
{
    mData[index] = value;
    // The index must be 0 to 3: index 2 gives 2 << 2 = 8, while 4 would reach the kHasExtra bit. A
    // word set to 0 still counts as present.
    SetFlag(static_cast<uint8>(kHasData1 << index), true);
}

void cJXMessage2Standard::SetFlag(uint8 flag, bool on)
{
    mFlags = on ? (mFlags | flag) : (mFlags & ~flag);
}

bool cJXMessage2Standard::GetHasString() const
{
    return HasFlag(kHasString);
}

bool cJXMessage2Standard::GetString(uint32 iid, void** out) const
{
    return HasFlag(kHasString) && Query<cIHBString>(mString, iid, out);
}

void cJXMessage2Standard::SetString(cIHBString* text)
{
    SetFlag(kHasString, text != nullptr);
    mString = text;
}

bool cJXMessage2Standard::GetHasIHBUnknown() const
{
    return HasFlag(kHasObject);
}

cIHBUnknown* cJXMessage2Standard::GetIHBUnknown() const
{
    return mObject;
}

void cJXMessage2Standard::SetIHBUnknown(cIHBUnknown* object)
{
    SetFlag(kHasObject, object != nullptr);
    mObject = object;
}

bool cJXMessage2Standard::GetHasExtra() const
{
    return HasFlag(kHasExtra);
}

bool cJXMessage2Standard::GetExtra(uint32 iid, void** out) const
{
    return HasFlag(kHasExtra) && Query<cIHBSerializable>(mExtra, iid, out);
}

void cJXMessage2Standard::SetExtra(cIHBSerializable* extra)
{
    SetFlag(kHasExtra, extra != nullptr);
    mExtra = extra;
}

cIHBUnknown* ZADID_CreatecJXMessage2Standard()
{
    return new cJXMessage2Standard;
}

uint32 ZADID_cJXMessage2StandardCLSID()
{
    return cJXMessage2Standard::kCLSID;
}
