#include "HBFrame/Persist/cHBDBReadRecordPackedFile.h"

#include "HBFrame/Persist/cHBDBSegmentPackedFile.h"

cHBDBReadRecordPackedFile::cHBDBReadRecordPackedFile(const cHBPersistResourceKey& key,
                                                     cHBDBSegmentPackedFile* segment, uint32 storedPosition,
                                                     uint32 size)
    : cHBDBRecordPackedFile(kKindFileRead, key, segment, kAccessRead), mStoredPosition(storedPosition),
      mSize(size)
{
}

bool cHBDBReadRecordPackedFile::GetFieldVoid(void* bytes, uint32 size)
{
    if (IsClosed() || uint64(mPosition) + size > mSize)
        return false;
    if (!PackedFile()->ReadFileSpan(bytes, mStoredPosition + mPosition, size))
        return false;
    mPosition += size;
    return true;
}

bool cHBDBReadRecordPackedFile::SeekAbsolute(uint32 position)
{
    if (IsClosed() || position >= mSize)
        return false;
    mPosition = position;
    return true;
}

bool cHBDBReadRecordPackedFile::SeekRelative(int32 offset)
{
    return SeekAbsolute(mPosition + uint32(offset));
}

void cHBDBReadRecordPackedFile::DoPostClose()
{
    cHBDBRecordPackedFile::DoPostClose();
    mPosition = 0;
}
