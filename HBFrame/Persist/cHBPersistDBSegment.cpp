#include "HBFrame/Persist/cHBPersistDBSegment.h"

#include "HBFrame/Jaxell/Time/cJXAutoLock.h"
#include "HBFrame/Persist/cIHBPersistDBRecord.h"

bool cHBPersistDBSegment::Lock()
{
    mLock.Lock();
    return true;
}

bool cHBPersistDBSegment::Unlock()
{
    mLock.Unlock();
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
    cJXAutoLock guard(mLock);
    return DoTestForRecord(key);
}

uint32 cHBPersistDBSegment::GetRecordSize(const cHBPersistResourceKey& key)
{
    cJXAutoLock guard(mLock);
    return DoGetRecordSize(key);
}

bool cHBPersistDBSegment::OpenRecord(const cHBPersistResourceKey& key, cIHBPersistDBRecord** record,
                                     uint32 mode)
{
    cJXAutoLock guard(mLock);
    return DoOpenRecord(key, record, mode);
}

bool cHBPersistDBSegment::CreateNewRecord(const cHBPersistResourceKey& key, cIHBPersistDBRecord** record)
{
    cJXAutoLock guard(mLock);
    return DoCreateNewRecord(key, record);
}

bool cHBPersistDBSegment::CloseRecord(cIHBPersistDBRecord* record)
{
    cJXAutoLock guard(mLock);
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
    cJXAutoLock guard(mLock);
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
    cJXAutoLock guard(mLock);
    return DoDeleteRecord(key);
}

uint32 cHBPersistDBSegment::ReadRecord(const cHBPersistResourceKey& key, void* buffer, uint32& size)
{
    cJXAutoLock guard(mLock);
    return DoReadRecord(key, buffer, size);
}

bool cHBPersistDBSegment::WriteRecord(const cHBPersistResourceKey& key, void* data, uint32 size)
{
    cJXAutoLock guard(mLock);
    return DoWriteRecord(key, data, size);
}
