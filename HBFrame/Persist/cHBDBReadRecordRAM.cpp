#include "HBFrame/Persist/cHBDBReadRecordRAM.h"

#include <cstring>

cHBDBReadRecordRAM::cHBDBReadRecordRAM(const cHBPersistResourceKey& key, cHBDBSegmentPackedFile* segment,
                                       SharedMemoryPointer memory)
    : cHBDBRecordPackedFile(kKindMemoryRead, key, segment, kAccessRead),
      mMemory(memory ? std::move(memory) : std::make_shared<std::vector<uint8>>()),
      mSize(int32(mMemory->size()))
{
}

bool cHBDBReadRecordRAM::GetFieldVoid(void* bytes, uint32 size)
{
    if (!Fits(size))
        return false;
    if (size != 0)
        std::memcpy(bytes, mMemory->data() + mPosition, size);
    mPosition += int32(size);
    return true;
}

bool cHBDBReadRecordRAM::SetFieldVoid(const void* bytes, uint32 size)
{
    if (!Fits(size))
        return false;
    if (size != 0)
        std::memcpy(mMemory->data() + mPosition, bytes, size);
    mPosition += int32(size);
    return true;
}

bool cHBDBReadRecordRAM::SeekAbsolute(uint32 position)
{
    if (IsClosed() || int64(position) >= mSize)
        return false;
    mPosition = int32(position);
    return true;
}

bool cHBDBReadRecordRAM::SeekRelative(int32 offset)
{
    const int64 target = int64(mPosition) + offset;
    return target >= 0 && SeekAbsolute(uint32(target));
}

void cHBDBReadRecordRAM::DoPostClose()
{
    cHBDBRecordPackedFile::DoPostClose();
    mMemory.reset();
    mPosition = 0;
}
