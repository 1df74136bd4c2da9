#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/tests/MemorySegment.h"
#include "HBFrame/Sound/AnyUint32.h"
#include "HBFrame/Sound/cHBPropertySetT.h"

#include <string>
#include <string_view>
#include <vector>

// Records over bytes in memory, for reading and writing the engine's forms,
// and what the tests ask of the sets they fill.
inline cJXAutoRefCount<cMemoryRecord> RecordOf(std::vector<uint8> bytes,
                                               const cHBPersistResourceKey& key = cHBPersistResourceKey())
{
    return cJXAutoRefCount<cMemoryRecord>(new cMemoryRecord(key, nullptr, std::move(bytes)));
}

inline cJXAutoRefCount<cMemoryRecord> RecordOf(std::string_view text,
                                               const cHBPersistResourceKey& key = cHBPersistResourceKey())
{
    return RecordOf(std::vector<uint8>(text.begin(), text.end()), key);
}

inline std::string TextOf(const cMemoryRecord& record)
{
    return std::string(record.mBytes.begin(), record.mBytes.end());
}

inline cJXAutoRefCount<cHBPropertySetT> NewSet()
{
    return cJXAutoRefCount<cHBPropertySetT>(new cHBPropertySetT);
}

// The unsigned value under the key, or 0xDEADBEEF.
inline uint32 Uint32Of(cIHBPropertySetT& set, uint32 key)
{
    AnyUint32 value(0xDEADBEEF);
    set.Value(key, &value);
    return value.Get();
}
