// Arbitrary bytes read as a token record: as they stand, and with their
// first four bytes taken for each of the two cookies, so every input is
// tried in both forms. A record that reads must answer its accessors.
#include "HBFrame/Persist/cWLTokenRecord.h"
#include "HBFrame/Persist/tests/MemorySegment.h"
#include "fuzz/FuzzEntry.h"

#include <cstdint>
#include <vector>

namespace fuzz_tokenrecord
{
namespace
{
void Probe(cWLTokenRecord& tokens)
{
    uint32 value = 0;
    cJXString text;
    cHBPersistResourceKey key;
    for (uint32 id = 0; id < 8; ++id)
    {
        tokens.GetFieldUint32({id, 3, 1}, value, 0);
        tokens.GetFieldString({id, 7, 1}, text, 0);
        tokens.GetFieldResKey({id, 8, 2}, key, 1);
    }
}

void ReadAs(const uint8_t* data, size_t size, uint32 cookie)
{
    cJXAutoRefCount<cMemoryRecord> record(
        new cMemoryRecord({}, nullptr, std::vector<uint8>(data, data + size)));
    cJXAutoRefCount<cWLTokenRecord> tokens(new cWLTokenRecord());
    bool read;
    if (cookie == 0)
        read = tokens->InitRead(*record);
    else
    {
        uint32 skipped;
        read = record->GetFieldUint32(skipped) && tokens->InitRead(*record, cookie);
    }
    if (read)
        Probe(*tokens);
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    for (const uint32 cookie :
         {0u, cIHBPersistTokenRecord::kCookieBinary, cIHBPersistTokenRecord::kCookieText})
        ReadAs(data, size, cookie);
    return 0;
}
} // namespace fuzz_tokenrecord

QM_FUZZ_ENTRY(tokenrecord)
