/*
 * Gives resources their identity, reference count and key. A new object starts at a count of zero,
 * so its first AddRef or successful QueryInterface makes it owned, and the Release that drops the
 * last reference deletes it. The key setters simply store and report success.
 */
#include "HBFrame/Persist/cHBPersistResource.h"

bool cHBPersistResource::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBUnknown::kIID && iid != cIHBPersistResource::kIID)
        return false;
    *out = static_cast<cIHBPersistResource*>(this);
    AddRef();
    return true;
}

uint32 cHBPersistResource::AddRef()
{
    return static_cast<uint32>(mRefCount.fetch_add(1, std::memory_order_relaxed) + 1);
}

uint32 cHBPersistResource::Release()
{
    // Release ordering publishes this thread's writes and acquire lets the deleting thread see
    // those of the others, so the destructor works on finished data.
    const int32 remaining = mRefCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
    // Also covers a Release on an object that was never referenced, where the count goes from 0 to
    // -1.
    if (remaining <= 0)
    {
        delete this;
        return 0;
    }
    return static_cast<uint32>(remaining);
}

cHBPersistResourceKey cHBPersistResource::GetKey() const
{
    return mKey;
}

bool cHBPersistResource::SetKey(const cHBPersistResourceKey& key)
{
    mKey = key;
    return true;
}

uint32 cHBPersistResource::GetType() const
{
    return mKey.type;
}

uint32 cHBPersistResource::GetGroup() const
{
    return mKey.group;
}

uint32 cHBPersistResource::GetInstance() const
{
    return mKey.instance;
}

bool cHBPersistResource::SetType(uint32 type)
{
    mKey.type = type;
    return true;
}

bool cHBPersistResource::SetGroup(uint32 group)
{
    mKey.group = group;
    return true;
}

bool cHBPersistResource::SetInstance(uint32 instance)
{
    mKey.instance = instance;
    return true;
}

uint32 cHBPersistResource::GetRefCount() const
{
    return static_cast<uint32>(mRefCount.load(std::memory_order_acquire));
}

// The base has no tag to offer and leaves the text unchanged.
bool cHBPersistResource::DebugTypeTag(cIHBString&) const
{
    return false;
}

bool cHBPersistResource::DebugInstanceTag(cIHBString&) const
{
    return false;
}
