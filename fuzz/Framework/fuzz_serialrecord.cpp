// Typed record fields read from arbitrary bytes in both byte orders: texts,
// variants, keys and arrays either fail cleanly or give values, and every
// variant that was read can be written again.
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Persist/tests/MemorySegment.h"
#include "fuzz/FuzzEntry.h"

#include <cstdint>
#include <cstdlib>

namespace fuzz_serialrecord
{
namespace
{
void ReadAll(cMemoryRecord& record)
{
    while (record.GetRemaining() > 0)
    {
        const uint32 before = record.GetPosition();
        cIHBVariant* variant = nullptr;
        cJXString text;
        cHBPersistResourceKey key;
        uint16 pair[2];
        if (record.GetFieldVariant(&variant))
        {
            // A variant that was read writes back as the same type.
            cJXAutoRefCount<cMemoryRecord> copy(new cMemoryRecord({}, nullptr, {}, record.IsLittleEndian()));
            if (!copy->SetFieldVariant(variant))
                std::abort();
            variant->Release();
        }
        else if (!record.SeekAbsolute(before) ||
                 (!record.GetFieldString(text) && !record.GetFieldResKey(key) &&
                  !record.GetFieldUint16(pair, 2)))
            return;
        if (record.GetPosition() == before)
            return;
    }
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    for (const bool littleEndian : {true, false})
    {
        cJXAutoRefCount<cMemoryRecord> record(
            new cMemoryRecord({}, nullptr, std::vector<uint8>(data, data + size), littleEndian));
        ReadAll(*record);
    }
    return 0;
}
} // namespace fuzz_serialrecord

QM_FUZZ_ENTRY(serialrecord)
