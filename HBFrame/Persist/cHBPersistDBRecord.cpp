#include "HBFrame/Persist/cHBPersistDBRecord.h"

cHBPersistDBRecord::cHBPersistDBRecord(const cHBPersistResourceKey& key, cIHBPersistDBSegment* segment)
    : mKey(key), mpSegment(segment)
{
}

bool cHBPersistDBRecord::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBUnknown::kIID && iid != cIHBPersistDBRecord::kIID)
        return false;
    *out = static_cast<cIHBPersistDBRecord*>(this);
    AddRef();
    return true;
}

uint32 cHBPersistDBRecord::AddRef()
{
    return ++mRefCount;
}

uint32 cHBPersistDBRecord::Release()
{
    if (mRefCount < 2)
    {
        delete this;
        return 0;
    }
    return --mRefCount;
}

cHBPersistResourceKey cHBPersistDBRecord::GetKey() const
{
    return mKey;
}

uint16 cHBPersistDBRecord::GetAccessFlags() const
{
    return mAccessFlags;
}

bool cHBPersistDBRecord::Close()
{
    if (!mpSegment)
        return false;
    // Held locally: the segment may let go of its reference while closing.
    cJXAutoRefCount<cIHBPersistDBSegment> segment(mpSegment);
    const bool closed = segment->CloseRecord(this);
    ReleaseSegment();
    return closed;
}

bool cHBPersistDBRecord::SetKey(const cHBPersistResourceKey& key)
{
    mKey = key;
    return true;
}

bool cHBPersistDBRecord::SetAccessFlags(int flags)
{
    mAccessFlags = static_cast<uint16>(flags);
    return true;
}

void cHBPersistDBRecord::ReleaseSegment()
{
    mpSegment = nullptr;
}
