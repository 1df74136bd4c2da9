#include "HBFrame/Persist/cHBDBSerialRecordAsIHBFile.h"

#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cIHBPersistDBRecord.h"

cHBDBSerialRecordAsIHBFile::~cHBDBSerialRecordAsIHBFile()
{
    Close();
}

bool cHBDBSerialRecordAsIHBFile::SetDBSerialRecord(cIHBPersistDBSerialRecord* record)
{
    mpRecord = record;
    return true;
}

bool cHBDBSerialRecordAsIHBFile::Close()
{
    if (!mpRecord)
        return false;
    mpRecord->AsIHBPersistDBRecord()->Close();
    mpRecord = nullptr;
    return true;
}

uint32 cHBDBSerialRecordAsIHBFile::Position()
{
    return mpRecord ? mpRecord->GetPosition() : kFailure;
}

uint32 cHBDBSerialRecordAsIHBFile::Length()
{
    return mpRecord ? mpRecord->GetSize() : 0;
}

bool cHBDBSerialRecordAsIHBFile::SetLength(uint32 length)
{
    return mpRecord && mpRecord->SetSize(length);
}

uint32 cHBDBSerialRecordAsIHBFile::SeekToBegin()
{
    return mpRecord && mpRecord->SeekAbsolute(0) ? 0 : kFailure;
}

uint32 cHBDBSerialRecordAsIHBFile::SeekToEnd()
{
    const uint32 size = Length();
    return size != 0 && mpRecord->SeekAbsolute(size) ? size : kFailure;
}

uint32 cHBDBSerialRecordAsIHBFile::SeekToRelativePosition(int32 offset)
{
    return mpRecord && mpRecord->SeekRelative(offset) ? mpRecord->GetPosition() : kFailure;
}

uint32 cHBDBSerialRecordAsIHBFile::SeekToPosition(uint32 position)
{
    return mpRecord && mpRecord->SeekAbsolute(position) ? position : kFailure;
}

uint32 cHBDBSerialRecordAsIHBFile::Seek(int32 offset, int origin)
{
    switch (origin)
    {
    case kSeekBegin:
        return SeekToPosition(uint32(offset));
    case kSeekCurrent:
        return SeekToRelativePosition(offset);
    case kSeekEnd:
        if (const uint32 size = Length(); size != 0)
            return SeekToPosition(size + uint32(offset));
        return kFailure;
    default:
        return kFailure;
    }
}

bool cHBDBSerialRecordAsIHBFile::Read(void* buffer, uint32 count)
{
    return mpRecord && mpRecord->GetFieldVoid(buffer, count);
}

bool cHBDBSerialRecordAsIHBFile::ReadWithCount(void* buffer, uint32& count)
{
    if (!mpRecord)
        return false;
    const uint32 size = mpRecord->GetSize();
    const uint32 position = mpRecord->GetPosition();
    if (uint64(position) + count > size)
        count = position < size ? size - position : 0;
    return mpRecord->GetFieldVoid(buffer, count);
}

bool cHBDBSerialRecordAsIHBFile::Write(const void* data, uint32 count)
{
    return mpRecord && mpRecord->SetFieldVoid(data, count);
}

bool cHBDBSerialRecordAsIHBFile::WriteWithCount(const void* data, uint32& count)
{
    if (!mpRecord)
        return false;
    if (!mpRecord->SetFieldVoid(data, count))
        count = 0;
    return true;
}

const cIHBString& cHBDBSerialRecordAsIHBFile::GetPath() const
{
    static const cJXString kNoPath;
    return kNoPath;
}

bool cHBDBSerialRecordAsIHBFile::GetOpenModes(int& access, int& creation, int& share) const
{
    access = 0;
    creation = kOpenAlways;
    share = 1;
    if (!mpRecord)
        return false;
    const uint16 flags = mpRecord->AsIHBPersistDBRecord()->GetAccessFlags();
    access |= (flags & 1) ? kAccessRead : 0;
    access |= (flags & 2) ? kAccessWrite : 0;
    return true;
}
