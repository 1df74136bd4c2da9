#include "HBFrame/Sound/cHBSndSegmentDataSource.h"

#include <algorithm>
#include <cstring>

cHBSndSegmentDataSource::cHBSndSegmentDataSource(cIHBPersistResourceManager* resources,
                                                 const cHBPersistResourceKey& key)
    : mResources(resources), mKey(key)
{
}

cHBSndSegmentDataSource::~cHBSndSegmentDataSource() = default;

bool cHBSndSegmentDataSource::SetPath(const char*)
{
    return false;
}

bool cHBSndSegmentDataSource::GetPath(cIHBString&)
{
    return false;
}

bool cHBSndSegmentDataSource::SetKey(const cHBPersistResourceKey& key)
{
    mKey = key;
    return true;
}

bool cHBSndSegmentDataSource::GetKey(cHBPersistResourceKey& key)
{
    key = mKey;
    return true;
}

bool cHBSndSegmentDataSource::Open()
{
    if (IsOpen())
    {
        if (mPosition == 0)
            return true;
        Close();
    }
    if (!OpenRecord())
        return false;
    if (!ReadHeader(*mSerialRecord))
    {
        Close();
        return false;
    }
    mPosition = 0;
    return true;
}

bool cHBSndSegmentDataSource::Close()
{
    if (!IsOpen())
        return true;
    CloseRecord();
    ForgetRecord();
    return true;
}

bool cHBSndSegmentDataSource::IsOpen()
{
    return mRecord != nullptr;
}

uint32 cHBSndSegmentDataSource::GetDataSize()
{
    return mDataSize;
}

bool cHBSndSegmentDataSource::Lock(uint8** data, uint32* size)
{
    ++mLockCount;
    if (mLockCount == 1 && !FillLockBuffer())
    {
        Unlock();
        return false;
    }
    if (data)
        *data = mLockBuffer.data();
    if (size)
        *size = static_cast<uint32>(mLockBuffer.size());
    return true;
}

bool cHBSndSegmentDataSource::Unlock()
{
    if (mLockCount > 0 && --mLockCount == 0)
        std::vector<uint8>().swap(mLockBuffer);
    return true;
}

bool cHBSndSegmentDataSource::IsLocked()
{
    return mLockCount > 0;
}

uint32 cHBSndSegmentDataSource::ReadPart(uint8* destination, int32 length)
{
    if (!IsLocked() && !IsOpen() && !Open())
        return 0;
    const uint32 count = std::min(static_cast<uint32>(std::max(length, 0)), BytesLeft());
    if (count == 0)
        return 0;
    if (IsLocked())
        CopyFromLockBuffer(destination, count);
    else
        DecodeNext(destination, count);
    mPosition += count;
    return count;
}

bool cHBSndSegmentDataSource::ReadReset()
{
    mPosition = 0;
    Close();
    return Open();
}

const tHBSndWaveFormat* cHBSndSegmentDataSource::GetWaveFormat()
{
    return &mWaveFormat;
}

bool cHBSndSegmentDataSource::DataIsValid()
{
    if (mValid)
        return true;
    if (mValidityKnown)
        return false;
    SetDataIsValid(Open());
    Close();
    return mValid;
}

bool cHBSndSegmentDataSource::SetDataIsValid(bool valid)
{
    mValid = valid;
    mValidityKnown = true;
    return true;
}

uint32 cHBSndSegmentDataSource::GetPosition()
{
    return mPosition;
}

bool cHBSndSegmentDataSource::SetPosition(uint32 position)
{
    mPosition = position;
    return true;
}

bool cHBSndSegmentDataSource::Shutdown()
{
    Close();
    mLockCount = 0;
    std::vector<uint8>().swap(mLockBuffer);
    return true;
}

bool cHBSndSegmentDataSource::OpenRecord()
{
    cIHBPersistDBRecord* record = nullptr;
    if (!mResources || !mResources->OpenDBRecord(mKey, &record, false) || !record)
        return false;
    // The manager's reference passes to the member.
    mRecord = record;
    record->Release();
    if (mRecord->QueryInterface(cIHBPersistDBSerialRecord::kIID, mSerialRecord.AsPPVoidParam()) &&
        mSerialRecord)
        return true;
    CloseRecord();
    return false;
}

void cHBSndSegmentDataSource::CloseRecord()
{
    if (mRecord)
        mRecord->Close();
    mSerialRecord = nullptr;
    mRecord = nullptr;
}

bool cHBSndSegmentDataSource::FillLockBuffer()
{
    if (!IsOpen() && !Open())
        return false;
    mLockBuffer.assign(mDataSize, 0);
    if (DecodeAll(mLockBuffer.data(), mDataSize))
        return true;
    std::vector<uint8>().swap(mLockBuffer);
    return false;
}

uint32 cHBSndSegmentDataSource::CopyFromLockBuffer(uint8* destination, uint32 count) const
{
    const size_t start = std::min<size_t>(mPosition, mLockBuffer.size());
    const size_t copied = std::min<size_t>(count, mLockBuffer.size() - start);
    std::memcpy(destination, mLockBuffer.data() + start, copied);
    std::memset(destination + copied, 0, count - copied);
    return count;
}
