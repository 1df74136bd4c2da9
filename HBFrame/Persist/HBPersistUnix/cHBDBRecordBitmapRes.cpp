/*
 * Copies fields out of a memory block while moving a position forward.
 */
#include "HBFrame/Persist/HBPersistUnix/cHBDBRecordBitmapRes.h"

#include <cstring>

cHBDBRecordBitmapRes::cHBDBRecordBitmapRes() : cHBPersistDBSerialRecord(nullptr, true) {}

bool cHBDBRecordBitmapRes::Init(void*, uint32)
{
    return false;
}

bool cHBDBRecordBitmapRes::GetFieldVoid(void* bytes, uint32 length)
{
    // Summed in 64 bits: position 16 plus length 0xFFFFFFF8 would wrap to 8 in 32 bits and pass
    // the test.
    if (mpBlock == nullptr || uint64(mPosition) + length > mSize)
        return false;
    std::memcpy(bytes, mpBlock + mPosition, length);
    mPosition += length;
    return true;
}

bool cHBDBRecordBitmapRes::SkipBytes(uint32 count)
{
    if (uint64(mPosition) + count > GetSize())
        return false;
    mPosition += count;
    return true;
}
