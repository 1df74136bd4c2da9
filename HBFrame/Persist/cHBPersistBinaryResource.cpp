/*
 * Keeps one block of bytes for a resource, copying it in and handing out a raw pointer, while
 * counting and other interfaces stay with the base.
 */
#include "HBFrame/Persist/cHBPersistBinaryResource.h"

#include <cstring>

bool cHBPersistBinaryResource::QueryInterface(uint32 iid, void** out)
{
    *out = nullptr;
    if (iid == cIHBPersistBinaryResource::kIID)
    {
        *out = static_cast<cIHBPersistBinaryResource*>(this);
        AddRef();
        return true;
    }
    return cHBPersistResource::QueryInterface(iid, out);
}

uint32 cHBPersistBinaryResource::AddRef()
{
    return cHBPersistResource::AddRef();
}

uint32 cHBPersistBinaryResource::Release()
{
    return cHBPersistResource::Release();
}

bool cHBPersistBinaryResource::SetData(void* data, uint32 length)
{
    if (!data || length == 0)
    {
        mpData.reset();
        mCapacity = 0;
        mLength = 0;
        return true;
    }
    // With a capacity of 100, storing 40 bytes reuses the buffer and changes only the length;
    // storing 120 replaces it, which invalidates pointers GetData gave earlier.
    if (mCapacity < length)
    {
        mpData = std::make_unique_for_overwrite<uint8[]>(length);
        mCapacity = length;
    }
    mLength = length;
    std::memcpy(mpData.get(), data, length);
    return true;
}

void* cHBPersistBinaryResource::GetData() const
{
    return mpData.get();
}

uint32 cHBPersistBinaryResource::GetDataLength() const
{
    return mLength;
}
