#pragma once
#include "VQMEffects/Records/cVQMEffectStreamReader.h"
#include "VQMEffects/Records/cVQMEffectStreamWriter.h"

// Reading and writing a record through its one list of fields. A read
// fills a copy and adopts it only when every field arrived.
namespace nVQMEffectRecordForms
{
template <class tRecord, class tFields> bool ReadRecord(cIHBIStream& stream, tRecord& record, tFields fields)
{
    cVQMEffectStreamReader reader(stream);
    tRecord read = record;
    fields(reader, read);
    if (reader.Ok())
        record = std::move(read);
    return reader.Ok();
}

template <class tRecord, class tFields>
bool WriteRecord(cIHBOStream& stream, const tRecord& record, tFields fields)
{
    cVQMEffectStreamWriter writer(stream);
    fields(writer, record);
    return writer.Ok();
}

// For records whose fields take no form.
template <class tRecord> bool Read(cIHBIStream& stream, tRecord& record)
{
    return ReadRecord(stream, record, [](auto& reader, tRecord& read) { tRecord::Fields(reader, read); });
}
template <class tRecord> bool Write(cIHBOStream& stream, const tRecord& record)
{
    return WriteRecord(stream, record,
                       [](auto& writer, const tRecord& written) { tRecord::Fields(writer, written); });
}
} // namespace nVQMEffectRecordForms
