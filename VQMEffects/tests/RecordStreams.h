#pragma once
#include "HBFrame/Persist/tests/MemorySegment.h"

#include <cstdint>
#include <vector>

// Package-record streams over bytes, for the effect records' stored forms.
namespace nRecordStreams
{
using tBytes = std::vector<uint8>;

inline cJXAutoRefCount<cMemoryRecord> RecordOver(tBytes bytes)
{
    return cJXAutoRefCount<cMemoryRecord>(new cMemoryRecord({}, nullptr, std::move(bytes)));
}

// The bytes a record writes into an empty package record.
template <class tRecord> tBytes Written(const tRecord& record)
{
    auto out = RecordOver({});
    record.Write(*out);
    return out->mBytes;
}

// Reads a record back from bytes; false when its Read refuses them.
template <class tRecord> bool ReadFrom(const tBytes& bytes, tRecord& record)
{
    auto in = RecordOver(bytes);
    return record.Read(*in);
}

inline void PutUint32(tBytes& bytes, uint32 value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(uint8(value >> shift));
}
} // namespace nRecordStreams
