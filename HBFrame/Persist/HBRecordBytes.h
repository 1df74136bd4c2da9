#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <vector>

class cIHBPersistDBSerialRecord;

// Bytes a record holds after its position.
uint64 RecordBytesLeft(cIHBPersistDBSerialRecord& record);
// Reads count bytes into bytes, which is resized to hold them; false,
// before allocating anything, when the record holds fewer.
bool ReadRecordBytes(cIHBPersistDBSerialRecord& record, uint64 count, std::vector<uint8>& bytes);
// Moves past count bytes; false when the record holds fewer.
bool SkipRecordBytes(cIHBPersistDBSerialRecord& record, uint64 count);
