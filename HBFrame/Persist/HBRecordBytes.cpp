/*
 * Checks the bytes left in the record before a read or skip moves its position.
 */
#include "HBFrame/Persist/HBRecordBytes.h"

#include "HBFrame/Persist/cIHBPersistDBSerialRecord.h"

#include <limits>

uint64 RecordBytesLeft(cIHBPersistDBSerialRecord& record)
{
    const uint32 size = record.GetSize();
    const uint32 position = record.GetPosition();
    // Comparing first keeps a position past the end from wrapping the unsigned subtraction.
    return position < size ? size - position : 0;
}

bool ReadRecordBytes(cIHBPersistDBSerialRecord& record, uint64 count, std::vector<uint8>& bytes)
{
    if (count > RecordBytesLeft(record))
        return false;
    bytes.resize(size_t(count));
    return count == 0 || record.GetFieldVoid(bytes.data(), uint32(count));
}

bool SkipRecordBytes(cIHBPersistDBSerialRecord& record, uint64 count)
{
    // The relative seek takes a signed 32-bit offset, so larger counts are refused before the
    // cast.
    if (count > RecordBytesLeft(record) || count > uint64(std::numeric_limits<int32>::max()))
        return false;
    return count == 0 || record.SeekRelative(int32(count));
}
