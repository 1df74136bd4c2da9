#include "HBFrame/Persist/cHBPersistDBSegment.h"

#include "HBFrame/Persist/cIHBPersistDBRecord.h"

bool cHBPersistDBSegment::Lock()
{
    mLock.lock();
    return true;
}

bool cHBPersistDBSegment::Unlock()
{
    mLock.unlock();
    return true;
}

uint32 cHBPersistDBSegment::GetResourceKeyList(cIHBPersistResourceKeyList*, cIHBPersistResourceKeyFilter*)
{
    return 0;
}

bool cHBPersistDBSegment::GetResourceKeyList(cIHBPersistResourceKeyList& list)
{
    return GetResourceKeyList(&list, nullptr) != 0;
}

bool cHBPersistDBSegment::TestForRecord(const cHBPersistResourceKey& key)
{
    std::lock_guard guard(mLock);
    return DoTestForRecord(key);
}

uint32 cHBPersistDBSegment::GetRecordSize(const cHBPersistResourceKey& key)
{
    std::lock_guard guard(mLock);
    return DoGetRecordSize(key);
}

bool cHBPersistDBSegment::OpenRecord(const cHBPersistResourceKey& key, cIHBPersistDBRecord** record,
                                     uint32 mode)
{
    std::lock_guard guard(mLock);
    return DoOpenRecord(key, record, mode);
}

bool cHBPersistDBSegment::CreateNewRecord(const cHBPersistResourceKey& key, cIHBPersistDBRecord** record)
{
    std::lock_guard guard(mLock);
    return DoCreateNewRecord(key, record);
}

bool cHBPersistDBSegment::CloseRecord(cIHBPersistDBRecord* record)
{
    std::lock_guard guard(mLock);
    return DoCloseRecord(record);
}

bool cHBPersistDBSegment::CloseRecord(cIHBPersistDBRecord** record)
{
    if (!CloseRecord(*record))
        return false;
    (*record)->Release();
    return true;
}

bool cHBPersistDBSegment::AbortRecord(cIHBPersistDBRecord* record)
{
    std::lock_guard guard(mLock);
    return DoAbortRecord(record);
}

bool cHBPersistDBSegment::AbortRecord(cIHBPersistDBRecord** record)
{
    if (!AbortRecord(*record))
        return false;
    (*record)->Release();
    return true;
}

bool cHBPersistDBSegment::DeleteRecord(const cHBPersistResourceKey& key)
{
    std::lock_guard guard(mLock);
    return DoDeleteRecord(key);
}

uint32 cHBPersistDBSegment::ReadRecord(const cHBPersistResourceKey& key, void* buffer, uint32& size)
{
    std::lock_guard guard(mLock);
    return DoReadRecord(key, buffer, size);
}

bool cHBPersistDBSegment::WriteRecord(const cHBPersistResourceKey& key, void* data, uint32 size)
{
    std::lock_guard guard(mLock);
    return DoWriteRecord(key, data, size);
}
